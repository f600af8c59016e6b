// SPDX-License-Identifier: GPL-3.0-or-later
// Loading, storing, copying and measuring shapes on a real catalogue database.
#include "base/uErrors.h"
#include "shapes/uShapeCheck.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeRecord.h"
#include "shapes/uShapeVisualParams.h"
#include "test_ShapesFixture.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// Tests the shape model against a real catalogue database and the shape library. Most tests put a
// record into a part row, load it as a TShape, change the shape and compare three states: the
// record in memory, the library's own copy and the row. Others cover copying between containers,
// banding, holes, sums, visibility, error messages and the life of containers. Shapes loaded with
// key -1 have no row and live by their record alone. Several tests end by checking that no error
// was shown, since the library's failures can surface there instead of as an exception.
TShapeRecord HoleRecord(float width, float height)
{
    TShapeRecord r = RectRecord(width, height);
    r.CornerOp[ciTL] = coRoundInner;
    CornerParamOf(r, ciTL) = {10, 10, 0, 0};
    return r;
}

} // namespace

TEST_F(ShapesTest, LoadingTheSameRecordTwiceReusesTheShape)
{
    const int id = AddPartRow(RectRecord(600, 300));
    TShape *first = shapes->LoadShape(id, true);
    // With reuse on, a second load of the same row answers the same object, so a change through
    // one pointer is seen through the other.
    EXPECT_EQ(shapes->LoadShape(id, true), first);
    EXPECT_EQ(shapes->Count(), 1);
    EXPECT_EQ(first->Record().Width, 600);

    // With reuse off the same row is loaded again as a separate shape. Both share the row's key,
    // but each has its own IdShape, which is what FindStored looks for.
    shapes->SetReuseLoaded(false);
    TShape *second = shapes->LoadShape(id, true);
    EXPECT_NE(second, first);
    EXPECT_NE(second->IdShape(), first->IdShape());
    EXPECT_EQ(shapes->Count(), 2);
    EXPECT_EQ(shapes->FindStored(second->IdShape()), second);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, EmptyColumnGetsAFreshRecordOnFirstLoad)
{
    const int id = AddPartRow();
    // The column is NULL here, not merely an empty value. The load below has to fill it, which the
    // later check of StoredValue shows.
    ASSERT_TRUE(StoredValue(id).isNull());
    TShape *shape = shapes->LoadShape(id, true);
    EXPECT_TRUE(SameRecord(shape->Record(), FreshShapeRecord()));
    EXPECT_EQ(shape->Record().Head, 4);
    EXPECT_EQ(shape->Record().Width, 0);
    EXPECT_FALSE(StoredValue(id).isEmpty());
    EXPECT_TRUE(SameRecord(ReadBack(id), FreshShapeRecord()));
    EXPECT_EQ(shape->Source().TableName, QStringLiteral("kd_KorpusDilce"));
    EXPECT_EQ(shape->Source().DatabasePath, path);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, MissingRowLoadsAFreshRecordWithoutWritingAnything)
{
    const int id = AddPartRow(RectRecord(600, 300));
    // No row has this key. The load still answers a usable shape with a fresh record, so a caller
    // cannot recognise a missing row by a null pointer.
    TShape *shape = shapes->LoadShape(id + 100, true);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(SameRecord(shape->Record(), FreshShapeRecord()));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    // The count shows that no row was inserted for the unknown key, and the width read below that
    // the existing row kept its shape.
    EXPECT_EQ(
        SelectValue(connection->Database(), "SELECT COUNT(*) FROM kd_KorpusDilce").toInt(), 1);
    EXPECT_EQ(ReadBack(id).Width, 600);
}

TEST_F(ShapesTest, DamagedStoredValueIsNeitherLoadedNorOverwritten)
{
    const int id = AddPartRow();
    const QByteArray damaged("to není tvar");
    // Written straight into the column with SQL, since the bytes are no valid shape.
    PutStoredValue(id, damaged);
    try {
        shapes->LoadShape(id, true);
        FAIL() << "a damaged value must not load";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("poškozený"))) << e.what();
    }
    // An empty column is filled on load, a damaged one is not: the bytes stay as they are and no
    // half-loaded shape remains in the container.
    EXPECT_EQ(StoredValue(id), damaged);
    EXPECT_EQ(shapes->Count(), 0);
}

// One banding pattern with the segments it should set. Segments are numbered from 1, and the
// pattern is UTF-8 text that must not be null, because PrintTo reads its first character.
struct TBandingCase
{
    const char *pattern;
    std::vector<int> segments;
};

// Stable, readable test names.
void PrintTo(const TBandingCase &c, std::ostream *os)
{
    // Characters other than letters and digits become underscores, so "A-b B " is printed as
    // A_b_B_. The empty pattern gets a name of its own.
    std::string name = *c.pattern ? c.pattern : "none";
    for (char &ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    *os << name;
}

// Tests the free function on a bare record, so neither the database nor the library is started.
class BandingPattern : public ::testing::TestWithParam<TBandingCase>
{
};

TEST_P(BandingPattern, SetsTheSegmentsOfTheLetters)
{
    TShapeRecord record = FreshShapeRecord();
    const bool changed = ApplyBandingPattern(record, QString::fromUtf8(GetParam().pattern));
    uint32_t expected = 0;
    // Segment n is bit n - 1, so segments 2, 4, 1 and 3 give 0xF whatever their order in the list.
    for (int segment : GetParam().segments)
        expected |= uint32_t(1) << (segment - 1);
    EXPECT_EQ(record.BandMask, expected);
    EXPECT_EQ(changed, expected != 0);
}

// The nth A sets segment 2n and the nth B segment 2n - 1: "AABB" gives 2 and 4, then 1 and 3.
// Small letters and other characters are skipped without being counted. The mask has 32 bits, so
// of the seventeen A's the sixteenth sets segment 32 and the last one sets nothing.
INSTANTIATE_TEST_SUITE_P(Letters, BandingPattern,
    ::testing::Values(TBandingCase{"AABB", {2, 4, 1, 3}}, TBandingCase{"B", {1}},
        TBandingCase{"aabb", {}}, TBandingCase{"BABA", {1, 2, 3, 4}},
        TBandingCase{"A-b B ", {2, 1}}, TBandingCase{"", {}},
        TBandingCase{
            "AAAAAAAAAAAAAAAAA", {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32}}));

TEST(BandingPatternKeepsBits, SetBitsStayAndNoNewBitMeansNoChange)
{
    TShapeRecord record = FreshShapeRecord();
    // 0x100 is segment 9, which the pattern does not touch. "B" adds bit 0 and gives 0x101;
    // applied again it finds the bit already set and reports no change.
    record.BandMask = 0x100;
    EXPECT_TRUE(ApplyBandingPattern(record, QStringLiteral("B")));
    EXPECT_EQ(record.BandMask, 0x101u);
    EXPECT_FALSE(ApplyBandingPattern(record, QStringLiteral("B")));
}

TEST_F(ShapesTest, BandingPatternReachesTheLibrary)
{
    TShape *shape = shapes->LoadShape(AddPartRow(RectRecord(600, 300)), false);
    shape->ApplyBandingPattern(QStringLiteral("ab"));
    EXPECT_FLOAT_EQ(shape->BepLength(false), 0);
    // Segment 1 is the top edge (600 mm), segment 2 the right edge (300 mm).
    shape->ApplyBandingPattern(QStringLiteral("AB"));
    EXPECT_EQ(shape->Record().BandMask, 0x3u);
    // BepLength comes out as 600 + 300 = 900, so the new mask is in effect without a save or a
    // reload.
    EXPECT_FLOAT_EQ(shape->BepLength(false), 900);
}

TEST_F(ShapesTest, BandingIdsListEachIdOnce)
{
    TShapeRecord outline = RectRecord(600, 300);
    outline.SegBepId[0] = 3;
    outline.SegBepId[1] = 3;
    outline.SegBepId[2] = 7;
    TShape *shape = shapes->LoadShape(AddPartRow(outline), false);
    TShapeRecord hole = HoleRecord(80, 40);
    hole.SegBepId[0] = 7;
    hole.SegBepId[3] = 12;
    ASSERT_NE(shape->AddHole(hole, 100, 100, 0, 0, 0), nullptr);
    // The list is extended, not replaced. "12" is already there and also belongs to the hole, yet
    // it appears once; 3 and 7 follow from the outline, and the hole's 7 adds nothing. Segments
    // with id 0 are left out.
    QStringList list{QStringLiteral("12")};
    shape->BandingIds(list);
    EXPECT_EQ(list, QStringList({"12", "3", "7"}));
}

TEST_F(ShapesTest, SegmentBandingOfOutlineAndHoles)
{
    TShape *shape = shapes->LoadShape(AddPartRow(RectRecord(600, 300)), false);
    THole *hole = shape->AddHole(HoleRecord(80, 40), 100, 100, 0, 0, 0);
    ASSERT_NE(hole, nullptr);
    // -1 means the outline; other values are hole ids. Segment n is kept at index n - 1 of
    // SegBepId, so this one is read back at index 1.
    shape->SetSegmentBep(-1, 2, 0.5f, 4);
    // Both upper limits at once: segment 32 is the last one and 255 the highest banding id.
    shape->SetSegmentBep(hole->IdHole(), 32, 2.0f, 255);
    shape->SetSegmentBep(-1, 33, 1.0f, 9); // outside 1..32
    shape->SetSegmentBep(hole->IdHole() + 7, 1, 1, 9); // no such hole
    EXPECT_EQ(shape->Record().SegBepId[1], 4);
    EXPECT_EQ(hole->Record.SegBepId[31], 255);
    EXPECT_EQ(shape->GetSegmentBep(-1, 2).IdOlepeni, 4);
    EXPECT_FLOAT_EQ(shape->GetSegmentBep(-1, 2).Thickness, 0.5f);
    EXPECT_FLOAT_EQ(shape->GetSegmentBep(hole->IdHole(), 32).Thickness, 2.0f);
    // Reading an unknown hole or segment 0 answers id 0 and raises nothing, just as the two writes
    // above were ignored.
    EXPECT_EQ(shape->GetSegmentBep(hole->IdHole() + 7, 1).IdOlepeni, 0);
    EXPECT_EQ(shape->GetSegmentBep(-1, 0).IdOlepeni, 0);
    // An id above 255 is an error, unlike a segment out of range. It is raised before the record
    // is touched, as the unchanged entry shows.
    EXPECT_THROW(shape->SetSegmentBep(-1, 1, 1, 256), EKorvelError);
    EXPECT_EQ(shape->Record().SegBepId[0], 0);
}

TEST_F(ShapesTest, CornerChangeAtAngle90GoesThroughTheLibraryAndReloads)
{
    const int id = AddPartRow(RectRecord(600, 300));
    TShape *shape = shapes->LoadShape(id, true);
    shape->SetAngle(90);
    ASSERT_FLOAT_EQ(shape->Angle(), 90);
    // The layout size is that of the turned part, so the 300 mm height becomes the width. The
    // record itself keeps its own orientation.
    EXPECT_FLOAT_EQ(shape->LayoutWidth(), 300);
    // On screen the record's top-right corner is at the top-left, X and Y swapped.
    shape->SetCornerOpRot90(eiCornerTL, coChamfer, 30, 20, 0, 0);
    EXPECT_EQ(shape->Record().CornerOp[ciTR], coChamfer);
    EXPECT_FLOAT_EQ(CornerParamOf(shape->Record(), ciTR).X, 20);
    EXPECT_FLOAT_EQ(CornerParamOf(shape->Record(), ciTR).Y, 30);
    EXPECT_EQ(shape->Record().CornerOp[ciTL], coNormal);
    const TCornerOpValue shown = shape->GetCornerOpRot90(eiCornerTL);
    EXPECT_EQ(shown.Code, coChamfer);
    EXPECT_FLOAT_EQ(shown.Param.X, 30);
    // The test calls no Save, so the turned setters themselves have brought the row in line with
    // the record.
    EXPECT_TRUE(SameRecord(ReadBack(id), shape->Record()));

    // The displayed top edge is the record's right edge.
    shape->SetEdgeOpRot90(eiEdgeT, eoCutCentredRect, 0, 0, 100, 0, 20, 20);
    EXPECT_EQ(shape->Record().EdgeOp[eiR], eoCutCentredRect);
    EXPECT_EQ(shape->GetEdgeOpRot90(eiEdgeT).Code, eoCutCentredRect);
    EXPECT_TRUE(SameRecord(ReadBack(id), shape->Record()));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, Angle90ChangeOfAShapeWithoutARowKeepsTheRecordInStep)
{
    // With key -1 there is no row from which the result of a turned change could be reloaded, so
    // the record has to be brought up to date in another way.
    TShape *shape = shapes->LoadShape(-1, false);
    shape->SetRecord(RectRecord(600, 300));
    shape->SetAngle(90);
    shape->SetCornerOpRot90(eiCornerTL, coChamfer, 30, 20, 0, 0);
    shape->SetEdgeOpRot90(eiEdgeT, eoCutCentredRect, 0, 0, 100, 0, 20, 20);
    EXPECT_EQ(shape->Record().CornerOp[ciTR], coChamfer);
    EXPECT_FLOAT_EQ(CornerParamOf(shape->Record(), ciTR).X, 20);
    EXPECT_FLOAT_EQ(CornerParamOf(shape->Record(), ciTR).Y, 30);
    EXPECT_EQ(shape->Record().EdgeOp[eiR], eoCutCentredRect);
    EXPECT_FLOAT_EQ(shape->Record().Width, 600);
    EXPECT_FLOAT_EQ(shape->Angle(), 90);

    // A copy (as for a picture or a print) is made from the record.
    TShapes &target = NewContainer();
    shapes->CopyTo(target, false);
    ASSERT_EQ(target.Count(), 1);
    // Reading the copy by displayed position gives the chamfer, so both the record and the angle
    // came across.
    EXPECT_EQ(target.At(0)->GetCornerOpRot90(eiCornerTL).Code, coChamfer);
    EXPECT_EQ(target.At(0)->GetEdgeOpRot90(eiEdgeT).Code, eoCutCentredRect);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, CornerChangeAtAngle0IsARecordUpdateSavedWithAutoSave)
{
    const int id = AddPartRow(RectRecord(600, 300));
    shapes->SetAutoSave(true);
    TShape *shape = shapes->LoadShape(id, true);
    shape->EditRecord([](TShapeRecord &record) {
        record.CornerOp[ciBR] = coRoundOuter;
        CornerParamOf(record, ciBR) = {40, 40, 0, 0};
    });
    const TShapeRecord stored = ReadBack(id);
    EXPECT_EQ(stored.CornerOp[ciBR], coRoundOuter);
    // Reads the array directly instead of through CornerParamOf, which fixes the order of the
    // parameter blocks in the stored record.
    EXPECT_FLOAT_EQ(stored.CornerParam[3].X, 40); // BR's block is the fourth
}

TEST_F(ShapesTest, ScaleToWritesAndReloads)
{
    TShapeRecord record = RectRecord(600, 300);
    record.CornerOp[ciTL] = coChamfer;
    CornerParamOf(record, ciTL) = {20, 20, 0, 0};
    const int id = AddPartRow(record);
    TShape *shape = shapes->LoadShape(id, true);
    shape->ScaleTo(800, 400);
    EXPECT_EQ(shape->Record().Width, 800);
    EXPECT_EQ(shape->Record().Height, 400);
    EXPECT_EQ(shape->Record().CornerOp[ciTL], coChamfer);
    // ScaleTo has changed the row as well, without a Save in this test.
    EXPECT_TRUE(SameRecord(ReadBack(id), shape->Record()));
}

TEST_F(ShapesTest, RecordOnlyShapeKeepsItsRecordWhenScaled)
{
    TShape *shape = shapes->LoadShape(-1, false);
    EXPECT_EQ(shape->Id(), -1);
    shape->SetRecord(RectRecord(500, 200));
    // Without a row the new size can only come from the shape's own record. Width, height and
    // layout width must all follow it.
    shape->ScaleTo(400, 100);
    EXPECT_EQ(shape->Record().Width, 400);
    EXPECT_EQ(shape->Record().Height, 100);
    EXPECT_FLOAT_EQ(shape->LayoutWidth(), 400);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, HolesAreLoadedRemovedAndSaved)
{
    const int id = AddPartRow(RectRecord(600, 300));
    TShape *shape = shapes->LoadShape(id, true);
    THole *first = shape->AddHole(HoleRecord(80, 40), 100, 120, 0, 0, 0);
    THole *second = shape->AddHole(HoleRecord(60, 30), 300, 100, 15, 0, 0);
    ASSERT_TRUE(first && second);
    EXPECT_FLOAT_EQ(second->Angle(), 15);
    EXPECT_TRUE(first->IsValid());
    // Added holes are only in memory until this call; ReadBack counts what is in the row.
    shape->Save();
    int holes = 0;
    ReadBack(id, &holes);
    EXPECT_EQ(holes, 2);

    // The id is taken before the removal, because the pointer must not be used once the hole is
    // gone.
    const int removed = first->IdHole();
    shape->RemoveHole(removed);
    EXPECT_EQ(shape->HoleCount(), 1);
    EXPECT_EQ(shape->HoleById(removed), nullptr);
    // The remaining hole moves up to index 0 but is still the same object, so indexes change on
    // removal while pointers to other holes stay good.
    EXPECT_EQ(shape->HoleAt(0), second);
    shape->Save();
    ReadBack(id, &holes);
    EXPECT_EQ(holes, 1);

    shape->RemoveAllHoles();
    EXPECT_EQ(shape->HoleCount(), 0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, HoleOutsideThePartIsNotValid)
{
    TShape *shape = shapes->LoadShape(AddPartRow(RectRecord(600, 300)), false);
    THole *hole = shape->AddHole(HoleRecord(80, 40), 2, 100, 0, 0, 0);
    ASSERT_NE(hole, nullptr);
    EXPECT_FALSE(hole->IsValid()); // 2 mm from the left edge, 5 mm clearance wanted
    // Clearance is a plain field that IsValid reads anew: 2 mm from the edge is enough once only 1
    // mm is wanted there.
    hole->Clearance[0] = 1;
    EXPECT_TRUE(hole->IsValid());
    // The hole is 80 mm wide, so from 550 it would reach 630, past the right edge at 600.
    hole->SetX(550);
    EXPECT_FLOAT_EQ(hole->X(), 550);
    EXPECT_FALSE(hole->IsValid());
}

TEST_F(ShapesTest, CopyToWithHolesKeepsHolesRecordsPositionsAndLayout)
{
    TShapeRecord record = RectRecord(600, 300);
    record.EdgeOp[eiB] = eoCutCentredRect;
    record.EdgeParam[eiB] = {0, 0, 100, 0, 20, 20};
    TShape *source = shapes->LoadShape(AddPartRow(record), true);
    // In memory only: the copy has to take them from the source, not the database.
    THole *h1 = source->AddHole(HoleRecord(80, 40), 100, 120, 0, 0, 0);
    THole *h2 = source->AddHole(HoleRecord(60, 30), 300, 100, 15, 1.5f, 2.5f);
    ASSERT_TRUE(h1 && h2);
    // A value that differs from the default, so the check on the copy fails if clearances are not
    // carried over with the holes.
    h2->Clearance[1] = 8;
    source->SetText(QStringLiteral("Bok levý"));
    source->Position().SetX(50);
    source->Position().SetY(70);
    source->Visual().SetDrawDims(false);
    TShape *recordOnly = shapes->LoadShape(-1, false);
    recordOnly->SetRecord(RectRecord(200, 100));
    shapes->AddRectangle(0, 0, 1000, 500).SetFillColour(255);
    shapes->AddArrow(1015, 490, 1015, 10);
    // The first dimension belongs to a shape and names it by IdShape, the second with -1 belongs
    // to none. The copy has to treat the two differently.
    shapes->AddDimension(source->IdShape(), QStringLiteral("hrana"), 50, 70, 650, 70, 12);
    shapes->AddDimension(-1, QStringLiteral("deska"), 0, 0, 1000, 0, -1);

    TShapes &target = NewContainer();
    // Set before copying, to show that CopyTo leaves the target's own flag on.
    target.SetAutoSave(true);
    shapes->CopyTo(target, true);
    EXPECT_TRUE(target.AutoSave());
    ASSERT_EQ(target.Count(), 2);
    TShape *copy = target.At(0);
    // Id is the row's key and stays the same in the copy, while IdShape is given by the container
    // that holds the shape.
    EXPECT_EQ(copy->Id(), source->Id());
    EXPECT_TRUE(SameRecord(copy->Record(), source->Record()));
    ASSERT_EQ(copy->HoleCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const THole *from = source->HoleAt(i);
        const THole *to = copy->HoleAt(i);
        EXPECT_TRUE(SameRecord(from->Record, to->Record));
        EXPECT_FLOAT_EQ(from->X(), to->X());
        EXPECT_FLOAT_EQ(from->Y(), to->Y());
        EXPECT_FLOAT_EQ(from->Angle(), to->Angle());
        EXPECT_FLOAT_EQ(from->Pos3(), to->Pos3());
        EXPECT_FLOAT_EQ(from->Pos4(), to->Pos4());
    }
    EXPECT_FLOAT_EQ(copy->HoleAt(1)->Clearance[1], 8);
    EXPECT_EQ(copy->Text(), QStringLiteral("Bok levý"));
    EXPECT_FLOAT_EQ(copy->Position().X(), 50);
    EXPECT_FLOAT_EQ(copy->Position().Y(), 70);
    EXPECT_FALSE(copy->Visual().DrawDims());
    EXPECT_EQ(target.At(1)->Id(), -1);
    EXPECT_TRUE(SameRecord(target.At(1)->Record(), recordOnly->Record()));

    ASSERT_EQ(target.RectangleCount(), 1);
    EXPECT_EQ(target.RectangleAt(0).FillColour(), 255);
    EXPECT_FLOAT_EQ(target.RectangleAt(0).X2(), 1000);
    ASSERT_EQ(target.ArrowCount(), 1);
    EXPECT_FLOAT_EQ(target.ArrowAt(0).Y1(), 490);
    ASSERT_EQ(target.Dimensions().size(), 2u);
    // The dimension must point to the copied shape, so its IdShape is translated to the one in the
    // target. The -1 of the second dimension is kept.
    EXPECT_EQ(target.Dimensions()[0].IdShape, copy->IdShape());
    EXPECT_EQ(target.Dimensions()[0].FontHeight, 12);
    EXPECT_EQ(target.Dimensions()[1].IdShape, -1);
    EXPECT_FLOAT_EQ(target.LayoutWidth(), shapes->LayoutWidth());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ShapesTest, CopyShapeTakesRecordAndPositionButNotTheFlags)
{
    TShape *source = shapes->LoadShape(AddPartRow(RectRecord(600, 300)), false);
    source->EditRecord([](TShapeRecord &record) { record.BandMask = 0x5; });
    source->Position().SetX(20);
    // Abs and DrawRect are both turned off on the source. The copy shows true for both, so they
    // are not taken over, although the X position is.
    source->Position().SetAbs(false);
    source->Visual().SetDrawRect(false);
    TShapes &target = NewContainer();
    TShape *copy = target.CopyShape(*source, false);
    EXPECT_EQ(copy->Record().BandMask, 0x5u);
    EXPECT_FLOAT_EQ(copy->Position().X(), 20);
    EXPECT_TRUE(copy->Position().Abs());
    EXPECT_TRUE(copy->Visual().DrawRect());
}

TEST_F(ShapesTest, ShapeTheLibraryRefusesIsNotStored)
{
    // Two corner cuts that overlap along a 100 mm edge. A stored shape can no
    // longer hold such a record, so the source is one never stored.
    TShapeRecord refused = RectRecord(100, 300);
    // Each chamfer takes 80 mm of the top edge, 160 mm together on a side of 100 mm.
    refused.CornerOp[ciTL] = coChamfer;
    CornerParamOf(refused, ciTL) = {80, 10, 0, 0};
    refused.CornerOp[ciTR] = coChamfer;
    CornerParamOf(refused, ciTR) = {80, 10, 0, 0};
    // Built directly from the record instead of loaded, so the outline is first refused when
    // CopyShape hands it to the target.
    const TShape source(*shapes, -1, refused);
    TShapes &target = NewContainer();
    // Empties the collected messages, so that the comparison after the copy sees only what
    // CopyShape reported.
    data.Ui().Clear();
    try {
        target.CopyShape(source, false);
        FAIL() << "the refused outline must raise";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("\rNelze uložit shape do knihovny")))
            << e.what();
    }
    EXPECT_EQ(Errors(), QStringList{"-1"});
    // The failed copy must not stay behind in the target as a shape the library does not know.
    EXPECT_EQ(target.Count(), 0);
}

TEST_F(ShapesTest, RecordAndTheLibrarysStoredShapeNeverDiffer)
{
    const int id = AddPartRow(RectRecord(600, 300));
    TShape *shape = shapes->LoadShape(id, true);
    // Writes the library's copy into the row and reads it back. Comparing the result with Record()
    // therefore compares the library with the memory, which reading the row alone would not do.
    const auto libraryCopy = [&] {
        shape->WriteToDatabase(true); // the library's stored shape into the row
        return ReadBack(id);
    };
    // A segment's banding reaches the library at once.
    shape->SetSegmentBep(-1, 2, 0.5f, 4);
    EXPECT_EQ(libraryCopy().SegBepId[1], 4);
    EXPECT_TRUE(SameRecord(libraryCopy(), shape->Record()));

    // An outline the library refuses (two corner cuts overlapping along the
    // 100 mm edge) is reported and changes neither.
    const TShapeRecord before = shape->Record();
    // The edit is made as a whole: after a refusal the new width is gone along with the two
    // corners, not only the part the library objected to.
    EXPECT_FALSE(shape->EditRecord([](TShapeRecord &record) {
        record.Width = 100;
        record.CornerOp[ciTL] = coChamfer;
        CornerParamOf(record, ciTL) = {80, 10, 0, 0};
        record.CornerOp[ciTR] = coChamfer;
        CornerParamOf(record, ciTR) = {80, 10, 0, 0};
    }));
    EXPECT_FALSE(Errors().isEmpty());
    EXPECT_TRUE(SameRecord(shape->Record(), before));
    EXPECT_TRUE(SameRecord(libraryCopy(), before));
}

TEST_F(ShapesTest, ShowOnlyAndHideAllFollowSingleShape)
{
    TShape *a = shapes->LoadShape(AddPartRow(RectRecord(100, 100)), false);
    TShape *b = shapes->LoadShape(AddPartRow(RectRecord(200, 100)), false);
    EXPECT_EQ(shapes->VisibleCount(), 2);
    // ShowOnly takes the row's key, ShowOnlyStored further down the container's IdShape. The two
    // numbers must not be mixed up.
    shapes->ShowOnly(b->Id());
    EXPECT_FALSE(a->Visible());
    EXPECT_TRUE(b->Visible());
    // A key that matches no shape hides them all; it does not leave the previous choice visible.
    shapes->ShowOnly(12345);
    EXPECT_EQ(shapes->VisibleCount(), 0);
    shapes->ShowOnlyStored(a->IdShape());
    EXPECT_TRUE(a->Visible());
    shapes->SetSingleShape(false);
    // With single shape mode off, ShowOnly does not bring a shape back. Here b was hidden by
    // ShowOnlyStored and stays hidden although its key is given.
    shapes->ShowOnly(b->Id());
    EXPECT_FALSE(b->Visible());
}

TEST_F(ShapesTest, SumsAreTakenOverVisibleOrAllShapes)
{
    TShapeRecord banded = RectRecord(600, 300);
    banded.BandMask = 0xF;
    TShapeRecord other = RectRecord(400.1f, 200.3f);
    other.BandMask = 0x1;
    TShape *a = shapes->LoadShape(AddPartRow(banded), true);
    TShape *b = shapes->LoadShape(AddPartRow(other), true);
    const float expected = a->BepLength(true) + b->BepLength(true);
    // Compared exactly, not with a float tolerance: the sum must be the plain float sum of the
    // shapes' own lengths.
    EXPECT_EQ(shapes->SumBepLength(false, true), expected);
    // Mask 0xF bands all four sides: 2 x (600 + 300) = 1800.
    EXPECT_FLOAT_EQ(a->BepLength(true), 1800);
    b->SetVisible(false);
    // The limit to visible shapes is the first argument of SumBepLength but the second of SumArea.
    // With b hidden, only the 1800 mm of a remain.
    EXPECT_FLOAT_EQ(shapes->SumBepLength(true, true), 1800);
    // Over all shapes the hidden one counts too: 180000 + 80140.03. The next call leaves it out.
    EXPECT_FLOAT_EQ(shapes->SumArea(false, false, 10), 600 * 300 + 400.1f * 200.3f);
    EXPECT_FLOAT_EQ(shapes->SumArea(false, true, 10), 600 * 300);
}

TEST_F(ShapesTest, ClearFreesShapesAndLabels)
{
    TShape *shape = shapes->LoadShape(AddPartRow(RectRecord(100, 100)), false);
    // Taken before Clear, because the shape object does not survive it.
    const int idShape = shape->IdShape();
    shapes->AddDimension(idShape, QStringLiteral("a"), 0, 0, 1, 1, -1);
    shapes->AddRectangle(0, 0, 10, 10);
    shapes->Clear();
    EXPECT_EQ(shapes->Count(), 0);
    EXPECT_TRUE(shapes->Dimensions().empty());
    // Clear removes shapes and dimensions but leaves rectangles in place.
    EXPECT_EQ(shapes->RectangleCount(), 1);
    int visible = 0;
    // A result other than 0 is an error: the library no longer knows the shape, so it was freed
    // there too and not only in the container.
    EXPECT_NE(SHPDB_GetStoredShapeVisible(shapes->nCID(), idShape, &visible), 0);
}

TEST_F(ShapesTest, BandingDescriptionsAreCachedPerSegment)
{
    TShape *shape = shapes->LoadShape(-1, false);
    EXPECT_FALSE(shape->HasDesc(-1, 2));
    shape->SetDesc(-1, 2, QStringLiteral("ABS 2 mm"));
    // Descriptions are kept by hole and segment, with -1 for the outline. The shape has no hole 3,
    // so the cache does not check that the hole exists.
    shape->SetDesc(3, 2, QStringLiteral("otvor"));
    shape->SetDesc(-1, 2, QStringLiteral("ABS 0,5 mm"));
    // Three calls but two entries, because the second text for outline segment 2 replaced the
    // first.
    EXPECT_EQ(shape->BepDescriptions().size(), 2u);
    EXPECT_EQ(shape->GetDesc(-1, 2), QStringLiteral("ABS 0,5 mm"));
    shape->RemoveDesc(-1, 2);
    EXPECT_FALSE(shape->HasDesc(-1, 2));
    EXPECT_TRUE(shape->HasDesc(3, 2));
}

TEST_F(ShapesTest, CheckShpdbShowsTheMessageAndTheLibraryReason)
{
    const int nCID = shapes->nCID();
    // No shape has the number 999, so the call fails and leaves a reason in the library.
    const int code = SHPDB_SetStoredShapeVisible(nCID, 999, 1);
    ASSERT_NE(code, 0);
    QString reason;
    // Fetched before CheckShpdb runs, so the expected text rests on the reason left by the failing
    // call itself.
    SHPDB_GetLastErrorString(nCID, &reason, 255);
    CheckShpdb(code, nCID);
    CheckShpdb(0, nCID);
    CheckShpdb(29, nCID); // no text for it
    CheckShpdb(25, -1);
    CheckShpdb(28, -1); // a damaged stored value is told, not passed over
    // Five calls give three messages. Code 0 is success and 29 has no text, so both stay silent.
    // With a container the library's reason follows on a new line; with -1 only the text of the
    // code is shown.
    EXPECT_EQ(Errors(),
        QStringList({ShpdbMessage(code) + "\r\n" + reason,
            QStringLiteral("Olepeni s daným ID není registrováno."),
            QStringLiteral("Uložený tvar dílce je poškozený nebo v neznámém formátu.")}));
}

TEST(ShpdbMessages, TableOfCodes)
{
    const std::pair<int, const char *> cases[] = {
        {1, "Špatný parametr(y) (např. neplatný ukazatel)"},
        {7, "Nenastaveny parametry vykreslování."},
        {11, "Nenalezen daný segment."},
        {19, "Id otvoru je mimo rozsah."},
        {27, "Nenačtená knihovna CadIO.dll / nenalezena."},
        {500, "Neznámá výjimka."},
        {5, ""},
        {28, "Uložený tvar dílce je poškozený nebo v neznámém formátu."},
        {29, ""},
    };
    // Codes without a text, here 5 and 29, give an empty string instead of a general message.
    for (const auto &[code, text] : cases)
        EXPECT_EQ(ShpdbMessage(code), QString::fromUtf8(text)) << code;
}

TEST_F(ShapesTest, HolderRunsInitForEveryContainerAndFreesThem)
{
    std::vector<int> seen;
    // The handler is run at once for the container that already exists, and later for each new
    // one, so the order of registering and creating does not matter.
    holder->SetOnInstanceInit([&](TShapes &c) { seen.push_back(c.nCID()); });
    EXPECT_EQ(seen, std::vector<int>{shapes->nCID()});
    const int second = holder->NewInstance();
    EXPECT_EQ(seen.back(), second);
    EXPECT_EQ(holder->Count(), 2);
    holder->FreeInstance(second);
    EXPECT_EQ(holder->Instance(second), nullptr);
    // Freeing an id that is already gone does nothing, and the count stays at the one container
    // left.
    holder->FreeInstance(second); // nothing left to free
    EXPECT_EQ(holder->Count(), 1);
    float zoom, x, y;
    // The library must have dropped the freed container too, so asking for its view fails.
    EXPECT_NE(SHPDB_GetView(second, &zoom, &x, &y), 0);
}

TEST(ShapesWithoutLibrary, NewInstanceWithoutAnInstanceIdRaises)
{
    // There is no fixture here, so the test needs its own data folder for the scripted user
    // interface it asks for messages.
    TTestDataFolder data;
    SHPDB_Done();
    TInstances holder;
    try {
        holder.NewInstance();
        // ADD_FAILURE lets the test go on, whereas FAIL would return at this point and skip the
        // restart of the library at the end.
        ADD_FAILURE() << "no instance without the library";
    } catch (const EKorvelError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nelze vytvořit novou instanci."));
    }
    EXPECT_EQ(holder.Count(), 0);
    // The failure is told by the exception alone; no message is shown as well.
    EXPECT_TRUE(data.Ui().Texts(TScriptedUserInterface::TKind::Error).isEmpty());
    // The library is state of the whole process, so it is started again for the tests that run
    // after this one.
    SHPDB_Init();
}
