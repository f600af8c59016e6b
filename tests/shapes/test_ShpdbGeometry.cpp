// SPDX-License-Identifier: GPL-3.0-or-later
// Outlines of a 600 x 300 part under every operation: area, segments per
// element and banding length, all computed by hand.
#include "uShpdbTestSupport.h"

#include <cmath>

namespace {

// Two tables of records feed two parameterized suites: accepted records are stored and read back
// as areas, segment counts and banding length, while refused ones must leave an already stored
// rectangle as it was. The tests after the tables look into one outline at a time and pin down
// segment numbers, owners, end points and attributes. Each test first gets an id from Store and
// then passes it, with the fixture's cid, to the SHPDB calls. The origin is at the top left with y
// growing downwards, and outlines run clockwise.
const double kPi = 3.14159265358979323846;
// Nine 10-degree chords cover a quarter arc, and each forms a triangle of a * b * sin(10) / 2 with
// the centre, for half axes a and b. A radius of 50 gives 9 * 1250 * 0.17365, about 1953.5,
// against 1963.5 for the true quarter disc.
const double kSin10 = std::sin(kPi / 18);

// An accepted record with the values expected for it. A perimeter of zero or less means that the
// length is not checked.
struct TOpCase
{
    const char *name;
    TShapeRecord record;
    double area; // exact arcs
    double area10; // arcs in 10-degree chords
    std::vector<int> counts; // TL, TR, BR, BL, T, R, B, L
    double perimeter; // every segment banded
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name.
void PrintTo(const TOpCase &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<TOpCase> Cases()
{
    std::vector<TOpCase> v;
    // Bands every segment of the copy that is kept, so the reported banding length must equal the
    // whole perimeter.
    auto add = [&v](const char *name, TShapeRecord r, double area, double area10,
                   std::vector<int> counts, double perimeter) {
        v.push_back({name, WithAllBanded(r), area, area10, std::move(counts), perimeter});
    };
    const std::vector<int> plain{0, 0, 0, 0, 1, 1, 1, 1};
    // WithCorner and WithEdge change r in place as well as returning it, which lets a case combine
    // two operations. It is also why r is built anew for each case: a leftover operation would
    // carry over into the next one.
    TShapeRecord r = Rect(600, 300);
    add("plain", r, 180000, 180000, plain, 1800);

    r = Rect(600, 300);
    // The lost triangle is 50 * 30 / 2 = 750. On the perimeter, 50 + 30 gives way to the
    // hypotenuse, hence 1800 - 80 plus hypot.
    add("chamfer TL 50x30", WithCorner(r, ciTL, coChamfer, 50, 30), 179250, 179250,
        {1, 0, 0, 0, 1, 1, 1, 1}, 1720 + std::hypot(50.0, 30.0));
    r = Rect(600, 300);
    add("notch TR 40x20", WithCorner(r, ciTR, coDoubleNotch, 40, 20), 179200, 179200,
        {0, 2, 0, 0, 1, 1, 1, 1}, 1800);
    r = Rect(600, 300);
    // The lost piece is a trapezoid with parallel sides of 60 and 20 and a height of 40, so 1600.
    // Its two new segments are the flat 20 and a slant over 40 x 40.
    add("slant H BR 60x40 A20", WithCorner(r, ciBR, coDoubleSlantH, 60, 40, 20), 178400, 178400,
        {0, 0, 2, 0, 1, 1, 1, 1}, 1700 + std::hypot(40.0, 40.0) + 20);
    r = Rect(600, 300);
    // Same idea with the parallel sides upright: 40 and 10, 60 apart, so 1500 is lost.
    add("slant V BL 60x40 A10", WithCorner(r, ciBL, coDoubleSlantV, 60, 40, 10), 178500, 178500,
        {0, 0, 0, 2, 1, 1, 1, 1}, 1700 + 10 + std::hypot(60.0, 30.0));
    r = Rect(600, 300);
    add("round outer TL r50", WithCorner(r, ciTL, coRoundOuter, 50, 50),
        180000 - (2500 - kPi * 2500 / 4), 177500 + 9 * 0.5 * 2500 * kSin10,
        {1, 0, 0, 0, 1, 1, 1, 1}, 1700 + 25 * kPi);
    r = Rect(600, 300);
    // The arc is concave here, so chords take away less than the true quarter disc and the chord
    // area is the larger one, the reverse of outer rounding.
    add("round inner TR r40", WithCorner(r, ciTR, coRoundInner, 40, 40), 180000 - kPi * 400,
        180000 - 9 * 0.5 * 1600 * kSin10, {0, 1, 0, 0, 1, 1, 1, 1}, 1720 + 20 * kPi);
    r = Rect(600, 300);
    // The arc length of an ellipse has no elementary closed form, so -1 skips the perimeter. The
    // area needs only the product of the half axes, 80 * 40 = 3200.
    add("round outer BR ellipse 80x40", WithCorner(r, ciBR, coRoundOuter, 80, 40),
        180000 - (3200 - kPi * 3200 / 4), 180000 - 3200 + 9 * 0.5 * 3200 * kSin10,
        {0, 0, 1, 0, 1, 1, 1, 1}, -1);
    r = Rect(600, 300);
    // The size is the length of the slanted face, not of the legs: 30 * sqrt(2) means legs of 30
    // and a lost area of 450.
    add("chamfer 45 BR", WithCorner(r, ciBR, coChamfer45, 0, 0, float(30 * std::sqrt(2.0))), 179550,
        179550, {0, 0, 1, 0, 1, 1, 1, 1}, 1740 + 30 * std::sqrt(2.0));
    r = Rect(600, 300);
    // A 10 x 20 triangle stays in the inner corner of the 50 x 40 notch, so 2000 - 100 = 1900 is
    // lost. The three segments are 40 - 20 = 20, the slant, and 50 - 10 = 40.
    add("chamfered notch BL", WithCorner(r, ciBL, coDoubleNotchChamfered, 50, 40, 10, 20), 178100,
        178100, {0, 0, 0, 3, 1, 1, 1, 1}, 1710 + 20 + std::hypot(10.0, 20.0) + 40);
    r = Rect(600, 300);
    // A cut splits its edge into five segments: the piece before, a side, the floor, a side and
    // the piece after. The floor makes up for the opening, so the perimeter grows by the two sides
    // only, 2 * 50.
    add("C-cut top centred", WithEdge(r, eiT, eoCutCentredRect, 0, 0, 100, 0, 50, 50), 175000,
        175000, {0, 0, 0, 0, 5, 1, 1, 1}, 1900);
    r = Rect(600, 300);
    // The opening is 10 + 80 + 10 = 100 and the floor 80, so 30 * (100 + 80) / 2 = 2700 is lost.
    add("trapezoid cut right", WithEdge(r, eiR, eoCutFromPrevRectCorner, 50, 10, 80, 10, 30, 30),
        177300, 177300, {0, 0, 0, 0, 1, 5, 1, 1}, 1700 + 2 * std::hypot(10.0, 30.0) + 80);
    r = Rect(600, 300);
    WithCorner(r, ciTL, coChamfer, 50, 30);
    add("cut after real corner", WithEdge(r, eiT, eoCutFromStartRealCorner, 20, 0, 100, 0, 40, 40),
        175250, 175250, {1, 0, 0, 0, 5, 1, 1, 1}, 1800 + std::hypot(50.0, 30.0));
    r = Rect(600, 300);
    WithCorner(r, ciBR, coChamfer, 30, 30);
    add("cut before next real corner",
        WithEdge(r, eiB, eoCutFromNextRealCorner, 100, 0, 50, 0, 20, 20), 178550, 178550,
        {0, 0, 1, 0, 1, 1, 5, 1}, 1780 + std::hypot(30.0, 30.0));
    r = Rect(600, 300);
    WithEdge(r, eiL, eoCutFromStartRealCorner, 0, 0, 100, 0, 30, 30);
    // The chamfer ends 100 above the bottom corner, just where the cut begins. The piece between
    // them would have no length and is left out, so the left edge has four segments, not five.
    add("cut flush with a chamfer", WithCorner(r, ciBL, coChamfer, 20, 100), 176000, 176000,
        {0, 0, 0, 1, 1, 1, 1, 4}, 1740 + std::hypot(20.0, 100.0));
    return v;
}

class OperationTable : public TShpdbTest, public ::testing::WithParamInterface<TOpCase>
{
};

TEST_P(OperationTable, AreaSegmentsAndBanding)
{
    const TOpCase &c = GetParam();
    const int id = Store(c.record);
    float area = 0, area10 = 0, banding = 0;
    // The hole argument -1 selects the part itself. The fifth argument is the chord angle in
    // degrees, with 0 for exact arcs.
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 1, 0, &area), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 1, 10, &area10), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &banding, 1), 0);
    // The area comes back as a float, whose steps near 180000 are 1/64, so the tolerance cannot be
    // much tighter.
    EXPECT_NEAR(area, c.area, 0.05);
    EXPECT_NEAR(area10, c.area10, 0.05);
    EXPECT_EQ(SegmentCounts(id), c.counts);
    if (c.perimeter > 0) {
        EXPECT_NEAR(banding, c.perimeter, 1e-3);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Part600x300, OperationTable, ::testing::ValuesIn(Cases()), [](const auto &info) {
        std::string n = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names and needs them
        // unique within the suite; "chamfer TL 50x30" becomes "chamfer_TL_50x30". The cast matters
        // because isalnum is undefined for negative char values.
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

struct TRefusal
{
    const char *name;
    TShapeRecord record;
};

void PrintTo(const TRefusal &c, std::ostream *os)
{
    *os << c.name;
}

std::vector<TRefusal> Refusals()
{
    std::vector<TRefusal> v;
    TShapeRecord r = Rect(600, 300);
    // Together the two chamfers need 400 + 300 = 700 of an edge that is 600 long.
    WithCorner(r, ciTL, coChamfer, 400, 30);
    v.push_back({"corners overlap on the top edge", WithCorner(r, ciTR, coChamfer, 300, 30)});
    r = Rect(600, 300);
    v.push_back(
        {"cut as deep as the part", WithEdge(r, eiT, eoCutCentredRect, 0, 0, 100, 0, 300, 300)});
    r = Rect(600, 300);
    WithCorner(r, ciTL, coDoubleNotch, 100, 50);
    // The notch uses up the first 100 of the top edge, but the cut is measured from the
    // rectangle's corner and would begin at 50.
    v.push_back({"cut into a corner operation",
        WithEdge(r, eiT, eoCutFromPrevRectCorner, 50, 0, 100, 0, 20, 20)});
    r = Rect(600, 300);
    v.push_back({"cut past the edge end",
        WithEdge(r, eiR, eoCutFromNextRectCorner, 250, 0, 100, 0, 20, 20)});
    r = Rect(600, 300);
    WithEdge(r, eiT, eoCutCentredRect, 0, 0, 100, 0, 160, 160);
    // Both cuts are centred and 100 wide, so they face each other, and 160 + 160 is more than the
    // height of 300.
    v.push_back(
        {"cuts from both sides meet", WithEdge(r, eiB, eoCutCentredRect, 0, 0, 100, 0, 160, 160)});
    r = Rect(600, 300);
    WithCorner(r, ciBL, coDoubleNotch, 20, 100);
    // The notch reaches the left edge along y = 200, and the cut would leave it at that same point
    // along the same line, so the outline would double back on itself. With a slanted chamfer the
    // same cut is accepted.
    v.push_back({"cut folding back along a notch",
        WithEdge(r, eiL, eoCutFromStartRealCorner, 0, 0, 100, 0, 30, 30)});
    r = Rect(600, 300);
    v.push_back({"unknown corner code", WithCorner(r, ciBR, 5, 10, 10)});
    r = Rect(600, 300);
    v.push_back({"negative radius", WithCorner(r, ciBL, coRoundOuter, -10, 10)});
    r = Rect(600, 300);
    v.push_back({"chamfer longer than the edge", WithCorner(r, ciTR, coChamfer, 50, 400)});
    r = Rect(600, 300);
    v.push_back({"slanted leg leaves the part", WithCorner(r, ciTL, coDoubleSlantH, 50, 40, 700)});
    r = Rect(600, 300);
    r.EdgeParam[eiL].SH = std::nanf("");
    // NaN makes every ordered comparison false, so a check that only asks whether a value is too
    // large would let it through.
    v.push_back({"not a number", WithEdge(r, eiL, eoCutCentredRect, 0, 0, 50, 0, NAN, 10)});
    return v;
}

class RefusedOutline : public TShpdbTest, public ::testing::WithParamInterface<TRefusal>
{
};

// Offers the bad record both as a new shape and as an update. Neither may succeed, and the
// rectangle stored beforehand must keep its area and segments.
TEST_P(RefusedOutline, KeepsThePreviousOutline)
{
    const int id = Store(Rect(600, 300));
    const TShapeRecord bad = GetParam().record;
    int other = 0;
    EXPECT_EQ(SHPDB_StoreShape(cid, &bad, 0, 0, 0, &other), shpdbRegion);
    EXPECT_EQ(other, -1);
    EXPECT_EQ(SHPDB_UpdateStoredShape(cid, id, -1, &bad), shpdbRegion);
    EXPECT_FALSE(LastError().isEmpty());
    float area = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 0, 0, &area), 0);
    EXPECT_FLOAT_EQ(area, 180000);
    EXPECT_EQ(SegmentCounts(id), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Part600x300, RefusedOutline, ::testing::ValuesIn(Refusals()), [](const auto &info) {
        std::string n = info.param.name;
        for (char &ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TShpdbSegment SegOne(int cid, int id, int seg, int hole = -1)
{
    TShpdbSegment s{};
    EXPECT_EQ(SHPDB_GetStoredShapeSegOne(cid, id, hole, seg, 1, &s), 0);
    return s;
}

// The return code is dropped: a number without a segment simply gives owner 0.
int Owner(int cid, int id, int seg)
{
    unsigned char attr = 0;
    int owner = 0;
    SHPDB_GetStoredShapeSegInfo(cid, id, -1, seg, &attr, &owner);
    return owner;
}

using SegmentNumbers = TShpdbTest;

TEST_F(SegmentNumbers, PlainRectangleIsTopRightBottomLeft)
{
    const int id = Store(Rect(600, 300));
    EXPECT_EQ(Owner(cid, id, 1), eiEdgeT);
    EXPECT_EQ(Owner(cid, id, 2), eiEdgeR);
    EXPECT_EQ(Owner(cid, id, 3), eiEdgeB);
    EXPECT_EQ(Owner(cid, id, 4), eiEdgeL);
    const TShpdbSegment top = SegOne(cid, id, 1), left = SegOne(cid, id, 4);
    EXPECT_FLOAT_EQ(top.X1, 0);
    EXPECT_FLOAT_EQ(top.X2, 600);
    EXPECT_FLOAT_EQ(top.Y1, 0);
    EXPECT_FLOAT_EQ(left.Y1, 300);
    EXPECT_FLOAT_EQ(left.Y2, 0);
    unsigned char attr = 0;
    int owner = -5;
    // 5 is a legal number that a plain rectangle does not use, while 0 and 33 lie outside the
    // range. Callers can tell the two apart by the code, and the owner is reset from -5 in the
    // first case.
    EXPECT_EQ(SHPDB_GetStoredShapeSegInfo(cid, id, -1, 5, &attr, &owner), shpdbSegmentNotFound);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(SHPDB_GetStoredShapeSegInfo(cid, id, -1, 33, &attr, &owner), shpdbSegmentOutOfRange);
    EXPECT_EQ(SHPDB_GetStoredShapeSegInfo(cid, id, -1, 0, &attr, &owner), shpdbSegmentOutOfRange);
}

TEST_F(SegmentNumbers, SurviveAddedOperationsAndKeepBandingOnItsEdge)
{
    TShapeRecord r = Rect(600, 300);
    r.BandMask = 1u << 1; // the right edge
    const int id = Store(r);
    float before = 0, after = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &before, 0), 0);
    EXPECT_FLOAT_EQ(before, 300);

    WithCorner(r, ciTL, coChamfer, 50, 30);
    WithEdge(r, eiT, eoCutCentredRect, 0, 0, 100, 0, 50, 50);
    // The record still carries its band mask, where bit n - 1 stands for segment n. The right edge
    // must therefore still be number 2 after the update, or the banding would move elsewhere.
    ASSERT_EQ(SHPDB_UpdateStoredShape(cid, id, -1, &r), 0) << LastError().toStdString();
    ASSERT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &after, 0), 0);
    EXPECT_FLOAT_EQ(after, 300);
    EXPECT_EQ(Owner(cid, id, 2), eiEdgeR);
    EXPECT_EQ(Owner(cid, id, 21), eiCornerTL);
    // The top edge keeps number 1 for its first piece and runs on clockwise.
    const int topNumbers[] = {1, 5, 6, 7, 8};
    TShpdbSegment last = SegOne(cid, id, 21); // the chamfer ends where the top edge starts
    for (int n : topNumbers) {
        EXPECT_EQ(Owner(cid, id, n), eiEdgeT) << n;
        const TShpdbSegment s = SegOne(cid, id, n);
        EXPECT_FLOAT_EQ(s.X1, last.X2) << n;
        EXPECT_FLOAT_EQ(s.Y1, last.Y2) << n;
        last = s;
    }
    EXPECT_FLOAT_EQ(SegOne(cid, id, 1).X1, 50);
    // The cut is centred on the full 600, not on what the chamfer leaves: it spans 250 to 350.
    // Centred on 50 to 600 it would start at 275.
    EXPECT_FLOAT_EQ(SegOne(cid, id, 1).X2, 250);
    EXPECT_FLOAT_EQ(SegOne(cid, id, 8).X2, 600);
}

TEST_F(SegmentNumbers, ArcLengthAndAttributes)
{
    TShapeRecord r = Rect(600, 300);
    WithCorner(r, ciTR, coRoundOuter, 40, 40);
    r.BandMask = 1u << 23;
    const int id = Store(r);
    float length = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeSegLength(cid, id, -1, 24, &length), 0);
    // A quarter circle of radius 40 has the length 40 * pi / 2 = 20 * pi.
    EXPECT_NEAR(length, 20 * kPi, 1e-4);
    unsigned char attr = 0;
    int owner = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeSegInfo(cid, id, -1, 24, &attr, &owner), 0);
    EXPECT_EQ(owner, eiCornerTR);
    EXPECT_EQ(attr, 3); // arc, banded
    const TShpdbSegment s = SegOne(cid, id, 24);
    EXPECT_FLOAT_EQ(s.X1, 560);
    EXPECT_FLOAT_EQ(s.Y1, 0);
    EXPECT_FLOAT_EQ(s.X2, 600);
    EXPECT_FLOAT_EQ(s.Y2, 40);
    // A positive sweep runs clockwise on screen, in the direction of the outline.
    EXPECT_NEAR(s.Sweep, 90, 1e-4);
}

} // namespace
