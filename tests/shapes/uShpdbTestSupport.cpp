// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbTestSupport.h"

// Builds shape records for the tests and runs the library instance they use. Rect starts from a
// fresh record, and the With functions change it in place and return it, so calls can be chained.
// The fixture starts the library before it asks for an instance, and its other methods work on
// that instance.
TShapeRecord Rect(float width, float height)
{
    TShapeRecord r = FreshShapeRecord();
    r.Width = width;
    r.Height = height;
    return r;
}

TShapeRecord &WithCorner(
    TShapeRecord &r, int cornerIndex, uint8_t code, float x, float y, float a, float b)
{
    r.CornerOp[cornerIndex] = code;
    CornerParamOf(r, cornerIndex) = {x, y, a, b};
    return r;
}

TShapeRecord &WithEdge(TShapeRecord &r, int edgeIndex, uint8_t code, float p, float sw, float w,
    float ew, float sh, float eh)
{
    r.EdgeOp[edgeIndex] = code;
    r.EdgeParam[edgeIndex] = {p, sw, w, ew, sh, eh};
    return r;
}

TShapeRecord &WithAllBanded(TShapeRecord &r, uint8_t idBep)
{
    // Sets all 32 bits of the mask, so every segment it can describe is banded.
    r.BandMask = 0xFFFFFFFFu;
    for (uint8_t &id : r.SegBepId)
        id = idBep;
    return r;
}

void TShpdbTest::SetUp()
{
    ASSERT_EQ(SHPDB_Init(), 0);
    ASSERT_EQ(SHPDB_InitInstance(&cid), 0);
    ASSERT_GT(cid, 0);
}

void TShpdbTest::TearDown()
{
    SHPDB_DoneInstance(cid);
}

int TShpdbTest::Store(const TShapeRecord &r, float x, float y, float angle)
{
    int id = -1;
    // EXPECT does not end the test, so the caller gets an id even after a failure; it starts as
    // -1.
    EXPECT_EQ(SHPDB_StoreShape(cid, &r, x, y, angle, &id), 0) << LastError().toStdString();
    return id;
}

QString TShpdbTest::LastError() const
{
    QString text;
    SHPDB_GetLastErrorString(cid, &text, 255);
    return text;
}

std::vector<int> TShpdbTest::SegmentCounts(int idShape, int idHole) const
{
    std::vector<int> counts(8, 0);
    for (int seg = 1; seg <= kShapeSegmentCount; ++seg) {
        unsigned char attr = 0;
        int owner = 0;
        // Owners are numbered from 1, so owner 8 is counted at index 7. A segment whose query
        // fails is left out, and at() throws for an owner outside 1..8.
        if (SHPDB_GetStoredShapeSegInfo(cid, idShape, idHole, seg, &attr, &owner) == 0)
            ++counts.at(size_t(owner - 1));
    }
    return counts;
}
