// SPDX-License-Identifier: GPL-3.0-or-later
// Operations on the program's copy of an outline record.
#pragma once

#include "shpdbRecord.h"

#include <QString>

// Copies every field of `source` into `target` (whose Head becomes 4) and
// answers whether anything besides Head differed, so the caller knows the
// library has to be told.
bool CopyShapeRecord(const TShapeRecord &source, TShapeRecord &target);

// Turns a part's banding code into BandMask bits: the k-th "A" selects segment
// 2k, the k-th "B" segment 2k - 1 (k = 1..16). Letters are case-sensitive,
// other characters are skipped, set bits stay set. True when a bit was newly set.
bool ApplyBandingPattern(TShapeRecord &record, const QString &pattern);

// Whether segment segId (1..32) is marked as banded in BandMask.
bool IsSegmentBanded(const TShapeRecord &record, int segId);
