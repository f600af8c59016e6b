// SPDX-License-Identifier: GPL-3.0-or-later
// The hole dialog's work on real containers over a real catalogue file: the
// numbers it opens with, the field actions, the turned part, and that only
// OK reaches the part shape and its row.
#include "shapes/uHoleEditor.h"
#include "shapes/uShapeEditRules.h"
#include "shapes/uShapeElementEdit.h"
#include "shapes/uShapeHole.h"
#include "test_ShapesFixture.h"

#include <memory>

namespace {

// Keeps one editor at a time and the container its preview lives in. As a member of the derived
// class the editor is destroyed before the members of ShapesTest, whose part and containers it
// works on.
class HoleEditorTest : public ShapesTest
{
protected:
    // A part of 600 x 300 loaded into the fixture's container, its row stored.
    TShape &Part(float angle = 0)
    {
        const int id = AddPartRow(RectRecord(600, 300));
        TShape &part = *shapes->LoadShape(id, true);
        if (angle != 0)
            part.SetAngle(angle);
        return part;
    }

    // Gives each editor a new preview container. A null hole means that a new one is being made;
    // otherwise the given hole of the part is edited. The returned reference is good only until
    // the next Open or until editor is reset.
    THoleEditor &Open(TShape &part, THole *hole = nullptr)
    {
        preview = &NewContainer();
        editor = std::make_unique<THoleEditor>(part, hole, *preview);
        editor->Open();
        return *editor;
    }

    // A borrowed pointer, replaced by each Open.
    TShapes *preview = nullptr;
    std::unique_ptr<THoleEditor> editor;
};

// Holes and parts share one record type, so a hole's size is described by the same rectangle
// record.
TShapeRecord HoleRecord(float width, float height)
{
    return RectRecord(width, height);
}

} // namespace

// The size is a third of the part, 600 / 3 = 200 by 300 / 3 = 100. Centring gives X = (600 - 200)
// / 2 = 200 and Y1 = (300 - 100) / 2 = 100, which leaves Y2 = 300 - 100 - 100 = 100 below the
// hole. CentreX and CentreY are half the hole's own size, not a place on the part.
TEST_F(HoleEditorTest, NewHoleOnA600x300PartOpensCentredAtAThird)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    const THoleFields &f = e.Fields();
    EXPECT_EQ(f.Length, 200);
    EXPECT_EQ(f.Depth, 100);
    EXPECT_EQ(f.X, 200);
    EXPECT_EQ(f.Y1, 100);
    EXPECT_EQ(f.Y2, 100);
    EXPECT_EQ(f.CentreX, 100);
    EXPECT_EQ(f.CentreY, 50);
    EXPECT_DOUBLE_EQ(f.Angle, 0);
    ASSERT_NE(e.PreviewHole(), nullptr);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Width, 200);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Height, 100);
    EXPECT_FLOAT_EQ(e.PreviewHole()->X(), 200);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Y(), 100);
    EXPECT_TRUE(e.IsValid());
    // The hole exists in the preview only; the part gets it on Commit.
    EXPECT_EQ(part.HoleCount(), 0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

// The fields are counted in the part's own frame, so turning it by 90 degrees does not swap them:
// the length stays 200 and does not become 100.
TEST_F(HoleEditorTest, NewHoleOnATurnedPartOpensWithTheSameNumbers)
{
    TShape &part = Part(90);
    THoleEditor &e = Open(part);
    EXPECT_TRUE(e.Turned());
    EXPECT_FLOAT_EQ(e.PreviewShape()->Angle(), 90);
    EXPECT_EQ(e.Fields().Length, 200);
    EXPECT_EQ(e.Fields().Depth, 100);
    EXPECT_EQ(e.Fields().X, 200);
    EXPECT_EQ(e.Fields().Y1, 100);
    EXPECT_TRUE(e.IsValid());
}

TEST_F(HoleEditorTest, OnATurnedPartTheTopLeftButtonCutsAsThePartsOwnButtonDoes)
{
    TShape &part = Part(90);
    THoleEditor &e = Open(part);
    // X, Y and A differ from one another, so a swapped or lost value shows up in the comparisons
    // below.
    const TCornerOpValue cut{coDoubleSlantH, {30, 20, 10, 0}};
    ASSERT_TRUE(e.SetCorner(eiCornerTL, cut));
    // The part's own top-left button through the library's turned frame.
    ASSERT_TRUE(SetDisplayedCorner(part, eiCornerTL, cut));
    // On a part turned by 90 degrees the corner seen at top left is the record's top right. The
    // slant changes from H to V with it, and the record's own top-left corner must stay uncut.
    const TShapeRecord &hole = e.PreviewHole()->Record;
    EXPECT_EQ(hole.CornerOp[ciTR], part.Record().CornerOp[ciTR]);
    EXPECT_EQ(hole.CornerOp[ciTR], coDoubleSlantV);
    EXPECT_EQ(hole.CornerOp[ciTL], coNormal);
    const TCornerParam &h = CornerParamOf(hole, ciTR);
    const TCornerParam &p = CornerParamOf(part.Record(), ciTR);
    EXPECT_FLOAT_EQ(h.X, p.X);
    EXPECT_FLOAT_EQ(h.Y, p.Y);
    EXPECT_FLOAT_EQ(h.A, p.A);
    // Equal records alone could both be wrong in the same way, so one number is fixed: the entered
    // Y of 20 is stored as X.
    EXPECT_FLOAT_EQ(h.X, 20);
    // Read back through the button as the user entered it.
    const TCornerOpValue shown = e.Corner(eiCornerTL);
    EXPECT_EQ(shown.Code, coDoubleSlantH);
    EXPECT_FLOAT_EQ(shown.Param.X, 30);
    EXPECT_FLOAT_EQ(shown.Param.Y, 20);
}

// With the distance switched on, Y2 is the input and Y1 follows from it: 300 - 50 - 100 = 150.
// With it switched off the roles are reversed, and the field that is not the input is ignored.
TEST_F(HoleEditorTest, DistanceFromTheLowerEdgePlacesTheHolesLowerEdge)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    e.SetY2(50); // ignored while the distance is off
    EXPECT_FLOAT_EQ(e.PreviewHole()->Y(), 100);
    e.SetFromLowerEdge(true);
    e.SetY2(50);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Y(), 150);
    EXPECT_EQ(e.Fields().Y1, 150);
    // Works the distance out again from the preview hole itself: 300 - (150 + 100) = 50.
    EXPECT_FLOAT_EQ(300 - (e.PreviewHole()->Y() + e.PreviewHole()->Record.Height), 50);
    e.SetY1(10); // disabled field: the hole stays
    EXPECT_FLOAT_EQ(e.PreviewHole()->Y(), 150);
}

// The steps build on each other, so the numbers expected later depend on the length and depth set
// earlier.
TEST_F(HoleEditorTest, FieldActionsMoveAndShapeThePreviewHole)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    e.SetLength(250);
    EXPECT_EQ(e.Fields().CentreX, 125);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Width, 250);
    // The top stays at 100, so the space below shrinks to 300 - 100 - 120 = 80.
    e.SetDepth(120);
    EXPECT_EQ(e.Fields().CentreY, 60);
    EXPECT_EQ(e.Fields().Y2, 80);
    e.SetX(500); // reaches 150 mm past the right edge
    EXPECT_FALSE(e.IsValid());
    // Moves the hole back until its right edge meets the part's: 600 - 250 = 350. The vertical
    // position already fits.
    e.PullInside();
    EXPECT_FLOAT_EQ(e.PreviewHole()->X(), 350);
    EXPECT_EQ(e.Fields().X, 350);
    // Centres the hole with its present size: (600 - 250) / 2 = 175 and (300 - 120) / 2 = 90.
    e.AutoPlace();
    EXPECT_EQ(e.Fields().X, 175);
    EXPECT_EQ(e.Fields().Y1, 90);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Y(), 90);
    e.SetAngle(12.5);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Angle(), 12.5f);
    EXPECT_TRUE(e.SetEdge(eiEdgeT, {eoCutCentredRect, {0, 5, 40, 5, 20, 20}}));
    // Takes away the edge cut but keeps the typed length of 250.
    e.ClearOperations();
    EXPECT_EQ(e.PreviewHole()->Record.EdgeOp[eiT], eoNormal);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Width, 250);
}

// A zero length is kept out of the preview, which stays at the last good width of 200. The editor
// turns invalid without reporting an error, since an emptied field is a normal state while typing.
TEST_F(HoleEditorTest, AnEmptySizeIsNotSentAndNotValid)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    e.SetLength(0);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Width, 200);
    EXPECT_FALSE(e.IsValid());
    EXPECT_TRUE(Errors().isEmpty());
    e.SetLength(180);
    EXPECT_TRUE(e.IsValid());
}

TEST_F(HoleEditorTest, APartWithoutASizeGetsItsHoleOnceOneIsTyped)
{
    TShape &part = *shapes->LoadShape(AddPartRow(), true);
    // The case rests on a row added without a record giving a part of zero width, so that is
    // checked first.
    ASSERT_FLOAT_EQ(part.Record().Width, 0);
    THoleEditor &e = Open(part);
    // A third of nothing is nothing, so there is no size to make a hole from yet.
    EXPECT_EQ(e.PreviewHole(), nullptr);
    EXPECT_FALSE(e.IsValid());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
    e.SetLength(100);
    // One dimension is not enough; the preview hole appears when both length and depth are above
    // zero.
    EXPECT_EQ(e.PreviewHole(), nullptr);
    e.SetDepth(50);
    ASSERT_NE(e.PreviewHole(), nullptr);
    EXPECT_FLOAT_EQ(e.PreviewHole()->Record.Width, 100);
    EXPECT_FALSE(e.IsValid()); // it does not fit a part without a size
}

// A chamfer of 500 by 500 cannot fit a hole of 200 by 100. The refusal is reported as an error,
// but the editor stays valid because the preview hole still has its earlier shape.
TEST_F(HoleEditorTest, ARefusedCornerLeavesThePreviewHoleAsItWas)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    // A copy, not a reference, so later changes to the preview cannot reach it.
    const TShapeRecord before = e.PreviewHole()->Record;
    EXPECT_FALSE(e.SetCorner(eiCornerTL, {coChamfer, {500, 500, 0, 0}}));
    EXPECT_TRUE(SameRecord(e.PreviewHole()->Record, before));
    EXPECT_FALSE(Errors().isEmpty());
    EXPECT_TRUE(e.IsValid());
}

TEST_F(HoleEditorTest, OkAddsTheNewHoleToThePart)
{
    TShape &part = Part();
    THoleEditor &e = Open(part);
    e.SetX(50);
    // Returns the hole that now belongs to the part, not the preview's one, as the comparison with
    // HoleAt(0) shows.
    THole *added = e.Commit();
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(part.HoleCount(), 1);
    EXPECT_EQ(part.HoleAt(0), added);
    EXPECT_FLOAT_EQ(added->X(), 50);
    EXPECT_FLOAT_EQ(added->Y(), 100);
    EXPECT_FLOAT_EQ(added->Record.Width, 200);
}

TEST_F(HoleEditorTest, AnExistingHoleOpensWithItsValuesAndOkChangesIt)
{
    // With AutoSave on, Commit also has to reach the stored row, which is read back at the end.
    shapes->SetAutoSave(true);
    TShape &part = Part(90);
    part.AddHole(HoleRecord(80, 40), 20, 30, 0, 0, 0);
    // The second hole is the one edited, so a mix-up of hole indexes would show. Its Y of 200.5
    // lies halfway between two whole numbers to test the rounding in the fields.
    THole *hole = part.AddHole(HoleRecord(120, 60), 300, 200.5f, 0, 0, 0);
    part.Save();
    THoleEditor &e = Open(part, hole);
    EXPECT_EQ(e.Fields().Length, 120);
    EXPECT_EQ(e.Fields().Depth, 60);
    EXPECT_EQ(e.Fields().X, 300);
    EXPECT_EQ(e.Fields().Y1, 200); // 200.5 to even
    EXPECT_EQ(e.Fields().Y2, 40); // 300 - 260.5 = 39.5 to even
    EXPECT_EQ(e.Fields().CentreX, 60);
    // The preview carries a copy of the whole part with both holes, and the edited one keeps its
    // index.
    EXPECT_EQ(e.PreviewShape()->HoleCount(), 2);
    EXPECT_EQ(e.PreviewShape()->HoleAt(1), e.PreviewHole());
    e.SetLength(100);
    e.SetX(310);
    // An existing hole is changed in place, so its pointer stays good and the count stays at 2.
    ASSERT_EQ(e.Commit(), hole);
    EXPECT_FLOAT_EQ(hole->Record.Width, 100);
    EXPECT_FLOAT_EQ(hole->X(), 310);
    // Y was not typed, so the rounded 200 shown in the field must not replace the exact 200.5.
    EXPECT_FLOAT_EQ(hole->Y(), 200.5f);
    EXPECT_EQ(part.HoleCount(), 2);
    int holes = 0;
    EXPECT_FLOAT_EQ(ReadBack(part.Id(), &holes).Width, 600);
    EXPECT_EQ(holes, 2);
}

// Everything the dialog does before OK stays in the preview: with AutoSave on,
// Storno leaves the part, its holes and the row byte for byte as they were.
TEST_F(HoleEditorTest, StornoLeavesThePartAndItsRowUntouched)
{
    shapes->SetAutoSave(true);
    TShape &part = Part();
    THole *hole = part.AddHole(HoleRecord(120, 60), 300, 200, 0, 0, 0);
    part.Save();
    // Taken after Save, so the later comparisons are against the finished row.
    const QByteArray stored = StoredValue(part.Id());
    const TShapeRecord partRecord = part.Record();
    const TShapeRecord holeRecord = hole->Record;
    {
        THoleEditor &e = Open(part, hole);
        e.SetLength(150);
        e.SetDepth(50);
        e.SetX(10);
        e.SetAngle(30);
        e.SetCorner(eiCornerBR, {coChamfer, {10, 10, 0, 0}});
        e.PreviewShape()->Save(); // a preview shape belongs to no row
        EXPECT_EQ(e.PreviewShape()->Id(), -1);
        EXPECT_FALSE(preview->AutoSave());
        // The editor goes before the preview container it was built on is freed.
        editor.reset(); // Storno
        holder->FreeInstance(preview->nCID());
    }
    EXPECT_EQ(StoredValue(part.Id()), stored);
    EXPECT_TRUE(SameRecord(part.Record(), partRecord));
    ASSERT_EQ(part.HoleCount(), 1);
    // The pointer to the part's hole is still good here because the edits above went to a copy.
    EXPECT_TRUE(SameRecord(hole->Record, holeRecord));
    EXPECT_FLOAT_EQ(hole->X(), 300);
    EXPECT_FLOAT_EQ(hole->Angle(), 0);

    // A new hole that is not confirmed is not there either.
    Open(part).SetX(20);
    editor.reset();
    // Only the hole added at the start is left.
    EXPECT_EQ(part.HoleCount(), 1);
    EXPECT_EQ(StoredValue(part.Id()), stored);
}
