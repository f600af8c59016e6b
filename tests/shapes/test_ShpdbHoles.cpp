// SPDX-License-Identifier: GPL-3.0-or-later
// Holes: ids, positions, angles and the validity test with its clearances.
#include "uShpdbTestSupport.h"

namespace {

// Puts holes into a stored part and reads back their validity, ids, positions, angles and own
// outlines. A hole is addressed by the id of its part together with its own id, which the add call
// hands out. The validity suite adds a fixed neighbour first, then the hole under test, and only
// then asks for the verdict. The remaining tests follow holes through moving, turning, removal and
// a change of outline.
struct THoleCase
{
    const char *name;
    float x, y, angle;
    int valid;
};

void PrintTo(const THoleCase &c, std::ostream *os)
{
    *os << c.name;
}

class HoleValidity : public TShpdbTest, public ::testing::WithParamInterface<THoleCase>
{
};

// A 100 x 50 hole in a 600 x 300 part with a 100 x 100 notch at top-left and
// another hole at (400, 100) - (500, 200); clearances 5 left, 6 right, 7 top, 8 bottom.
TEST_P(HoleValidity, InsideWithClearancesAndApartFromOthers)
{
    const THoleCase c = GetParam();
    TShapeRecord part = Rect(600, 300);
    WithCorner(part, ciTL, coDoubleNotch, 100, 100);
    const int id = Store(part);
    const TShapeRecord other = Rect(100, 100), hole = Rect(100, 50);
    int otherId = 0, holeId = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &other, 400, 100, 0, 0, 0, &otherId), 0);
    // Adding succeeds even for positions outside the part or on top of the neighbour; whether the
    // place is usable is reported only by the separate validity call.
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, c.x, c.y, c.angle, 0, 0, &holeId), 0);
    // Starts at -1, a value no case expects, so a call that writes nothing cannot pass.
    int result = -1;
    ASSERT_EQ(SHPDB_IsStoredShapeHoleValid(cid, id, holeId, 5, 6, 7, 8, &result), 0);
    EXPECT_EQ(result, c.valid);
}

// Touching a limit still counts as valid. At the bottom, 242 + 50 = 292 equals 300 - 8, while
// 242.5 goes past it. The left clearance also holds against the notch, whose side at x = 100
// allows 105. Between holes no clearance applies: a hole from 300 to 400 may touch the one that
// starts at 400.
INSTANTIATE_TEST_SUITE_P(Part600x300, HoleValidity,
    ::testing::Values(THoleCase{"inside", 150, 150, 0, 1},
        THoleCase{"touching_left_clearance", 5, 120, 0, 1},
        THoleCase{"inside_left_clearance", 4.5f, 120, 0, 0},
        THoleCase{"touching_bottom_clearance", 200, 242, 0, 1},
        THoleCase{"inside_bottom_clearance", 200, 242.5f, 0, 0},
        THoleCase{"touching_notch_clearance", 105, 20, 0, 1},
        THoleCase{"in_the_notch", 20, 20, 0, 0}, THoleCase{"outside", 650, 100, 0, 0},
        THoleCase{"across_the_edge", 550, 100, 0, 0},
        THoleCase{"overlapping_other_hole", 350, 120, 0, 0},
        THoleCase{"touching_other_hole", 300, 120, 0, 1},
        THoleCase{"turned_into_the_edge", 200, 260, 90, 0},
        THoleCase{"turned_inside", 200, 100, 90, 1}),
    [](const auto &info) { return std::string(info.param.name); });

using Holes = TShpdbTest;

TEST_F(Holes, IdsPositionsAndAnglesByHole)
{
    const int id = Store(Rect(600, 300));
    const TShapeRecord hole = Rect(50, 50);
    int h1 = 0, h2 = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 10, 20, 0, 3, 4, &h1), 0);
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 100, 20, 30, 0, 0, &h2), 0);
    EXPECT_GT(h1, 0);
    EXPECT_NE(h1, h2);
    float x = 0, y = 0, p3 = 0, p4 = 0, a = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeHolePos(cid, id, h1, &x, &y, &p3, &p4), 0);
    // Exact comparison works here because small whole numbers pass through float unchanged.
    EXPECT_EQ(x, 10);
    EXPECT_EQ(p3, 3);
    EXPECT_EQ(p4, 4);
    ASSERT_EQ(SHPDB_SetStoredShapeHolePos(cid, id, h1, 200, 100, 1, 0, 0), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeHolePos(cid, id, h1, &x, &y, &p3, &p4), 0);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    ASSERT_EQ(SHPDB_GetStoredShapeHoleAngle(cid, id, h2, &a), 0);
    EXPECT_EQ(a, 30);
    ASSERT_EQ(SHPDB_SetStoredShapeHoleAngle(cid, id, h2, 45), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeHoleAngle(cid, id, h2, &a), 0);
    EXPECT_EQ(a, 45);
    ASSERT_EQ(SHPDB_RemoveStoredShapeHole(cid, id, h1), 0);
    // The second removal must fail, and the position lookup after it too, while the other hole
    // stays reachable under its old id.
    EXPECT_EQ(SHPDB_RemoveStoredShapeHole(cid, id, h1), shpdbHoleNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeHolePos(cid, id, h1, &x, &y, &p3, &p4), shpdbHoleNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeHolePos(cid, id, h2, &x, &y, &p3, &p4), 0);
    int h3 = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 10, 20, 0, 0, 0, &h3), 0);
    EXPECT_NE(h3, h1); // ids are not reused
}

TEST_F(Holes, HolesHaveTheirOwnOperationsAndSegments)
{
    const int id = Store(Rect(600, 300));
    TShapeRecord hole = Rect(200, 100);
    WithCorner(hole, ciTL, coRoundOuter, 20, 20);
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 100, 100, 0, 0, 0, &h), 0);
    EXPECT_EQ(SegmentCounts(id, h), (std::vector<int>{1, 0, 0, 0, 1, 1, 1, 1}));
    WithEdge(hole, eiB, eoCutCentredRect, 0, 0, 40, 0, 20, 20);
    // Passing the hole id replaces the outline of that hole alone. Its bottom edge goes from one
    // segment to five, and the part keeps its four plain edges.
    ASSERT_EQ(SHPDB_UpdateStoredShape(cid, id, h, &hole), 0);
    EXPECT_EQ(SegmentCounts(id, h), (std::vector<int>{1, 0, 0, 0, 1, 1, 5, 1}));
    EXPECT_EQ(SegmentCounts(id), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    // Corner operations of a hole in the displayed frame of a turned part.
    ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 90), 0);
    unsigned char code = 0;
    float x = 0, y = 0, a = 0, b = 0;
    // The rounding was set at the hole's top left and is now found at the bottom left, so turning
    // by 90 moves corners counterclockwise on screen.
    ASSERT_EQ(SHPDB_GetStoredShapeRot90CornerOp(cid, id, h, eiCornerBL, &code, &x, &y, &a, &b), 0);
    EXPECT_EQ(code, coRoundOuter);
    // A hole without any size is refused like a bad outline, and its id comes back as -1.
    const TShapeRecord empty = Rect(0, 0);
    int none = 0;
    EXPECT_EQ(SHPDB_AddStoredShapeHole(cid, id, &empty, 0, 0, 0, 0, 0, &none), shpdbRegion);
    EXPECT_EQ(none, -1);
}

} // namespace
