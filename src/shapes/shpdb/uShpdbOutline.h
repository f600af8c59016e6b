// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of one TShapeRecord built from its rectangle and operations.
// The geometry of every operation and the segment numbers are described
// with the record in shpdbRecord.h.
#pragma once

#include "uShpdbGeometry.h"

namespace shpdb {

// Builds the outline; on refusal returns false with a Czech reason in `error`.
// Width or Height 0 gives an empty outline ("no shape yet").
bool BuildOutline(const TShapeRecord &record, TOutline &out, QString *error);

// Distances from a along the rectangle edge a-b where the outline meets it,
// with 0 and the edge's length: the stops of a chain dimension.
std::vector<double> EdgeStops(const TOutline &outline, QPointF a, QPointF b);

// Segment number lists of an element (1..8).
const std::vector<int> &ElementNumbers(int elementId);
QString ElementName(int elementId);

// Rotation of the displayed frame (angle 90) to the record frame.
int RecordElementOfDisplayed(int displayedElementId);
// Corner parameters seen from the other frame: X and Y swap, the slanted
// notches swap their code, the chamfered notch swaps A and B. Its own inverse.
void SwapCornerAxes(uint8_t &code, TCornerParam &p);

} // namespace shpdb
