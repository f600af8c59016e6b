// SPDX-License-Identifier: GPL-3.0-or-later
// Every joint code 0-6 of the bottom, top and back, with distances set, worked
// through the carcass dimensions and the part rules; every kind in each of its
// two planes and out of them.
#include "test_ParametricFixture.h"

#include "catalogue/uParametricRules.h"

#include <array>
#include <functional>
#include <string>

namespace {

// V1 7.6 rounds to 8, V2 12.5 rounds to 12 (half to even).
constexpr double kV1 = 7.6;
constexpr double kV2 = 12.5;

// Both distances are set for each code, also for those that ignore them, so a distance read under
// the wrong code changes the result.
TSpoj Code(int pozice)
{
    return {pozice, kV1, kV2};
}

// Two 18 mm sides 720 x 560, an 18 mm bottom 764 wide, a 16 mm top 762 wide
// and 540 deep, a 3 mm back 798 x 684 in the front plane.
std::vector<TDilecParametry> JointParts()
{
    // The differing figures show which part was used: a width built on 764 comes from the bottom,
    // on 762 from the top and on 798 from the back. The top in 12 and the back in 20 hold their
    // width in Delka, the bottom in 10 in Sirka.
    return {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, 764),
        TestPart("P", 12, 762, 540, 16), TestPart("Z", 20, 798, 684, 3)};
}

// The three defaults differ, so a shift applied along the wrong axis gives a wrong number instead
// of cancelling out.
TKorpusParametry Shifted(TKorpusParametry k, int dW = 100, int dH = 50, int dD = 20)
{
    k.SirkaRelativ = dW;
    k.VyskaRelativ = dH;
    k.HloubkaRelativ = dD;
    return k;
}

using TCodes = std::array<double, 7>;
using TKorpusForCode = std::function<TKorpusParametry(int)>;

// A carcass and the single dimension expected for it; which dimension that is depends on the suite
// the case is fed to.
struct TJointCase
{
    std::string name;
    TKorpusParametry korpus;
    double expected;
};

void PrintTo(const TJointCase &c, std::ostream *os)
{
    *os << c.name;
}

// One case per joint code, the carcass built for that code.
std::vector<TJointCase> PerCode(const std::string &name, const TKorpusForCode &korpus,
    const TCodes &expected, std::vector<TJointCase> cases = {})
{
    // The code is also the index into expected. A list shorter than seven still compiles and
    // leaves zeros at its end. New cases are added behind those passed in, which is how the groups
    // below are chained.
    for (int code = 0; code < 7; ++code)
        cases.push_back({name + "_code" + std::to_string(code), korpus(code), expected[code]});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<TJointCase> &info)
{
    return info.param.name;
}

// A joint that must not be read: a groove 30 mm deep would show at once.
const TSpoj kForeign{2, 30, 30};

// ---- Carcass width ---------------------------------------------------------

class JointKorpusSirka : public ::testing::TestWithParam<TJointCase>
{
};

// Calls the rule directly, without a database. The thicknesses have to be derived from the same
// parts as the ones measured.
TEST_P(JointKorpusSirka, Width)
{
    const std::vector<TDilecParametry> parts = JointParts();
    EXPECT_DOUBLE_EQ(
        KorpusSirka(GetParam().korpus, parts, KorpusTloustky(parts)), GetParam().expected);
}

// In each group the varying code sits on the joint of the defining part and the other two get
// kForeign. Were one of those read instead, twice its 30 mm would add 60 to the width.
std::vector<TJointCase> SirkaCases()
{
    // Codes 0/1 add both sides' 18 mm, 2/3/5 twice V1 unrounded, 4/6 nothing.
    auto c = PerCode("bottom",
        [](int i) { return TestCarcass("D", "B", "B", Code(i), kForeign, kForeign); },
        {800, 800, 764 + 15.2, 764 + 15.2, 764, 764 + 15.2, 764});
    // The top defines: 762 + 36 = 798 between the sides, and 762 + 15.2 = 777.2 when grooved.
    c = PerCode(
        "top", [](int i) { return TestCarcass("P", "B", "B", kForeign, Code(i), kForeign); },
        {798, 798, 762 + 15.2, 762 + 15.2, 762, 762 + 15.2, 762}, c);
    // The back defines: its 798 plus both sides is 834, and laid over it is the carcass width by
    // itself.
    c = PerCode(
        "back", [](int i) { return TestCarcass("Z", "B", "B", kForeign, kForeign, Code(i)); },
        {834, 834, 798 + 15.2, 798 + 15.2, 798, 798 + 15.2, 798}, c);
    return c;
}

INSTANTIATE_TEST_SUITE_P(Codes, JointKorpusSirka, ::testing::ValuesIn(SirkaCases()), CaseName);

// ---- Carcass height --------------------------------------------------------

class JointKorpusVyska : public ::testing::TestWithParam<TJointCase>
{
};

// Sides and back can define the height, and the joints that matter differ between the two, hence
// the groups in VyskaCases.
TEST_P(JointKorpusVyska, Height)
{
    const std::vector<TDilecParametry> parts = JointParts();
    EXPECT_DOUBLE_EQ(
        KorpusVyska(GetParam().korpus, parts, KorpusTloustky(parts)), GetParam().expected);
}

std::vector<TJointCase> VyskaCases()
{
    // Sides 720 define: a bottom (18) or top (16) laid over or set back adds its thickness.
    auto c = PerCode("sides_bottom", [](int i) { return TestCarcass("D", "B", "B", Code(i)); },
        {720, 720, 720, 720, 738, 738, 720});
    // The same rule as for the bottom with the top's own 16 mm: 720 + 16 = 736 for codes 4 and 5.
    c = PerCode(
        "sides_top", [](int i) { return TestCarcass("D", "B", "B", {}, Code(i)); },
        {720, 720, 720, 720, 736, 736, 720}, c);
    // While the sides define the height, the back's joint has no influence at any code.
    c = PerCode(
        "sides_back", [](int i) { return TestCarcass("D", "B", "B", {}, {}, Code(i)); },
        {720, 720, 720, 720, 720, 720, 720}, c);
    // Back 684 defines: top 16 (+8 moved in, +12 grooved and moved in), bottom 18 likewise.
    c = PerCode(
        "back_top", [](int i) { return TestCarcass("D", "Z", "B", {}, Code(i)); },
        {718, 726, 718, 730, 718, 718, 702}, c);
    // Code 1 gives 684 + 16 + 18 + 8 = 726 and code 3 gives 718 + 12 = 730. Code 6 is where the
    // two groups part: on the bottom its 18 mm still counts and the height stays 718, on the top
    // the 16 mm drop out and leave 702.
    c = PerCode(
        "back_bottom", [](int i) { return TestCarcass("D", "Z", "B", Code(i)); },
        {718, 726, 718, 730, 718, 718, 718}, c);
    // Top and bottom sit between here. Up to code 3 the back stands between them too, so both
    // thicknesses are added: 684 + 16 + 18 = 718. From code 4 on the back covers them and its 684
    // is already the full height.
    c = PerCode(
        "back_back", [](int i) { return TestCarcass("D", "Z", "B", {}, {}, Code(i)); },
        {718, 718, 718, 718, 684, 684, 684}, c);
    // With the back laid over, a top between the sides is covered by it and adds nothing. A top at
    // code 4 or 5 lies above it and brings the height to 684 + 16 = 700.
    c = PerCode(
        "back_laid_over_top", [](int i) { return TestCarcass("D", "Z", "B", {}, Code(i), {4}); },
        {684, 684, 684, 684, 700, 700, 684}, c);
    return c;
}

INSTANTIATE_TEST_SUITE_P(Codes, JointKorpusVyska, ::testing::ValuesIn(VyskaCases()), CaseName);

// ---- Carcass depth ---------------------------------------------------------

class JointKorpusHloubka : public ::testing::TestWithParam<TJointCase>
{
};

// Depth can come from the sides, the bottom or the top; the back's 3 mm are added or not depending
// on the joints.
TEST_P(JointKorpusHloubka, Depth)
{
    const std::vector<TDilecParametry> parts = JointParts();
    EXPECT_DOUBLE_EQ(
        KorpusHloubka(GetParam().korpus, parts, KorpusTloustky(parts)), GetParam().expected);
}

std::vector<TJointCase> HloubkaCases()
{
    // A back laid over (4/5) adds its 3 mm; by the top only while the top sits between.
    auto c =
        PerCode("sides_back", [](int i) { return TestCarcass("D", "B", "B", {}, {}, Code(i)); },
            {560, 560, 560, 560, 563, 563, 560});
    // The top is laid over in this group, yet the back's 3 mm are still added, because the bottom
    // defines the depth.
    c = PerCode(
        "bottom_back", [](int i) { return TestCarcass("D", "B", "D", {}, {4}, Code(i)); },
        {560, 560, 560, 560, 563, 563, 560}, c);
    // The top is 540 deep, not 560, so the base figure shows that its own depth was taken. It sits
    // between here, so a back laid over gives 543.
    c = PerCode(
        "top_back", [](int i) { return TestCarcass("D", "B", "P", {}, {}, Code(i)); },
        {540, 540, 540, 540, 543, 543, 540}, c);
    // Now the back stays laid over and the top's code varies: up to code 3 its 3 mm count, from
    // code 4 on the depth is the top's bare 540.
    c = PerCode(
        "top_top", [](int i) { return TestCarcass("D", "B", "P", {}, Code(i), {5}); },
        {543, 543, 543, 543, 540, 540, 540}, c);
    return c;
}

INSTANTIATE_TEST_SUITE_P(Codes, JointKorpusHloubka, ::testing::ValuesIn(HloubkaCases()), CaseName);

// ---- Part rules ------------------------------------------------------------
// Shifts dW 100, dH 50, dD 20; sides 2 x 18, top 16, bottom 18, back 3.

struct TJointDilecCase
{
    // Supplies the carcass, the case name and the expected number; the fields below add the part
    // and which of its two measures is checked.
    TJointCase base;
    TDilecParametry dilec;
    TMeasure measure;
};

void PrintTo(const TJointDilecCase &c, std::ostream *os)
{
    *os << c.base.name;
}

class JointDilecRozmer : public ::testing::TestWithParam<TJointDilecCase>
{
};

// The thicknesses come from JointParts, not from the tested part, so a part given here with
// another thickness would not change the rules' input.
TEST_P(JointDilecRozmer, EffectiveSize)
{
    const TJointDilecCase &c = GetParam();
    EXPECT_DOUBLE_EQ(DilecRozmer(c.measure, c.dilec, c.base.korpus, KorpusTloustky(JointParts())),
        c.base.expected);
}

// Turns a run of seven carcass cases into part cases by attaching the same part and measure to
// each.
std::vector<TJointDilecCase> ForPart(
    const std::vector<TJointCase> &cases, const TDilecParametry &dilec, TMeasure measure)
{
    std::vector<TJointDilecCase> result;
    for (const TJointCase &c : cases)
        result.push_back({c, dilec, measure});
    return result;
}

// Flattens the groups into one list in their given order; an empty group adds nothing.
std::vector<TJointDilecCase> Join(std::vector<std::vector<TJointDilecCase>> groups)
{
    std::vector<TJointDilecCase> all;
    for (auto &g : groups)
        all.insert(all.end(), g.begin(), g.end());
    return all;
}

// The parts repeat the sizes of JointParts. Width traced for "bottom_width_by_top" at code 2: 764
// + 100 + 16 - 36 = 844, and at code 4, where the top takes nothing, 828. The allowance uses V1
// rounded to 8, whereas the carcass width above adds 15.2.
std::vector<TJointDilecCase> DilecCases()
{
    const TDilecParametry bottom = TestPart("D", 10, 560, 764);
    // In 12 the top's width is its Delka and its depth its Sirka, the reverse of the bottom in 10,
    // so the measure passed to ForPart differs between the two.
    const TDilecParametry top = TestPart("P", 12, 762, 540, 16);
    const TDilecParametry back = TestPart("Z", 20, 798, 684, 3);
    // In 33 a side has its height in Delka and its depth in Sirka. When the back defines the
    // height it grows to 720 + 50 + 16 + 18 = 804, with 8 more at code 1 and 12 more at code 3.
    const TDilecParametry side = TestPart("B", 33, 720, 560);
    using M = TMeasure;
    // Depth example: when the top defines it and both top and back are laid over, a side gains the
    // back's 3 mm, 560 + 20 + 3 = 583, while a bottom loses them, 577. A top measured by the sides
    // gains them: 540 + 20 + 3 = 563.
    return Join({
        // Width: R + dW + A(defining kind) - A(own kind); A is 36 for codes
        // 0/1, twice V1 rounded (16) for 2/3/5 and nothing for 4/6.
        ForPart(PerCode("bottom_width_by_top",
                    [](int i) { return Shifted(TestCarcass("P", "B", "B", {}, Code(i))); },
                    {864, 864, 844, 844, 828, 844, 828}),
            bottom, M::Sirka),
        ForPart(PerCode("bottom_width_own_joint",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", Code(i))); },
                    {864, 864, 864, 864, 864, 864, 864}),
            bottom, M::Sirka),
        ForPart(PerCode("bottom_width_by_back",
                    [](int i) { return Shifted(TestCarcass("Z", "B", "B", Code(i))); },
                    {864, 864, 884, 884, 900, 884, 900}),
            bottom, M::Sirka),
        ForPart(PerCode("back_width_by_bottom",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", {}, {}, Code(i))); },
                    {898, 898, 918, 918, 934, 918, 934}),
            back, M::Delka),
        ForPart(PerCode("top_width_by_bottom",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", {}, Code(i))); },
                    {862, 862, 882, 882, 898, 882, 898}),
            top, M::Delka),
        // Height, back defines: side = R + dH + Ttop + Tbottom.
        ForPart(PerCode("side_height_top",
                    [](int i) { return Shifted(TestCarcass("D", "Z", "B", {}, Code(i))); },
                    {804, 812, 804, 816, 788, 788, 788}),
            side, M::Delka),
        ForPart(PerCode("side_height_bottom",
                    [](int i) { return Shifted(TestCarcass("D", "Z", "B", Code(i))); },
                    {804, 812, 804, 816, 786, 786, 786}),
            side, M::Delka),
        ForPart(PerCode("side_height_back",
                    [](int i) { return Shifted(TestCarcass("D", "Z", "B", {}, {}, Code(i))); },
                    {804, 804, 804, 804, 770, 770, 770}),
            side, M::Delka),
        ForPart(PerCode("side_height_bottom_back_over",
                    [](int i) { return Shifted(TestCarcass("D", "Z", "B", Code(i), {}, {4})); },
                    {770, 770, 770, 770, 752, 752, 770}),
            side, M::Delka),
        ForPart(PerCode("side_height_by_sides",
                    [](int i) {
                        // The three joints change together and the side still stays at 720 + 50,
                        // because the part that defines the height takes just the shift.
                        return Shifted(TestCarcass("D", "B", "B", Code(i), Code(i), Code(i)));
                    },
                    {770, 770, 770, 770, 770, 770, 770}),
            side, M::Delka),
        // Height, sides define: back = R + dH - Ttop - Tbottom.
        ForPart(PerCode("back_height_top",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", {}, Code(i))); },
                    {700, 692, 700, 688, 716, 716, 716}),
            back, M::Sirka),
        ForPart(PerCode("back_height_bottom",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", Code(i))); },
                    {700, 692, 700, 688, 718, 718, 718}),
            back, M::Sirka),
        ForPart(PerCode("back_height_by_back",
                    [](int i) {
                        // The counterpart for the back: it defines the height itself, so it
                        // remains 684 + 50 = 734 at each code.
                        return Shifted(TestCarcass("D", "Z", "B", Code(i), Code(i), Code(i)));
                    },
                    {734, 734, 734, 734, 734, 734, 734}),
            back, M::Sirka),
        // Depth, top defines: Zt (3) with top and back both laid over.
        ForPart(PerCode("side_depth_top",
                    [](int i) { return Shifted(TestCarcass("D", "B", "P", {}, Code(i), {4})); },
                    {580, 580, 580, 580, 583, 583, 580}),
            side, M::Sirka),
        ForPart(PerCode("side_depth_back",
                    [](int i) { return Shifted(TestCarcass("D", "B", "P", {}, {5}, Code(i))); },
                    {580, 580, 580, 580, 583, 583, 580}),
            side, M::Sirka),
        ForPart(PerCode("bottom_depth_by_top",
                    [](int i) { return Shifted(TestCarcass("D", "B", "P", {}, {4}, Code(i))); },
                    {580, 580, 580, 580, 577, 577, 580}),
            bottom, M::Delka),
        ForPart(PerCode("top_depth_by_sides",
                    [](int i) { return Shifted(TestCarcass("D", "B", "B", {}, {4}, Code(i))); },
                    {560, 560, 560, 560, 563, 563, 560}),
            top, M::Sirka),
        ForPart(PerCode("top_depth_by_bottom",
                    [](int i) { return Shifted(TestCarcass("D", "B", "D", {}, {5}, Code(i))); },
                    {560, 560, 560, 560, 563, 563, 560}),
            top, M::Sirka),
    });
}

// The name sits one level deeper than in the carcass suites, so CaseName does not fit here.
INSTANTIATE_TEST_SUITE_P(Codes, JointDilecRozmer, ::testing::ValuesIn(DilecCases()),
    [](const auto &info) { return info.param.base.name; });

// ---- Planes ------------------------------------------------------------------
// Each kind in a carcass with every joint between the sides, shifted by
// dW 100, dH 50, dD 20: its Sirka and Delka.

struct TPlaneCase
{
    // As elsewhere, the name ends up in the test name. The expected values are given Sirka first,
    // although TestPart takes Delka first.
    const char *name;
    TDilecParametry dilec;
    double sirka;
    double delka;
};

void PrintTo(const TPlaneCase &c, std::ostream *os)
{
    *os << c.name;
}

class DilecPlane : public ::testing::TestWithParam<TPlaneCase>
{
};

// Reads both measures from one DilecRozmery call, so a rule applied to the wrong one of the two
// shows up as well.
TEST_P(DilecPlane, BothMeasures)
{
    const TPlaneCase &c = GetParam();
    const TDilecRozmery r =
        DilecRozmery(c.dilec, Shifted(TestCarcass()), KorpusTloustky(JointParts()));
    EXPECT_DOUBLE_EQ(r.Sirka, c.sirka);
    EXPECT_DOUBLE_EQ(r.Delka, c.delka);
}

// Turning a part within its planes swaps the measures and nothing else: the bottom is 864 x 580 in
// 10 and 580 x 864 in 12. The back's height is 684 + 50 - 16 - 18 = 700. The free part of 300 x
// 400 takes depth and width in 10, width and height in 20, height and depth in 33, Delka first,
// and no thickness is taken off it.
INSTANTIATE_TEST_SUITE_P(Cases, DilecPlane,
    ::testing::Values(TPlaneCase{"side_33", TestPart("B", 33, 720, 560), 580, 770},
        TPlaneCase{"side_34", TestPart("B", 34, 560, 720), 770, 580},
        TPlaneCase{"bottom_10", TestPart("D", 10, 560, 764), 864, 580},
        TPlaneCase{"bottom_12", TestPart("D", 12, 764, 560), 580, 864},
        TPlaneCase{"top_10", TestPart("P", 10, 560, 762, 16), 862, 580},
        TPlaneCase{"top_12", TestPart("P", 12, 762, 560, 16), 580, 862},
        TPlaneCase{"back_17", TestPart("Z", 17, 684, 798, 3), 898, 700},
        TPlaneCase{"back_20", TestPart("Z", 20, 798, 684, 3), 700, 898},
        // Out of their planes the standard kinds keep their stored sizes.
        TPlaneCase{"side_12", TestPart("B", 12, 720, 560), 560, 720},
        TPlaneCase{"side_17", TestPart("B", 17, 720, 560), 560, 720},
        TPlaneCase{"bottom_20", TestPart("D", 20, 764, 560), 560, 764},
        TPlaneCase{"bottom_33", TestPart("D", 33, 720, 560), 560, 720},
        TPlaneCase{"top_34", TestPart("P", 34, 560, 720), 720, 560},
        TPlaneCase{"back_10", TestPart("Z", 10, 560, 798, 3), 798, 560},
        TPlaneCase{"back_33", TestPart("Z", 33, 684, 560, 3), 560, 684},
        // A free part follows the axes its orientation names.
        TPlaneCase{"free_10", TestPart("K", 10, 300, 400), 500, 320},
        TPlaneCase{"free_20", TestPart("K", 20, 300, 400), 450, 400},
        TPlaneCase{"free_33", TestPart("K", 33, 300, 400), 420, 350}),
    [](const auto &info) { return std::string(info.param.name); });

// A bottom in 20 is out of its planes, so its stored 0 is returned as it is; the width shift of
// 100 must not turn it into a size.
TEST(DilecOutOfPlane, WithoutStoredSizeStaysAtIt)
{
    const TKorpusTloustky t = KorpusTloustky(JointParts());
    EXPECT_DOUBLE_EQ(
        DilecRozmer(TMeasure::Delka, TestPart("D", 20, 0, 560), Shifted(TestCarcass()), t), 0);
}

// A shift that would leave nothing of a free part is ignored for that measure: 300 - 400 = -100
// gives the stored 300 again, and in 34 the height 400 - 500 gives 400.
TEST(FreePart, ShiftBelowZeroKeepsStoredSize)
{
    const TKorpusTloustky t = KorpusTloustky(JointParts());
    const TKorpusParametry k = Shifted(TestCarcass(), -400, -500, -400);
    EXPECT_DOUBLE_EQ(DilecRozmer(TMeasure::Delka, TestPart("K", 12, 300, 400), k, t), 300);
    // Exactly 0 also falls back to the stored size.
    EXPECT_DOUBLE_EQ(DilecRozmer(TMeasure::Sirka, TestPart("K", 12, 300, 400), k, t), 400);
    EXPECT_DOUBLE_EQ(DilecRozmer(TMeasure::Sirka, TestPart("K", 34, 300, 400), k, t), 400);
    // A part that may not move but has no stored size still takes the shift.
    TDilecParametry pinned = TestPart("K", 10, 300, 0, 18, false);
    // In 10 Sirka runs along the width, so the stored 0 plus the shift of 100 is the expected
    // result. The standard part out of its planes above behaves differently and stays at 0.
    EXPECT_DOUBLE_EQ(DilecRozmer(TMeasure::Sirka, pinned, Shifted(TestCarcass()), t), 100);
}

} // namespace
