// SPDX-License-Identifier: GPL-3.0-or-later
// The dimension rules over plain records: carcass width, height and depth,
// part sizes over kinds, orientations and joints, shifts and shape rotation.
#include "catalogue/uParametricRules.h"
#include "test_ParametricFixture.h"

#include <gtest/gtest.h>

namespace {

// One carcass with its parts and the dimension expected from them. The width, height and depth
// suites share this record and differ in the function they call.
struct TKorpusCase
{
    const char *name;
    TKorpusParametry korpus;
    std::vector<TDilecParametry> dilce;
    double expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const TKorpusCase &c, std::ostream *os)
{
    *os << c.name;
}

class KorpusSirkaRule : public ::testing::TestWithParam<TKorpusCase>
{
};

TEST_P(KorpusSirkaRule, Width)
{
    const TKorpusCase &c = GetParam();
    // The thicknesses come from the same parts as the size, so a case that leaves out the sides
    // also loses their allowance.
    EXPECT_DOUBLE_EQ(KorpusSirka(c.korpus, c.dilce, KorpusTloustky(c.dilce)), c.expected);
}

// The base list is taken by value, so StandardParts() can be extended for one case without
// touching the others.
std::vector<TDilecParametry> With(
    std::vector<TDilecParametry> parts, const std::vector<TDilecParametry> &more)
{
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

// The base case is a 764 bottom plus two 18 mm sides, 800. The braces hold the bottom, top and
// back joints, each a code and two distances. For width, codes 0 and 1 add both sides, codes 2, 3
// and 5 add twice the first distance unrounded (764 + 2 * 8.6 = 781.2), and codes 4 and 7 add
// nothing. Side thickness is rounded half to even before it is multiplied, so 18.5 counts as 18
// and 19.5 as 20. If the defining part is missing or in an unexpected orientation, its size is 0
// and the allowance of 36 remains.
INSTANTIATE_TEST_SUITE_P(Cases, KorpusSirkaRule,
    ::testing::Values(TKorpusCase{"bottom_between_sides", TestCarcass(), StandardParts(), 800},
        TKorpusCase{
            "bottom_moved_inwards", TestCarcass("D", "B", "B", {1, 30, 0}), StandardParts(), 800},
        TKorpusCase{"bottom_in_groove_keeps_fraction", TestCarcass("D", "B", "B", {2, 8.6, 0}),
            StandardParts(), 764 + 2 * 8.6},
        TKorpusCase{"bottom_groove_moved_inwards", TestCarcass("D", "B", "B", {3, 8.5, 40}),
            StandardParts(), 781},
        TKorpusCase{
            "bottom_laid_under", TestCarcass("D", "B", "B", {4, 0, 0}), StandardParts(), 764},
        TKorpusCase{
            "bottom_set_back", TestCarcass("D", "B", "B", {5, 1.5, 0}), StandardParts(), 767},
        TKorpusCase{"code_outside_range_adds_nothing", TestCarcass("D", "B", "B", {7, 9, 0}),
            StandardParts(), 764},
        TKorpusCase{"unknown_kind_measures_bottoms", TestCarcass("X"), StandardParts(), 800},
        TKorpusCase{"top_laid_over", TestCarcass("P", "B", "B", {}, {4, 0, 0}),
            With(StandardParts(), {TestPart("P", 12, 800, 560)}), 800},
        TKorpusCase{"top_defines_without_tops_gives_allowance", TestCarcass("P"),
            {TestPart("B", 33, 720, 560), TestPart("B", 34, 560, 720)}, 36},
        TKorpusCase{"back_set_back", TestCarcass("Z", "B", "B", {}, {}, {5, 1, 0}),
            {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("Z", 20, 798, 720)},
            800},
        TKorpusCase{"three_sides_count_two", TestCarcass(),
            With(StandardParts(), {TestPart("B", 34, 560, 720)}), 800},
        TKorpusCase{"no_sides_no_allowance", TestCarcass(), {TestPart("D", 10, 560, 764)}, 764},
        TKorpusCase{"side_thickness_half_to_even_down", TestCarcass(),
            {TestPart("B", 33, 720, 560, 18.5), TestPart("D", 10, 560, 764)}, 764 + 18},
        TKorpusCase{"side_thickness_half_to_even_up", TestCarcass(),
            {TestPart("B", 33, 720, 560, 19.5), TestPart("B", 33, 720, 560),
                TestPart("D", 10, 560, 764)},
            764 + 40},
        TKorpusCase{"bottom_in_other_orientation_gives_zero", TestCarcass(),
            {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 33, 900, 900)},
            36},
        TKorpusCase{"longest_bottom_wins", TestCarcass("D", "B", "B", {4, 0, 0}),
            {TestPart("D", 12, 790, 560), TestPart("D", 10, 560, 780)}, 790}),
    [](const auto &info) { return std::string(info.param.name); });

// A class of its own, because GoogleTest groups cases by fixture; this lets the height list be
// instantiated under the same name, Cases, as the width list.
class KorpusVyskaRule : public ::testing::TestWithParam<TKorpusCase>
{
};

TEST_P(KorpusVyskaRule, Height)
{
    const TKorpusCase &c = GetParam();
    EXPECT_DOUBLE_EQ(KorpusVyska(c.korpus, c.dilce, KorpusTloustky(c.dilce)), c.expected);
}

// The second kind letter picks what defines the height. With B the sides' 720 counts, plus 18 for
// a bottom laid under and 18 for a top laid over: 756. With Z the back's 684 counts, plus the
// bottom and top it stands between: 720. Offsets are rounded half to even first, so 3.5 gives 4
// and 2.5 gives 2: 684 + 22 + 20 = 726. A back laid on (code 4) gets no allowance from a bottom
// and top between the sides and stays at 684.
INSTANTIATE_TEST_SUITE_P(Cases, KorpusVyskaRule,
    ::testing::Values(TKorpusCase{"sides_define", TestCarcass(), StandardParts(), 720},
        TKorpusCase{"bottom_under_and_top_over_add", TestCarcass("D", "B", "B", {4}, {5, 2}),
            StandardParts(), 756},
        TKorpusCase{"side_in_34_measures_width", TestCarcass(),
            {TestPart("B", 34, 560, 700), TestPart("B", 33, 690, 560)}, 700},
        TKorpusCase{
            "back_between_top_and_bottom", TestCarcass("D", "Z"), StandardParts(), 684 + 18 + 18},
        TKorpusCase{"back_with_rounded_offsets",
            TestCarcass("D", "Z", "B", {3, 0, 3.5}, {1, 2.5, 0}), StandardParts(),
            684 + 18 + 2 + 18 + 4},
        TKorpusCase{"back_laid_on_top_between", TestCarcass("D", "Z", "B", {}, {}, {4}),
            StandardParts(), 684},
        TKorpusCase{"back_laid_on_top_over", TestCarcass("D", "Z", "B", {}, {4}, {4}),
            StandardParts(), 702},
        TKorpusCase{"no_top", TestCarcass("D", "Z", "B", {}, {6}, {}), StandardParts(), 702},
        TKorpusCase{"back_in_20_measures_width", TestCarcass("D", "Z", "B", {4}, {4}, {4}),
            {TestPart("Z", 20, 798, 700, 3)}, 700}),
    [](const auto &info) { return std::string(info.param.name); });

class KorpusHloubkaRule : public ::testing::TestWithParam<TKorpusCase>
{
};

TEST_P(KorpusHloubkaRule, Depth)
{
    const TKorpusCase &c = GetParam();
    EXPECT_DOUBLE_EQ(KorpusHloubka(c.korpus, c.dilce, KorpusTloustky(c.dilce)), c.expected);
}

// The third kind letter picks the defining part, to which the back may add its 3 mm: 560 + 3 =
// 563. Among several bottoms the deepest wins, 560 over 540, and the distance given with code 5 is
// not added. When the top defines, a back laid on adds to it if the top lies between the sides
// (543) but not if the top is laid over them (540). Without parts the result is 0.
INSTANTIATE_TEST_SUITE_P(Cases, KorpusHloubkaRule,
    ::testing::Values(TKorpusCase{"sides_define", TestCarcass(), StandardParts(), 560},
        TKorpusCase{
            "back_laid_over_adds", TestCarcass("D", "B", "B", {}, {}, {4}), StandardParts(), 563},
        TKorpusCase{"bottom_defines", TestCarcass("D", "B", "D", {}, {}, {5, 1}),
            With(StandardParts(), {TestPart("D", 12, 764, 540)}), 563},
        TKorpusCase{"top_defines_top_between", TestCarcass("D", "B", "P", {}, {}, {4}),
            {TestPart("P", 10, 540, 764), TestPart("Z", 17, 700, 800, 3)}, 543},
        TKorpusCase{"top_defines_top_over", TestCarcass("D", "B", "P", {}, {4}, {4}),
            {TestPart("P", 10, 540, 764), TestPart("Z", 17, 700, 800, 3)}, 540},
        TKorpusCase{"side_in_34", TestCarcass(), {TestPart("B", 34, 550, 720)}, 550},
        TKorpusCase{"no_parts", TestCarcass("D", "B", "B", {}, {}, {4}), {}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Sides, top and back each include a part in an orientation that does not count, and it is the
// thickest of its kind, such as the 40 mm side in 12. It would win the maximum if orientation were
// ignored.
TEST(KorpusTloustkyRule, CountsAndThicknessesInExpectedOrientations)
{
    const std::vector<TDilecParametry> parts = {TestPart("B", 33, 720, 560, 18),
        TestPart("B", 34, 560, 720, 22.5), TestPart("B", 33, 720, 560, 25),
        TestPart("B", 12, 720, 560, 40), TestPart("P", 12, 800, 560, 16.5),
        TestPart("P", 33, 1, 1, 30), TestPart("D", 10, 560, 764, 0),
        TestPart("Z", 20, 800, 720, 2.5), TestPart("Z", 10, 1, 1, 9)};
    const TKorpusTloustky t = KorpusTloustky(parts);
    // Three sides qualify, two in 33 and one in 34, but the count stops at 2, since the width
    // takes in no more than two sides.
    EXPECT_EQ(t.BokCount, 2);
    EXPECT_EQ(t.BokMaxTloustka, 25);
    // Halves go to the even neighbour: 16.5 becomes 16 here, and the back's 2.5 becomes 2.
    EXPECT_EQ(t.PudaMaxTloustka, 16);
    EXPECT_EQ(t.DnoMaxTloustka, 0);
    EXPECT_EQ(t.ZadaMaxTloustka, 2);
    EXPECT_EQ(KorpusTloustky({}).BokMaxTloustka, 0);
}

// The known orientations form pairs with length and width exchanged: 33 and 34, 10 and 12, 17 and
// 20. A mixed-up entry would make a part grow along the wrong axis. An unknown number gives None
// for both sizes, and a part on no axis keeps its stored size.
TEST(AxisRule, OrientationTable)
{
    struct TRow
    {
        int orientace;
        TAxis delka;
        TAxis sirka;
    };
    const TRow rows[] = {{34, TAxis::Depth, TAxis::Height}, {12, TAxis::Width, TAxis::Depth},
        {20, TAxis::Width, TAxis::Height}, {33, TAxis::Height, TAxis::Depth},
        {10, TAxis::Depth, TAxis::Width}, {17, TAxis::Height, TAxis::Width},
        {0, TAxis::None, TAxis::None}, {11, TAxis::None, TAxis::None}};
    for (const TRow &row : rows) {
        EXPECT_EQ(MeasureAxis(TMeasure::Delka, row.orientace), row.delka) << row.orientace;
        EXPECT_EQ(MeasureAxis(TMeasure::Sirka, row.orientace), row.sirka) << row.orientace;
    }
}

// Part sizes in a carcass shifted by dW 100, dH 50, dD 20, with 18 mm sides,
// bottom and top and a 3 mm back.
struct TDilecCase
{
    const char *name;
    TKorpusParametry korpus;
    TDilecParametry dilec;
    // Picks which of the two stored sizes is asked for. The orientation then decides the axis it
    // lies on, and so which shift applies.
    TMeasure measure;
    double expected;
};

void PrintTo(const TDilecCase &c, std::ostream *os)
{
    *os << c.name;
}

// The three shifts differ, so a result tells which axis was used: 764 to 864 is width, 720 to 770
// is height, 560 to 580 is depth. Cases override dW to get no shift or a shrinking carcass.
TKorpusParametry Shifted(TKorpusParametry k, int dW = 100, int dH = 50, int dD = 20)
{
    k.SirkaRelativ = dW;
    k.VyskaRelativ = dH;
    k.HloubkaRelativ = dD;
    return k;
}

// The flags say whether a size may move, so false is what holds it: (true, false) keeps the width
// at 764 while the length goes from 560 to 580.
TDilecParametry Fixed(TDilecParametry d, bool delkaPosun, bool sirkaPosun)
{
    d.DelkaPosun = delkaPosun;
    d.SirkaPosun = sirkaPosun;
    return d;
}

// The shifts stay in the record, so a bottom that remains at 764 shows that Posun is what holds
// back the 100, not a shift of zero.
TKorpusParametry NotResizable(TKorpusParametry k)
{
    k.Posun = false;
    return k;
}

class DilecRozmerRule : public ::testing::TestWithParam<TDilecCase>
{
};

TEST_P(DilecRozmerRule, EffectiveSize)
{
    const TDilecCase &c = GetParam();
    const TKorpusTloustky t = KorpusTloustky(StandardParts());
    // A stored size above zero is returned unchanged when the carcass or the part may not move. A
    // size of zero or less is computed regardless: 0 + 100 = 100 for a held part, -5 + 100 = 95
    // with Posun off. A computed result of exactly 0 falls back to the stored size, while a
    // negative one is returned: 50 - 100 = -50.
    EXPECT_DOUBLE_EQ(DilecRozmer(c.measure, c.dilec, c.korpus, t), c.expected);
}

using M = TMeasure;

// A part takes the shift of its axis and is then corrected for how it meets the part that defines
// the dimension. With a top laid over defining the width, a bottom between the sides becomes 764 +
// 100 - 36 = 828, and the 36 comes off even at zero shift. A side next to a defining back gains
// bottom and top with rounded offsets: 720 + 50 + 20 + 20 = 810. In depth the 3 mm back is added
// for a side (583) and taken off for a bottom (557). Kinds are case-sensitive, so b gets the plain
// shift.
INSTANTIATE_TEST_SUITE_P(Cases, DilecRozmerRule,
    ::testing::Values(
        // Width axis.
        TDilecCase{
            "bottom_width", Shifted(TestCarcass()), TestPart("D", 10, 560, 764), M::Sirka, 864},
        TDilecCase{"bottom_between_sides_top_laid_over",
            Shifted(TestCarcass("P", "B", "B", {0}, {4})), TestPart("D", 10, 560, 764), M::Sirka,
            764 + 100 + 0 - 36},
        TDilecCase{"bottom_between_sides_top_laid_over_no_shift",
            Shifted(TestCarcass("P", "B", "B", {0}, {4}), 0), TestPart("D", 10, 560, 764), M::Sirka,
            764 - 36},
        TDilecCase{"top_in_12_length_on_width", Shifted(TestCarcass("D", "B", "B", {}, {4})),
            TestPart("P", 12, 800, 560), M::Delka, 800 + 100 + 36 - 0},
        TDilecCase{"back_width_back_set_back_rounded",
            Shifted(TestCarcass("D", "B", "B", {}, {}, {5, 1.5})), TestPart("Z", 17, 684, 798, 3),
            M::Sirka, 798 + 100 + 36 - 4},
        TDilecCase{"back_defines_width", Shifted(TestCarcass("Z")), TestPart("Z", 20, 798, 684, 3),
            M::Delka, 898},
        TDilecCase{"groove_distance_rounded_half_even",
            Shifted(TestCarcass("P", "B", "B", {2, 8.5}, {4})), TestPart("D", 10, 560, 764),
            M::Sirka, 764 + 100 - 16},
        TDilecCase{"width_kind_unknown_keeps_stored", Shifted(TestCarcass("B")),
            TestPart("D", 10, 560, 764), M::Sirka, 764},
        TDilecCase{"side_on_width_axis_keeps_stored", Shifted(TestCarcass()),
            TestPart("B", 12, 720, 560), M::Delka, 720},
        // Height axis.
        TDilecCase{"side_length_sides_define", Shifted(TestCarcass()), TestPart("B", 33, 720, 560),
            M::Delka, 770},
        TDilecCase{
            "side_width_in_34", Shifted(TestCarcass()), TestPart("B", 34, 560, 720), M::Sirka, 770},
        TDilecCase{"side_back_defines", Shifted(TestCarcass("D", "Z")), TestPart("B", 33, 720, 560),
            M::Delka, 720 + 50 + 18 + 18},
        TDilecCase{"side_back_defines_offsets_rounded",
            Shifted(TestCarcass("D", "Z", "B", {1, 2.5}, {3, 0, 1.5})), TestPart("B", 33, 720, 560),
            M::Delka, 720 + 50 + (18 + 2) + (18 + 2)},
        TDilecCase{"side_back_defines_bottom_and_back_over",
            Shifted(TestCarcass("D", "Z", "B", {4}, {0}, {4})), TestPart("B", 33, 720, 560),
            M::Delka, 720 + 50 - 18},
        TDilecCase{"side_back_defines_bottom_over_back_between",
            Shifted(TestCarcass("D", "Z", "B", {5}, {0}, {0})), TestPart("B", 33, 720, 560),
            M::Delka, 720 + 50 + 18},
        TDilecCase{"back_sides_define", Shifted(TestCarcass()), TestPart("Z", 17, 684, 798, 3),
            M::Delka, 684 + 50 - 36},
        TDilecCase{"back_back_defines", Shifted(TestCarcass("D", "Z")),
            TestPart("Z", 17, 684, 798, 3), M::Delka, 734},
        TDilecCase{"height_kind_unknown_keeps_stored", Shifted(TestCarcass("D", "D")),
            TestPart("B", 33, 720, 560), M::Delka, 720},
        TDilecCase{"bottom_on_height_axis_keeps_stored", Shifted(TestCarcass()),
            TestPart("D", 20, 764, 560), M::Sirka, 560},
        // Depth axis.
        TDilecCase{
            "side_depth", Shifted(TestCarcass()), TestPart("B", 33, 720, 560), M::Sirka, 580},
        TDilecCase{"bottom_depth", Shifted(TestCarcass("D", "B", "D", {}, {4}, {4})),
            TestPart("D", 10, 560, 764), M::Delka, 580},
        TDilecCase{"top_depth_sides_define_top_and_back_over",
            Shifted(TestCarcass("D", "B", "B", {}, {4}, {5})), TestPart("P", 10, 540, 764),
            M::Delka, 540 + 20 + 3},
        TDilecCase{"side_top_defines_top_and_back_over",
            Shifted(TestCarcass("D", "B", "P", {}, {4}, {5})), TestPart("B", 33, 720, 560),
            M::Sirka, 560 + 20 + 3},
        TDilecCase{"bottom_top_defines_top_and_back_over",
            Shifted(TestCarcass("D", "B", "P", {}, {4}, {5})), TestPart("D", 10, 540, 764),
            M::Delka, 540 + 20 - 3},
        TDilecCase{"top_top_defines", Shifted(TestCarcass("D", "B", "P", {}, {4}, {5})),
            TestPart("P", 10, 540, 764), M::Delka, 560},
        TDilecCase{"side_top_defines_back_between",
            Shifted(TestCarcass("D", "B", "P", {}, {4}, {0})), TestPart("B", 33, 720, 560),
            M::Sirka, 580},
        TDilecCase{"depth_kind_unknown_keeps_stored", Shifted(TestCarcass("D", "B", "Z")),
            TestPart("B", 33, 720, 560), M::Sirka, 560},
        // Free parts.
        TDilecCase{"free_34_width_follows_height", Shifted(TestCarcass()),
            TestPart("K", 34, 300, 400), M::Sirka, 450},
        TDilecCase{"free_34_length_follows_depth", Shifted(TestCarcass()),
            TestPart("K", 34, 300, 400), M::Delka, 320},
        TDilecCase{"free_12_length_follows_width", Shifted(TestCarcass()),
            TestPart("V", 12, 300, 400), M::Delka, 400},
        TDilecCase{"free_without_orientation", Shifted(TestCarcass()), TestPart("K", 0, 300, 400),
            M::Sirka, 400},
        TDilecCase{"lowercase_side_is_a_free_part", Shifted(TestCarcass("D", "Z")),
            TestPart("b", 33, 720, 560), M::Delka, 770},
        // Gates and fall-backs.
        TDilecCase{"carcass_not_resizable", NotResizable(Shifted(TestCarcass())),
            TestPart("D", 10, 560, 764), M::Sirka, 764},
        TDilecCase{"part_width_fixed", Shifted(TestCarcass()),
            Fixed(TestPart("D", 10, 560, 764), true, false), M::Sirka, 764},
        TDilecCase{"part_width_fixed_length_moves", Shifted(TestCarcass()),
            Fixed(TestPart("D", 10, 560, 764), true, false), M::Delka, 580},
        TDilecCase{"fixed_zero_width_still_computed", Shifted(TestCarcass()),
            Fixed(TestPart("D", 10, 560, 0), true, false), M::Sirka, 100},
        TDilecCase{"fixed_negative_width_still_computed", NotResizable(Shifted(TestCarcass())),
            TestPart("D", 10, 560, -5), M::Sirka, 95},
        TDilecCase{"rule_giving_zero_shows_stored", Shifted(TestCarcass()),
            TestPart("D", 10, 560, -100), M::Sirka, -100},
        TDilecCase{"rule_giving_negative_shows_it", Shifted(TestCarcass(), -100),
            TestPart("D", 10, 560, 50), M::Sirka, -50}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PosunRule, DerivedShiftRoundsHalvesToEven)
{
    // The computed size is rounded before it is subtracted: 581.7 becomes 582 and leaves 18. On
    // halves, 600.5 goes down to 600 and gives 1, while 601.5 goes up to 602 and gives -1.
    EXPECT_EQ(DerivedRelativ(600, 581.7), 18);
    EXPECT_EQ(DerivedRelativ(601, 600.5), 1);
    EXPECT_EQ(DerivedRelativ(601, 601.5), -1);
    // A fixed value of zero or less means that none is set, so the shift is 0 whatever the
    // computed size. A fixed value of 1 already counts.
    EXPECT_EQ(DerivedRelativ(0, 581.7), 0);
    EXPECT_EQ(DerivedRelativ(-5, 581.7), 0);
    EXPECT_EQ(DerivedRelativ(1, 0.4), 1);
}

TEST(PosunRule, DialogResult)
{
    // Entered 700 over computed 600.6: whole parts differ by 100; the fixed
    // value is the rounded computed width plus the shift.
    EXPECT_EQ(DialogRelativ(600.6, true, 700), 100);
    EXPECT_EQ(DialogRozmerPosun(600.6, 100), (TRozmerPosun{100, 701}));
    // Equal whole parts store no shift and no fixed value.
    EXPECT_EQ(DialogRelativ(600.6, true, 600), 0);
    EXPECT_EQ(DialogRozmerPosun(600.6, 0), (TRozmerPosun{0, 0}));
    // With the flag off the entered 700 is ignored, so the dimension follows the parts.
    EXPECT_EQ(DialogRelativ(600.6, false, 700), 0);
    // A narrower carcass: by whole parts 500 - 581 = -81. The fixed value then starts from the
    // rounded size, 582 - 81 = 501, so it can lie one above what was entered.
    EXPECT_EQ(DialogRelativ(581.7, true, 500), -81);
    EXPECT_EQ(DialogRozmerPosun(581.5, -81), (TRozmerPosun{-81, 501}));
}

TEST(PosunRule, WantedDimension)
{
    // The shift of 19 does not come from a rounded computed size, as 600 - 582 would give 18. A
    // carcass row derives its shift in that other way, so it can later correct this 19 to 18.
    EXPECT_EQ(WantedRozmerPosun(581.7, {0, 0}, 600.4), (TRozmerPosun{19, 600}));
    EXPECT_EQ(WantedRozmerPosun(581.7, {0, 0}, 600.5), (TRozmerPosun{19, 600}));
    // 581.7 + 5 is already the wanted 586.7, so the stored pair comes back untouched, even though
    // 7 does not fit the shift.
    EXPECT_EQ(WantedRozmerPosun(581.7, {5, 7}, 586.7), (TRozmerPosun{5, 7}));
    EXPECT_EQ(WantedRozmerPosun(800, {0, 0}, 800), (TRozmerPosun{0, 0}));
    // The stored shift of 3 shows 803, so wanting 800 is a change: the shift drops to 0, but the
    // fixed value is set to 800 and not cleared as the dialog rule would do.
    EXPECT_EQ(WantedRozmerPosun(800, {3, 803}, 800), (TRozmerPosun{0, 800}));
}

TEST(ShapeRule, RotationAndResize)
{
    // Orientations 12, 20 and 34 turn the outline by 90 degrees when the two sizes differ; with
    // equal sizes the angle is 0. Orientation 10, or none at all, gives 0 even for unequal sizes.
    EXPECT_EQ(ShapeRotation(12, 560, 800), 90.0);
    EXPECT_EQ(ShapeRotation(12, 600, 600), 0.0);
    EXPECT_EQ(ShapeRotation(20, 720, 800), 90.0);
    EXPECT_EQ(ShapeRotation(34, 720, 560), 90.0);
    EXPECT_EQ(ShapeRotation(10, 764, 560), 0.0);
    EXPECT_EQ(ShapeRotation(std::nullopt, 764, 560), 0.0);

    // A shape without a width takes the part's 560. Its length of 300 is kept although the part
    // has 800, because a shape with a size still missing is filled in here and not scaled.
    const TShapeRozmerPlan fresh = ShapeRozmerPlan(0, 300, 0, {560, 800}, 10);
    EXPECT_TRUE(fresh.SetWidth);
    EXPECT_FALSE(fresh.SetLength);
    EXPECT_FALSE(fresh.Scale);
    EXPECT_TRUE(fresh.Changes());

    // Both shape sizes exist and 500 differs from 560, so the outline is scaled. Orientation 12
    // with unequal sizes asks for the turn as well; the two steps are reported separately and can
    // occur together.
    const TShapeRozmerPlan resized = ShapeRozmerPlan(500, 800, 0, {560, 800}, 12);
    EXPECT_TRUE(resized.Scale);
    EXPECT_TRUE(resized.Rotate);
    EXPECT_EQ(resized.Angle, 90.0);

    // Sizes agree and equal sides need no turn, so Changes() is false although orientation 12
    // would rotate an oblong part.
    const TShapeRozmerPlan square = ShapeRozmerPlan(600, 600, 0, {600, 600}, 12);
    EXPECT_FALSE(square.Changes());
    EXPECT_EQ(square.Angle, 0.0);

    // Unusable sizes leave the outline alone.
    EXPECT_FALSE(ShapeRozmerPlan(500, 800, 0, {0, 0}, 10).Changes());
    // One unusable size is enough to rule out scaling. Filling in is judged size by size instead:
    // for a part of {0, 800} the width is left alone and the length is set.
    EXPECT_FALSE(ShapeRozmerPlan(500, 800, 0, {-50, 800}, 10).Scale);
    EXPECT_FALSE(ShapeRozmerPlan(0, 0, 0, {0, 800}, 10).SetWidth);
    EXPECT_TRUE(ShapeRozmerPlan(0, 0, 0, {0, 800}, 10).SetLength);

    // A single-precision shape width equal to the part's width is no change.
    EXPECT_FALSE(ShapeRozmerPlan(12.3f, 800, 0, {12.3, 800}, 10).Changes());
}

} // namespace
