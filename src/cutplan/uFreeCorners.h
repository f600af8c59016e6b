// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes of the free rectangles a strip still has, kept as a few (width,
// height) corners that cover them: a part fits nowhere when no corner is at
// least its footprint. Covering means never smaller, so a test may let a part
// through that then does not fit, but never turns away one that does.
#pragma once

#include <array>
#include <vector>

class TPozice;

class TFreeCorners
{
public:
    struct TCorner
    {
        double w;
        double h;
    };

    // Free rectangles of a strip whose parts have the outer rectangles given,
    // with their top-left corner at a place where the strip would try a part:
    // right of a part or below it, aligned with its top or left edge.
    static TFreeCorners OfRadek(const TPozice &rect, const std::vector<const TPozice *> &parts);
    // Covers both.
    static TFreeCorners Union(const TFreeCorners &a, const TFreeCorners &b);

    // Whether a footprint fw x fh may fit.
    bool Admits(double fw, double fh) const;
    bool Empty() const { return m_count == 0; }
    bool operator==(const TFreeCorners &other) const;

private:
    static constexpr int kMax = 8;
    // Keeps the corners no other covers, widest first, folding neighbours into
    // one until at most kMax are left; `corners` are sorted widest first.
    void Assign(const TCorner *corners, int count);

    std::array<TCorner, kMax> m_corners{}; // widest first, each higher than the one before
    int m_count = 0;
};
