// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of one TShapeRecord built from its rectangle and operations.
//
// Frame: X to the right, Y downwards, the record's rectangle from (0, 0) to
// (Width, Height). The outline runs clockwise on screen: TL corner, top edge,
// TR corner, right edge, BR corner, bottom edge, BL corner, left edge.
//
// Corner operations, in the corner's own axes: s along its horizontal edge and
// t along its vertical edge, both measured from the rectangle corner into the part.
//   coChamfer              (X,0) - (0,Y)
//   coDoubleNotch          (X,0) - (X,Y) - (0,Y)
//   coDoubleSlantH         (X,0) - (A,Y) - (0,Y)         the inner horizontal leg is A long
//   coDoubleSlantV         (X,0) - (X,A) - (0,Y)         the inner vertical leg is A long
//   coRoundOuter           convex quarter ellipse centred (X,Y), radii X and Y
//   coRoundInner           concave quarter ellipse centred (0,0), radii X and Y
//   coChamfer45            (a,0) - (0,a) with a = A / sqrt 2 (the cut is A long)
//   coDoubleNotchChamfered (X,0) - (X,Y-B) - (X-A,Y) - (0,Y)
// Edge operations (C-cuts) in the edge's axes: a along the edge in clockwise
// direction from the rectangle corner, d inwards. The cut starting at p0 is
//   (p0,0) - (p0+SW,SH) - (p0+SW+W,EH) - (p0+SW+W+EW,0)
// and p0 follows from the code: centred on the rectangle edge or on the real
// edge (the part left between the corner operations), P after its start, or
// ending P before its end. The pieces of the edge before and after the cut
// belong to the edge too.
//
// Segment numbers: an element keeps its own numbers whatever the other
// elements do; its k-th segment (clockwise) takes the k-th number of its list:
// top 1,5,6,7,8; right 2,9..12; bottom 3,13..16; left 4,17..20;
// TL 21..23; TR 24..26; BR 27..29; BL 30..32. A plain rectangle is 1 top,
// 2 right, 3 bottom, 4 left.
#pragma once

#include "uShpdbGeometry.h"

namespace shpdb {

// Builds the outline; on refusal returns false with a Czech reason in `error`.
// Width or Height 0 gives an empty outline ("no shape yet").
bool BuildOutline(const TShapeRecord &record, TOutline &out, QString *error);

// Segment number lists of an element (1..8).
const std::vector<int> &ElementNumbers(int elementId);
QString ElementName(int elementId);

// Rotation of the displayed frame (angle 90) to the record frame.
int RecordElementOfDisplayed(int displayedElementId);
// Corner parameters seen from the other frame: X and Y swap, the slanted
// notches swap their code, the chamfered notch swaps A and B. Its own inverse.
void SwapCornerAxes(uint8_t &code, TCornerParam &p);

} // namespace shpdb
