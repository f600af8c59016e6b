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

} // namespace shpdb
