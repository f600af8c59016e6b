// SPDX-License-Identifier: GPL-3.0-or-later
// Segment queries shared by outlines and holes, and the cached banding texts.
#pragma once

#include <cstdint>
#include <QString>
#include <vector>

// One outline segment and the rectangle element (ElementId) it belongs to.
struct TShpdbSegInfo
{
    int32_t ElementId;
    int32_t SegId;
    uint8_t Attr; // the library's segment attributes, carried as given
};
static_assert(sizeof(TShpdbSegInfo) == 12);
using TShpdbSegInfoArray = std::vector<TShpdbSegInfo>;

// A cached banding description of one segment (HoleId -1 = the outline).
struct TShapeBepDesc
{
    int HoleId = -1;
    int SegId = 0;
    QString Text;
};

// Length of a segment of the outline (idHole -1) or a hole; 0 when the library
// cannot tell, without a message.
float StoredSegLength(int nCID, int idShape, int idHole, int segId);
// The segments 1..32 owned by elementId, in ascending number.
TShpdbSegInfoArray StoredSegmentsOf(int nCID, int idShape, int idHole, int elementId);
