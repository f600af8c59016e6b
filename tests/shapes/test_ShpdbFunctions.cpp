// SPDX-License-Identifier: GPL-3.0-or-later
// Ids, arguments and result codes of the SHPDB_* functions; rotation mapping;
// measures with holes; picking.
#include "uShpdbTestSupport.h"

#include <QImage>

namespace {

using ShpdbCalls = TShpdbTest;

// Calls the SHPDB_* functions directly and checks their result codes and the values they write
// back. Tests work on the instance `cid` of the shared fixture: they store a shape, change it
// through one function and read it through another. A hole id of -1 means the shape itself
// wherever a function accepts both. Much of the checking concerns the two frames, the stored
// record and the layout as displayed, which differ once a shape is turned by 90 degrees. The
// picking and view tests register a canvas first, as these work in pixels.
TEST_F(ShpdbCalls, WrongIdsAnswerTheirCodes)
{
    const int id = Store(Rect(600, 300));
    float f = 0;
    int i = 0;
    EXPECT_EQ(SHPDB_GetStoredShapeAngle(cid + 1000, id, &f), shpdbBadArgument);
    EXPECT_EQ(SHPDB_GetStoredShapeAngle(cid, id + 1, &f), shpdbShapeNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeAngle(cid, -3, &f), shpdbShapeIdOutOfRange);
    EXPECT_EQ(SHPDB_GetStoredShapeAngle(cid, id, nullptr), shpdbBadArgument);
    EXPECT_EQ(SHPDB_GetStoredShapeHoleAngle(cid, id, -1, &f), shpdbHoleIdOutOfRange);
    EXPECT_EQ(SHPDB_GetStoredShapeHoleAngle(cid, id, 7, &f), shpdbHoleNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeArea(cid, id, 7, 0, 0, &f), shpdbHoleNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeBepLengthEx(cid, id, 0, &f, 1), shpdbBandingNotRegistered);
    EXPECT_EQ(SHPDB_GetStoredShapeBepLengthEx(cid, id, 256, &f, 1), shpdbBandingNotRegistered);
    EXPECT_EQ(SHPDB_SetBepCustomProperties(cid, 300, 0xFF, QStringLiteral("x")), shpdbBadArgument);
    EXPECT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 45), shpdbBadArgument);
    EXPECT_EQ(SHPDB_StoreShape(cid, nullptr, 0, 0, 0, &i), shpdbBadArgument);
    EXPECT_EQ(SHPDB_InitInstance(nullptr), shpdbBadArgument);
    EXPECT_EQ(SHPDB_DrawStoredShapes(cid), shpdbNoDrawParams);
    EXPECT_EQ(SHPDB_SaveBitmap(nullptr, QStringLiteral("x.png")), shpdbBadArgument);
    EXPECT_FALSE(LastError().isEmpty());
}

TEST_F(ShpdbCalls, NothingWorksBeforeInitAndInstancesEndWithDone)
{
    ASSERT_EQ(SHPDB_Done(), 0);
    int other = 0;
    // A failed call still writes its output: `other` goes from 0 to -1, so a caller cannot mistake
    // it for an id.
    EXPECT_EQ(SHPDB_InitInstance(&other), shpdbNotInitialised);
    EXPECT_EQ(other, -1);
    // The same call answers differently before and after Init: first the library is not ready,
    // then it is ready but no longer knows the old instance.
    EXPECT_EQ(SHPDB_FreeStoredShapes(cid), shpdbNotInitialised);
    ASSERT_EQ(SHPDB_Init(), 0);
    EXPECT_EQ(SHPDB_FreeStoredShapes(cid), shpdbBadArgument); // the instance went with Done
    // A new instance goes into `cid`, so the fixture holds a valid id again when the test ends.
    ASSERT_EQ(SHPDB_InitInstance(&cid), 0);
}

TEST_F(ShpdbCalls, InstancesKeepTheirOwnShapes)
{
    int second = -1;
    ASSERT_EQ(SHPDB_InitInstance(&second), 0);
    EXPECT_NE(second, cid);
    const int a = Store(Rect(600, 300));
    int b = -1;
    const TShapeRecord small = Rect(100, 50);
    ASSERT_EQ(SHPDB_StoreShape(second, &small, 0, 0, 0, &b), 0);
    float w = 0, h = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeLayoutDim(second, b, &w, &h), 0);
    EXPECT_EQ(w, 100);
    ASSERT_EQ(SHPDB_GetStoredShapeLayoutDim(cid, a, &w, &h), 0);
    EXPECT_EQ(w, 600);
    // Freeing in one instance must leave the other alone; the shape of `second` is read again
    // below to show it.
    ASSERT_EQ(SHPDB_FreeStoredShape(cid, a), 0);
    EXPECT_EQ(SHPDB_GetStoredShapeLayoutDim(cid, a, &w, &h), shpdbShapeNotFound);
    EXPECT_EQ(SHPDB_GetStoredShapeLayoutDim(second, b, &w, &h), 0);
    EXPECT_EQ(SHPDB_DoneInstance(second), 0);
    // Ending an instance twice is an error, as its id is no longer known after the first time.
    EXPECT_EQ(SHPDB_DoneInstance(second), shpdbBadArgument);
}

TEST_F(ShpdbCalls, LayoutExtentsSwapAtNinety)
{
    const int id = Store(Rect(600, 300), 0, 0, 90);
    float w = 0, h = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeLayoutDim(cid, id, &w, &h), 0);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 600);
    // The record's right edge is on top: from (0,0) to (300,0).
    TShpdbSegment s{};
    // The last argument 0 asks for layout coordinates. Segment 2 is the right edge of the record,
    // 300 long, and lies along the top when turned.
    ASSERT_EQ(SHPDB_GetStoredShapeSegOne(cid, id, -1, 2, 0, &s), 0);
    EXPECT_NEAR(s.X1, 0, 1e-4);
    EXPECT_NEAR(s.Y1, 0, 1e-4);
    EXPECT_NEAR(s.X2, 300, 1e-4);
    EXPECT_NEAR(s.Y2, 0, 1e-4);
    // 360 is accepted and acts as 0, so the width is that of the record again.
    ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 360), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeLayoutDim(cid, id, &w, &h), 0);
    EXPECT_EQ(w, 600);
}

TEST_F(ShpdbCalls, ScalingKeepsOperationsOrRefuses)
{
    TShapeRecord r = Rect(600, 300);
    WithCorner(r, ciTL, coChamfer, 50, 30);
    r.BandMask = 1;
    const int id = Store(r);
    ASSERT_EQ(SHPDB_ScaleStoredShape(cid, id, 800, 400, 0), 0);
    float area = 0, banding = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 0, 0, &area), 0);
    // The chamfer keeps its 50 x 30 size, so it still removes 50 * 30 / 2 = 750 from 800 * 400 =
    // 320000.
    EXPECT_FLOAT_EQ(area, 320000 - 750);
    ASSERT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &banding, 0), 0);
    // The banded top edge loses the 50 of the chamfer: 800 - 50 = 750.
    EXPECT_FLOAT_EQ(banding, 750);
    // A width of 40 cannot hold a chamfer of 50. The refusal must leave the stored shape
    // untouched, which the area read next confirms.
    EXPECT_EQ(SHPDB_ScaleStoredShape(cid, id, 40, 400, 0), shpdbRegion);
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 0, 0, &area), 0);
    EXPECT_FLOAT_EQ(area, 320000 - 750);
    EXPECT_EQ(SHPDB_ScaleStoredShape(cid, id, -1, 400, 0), shpdbBadArgument);
}

// Displayed element d of a shape at 90 degrees shows record element m[d].
struct TRotationCase
{
    // Elements 1 to 4 are corners and 5 to 8 are edges, in both frames.
    int displayed;
    int record;
};

void PrintTo(const TRotationCase &c, std::ostream *os)
{
    *os << c.displayed << " -> " << c.record;
}

// One run for each pair in the list at AllEight, with a fresh fixture each time.
class RotationMapping : public TShpdbTest, public ::testing::WithParamInterface<TRotationCase>
{
};

// Writes an operation at 90 degrees, then turns the shape to 0, where the displayed frame equals
// the record, to see which element really received it.
TEST_P(RotationMapping, ReadsAndWritesInTheDisplayedFrame)
{
    const TRotationCase c = GetParam();
    const int id = Store(Rect(600, 300), 0, 0, 90);
    if (c.displayed <= 4) {
        // The four sizes differ from one another, so a missing or wrong swap shows up in the
        // values read back.
        ASSERT_EQ(SHPDB_SetStoredShapeRot90CornerOp(
                      cid, id, -1, c.displayed, coDoubleNotchChamfered, 40, 20, 5, 8),
            0)
            << LastError().toStdString();
        // The record as the library keeps it, read back through angle 0.
        ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 0), 0);
        unsigned char code = 0;
        float x = 0, y = 0, a = 0, b = 0;
        ASSERT_EQ(
            SHPDB_GetStoredShapeRot90CornerOp(cid, id, -1, c.record, &code, &x, &y, &a, &b), 0);
        EXPECT_EQ(code, coDoubleNotchChamfered);
        EXPECT_EQ(x, 20); // X and Y swap, A and B swap
        EXPECT_EQ(y, 40);
        EXPECT_EQ(a, 8);
        EXPECT_EQ(b, 5);
        ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 90), 0);
        // Back at 90 degrees the swap is undone, and the values come out as they were written.
        ASSERT_EQ(
            SHPDB_GetStoredShapeRot90CornerOp(cid, id, -1, c.displayed, &code, &x, &y, &a, &b), 0);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(b, 8);
    } else {
        ASSERT_EQ(SHPDB_SetStoredShapeRot90EdgeOp(
                      cid, id, -1, c.displayed, eoCutFromPrevRectCorner, 30, 5, 60, 5, 20, 25),
            0)
            << LastError().toStdString();
        ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 0), 0);
        unsigned char code = 0;
        float p = 0, sw = 0, w = 0, ew = 0, sh = 0, eh = 0;
        ASSERT_EQ(SHPDB_GetStoredShapeRot90EdgeOp(
                      cid, id, -1, c.record, &code, &p, &sw, &w, &ew, &sh, &eh),
            0);
        EXPECT_EQ(code, eoCutFromPrevRectCorner);
        EXPECT_EQ(p, 30);
        // An edge operation keeps its sizes in place: the start 30 and the end depth 25 return
        // unswapped, unlike the corner sizes above.
        EXPECT_EQ(eh, 25);
    }
    // Exactly one element carries an operation.
    std::vector<int> expected{0, 0, 0, 0, 1, 1, 1, 1};
    // A plain corner has no segments and a plain edge has one. The notch makes 3 segments at its
    // corner, and the cut splits its edge into 5. Record 6, for example, changes index 5 from 1 to
    // 5.
    expected[size_t(c.record - 1)] = c.displayed <= 4 ? 3 : 5;
    EXPECT_EQ(SegmentCounts(id), expected);
}

// The displayed number plus one gives the record number, wrapping within its group: 4 goes to 1
// and 8 goes to 5.
INSTANTIATE_TEST_SUITE_P(AllEight, RotationMapping,
    ::testing::Values(TRotationCase{1, 2}, TRotationCase{2, 3}, TRotationCase{3, 4},
        TRotationCase{4, 1}, TRotationCase{5, 6}, TRotationCase{6, 7}, TRotationCase{7, 8},
        TRotationCase{8, 5}));

// Turning swaps horizontal and vertical, so the H code written at the top left is stored as V at
// the top right, with X and Y exchanged. A stays 10, whereas the chamfered notch exchanges A and
// B.
TEST_F(ShpdbCalls, SlantedNotchesSwapTheirCodeWhenTurned)
{
    const int id = Store(Rect(600, 300), 0, 0, 90);
    ASSERT_EQ(
        SHPDB_SetStoredShapeRot90CornerOp(cid, id, -1, eiCornerTL, coDoubleSlantH, 50, 30, 10, 0),
        0);
    ASSERT_EQ(SHPDB_SetStoredShapeAngle(cid, id, 0), 0);
    unsigned char code = 0;
    float x = 0, y = 0, a = 0, b = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeRot90CornerOp(cid, id, -1, eiCornerTR, &code, &x, &y, &a, &b), 0);
    EXPECT_EQ(code, coDoubleSlantV);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(a, 10);
}

TEST_F(ShpdbCalls, BandingLengthPerIdWithHoles)
{
    TShapeRecord r = Rect(600, 300);
    r.BandMask = 0b1011; // top, right, left
    r.SegBepId[0] = 3;
    r.SegBepId[1] = 4;
    r.SegBepId[2] = 3; // bit clear: does not count
    r.SegBepId[3] = 3;
    const int id = Store(r);
    TShapeRecord hole = Rect(100, 50);
    hole.BandMask = 0b0001;
    hole.SegBepId[0] = 3;
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 100, 100, 0, 0, 0, &h), 0);
    float len = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeBepLengthEx(cid, id, 3, &len, 0), 0);
    // Id 3 counts on the top (600) and the left (300). With holes, the banded top of the hole adds
    // 100 and gives 1000.
    EXPECT_FLOAT_EQ(len, 900);
    ASSERT_EQ(SHPDB_GetStoredShapeBepLengthEx(cid, id, 3, &len, 1), 0);
    EXPECT_FLOAT_EQ(len, 1000);
    ASSERT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &len, 1), 0);
    // All ids together: 600 + 300 + 300 on the part and 100 on the hole.
    EXPECT_FLOAT_EQ(len, 1300);
    float area = 0;
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 1, 10, &area), 0);
    // The hole of 100 x 50 is taken off when holes are counted; asked for by its own id below, it
    // gives its own area.
    EXPECT_FLOAT_EQ(area, 180000 - 5000);
    ASSERT_EQ(SHPDB_GetStoredShapeArea(cid, id, h, 0, 10, &area), 0);
    EXPECT_FLOAT_EQ(area, 5000);
}

TEST_F(ShpdbCalls, PicksShapesAndSegmentsUnderThePixel)
{
    QImage canvas(400, 300, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(SHPDB_SetDrawParams(cid, &canvas, 1, 0, 0, 0, 0, 400, 300), 0);
    const int a = Store(Rect(100, 100), 0, 0);
    const int b = Store(Rect(100, 100), 200, 0);
    TShapeRecord holeRec = Rect(40, 40);
    int hole = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, b, &holeRec, 30, 30, 0, 0, 0, &hole), 0);
    ASSERT_EQ(SHPDB_SetView(cid, 1, 0, 0), 0); // 1 px per mm from the origin
    int picked = 0;
    ASSERT_EQ(SHPDB_PickStoredShape(cid, 50, 50, 1, &picked), 0);
    EXPECT_EQ(picked, a);
    // (210, 10) lies in `b` but outside its hole, which spans 230 to 270 both across and, less
    // 200, down.
    ASSERT_EQ(SHPDB_PickStoredShape(cid, 210, 10, 1, &picked), 0);
    EXPECT_EQ(picked, b);
    ASSERT_EQ(SHPDB_PickStoredShape(cid, 250, 50, 1, &picked), 0); // inside the hole
    EXPECT_EQ(picked, -1);
    ASSERT_EQ(SHPDB_PickStoredShape(cid, 150, 50, 1, &picked), 0);
    EXPECT_EQ(picked, -1);
    ASSERT_EQ(SHPDB_SetStoredShapeVisible(cid, a, 0), 0);
    ASSERT_EQ(SHPDB_PickStoredShape(cid, 50, 50, 1, &picked), 0);
    EXPECT_EQ(picked, -1);

    int seg = 0, segHole = 0;
    // The reach is 5 pixels. y = 3 is within it of the top edge at y = 0, so segment 1 of the
    // shape itself is found, with hole id -1.
    ASSERT_EQ(SHPDB_PickStoredShapeSeg(cid, b, 5, 250, 3, &seg, &segHole), 0);
    EXPECT_EQ(seg, 1);
    EXPECT_EQ(segHole, -1);
    ASSERT_EQ(SHPDB_PickStoredShapeSeg(cid, b, 5, 268, 50, &seg, &segHole), 0);
    EXPECT_EQ(seg, 2); // the hole's right edge at x = 270
    EXPECT_EQ(segHole, hole);
    // y = 15 is 15 pixels from both the top edge and the top of the hole at y = 30, beyond the
    // reach of 5, so no segment is found.
    ASSERT_EQ(SHPDB_PickStoredShapeSeg(cid, b, 5, 250, 15, &seg, &segHole), 0);
    EXPECT_EQ(seg, 0);
    EXPECT_EQ(segHole, -1);
}

} // namespace

namespace {

TEST_F(ShpdbCalls, PositionsVisibilityAndErrorText)
{
    const int a = Store(Rect(100, 50), 10, 20);
    const int b = Store(Rect(100, 50));
    const int c = Store(Rect(100, 50));
    // A last argument of 0 moves by an offset: (10, 20) becomes (15, 25). With 1, as used further
    // down, the position is set outright.
    ASSERT_EQ(SHPDB_SetStoredShapePos(cid, a, 5, 5, 0), 0);
    TShpdbSegment s{};
    ASSERT_EQ(SHPDB_GetStoredShapeSegOne(cid, a, -1, 1, 0, &s), 0);
    EXPECT_FLOAT_EQ(s.X1, 15);
    EXPECT_FLOAT_EQ(s.Y1, 25);
    ASSERT_EQ(SHPDB_SetStoredShapePos(cid, a, 1, 2, 1), 0);
    ASSERT_EQ(SHPDB_GetStoredShapeSegOne(cid, a, -1, 1, 0, &s), 0);
    EXPECT_FLOAT_EQ(s.X1, 1);
    ASSERT_EQ(SHPDB_GetStoredShapeSegOne(cid, a, -1, 1, 1, &s), 0);
    EXPECT_FLOAT_EQ(s.X1, 0); // record frame
    ASSERT_EQ(SHPDB_SetStoredShapeOnlyVisible(cid, b), 0);
    // The start value -1 is neither of the expected answers, so a call that wrote nothing would be
    // noticed.
    int va = -1, vb = -1, vc = -1;
    SHPDB_GetStoredShapeVisible(cid, a, &va);
    SHPDB_GetStoredShapeVisible(cid, b, &vb);
    SHPDB_GetStoredShapeVisible(cid, c, &vc);
    EXPECT_EQ(va, 0);
    EXPECT_EQ(vb, 1);
    EXPECT_EQ(vc, 0);

    EXPECT_EQ(SHPDB_SetStoredShapePos(cid, a, NAN, 0, 1), shpdbBadArgument);
    QString text;
    ASSERT_EQ(SHPDB_GetLastErrorString(cid, &text, 255), 0);
    EXPECT_EQ(text, QStringLiteral("Neplatná poloha tvaru."));
    // The limit cuts the text to 5 characters. The message survives being read, so it can be
    // fetched twice.
    ASSERT_EQ(SHPDB_GetLastErrorString(cid, &text, 5), 0);
    EXPECT_EQ(text, QStringLiteral("Nepla"));
    EXPECT_EQ(SHPDB_GetLastErrorString(cid, nullptr, 5), shpdbBadArgument);
}

TEST_F(ShpdbCalls, ResizedCanvasKeepsItsCentre)
{
    QImage canvas(800, 500, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(SHPDB_SetDrawParams(cid, &canvas, 1, 0, 0, 0, 0, 800, 500), 0);
    // At zoom 2 the canvas centre (400, 250) shows world (200, 125). After resizing to 400 x 300
    // the centre pixel is (200, 150) and must show the same point.
    ASSERT_EQ(SHPDB_SetView(cid, 2, 0, 0), 0);
    ASSERT_EQ(SHPDB_ResizeCanvas(cid, 0, 0, 400, 300), 0);
    float zoom = 0, x = 0, y = 0;
    ASSERT_EQ(SHPDB_GetView(cid, &zoom, &x, &y), 0);
    EXPECT_FLOAT_EQ(zoom, 2);
    EXPECT_NEAR(x + 200 / zoom, 200, 0.5);
    EXPECT_NEAR(y + 150 / zoom, 125, 0.5);
    EXPECT_EQ(SHPDB_ResizeCanvas(cid, 10, 0, 0, 300), shpdbBadArgument);
}

TEST_F(ShpdbCalls, FitShowsTheVisibleShapesWithTheirDimensions)
{
    QImage canvas(800, 500, QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(SHPDB_SetDrawParams(cid, &canvas, 1, 0, 0, 0, 0, 800, 500), 0);
    Store(Rect(600, 300), 1000, 1000);
    // If the hidden shape counted, the fit would have to span from (0, 0) to (1600, 1300), and the
    // zoom would fall below 1.
    const int hidden = Store(Rect(100, 100), 0, 0);
    ASSERT_EQ(SHPDB_SetStoredShapeVisible(cid, hidden, 0), 0);
    ASSERT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
    float zoom = 0, x = 0, y = 0;
    ASSERT_EQ(SHPDB_GetView(cid, &zoom, &x, &y), 0);
    // The part fills the canvas less a margin on every side, centred.
    EXPECT_GT(zoom, 1.0);
    // The width is the tighter limit: 800 / 600 is about 1.33 against 500 / 300, about 1.67. The
    // zoom stays below it because of the margin.
    EXPECT_LT(zoom, 800.0 / 600);
    // The canvas centre (400, 250) must show the middle of the part: 1000 + 300 and 1000 + 150.
    EXPECT_NEAR(x + 400 / zoom, 1300, 0.5);
    EXPECT_NEAR(y + 250 / zoom, 1150, 0.5);
    EXPECT_GT(1000 - x, 30 / zoom); // room for dimensions left of the part
}

} // namespace
