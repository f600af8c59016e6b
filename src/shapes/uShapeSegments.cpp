// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeSegments.h"

#include "shpdb.h"

float StoredSegLength(int nCID, int idShape, int idHole, int segId)
{
    try {
        float length = 0;
        if (SHPDB_GetStoredShapeSegLength(nCID, idShape, idHole, segId, &length) != 0)
            return 0;
        return length;
    } catch (...) {
        return 0;
    }
}

TShpdbSegInfoArray StoredSegmentsOf(int nCID, int idShape, int idHole, int elementId)
{
    TShpdbSegInfoArray segments;
    for (int segId = 1; segId <= kShapeSegmentCount; ++segId) {
        unsigned char attr = 0;
        int owner = 0;
        SHPDB_GetStoredShapeSegInfo(nCID, idShape, idHole, segId, &attr, &owner);
        if (owner == elementId)
            segments.push_back({elementId, segId, attr});
    }
    return segments;
}
