// SPDX-License-Identifier: GPL-3.0-or-later
// One strip of a board: cross strips run along X, lengthwise strips along Y.
// A strip takes a part right of (cross) or below (lengthwise) one of its
// parts, or in a free gap after that part's neighbours.
#pragma once

#include "uDilec.h"
#include "uFreeCorners.h"
#include "uPozice.h"

#include <memory>
#include <vector>

class TDeska;
class TNarezovyPlan;

class TDeskaRadek
{
public:
    TDeskaRadek(TDeska &deska, const TPozice &rect);
    TDeskaRadek(const TDeskaRadek &) = delete;
    TDeskaRadek &operator=(const TDeskaRadek &) = delete;

    TDeska &Deska() const { return m_deska; }
    const TNarezovyPlan &Plan() const;
    const TPozice &Rect() const { return m_rect; }
    int DilecCount() const { return int(m_dilce.size()); }
    TDilec *GetDilec(int index) const;
    // Sum of the outer areas of the parts, in placing order.
    double UsedArea() const { return m_usedArea; }
    // A part whose footprint area is above this cannot be taken.
    double FreeArea() const { return m_rect.Width() * m_rect.Height() - m_usedArea; }
    // Covers the free rectangles where the strip would try a part.
    const TFreeCorners &Corners() const { return m_corners; }

    // Takes the part when it fits somewhere in the strip; ownership moves on success.
    bool AddDilec(std::unique_ptr<TDilec> &dilec);
    // The strip's first part, at the strip's top-left corner.
    void AddFirst(std::unique_ptr<TDilec> &dilec);
    // Takes the part at a place a layout chose; the caller keeps the layout sound.
    void AddAt(std::unique_ptr<TDilec> &dilec, double x, double y) { Append(dilec, x, y); }

private:
    bool TryAfter(const TDilec &p, std::unique_ptr<TDilec> &dilec, double fw, double fh);
    // Both fill buffers kept for the next probe, so probing allocates nothing.
    std::vector<const TDilec *> &Neighbours(const TDilec &p) const;
    std::vector<TPozice> &GapsAfter(std::vector<const TDilec *> &neighbours) const;
    void CutBack(TPozice &gap) const;
    bool TryPosition(std::unique_ptr<TDilec> &dilec, double x, double y);
    bool IsFree(const TPozice &outer) const;
    void Append(std::unique_ptr<TDilec> &dilec, double x, double y);

    TDeska &m_deska;
    TPozice m_rect;
    std::vector<std::unique_ptr<TDilec>> m_dilce;
    double m_usedArea = 0;
    TFreeCorners m_corners;
};
