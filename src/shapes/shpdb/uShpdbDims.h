// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensions of one shape as one list, so the drawing and the DXF show
// the same ones: chains of the operations along every edge, the overall
// sizes, the depths of the edge cuts and corner notches, hole positions and
// hole sizes. Everything is in world millimetres (Y down); each consumer only
// turns rows into its own offsets and the values into its own number format.
#pragma once

#include "uShpdbInstance.h"

#include <vector>

namespace shpdb {

enum TDimKind { dkChain, dkOverall, dkDepth, dkHolePosition, dkHoleSize };

struct TDimItem
{
    TDimKind kind = dkChain;
    QPointF a; // the measured points
    QPointF b;
    QPointF outward; // unit vector: where the line is moved to and where the text sits
    // 0, 1, ...: rows outside the part, the line moved along `outward`;
    // -1: the line runs through a and b themselves (inside a cut or the part).
    int row = 0;
    double value = 0; // length a-b, or the width of a hole size
    double value2 = 0; // the height of a hole size (a-b runs across the hole as it is seen)
};

// Which dimensions a shape gets: `overall` the overall sizes and the hole
// positions and sizes, `operations` the chains and depths of the operations.
std::vector<TDimItem> ShapeDimensions(const TShape &s, bool overall, bool operations);

} // namespace shpdb
