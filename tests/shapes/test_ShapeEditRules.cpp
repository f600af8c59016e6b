// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the corner, edge and hole dialogs, as tables.
#include "shapes/uShapeEditRules.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// One line of the corner dialog: its place in the list, the operation code behind it, and which of
// the four fields can be typed into.
struct TCornerRow
{
    int index;
    int code;
    bool x, y, a, b;
};

// Place and code agree only up to 4. The list skips codes without an entry, so place 5 is code 7
// and place 8 is code 14; one must not be used for the other.
const TCornerRow kCornerTable[] = {
    {0, 0, false, false, false, false},
    {1, 1, true, true, false, false},
    {2, 2, true, true, false, false},
    {3, 3, true, true, true, false},
    {4, 4, true, true, true, false},
    {5, 7, true, true, false, false},
    {6, 8, true, true, false, false},
    {7, 9, false, false, true, false},
    {8, 14, true, true, true, true},
};

} // namespace

TEST(ShapeEditRules, CornerEntriesCodesAndEnabledFields)
{
    for (const TCornerRow &row : kCornerTable) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(CornerDialogCode(row.index), row.code);
        // Checked in both directions, so a code stored in a record opens on the entry that
        // produced it.
        EXPECT_EQ(CornerDialogIndex(row.code), row.index);
        const TCornerFields on = CornerEnabledFields(row.index);
        EXPECT_EQ(on.X, row.x);
        EXPECT_EQ(on.Y, row.y);
        EXPECT_EQ(on.A, row.a);
        EXPECT_EQ(on.B, row.b);
        // The label follows the entry: code 9 uses field A as its only length, while in the others
        // A is an addition to X and Y.
        EXPECT_EQ(CornerFieldALabel(row.index),
            row.code == 9 ? QStringLiteral("Délka hrany :") : QStringLiteral("Doplňující úsek :"));
    }
}

TEST(ShapeEditRules, UnknownCornerCodesOpenAsTheFirstEntry)
{
    // Codes from the gaps of the list and from past its end fall back to entry 0, so a record with
    // such a code can still be opened.
    for (int code : {5, 6, 10, 13, 15, 255})
        EXPECT_EQ(CornerDialogIndex(code), 0) << code;
}

TEST(ShapeEditRules, DisabledCornerFieldsReadZero)
{
    // All four fields are filled, so a zero in a result can come only from a field being disabled.
    const TCornerParam typed{10, 20, 30, 40};
    // The chamfered notch switched to a plain chamfer loses A and B.
    const TCornerOpValue chamfer = CornerDialogResult(CornerDialogIndex(coChamfer), typed);
    EXPECT_EQ(chamfer.Code, coChamfer);
    EXPECT_FLOAT_EQ(chamfer.Param.X, 10);
    EXPECT_FLOAT_EQ(chamfer.Param.Y, 20);
    EXPECT_FLOAT_EQ(chamfer.Param.A, 0);
    EXPECT_FLOAT_EQ(chamfer.Param.B, 0);

    // Entry 7 uses A alone, so the typed X and Y are dropped and 30 stays.
    const TCornerOpValue chamfer45 = CornerDialogResult(7, typed);
    EXPECT_EQ(chamfer45.Code, coChamfer45);
    EXPECT_FLOAT_EQ(chamfer45.Param.X, 0);
    EXPECT_FLOAT_EQ(chamfer45.Param.Y, 0);
    EXPECT_FLOAT_EQ(chamfer45.Param.A, 30);
    EXPECT_FLOAT_EQ(chamfer45.Param.B, 0);

    const TCornerOpValue full = CornerDialogResult(8, typed);
    EXPECT_EQ(full.Code, coDoubleNotchChamfered);
    EXPECT_FLOAT_EQ(full.Param.B, 40);
}

// Only enabled fields count, and each must be strictly above zero. Entry 0 has none, so zeros
// pass; entry 3 needs A as well, so 10, 20, 0 is refused; entry 7 needs A only and takes 0, 0, 5.
TEST(ShapeEditRules, CornerRefusesAnEnabledFieldNotAboveZero)
{
    const struct
    {
        int index;
        TCornerParam typed;
        bool accepted;
    } cases[] = {
        {0, {0, 0, 0, 0}, true},
        {1, {10, 20, 0, 0}, true},
        {1, {0, 20, 0, 0}, false},
        {1, {10, -1, 0, 0}, false},
        {3, {10, 20, 0, 0}, false},
        {7, {0, 0, 5, 0}, true},
        {7, {0, 0, 0, 0}, false},
        {8, {10, 20, 5, 0}, false},
        {8, {10, 20, 5, 6}, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CornerValuesAccepted(c.index, c.typed), c.accepted) << c.index;
}

TEST(ShapeEditRules, CaptionsNameTheCornerOrEdge)
{
    EXPECT_EQ(CornerDialogCaption(eiCornerTL), QStringLiteral("Ořezání rohu - horní levý roh"));
    EXPECT_EQ(CornerDialogCaption(eiCornerTR), QStringLiteral("Ořezání rohu - horní pravý roh"));
    EXPECT_EQ(CornerDialogCaption(eiCornerBR), QStringLiteral("Ořezání rohu - spodní pravý roh"));
    EXPECT_EQ(CornerDialogCaption(eiCornerBL), QStringLiteral("Ořezání rohu - spodní levý roh"));
    EXPECT_EQ(EdgeDialogCaption(eiEdgeT), QStringLiteral("Výřez do hrany - horní hrana"));
    EXPECT_EQ(EdgeDialogCaption(eiEdgeR), QStringLiteral("Výřez do hrany - pravá hrana"));
    EXPECT_EQ(EdgeDialogCaption(eiEdgeB), QStringLiteral("Výřez do hrany - spodní hrana"));
    EXPECT_EQ(EdgeDialogCaption(eiEdgeL), QStringLiteral("Výřez do hrany - levá hrana"));
}

TEST(ShapeEditRules, EdgeEnabledFields)
{
    // Runs past both ends of the valid codes 1 to 6, where nothing may be enabled and the index is
    // 0.
    for (int code = -1; code <= 8; ++code) {
        SCOPED_TRACE(code);
        const TEdgeFields on = EdgeEnabledFields(code);
        const bool cut = code >= 1 && code <= 6;
        // P is used only from code 3 upwards; the other five fields are enabled together for every
        // cut.
        EXPECT_EQ(on.P, code >= 3 && code <= 6);
        EXPECT_EQ(on.SW, cut);
        EXPECT_EQ(on.W, cut);
        EXPECT_EQ(on.EW, cut);
        EXPECT_EQ(on.SH, cut);
        EXPECT_EQ(on.EH, cut);
        EXPECT_EQ(EdgeDialogIndex(code), cut ? code : 0);
    }
}

// Values put into the fields when an entry is chosen. Code 0 clears them all. For a cut, a
// disabled P becomes 0 and good values stay, while W, SH and EH that are not above zero become
// 500, 100 and 100. A negative P, SW or EW becomes 0.
TEST(ShapeEditRules, EdgeFieldsShownAfterEnabling)
{
    // Stands for fields not filled in yet, for which the defaults must appear.
    const TEdgeParam empty{0, 0, 0, 0, 0, 0};
    const TEdgeParam typed{7, 8, 9, 10, 11, 12};
    const struct
    {
        int code;
        TEdgeParam shown, expected;
    } cases[] = {
        {0, typed, {0, 0, 0, 0, 0, 0}},
        {1, empty, {0, 0, 500, 0, 100, 100}},
        {1, typed, {0, 8, 9, 10, 11, 12}},
        {3, empty, {0, 0, 500, 0, 100, 100}},
        {3, typed, typed},
        {6, {-1, -2, -3, -4, -5, -6}, {0, 0, 500, 0, 100, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const TEdgeParam got = EdgeShownAfterEnabling(c.code, c.shown);
        EXPECT_FLOAT_EQ(got.P, c.expected.P);
        EXPECT_FLOAT_EQ(got.SW, c.expected.SW);
        EXPECT_FLOAT_EQ(got.W, c.expected.W);
        EXPECT_FLOAT_EQ(got.EW, c.expected.EW);
        EXPECT_FLOAT_EQ(got.SH, c.expected.SH);
        EXPECT_FLOAT_EQ(got.EH, c.expected.EH);
    }
}

// The result differs from the fields on screen for code 0: the screen shows zeros, but the answer
// carries the defaults 500, 100 and 100.
TEST(ShapeEditRules, EdgeResultFillsDisabledAndEmptyFieldsWithDefaults)
{
    const TEdgeParam typed{7, 8, 9, 10, 11, 12};
    const struct
    {
        int code;
        TEdgeParam entered, expected;
    } cases[] = {
        // An edge changed to code 0 answers the defaults whatever was typed.
        {0, typed, {0, 0, 500, 0, 100, 100}},
        {1, typed, {0, 8, 9, 10, 11, 12}},
        {4, typed, typed},
        {5, {0, 0, 0, 0, 0, 0}, {0, 0, 500, 0, 100, 100}},
        {9, typed, {0, 0, 500, 0, 100, 100}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const TEdgeOpValue got = EdgeDialogResult(c.code, c.entered);
        // An unknown code such as 9 is answered as code 0, together with the defaults.
        EXPECT_EQ(got.Code, EdgeDialogIndex(c.code));
        EXPECT_FLOAT_EQ(got.Param.P, c.expected.P);
        EXPECT_FLOAT_EQ(got.Param.SW, c.expected.SW);
        EXPECT_FLOAT_EQ(got.Param.W, c.expected.W);
        EXPECT_FLOAT_EQ(got.Param.EW, c.expected.EW);
        EXPECT_FLOAT_EQ(got.Param.SH, c.expected.SH);
        EXPECT_FLOAT_EQ(got.Param.EH, c.expected.EH);
    }
}

// The size is a third of the part, rounded to whole numbers, and the place is then centred from
// that rounded size. For 500 wide, 167 gives 250 - 83.5 = 166.5 and so 166, while the unrounded
// 166.67 would give 167.
TEST(ShapeEditRules, NewHoleSizeAndPlacement)
{
    const struct
    {
        float width, height;
        QSize size;
        QPoint at;
    } cases[] = {
        {600, 300, {200, 100}, {200, 100}},
        {500, 250, {167, 83}, {166, 84}}, // 166.67, 83.33; 250 - 83.5 and 125 - 41.5 to even
        {601, 301, {200, 100}, {200, 100}}, // 200.33; 200.5 and 150.5 - 50 = 100.5 to even
        {0, 0, {0, 0}, {0, 0}},
    };
    // A part without a size must give a zero hole at zero, not an error.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(NewHoleSize(c.width, c.height), c.size);
        EXPECT_EQ(AutoHolePlacement(c.width, c.height, c.size.width(), c.size.height()), c.at);
    }
}

// One formula read both ways: the part's height less the hole's height less the known distance.
// 300 - 50 - 100 = 150 gives Y, and 300 - 150 - 100 = 50 gives the distance back.
TEST(ShapeEditRules, DistanceFromTheLowerEdgeBothWays)
{
    EXPECT_FLOAT_EQ(DistanceFromLowerEdge(300, 100, 100), 100);
    // A hole as high as the part leaves nothing below it.
    EXPECT_FLOAT_EQ(DistanceFromLowerEdge(300, 0, 300), 0);
    EXPECT_FLOAT_EQ(YFromLowerEdgeDistance(300, 50, 100), 150);
    // Going there and back must return the same Y, also for a fraction: 12.5 gives 187.5 and then
    // 12.5 again.
    for (float y : {0.0f, 12.5f, 199.0f})
        EXPECT_FLOAT_EQ(YFromLowerEdgeDistance(300, DistanceFromLowerEdge(300, y, 100), 100), y);
}

// Each axis is handled by itself. At X 450 the hole would end at 650, so it moves to 600 - 200 =
// 400; at Y 250 it would end at 350, so it moves to 300 - 100 = 200. An axis that fits keeps its
// value.
TEST(ShapeEditRules, PullInsideMovesOnlyWhatReachesPastTheEdge)
{
    const QSizeF hole(200, 100);
    const QSizeF part(600, 300);
    EXPECT_EQ(PullHoleInside({200, 100}, hole, part), QPointF(200, 100));
    EXPECT_EQ(PullHoleInside({450, 100}, hole, part), QPointF(400, 100));
    EXPECT_EQ(PullHoleInside({100, 250}, hole, part), QPointF(100, 200));
    EXPECT_EQ(PullHoleInside({500, 290}, hole, part), QPointF(400, 200));
    // Off the left or top edge is not its business.
    EXPECT_EQ(PullHoleInside({-20, -5}, hole, part), QPointF(-20, -5));
}

TEST(ShapeEditRules, HoleButtonsOfAnUnturnedPartEditTheSameElement)
{
    TShapeRecord record = FreshShapeRecord();
    // Relies on the four corner elements being consecutive numbers, in the same order as the
    // record's corner array.
    for (int element = eiCornerTL; element <= eiCornerBL; ++element) {
        // The values depend on the element, so writing to the wrong corner would show.
        const TCornerOpValue value{coDoubleSlantH, {float(element), 2.0f * element, 3, 0}};
        SetDisplayedHoleCorner(record, element, false, value);
        const int corner = element - eiCornerTL;
        EXPECT_EQ(record.CornerOp[corner], coDoubleSlantH);
        EXPECT_FLOAT_EQ(CornerParamOf(record, corner).X, float(element));
        EXPECT_EQ(DisplayedHoleCorner(record, element, false).Param.Y, 2.0f * element);
    }
}

// The screen shows the record turned by a quarter, so each button must write to the next element
// round the shape, and reading through the same button must undo that.
TEST(ShapeEditRules, HoleButtonsOfATurnedPartEditTheDisplayedElement)
{
    // Seen on screen a turned record shows TR at top-left, edge R at the top.
    const struct
    {
        int button, recordElement;
    } map[] = {
        {eiCornerTL, eiCornerTR},
        {eiCornerTR, eiCornerBR},
        {eiCornerBR, eiCornerBL},
        {eiCornerBL, eiCornerTL},
        {eiEdgeT, eiEdgeR},
        {eiEdgeR, eiEdgeB},
        {eiEdgeB, eiEdgeL},
        {eiEdgeL, eiEdgeT},
    };
    for (const auto &m : map) {
        SCOPED_TRACE(m.button);
        // A new record for each row, so nothing written through an earlier button can satisfy a
        // check.
        TShapeRecord record = FreshShapeRecord();
        // Corner elements are numbered before edge elements, so this comparison splits the table
        // into its two kinds.
        if (m.button <= eiCornerBL) {
            // X runs along the displayed horizontal edge, the record's vertical one.
            SetDisplayedHoleCorner(record, m.button, true, {coDoubleSlantH, {10, 20, 5, 0}});
            const int corner = m.recordElement - eiCornerTL;
            // The slant changes direction and X and Y swap places, from 10 and 20 to 20 and 10; A
            // has no partner here and stays 5.
            EXPECT_EQ(record.CornerOp[corner], coDoubleSlantV);
            EXPECT_FLOAT_EQ(CornerParamOf(record, corner).X, 20);
            EXPECT_FLOAT_EQ(CornerParamOf(record, corner).Y, 10);
            EXPECT_FLOAT_EQ(CornerParamOf(record, corner).A, 5);
            const TCornerOpValue back = DisplayedHoleCorner(record, m.button, true);
            EXPECT_EQ(back.Code, coDoubleSlantH);
            EXPECT_FLOAT_EQ(back.Param.X, 10);
            EXPECT_FLOAT_EQ(back.Param.Y, 20);
        } else {
            SetDisplayedHoleEdge(record, m.button, true, {eoCutCentredRect, {0, 1, 2, 3, 4, 5}});
            const int edge = m.recordElement - eiEdgeT;
            EXPECT_EQ(record.EdgeOp[edge], eoCutCentredRect);
            // An edge cut only moves to another edge; its parameters are measured along that edge
            // and are not swapped.
            EXPECT_FLOAT_EQ(record.EdgeParam[edge].W, 2);
            EXPECT_EQ(DisplayedHoleEdge(record, m.button, true).Param.EH, 5);
        }
    }
}

// This cut has two extra legs, so A and B swap as X and Y do: 40, 30, 8, 6 is stored as 30, 40, 6,
// 8. The button at bottom right writes to the record's bottom left.
TEST(ShapeEditRules, ChamferedNotchOnATurnedPartSwapsItsExtraLegs)
{
    TShapeRecord record = FreshShapeRecord();
    SetDisplayedHoleCorner(record, eiCornerBR, true, {coDoubleNotchChamfered, {40, 30, 8, 6}});
    const TCornerParam &p = CornerParamOf(record, ciBL);
    EXPECT_EQ(record.CornerOp[ciBL], coDoubleNotchChamfered);
    EXPECT_FLOAT_EQ(p.X, 30);
    EXPECT_FLOAT_EQ(p.Y, 40);
    EXPECT_FLOAT_EQ(p.A, 6);
    EXPECT_FLOAT_EQ(p.B, 8);
}

TEST(ShapeEditRules, ClearOperationsKeepsSizeAndBanding)
{
    TShapeRecord record = FreshShapeRecord();
    record.Width = 200;
    record.Height = 100;
    record.BandMask = 5;
    record.SegBepId[0] = 3;
    // One corner and one edge are cut, so both kinds of operation have something to clear.
    SetDisplayedHoleCorner(record, eiCornerTR, false, {coChamfer, {10, 10, 0, 0}});
    SetDisplayedHoleEdge(record, eiEdgeL, false, {eoCutFromPrevRectCorner, {1, 2, 3, 4, 5, 6}});
    ClearOperations(record);
    // Built anew with only the values that must survive, instead of being copied from the cleared
    // record.
    TShapeRecord expected = FreshShapeRecord();
    expected.Width = 200;
    expected.Height = 100;
    expected.BandMask = 5;
    expected.SegBepId[0] = 3;
    // Comparing the bytes also finds parameters left behind by a cut, which a check of the
    // operation codes alone would miss.
    EXPECT_EQ(std::memcmp(&record, &expected, sizeof record), 0);
}
