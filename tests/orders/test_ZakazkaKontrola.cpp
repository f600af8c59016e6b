// SPDX-License-Identifier: GPL-3.0-or-later
// The cutting-plan check marks as a pure function of one row's values.
#include "orders/uZakazkaKontrola.h"

#include <gtest/gtest.h>

namespace {

using G = TKontrolaGrid;

// One row holds the inputs of a call and the style expected from it. The name becomes part of the
// test's name, so it must be unique and made of letters, digits and underscores.
struct TCase
{
    const char *name;
    bool kontrola;
    G grid;
    TKontrolaRow row;
    const char *column;
    QVariant cell;
    std::optional<QColor> color;
    bool bold;
};

const QColor kGrey(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kRed(255, 0, 0);

// The sizes are variants so that a row can pass a null one. The completion flag is always false
// here, which leaves the plan count and the sizes to decide.
TKontrolaRow Part(int np, QVariant delka, QVariant sirka, QVariant tloustka)
{
    return {false, np, delka, sirka, tloustka};
}

// Red depends on the row's stored sizes: one that is null, zero or negative colours every cell.
// Bold also needs the drawn cell itself to be such a size. With a stored width of 0 and a
// calculated 120 in the cell, the result is therefore red but not bold. With the check off, even a
// part of three zero sizes stays unmarked.
const TCase kCases[] = {
    {"order_complete", true, G::Zakazka, {true}, "Nazev", {}, kGrey, false},
    {"order_open", true, G::Zakazka, {false}, "Nazev", {}, std::nullopt, false},
    {"sheet_complete", true, G::ZakazkaList, {true}, "Nazev", {}, kGrey, false},
    {"carcass_complete", true, G::Korpus, {true}, "EvCislo", {}, kSilver, false},
    {"carcass_open", true, G::Korpus, {false}, "EvCislo", {}, std::nullopt, false},
    {"check_off_complete_order", false, G::Zakazka, {true}, "Nazev", {}, std::nullopt, false},
    {"part_in_plan", true, G::KorpusDilce, Part(1, 700, 500, 18), "EvCislo", {}, kSilver, false},
    {"part_not_in_plan", true, G::KorpusDilce, Part(0, 700, 500, 18), "SirkaCalc", 500,
        std::nullopt, false},
    {"zero_width_other_cell", true, G::KorpusDilce, Part(0, 700, 0, 18), "EvCislo", "B1", kRed,
        false},
    {"zero_width_its_cell", true, G::KorpusDilce, Part(0, 700, 0, 18), "SirkaCalc", 0.0, kRed,
        true},
    {"zero_width_length_cell_fine", true, G::KorpusDilce, Part(0, 700, 0, 18), "DelkaCalc", 700,
        kRed, false},
    {"null_length_counts_zero", true, G::KorpusDilce, Part(0, QVariant(), 500, 18), "DelkaCalc",
        QVariant(), kRed, true},
    {"negative_thickness_bold", true, G::KorpusDilce, Part(0, 700, 500, -1), "Tloustka", -1, kRed,
        true},
    {"red_wins_over_silver", true, G::KorpusDilce, Part(2, 0, 500, 18), "Popis", "x", kRed, false},
    {"stored_zero_calc_positive_not_bold", true, G::KorpusDilce, Part(0, 700, 0, 18), "SirkaCalc",
        120.0, kRed, false},
    {"check_off_zero_part", false, G::KorpusDilce, Part(3, 0, 0, 0), "SirkaCalc", 0.0, std::nullopt,
        false},
};

class KontrolaTable : public ::testing::TestWithParam<TCase>
{
};

TEST_P(KontrolaTable, MarksTheCell)
{
    const TCase &c = GetParam();
    const TKontrolaStyle style =
        KontrolaStyle(c.kontrola, c.grid, c.row, QString::fromLatin1(c.column), c.cell);
    // No colour is a result of its own, distinct from any colour, so unmarked cells are compared
    // as an empty optional.
    EXPECT_EQ(style.Color, c.color);
    EXPECT_EQ(style.Bold, c.bold);
}

// Uses the row's name instead of its index, so a failure can be found in the table directly.
INSTANTIATE_TEST_SUITE_P(Orders, KontrolaTable, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<TCase> &info) { return std::string(info.param.name); });

} // namespace
