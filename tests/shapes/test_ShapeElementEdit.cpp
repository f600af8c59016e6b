// SPDX-License-Identifier: GPL-3.0-or-later
// Corner and edge changes as the shape panel's buttons make them.
#include "shapes/uShapeElementEdit.h"
#include "test_ShapesFixture.h"

namespace {

// Tests corner and edge changes made by displayed position through SetDisplayedCorner and
// SetDisplayedEdge. Each test starts with a 600 x 300 part in a new row, loaded into a container
// that saves by itself, and makes its change on that shape. The result is then checked in the
// shape's record in memory and, through ReadBack, in the row as a separate container reads it. An
// accepted change has to reach the record, and a refused one must leave both the record and the
// row as they were. With the part turned by 90 degrees, displayed and recorded positions differ.
class ElementEditTest : public ShapesTest
{
protected:
    void SetUp() override
    {
        ShapesTest::SetUp();
        // The tests call ReadBack straight after a change, without a Save of their own, so they
        // depend on this flag for the row to be current.
        shapes->SetAutoSave(true);
        id = AddPartRow(RectRecord(600, 300));
        shape = shapes->LoadShape(id, true);
    }
    int id = 0;
    TShape *shape = nullptr;
};

TCornerOpValue Corner(uint8_t code, float x, float y, float a = 0, float b = 0)
{
    return {code, {x, y, a, b}};
}

} // namespace

TEST_F(ElementEditTest, CornerChangeAtAngleZeroGoesToTheRecordsCorner)
{
    const struct
    {
        ElementId element;
        int index;
    } cases[] = {{eiCornerTL, ciTL}, {eiCornerTR, ciTR}, {eiCornerBR, ciBR}, {eiCornerBL, ciBL}};
    for (const auto &c : cases) {
        ASSERT_TRUE(SetDisplayedCorner(*shape, c.element, Corner(coChamfer, 40, 20)));
        const TShapeRecord stored = ReadBack(id);
        EXPECT_EQ(stored.CornerOp[c.index], coChamfer) << c.element;
        EXPECT_FLOAT_EQ(CornerParamOf(stored, c.index).X, 40) << c.element;
        EXPECT_TRUE(SameCornerOp(DisplayedCorner(*shape, c.element), Corner(coChamfer, 40, 20)));
        // All four cases use one shape, so the corner goes back to plain here. Otherwise the next
        // chamfer would be tried on an outline that is already cut. The assertion also shows that
        // taking an operation away counts as a change.
        ASSERT_TRUE(SetDisplayedCorner(*shape, c.element, Corner(coNormal, 0, 0)));
    }
}

TEST_F(ElementEditTest, UnchangedValuesAreNoChange)
{
    // A fresh rectangle already has normal corners and edges, so setting the same values answers
    // false. A refusal answers false too, so the result alone does not tell the two apart.
    EXPECT_FALSE(SetDisplayedCorner(*shape, eiCornerTL, Corner(coNormal, 0, 0)));
    EXPECT_FALSE(SetDisplayedEdge(*shape, eiEdgeT, {eoNormal, {}}));
}

TEST_F(ElementEditTest, RefusedCornerKeepsTheRecordAndDoesNotPoisonLaterSaves)
{
    const TShapeRecord before = shape->Record();
    // A chamfer longer than the part: the library refuses the outline.
    EXPECT_FALSE(SetDisplayedCorner(*shape, eiCornerTL, Corner(coChamfer, 700, 100)));
    EXPECT_TRUE(SameRecord(shape->Record(), before));
    EXPECT_TRUE(SameRecord(ReadBack(id), before));
    // The reported error is what separates this refusal from a call that had nothing to change.
    EXPECT_FALSE(Errors().isEmpty());
    // The next change of the same shape still reaches the database.
    shape->EditRecord([&](TShapeRecord &record) { record.BandMask |= 1u; });
    EXPECT_TRUE(shape->UpdateStored());
    const TShapeRecord stored = ReadBack(id);
    EXPECT_EQ(stored.BandMask, 1u);
    EXPECT_EQ(stored.CornerOp[ciTL], coNormal);
}

TEST_F(ElementEditTest, RefusedEdgeKeepsTheRecord)
{
    const TShapeRecord before = shape->Record();
    TEdgeOpValue cut{eoCutCentredRect, {0, 10, 500, 10, 400, 400}}; // deeper than the part
    EXPECT_FALSE(SetDisplayedEdge(*shape, eiEdgeT, cut));
    EXPECT_TRUE(SameRecord(shape->Record(), before));
    EXPECT_TRUE(SameRecord(ReadBack(id), before));
}

TEST_F(ElementEditTest, OnATurnedPartTheDisplayedCornerIsAnotherRecordCorner)
{
    shape->SetAngle(90);
    // Seen turned, the record's top-right corner is at the top-left.
    ASSERT_TRUE(SetDisplayedCorner(*shape, eiCornerTL, Corner(coChamfer, 50, 30)));
    EXPECT_EQ(shape->Record().CornerOp[ciTR], coChamfer);
    EXPECT_EQ(shape->Record().CornerOp[ciTL], coNormal);
    EXPECT_EQ(ReadBack(id).CornerOp[ciTR], coChamfer);
    EXPECT_TRUE(SameCornerOp(DisplayedCorner(*shape, eiCornerTL), Corner(coChamfer, 50, 30)));
    // And the record's right edge is the displayed top edge.
    TEdgeOpValue cut{eoCutCentredRect, {0, 10, 50, 10, 20, 20}};
    ASSERT_TRUE(SetDisplayedEdge(*shape, eiEdgeT, cut));
    EXPECT_EQ(shape->Record().EdgeOp[eiR], eoCutCentredRect);
}

TEST_F(ElementEditTest, RefusedCornerOnATurnedPartChangesNothing)
{
    shape->SetAngle(90);
    const TShapeRecord before = shape->Record();
    // 900 is longer than both sides, 600 and 300, so the cut does not fit whichever way X and Y
    // are mapped on the turned part.
    EXPECT_FALSE(SetDisplayedCorner(*shape, eiCornerTL, Corner(coChamfer, 900, 900)));
    EXPECT_TRUE(SameRecord(shape->Record(), before));
    EXPECT_TRUE(SameRecord(ReadBack(id), before));
}
