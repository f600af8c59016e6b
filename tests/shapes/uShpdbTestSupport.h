// SPDX-License-Identifier: GPL-3.0-or-later
// Small builders for shape-library tests: records with operations, a started
// library with one instance, a stored shape.
#pragma once

#include "shpdb.h"

#include <gtest/gtest.h>

// Record of a Width x Height rectangle.
TShapeRecord Rect(float width, float height);
TShapeRecord &WithCorner(
    TShapeRecord &r, int cornerIndex, uint8_t code, float x, float y, float a = 0, float b = 0);
TShapeRecord &WithEdge(TShapeRecord &r, int edgeIndex, uint8_t code, float p, float sw, float w,
    float ew, float sh, float eh);
TShapeRecord &WithAllBanded(TShapeRecord &r, uint8_t idBep = 1);

// A started library with one instance.
class TShpdbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Stores a record and expects success.
    int Store(const TShapeRecord &r, float x = 0, float y = 0, float angle = 0);
    QString LastError() const;
    // Number of segments owned by each element 1..8 of the outline or a hole.
    std::vector<int> SegmentCounts(int idShape, int idHole = -1) const;

    int cid = -1;
};
