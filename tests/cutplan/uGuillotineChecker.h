// SPDX-License-Identifier: GPL-3.0-or-later
// Rebuilds the saw cuts of one board from its parts alone: edge-to-edge cuts
// across the board, then along each piece, then across again; after the third
// stage every piece must hold one part at most (its waste is trimmed off).
// A layout that needs a fourth stage, or no edge-to-edge cut at all, fails.
#pragma once

#include "cutplan/uPozice.h"

#include <algorithm>
#include <vector>

namespace guillotine {

constexpr double kEps = 1e-6;

// Pieces between the edge-to-edge cuts along one axis.
inline std::vector<std::vector<TPozice>> Split(std::vector<TPozice> rects, bool byY)
{
    std::sort(rects.begin(), rects.end(), [byY](const TPozice &a, const TPozice &b) {
        return byY ? a.Y1() < b.Y1() : a.X1() < b.X1();
    });
    std::vector<std::vector<TPozice>> pieces;
    double reach = 0;
    for (const TPozice &r : rects) {
        const double from = byY ? r.Y1() : r.X1();
        const double to = byY ? r.Y2() : r.X2();
        if (pieces.empty() || from >= reach - kEps)
            pieces.emplace_back();
        pieces.back().push_back(r);
        reach = pieces.back().size() == 1 ? to : std::max(reach, to);
    }
    return pieces;
}

inline bool Cuttable(const std::vector<TPozice> &rects, int stage, bool byY)
{
    if (rects.size() <= 1)
        return true;
    if (stage > 3)
        return false;
    const std::vector<std::vector<TPozice>> pieces = Split(rects, byY);
    // A stage may make no cut; the next stage then cuts the whole piece.
    for (const std::vector<TPozice> &piece : pieces)
        if (!Cuttable(piece, stage + 1, !byY))
            return false;
    return true;
}

} // namespace guillotine

// Cross strips are cut across Y first, lengthwise strips across X first.
inline bool IsThreeStageGuillotine(const std::vector<TPozice> &outers, bool crossFirst)
{
    return guillotine::Cuttable(outers, 1, crossFirst);
}
