// SPDX-License-Identifier: GPL-3.0-or-later
// The corner and edge operation catalogues, their export texts and the record copy.
#include "shapes/uShapeOps.h"
#include "shapes/uShapeRecord.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>

TEST(ShapeOps, CornerCatalogueInDialogOrder)
{
    const std::vector<int> codes = {0, 1, 2, 3, 4, 7, 8, 9, 14};
    ASSERT_EQ(CornerOpCatalogue().size(), codes.size());
    for (size_t i = 0; i < codes.size(); ++i)
        EXPECT_EQ(CornerOpCatalogue()[i].Code, codes[i]);
    EXPECT_EQ(CornerOpCatalogue()[7].DialogEntry, QStringLiteral("seříznutí 45˚"));
    EXPECT_EQ(CornerOpCatalogue()[7].ReportName, QStringLiteral("Seříznutí 45°"));
    EXPECT_TRUE(CornerOpCatalogue()[7].EntersA);
    EXPECT_FALSE(CornerOpCatalogue()[7].EntersX);
    EXPECT_EQ(FindCornerOp(5), nullptr);
}

TEST(ShapeOps, EdgeCatalogueReportNamesAreCapitalisedEntries)
{
    ASSERT_EQ(EdgeOpCatalogue().size(), 7u);
    for (const TEdgeOpInfo &op : EdgeOpCatalogue()) {
        EXPECT_EQ(int(op.Code), &op - EdgeOpCatalogue().data());
        if (op.Code != eoNormal) {
            EXPECT_EQ(op.ReportName, op.DialogEntry.left(1).toUpper() + op.DialogEntry.mid(1));
        }
        EXPECT_EQ(op.EntersP, op.Code >= eoCutFromPrevRectCorner);
    }
    EXPECT_EQ(EdgeOpCatalogue()[0].DialogEntry, QStringLiteral("-"));
    EXPECT_EQ(
        EdgeOpName(4), QStringLiteral("Výřez do C, umístněný od startovacího rohu skutečné hrany"));
}

struct TCornerTextCase
{
    int code;
    const char *name;
    const char *params;
};

void PrintTo(const TCornerTextCase &c, std::ostream *os)
{
    *os << "code_" << c.code;
}

class CornerTexts : public ::testing::TestWithParam<TCornerTextCase>
{
};

TEST_P(CornerTexts, NameAndParameterText)
{
    const TCornerParam param{12.3f, 600, 45, 0.5f};
    EXPECT_EQ(CornerOpName(GetParam().code), QString::fromUtf8(GetParam().name));
    EXPECT_EQ(CornerOpParams(GetParam().code, param), QString::fromUtf8(GetParam().params));
}

INSTANTIATE_TEST_SUITE_P(Codes, CornerTexts,
    ::testing::Values(TCornerTextCase{0, "Normální roh", ""},
        TCornerTextCase{1, "Seříznutí", "x = 12,3000001907349|y = 600"},
        TCornerTextCase{2, "Výřez dvojitý pravoúhlý", "x = 12,3000001907349|y = 600"},
        TCornerTextCase{
            3, "Výřez dvojitý šikmý horizontální", "x = 12,3000001907349|y = 600|a = 45"},
        TCornerTextCase{4, "Neznámý", ""},
        TCornerTextCase{7, "Zaoblení vnější", "x = 12,3000001907349|y = 600"},
        TCornerTextCase{8, "Zaoblení vnitřní", "x = 12,3000001907349|y = 600"},
        TCornerTextCase{9, "Seříznutí 45°", "x = 12,3000001907349|y = 600|a = 45"},
        TCornerTextCase{
            14, "Výřez dvojitý pravoúhlý seříznutý", "x = 12,3000001907349|y = 600|a = 45|b = 0,5"},
        TCornerTextCase{5, "Neznámý", ""}, TCornerTextCase{255, "Neznámý", ""}));

TEST(ShapeOps, EdgeParameterTextsPutTheDepthsAfterTheFirstLength)
{
    const TEdgeParam defaults = DefaultEdgeParam();
    EXPECT_EQ(EdgeOpParams(eoCutCentredRect, defaults),
        QStringLiteral("sw = 0|sh = 100|w = 500|ew = 0|eh = 100"));
    const TEdgeParam param{25, 5, 60.7f, 6, 20, 21};
    EXPECT_EQ(EdgeOpParams(eoCutCentredReal, param),
        QStringLiteral("sw = 5|sh = 20|w = 60,7000007629395|ew = 6|eh = 21"));
    for (int code = eoCutFromPrevRectCorner; code <= eoCutFromNextRealCorner; ++code)
        EXPECT_EQ(EdgeOpParams(code, param),
            QStringLiteral("p = 25|sw = 5|sh = 20|w = 60,7000007629395|ew = 6|eh = 21"));
    EXPECT_EQ(EdgeOpName(eoNormal), QStringLiteral("Normální hrana"));
    EXPECT_EQ(EdgeOpParams(eoNormal, param), QString());
    EXPECT_EQ(EdgeOpName(7), QStringLiteral("Neznámý"));
    EXPECT_EQ(EdgeOpParams(7, param), QString());
}

TEST(ShapeOps, ValuesNotEnteredTakeTheirDefaults)
{
    const TCornerParam corner = EnteredCornerParam(coChamfer45, {1, 2, 3, 4});
    EXPECT_EQ(corner.X, 0);
    EXPECT_EQ(corner.A, 3);
    EXPECT_EQ(corner.B, 0);
    EXPECT_EQ(EnteredCornerParam(coDoubleNotchChamfered, {1, 2, 3, 4}).B, 4);
    const TEdgeParam centred = EnteredEdgeParam(eoCutCentredRect, {9, 1, 2, 3, 4, 5});
    EXPECT_EQ(centred.P, 0);
    EXPECT_EQ(centred.W, 2);
    EXPECT_EQ(EnteredEdgeParam(eoNormal, {9, 1, 2, 3, 4, 5}).W, 500);
    EXPECT_EQ(EnteredEdgeParam(eoCutFromNextRealCorner, {9, 1, 2, 3, 4, 5}).P, 9);
}

TEST(ShapeRecordCopy, SaysWhetherAnyFieldDiffered)
{
    const std::vector<std::function<void(TShapeRecord &)>> changes = {
        [](TShapeRecord &r) { r.Width = 1; },
        [](TShapeRecord &r) { r.Height = 1; },
        [](TShapeRecord &r) { r.CornerOp[3] = coChamfer; },
        [](TShapeRecord &r) { r.CornerParam[2].B = 1; },
        [](TShapeRecord &r) { r.EdgeOp[1] = eoCutCentredReal; },
        [](TShapeRecord &r) { r.EdgeParam[3].EH = 1; },
        [](TShapeRecord &r) { r.BandMask = 0x80000000u; },
        [](TShapeRecord &r) { r.SegBepId[31] = 1; },
        [](TShapeRecord &r) { r.SegBepThickness[0] = 0.4f; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        TShapeRecord source = FreshShapeRecord();
        changes[i](source);
        TShapeRecord target = FreshShapeRecord();
        target.Head = 77;
        EXPECT_TRUE(CopyShapeRecord(source, target)) << i;
        EXPECT_EQ(target.Head, 4);
        EXPECT_EQ(std::memcmp(&source, &target, sizeof source), 0) << i;
        EXPECT_FALSE(CopyShapeRecord(source, target)) << i;
    }
    TShapeRecord source = FreshShapeRecord();
    source.Head = 9; // not a difference: the target's Head is always 4
    TShapeRecord target = FreshShapeRecord();
    EXPECT_FALSE(CopyShapeRecord(source, target));
}
