// SPDX-License-Identifier: GPL-3.0-or-later
// Placing parts on boards: groups, boards, strips and the gaps between parts.
#include "app/uModuleInit.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

void ExpectRect(const TPozice &r, double x1, double y1, double x2, double y2)
{
    EXPECT_DOUBLE_EQ(r.X1(), x1);
    EXPECT_DOUBLE_EQ(r.Y1(), y1);
    EXPECT_DOUBLE_EQ(r.X2(), x2);
    EXPECT_DOUBLE_EQ(r.Y2(), y2);
}

const TDilec &PartAt(const TNarezovyPlan &plan, int group, int board, int strip, int part)
{
    return *plan.GetDesky(group)->GetDeska(board)->GetRadek(strip)->GetDilec(part);
}

} // namespace

TEST(Placing, ThreeMillimetreSawStacksTheThirdPartBelowTheSecond)
{
    auto plan = Plan({Stock(1, 2800, 2070)}, Parameters(0, 3));
    ASSERT_TRUE(plan->AddDilec(Part(700, 500)));
    ASSERT_TRUE(plan->AddDilec(Part(300, 400)));
    ASSERT_TRUE(plan->AddDilec(Part(300, 400)));
    const TDeska &deska = *plan->GetDesky(0)->GetDeska(0);
    ASSERT_EQ(deska.RadekCount(), 1);
    ExpectRect(deska.GetRadek(0)->Rect(), 0, 0, 2070, 703);
    ExpectRect(PartAt(*plan, 0, 0, 0, 0).Outer(), 0, 0, 503, 703);
    ExpectRect(PartAt(*plan, 0, 0, 0, 0).Inner(), 1.5, 1.5, 501.5, 701.5);
    ExpectRect(PartAt(*plan, 0, 0, 0, 1).Outer(), 503, 0, 906, 303);
    ExpectRect(PartAt(*plan, 0, 0, 0, 2).Outer(), 503, 303, 906, 606);
    ExpectRect(PartAt(*plan, 0, 0, 0, 2).Inner(), 504.5, 304.5, 904.5, 604.5);
}

TEST(Placing, LengthwiseStripsStackBelowThenRight)
{
    auto plan = Plan({Stock(1, 2800, 2070)}, Parameters(1, 3));
    ASSERT_TRUE(plan->AddDilec(Part(500, 700)));
    ASSERT_TRUE(plan->AddDilec(Part(400, 300)));
    ASSERT_TRUE(plan->AddDilec(Part(400, 300)));
    ExpectRect(plan->GetDesky(0)->GetDeska(0)->GetRadek(0)->Rect(), 0, 0, 703, 2800);
    ExpectRect(PartAt(*plan, 0, 0, 0, 1).Outer(), 0, 503, 303, 906);
    ExpectRect(PartAt(*plan, 0, 0, 0, 2).Outer(), 303, 503, 606, 906);
}

TEST(Placing, GapIsCutBackAgainstAPartStandingInIt)
{
    // A fixes a strip 100 high; B goes right of A, D right of B reaching lower
    // than B. The gap below B ends where D begins: E is too wide for it and goes
    // right of D, F is exactly as wide and goes below B.
    auto plan = Plan({Stock(1, 1000, 1000)}, Parameters(0, 0));
    ASSERT_TRUE(plan->AddDilec(Part(100, 50))); // A
    ASSERT_TRUE(plan->AddDilec(Part(40, 30))); // B
    ASSERT_TRUE(plan->AddDilec(Part(80, 30))); // D
    ASSERT_TRUE(plan->AddDilec(Part(50, 40))); // E
    ASSERT_TRUE(plan->AddDilec(Part(50, 30))); // F
    ExpectRect(PartAt(*plan, 0, 0, 0, 1).Outer(), 50, 0, 80, 40);
    ExpectRect(PartAt(*plan, 0, 0, 0, 2).Outer(), 80, 0, 110, 80);
    ExpectRect(PartAt(*plan, 0, 0, 0, 3).Outer(), 110, 0, 150, 50);
    ExpectRect(PartAt(*plan, 0, 0, 0, 4).Outer(), 50, 40, 80, 90);
}

TEST(Placing, FullTrimmedWidthOpensACrossStripOneMillimetreMoreDoesNot)
{
    const TPozice trims(10, 5, 10, 5); // left, top, right, bottom
    auto plan = Plan({Stock(1, 2000, 1000, 1)}, Parameters(0, 4, trims));
    ASSERT_TRUE(plan->AddDilec(Part(500, 980)));
    const TDilec &part = PartAt(*plan, 0, 0, 0, 0);
    ExpectRect(part.Outer(), 10, 5, 994, 509);
    EXPECT_DOUBLE_EQ(part.Inner().X2(), 990 + 2); // half a kerf into the right trim
    EXPECT_FALSE(plan->AddDilec(Part(500, 981)));
    EXPECT_EQ(plan->NezarazeneCount(), 1);
}

struct TStackCase
{
    double delka;
    bool placed;
};

void PrintTo(const TStackCase &c, std::ostream *os)
{
    *os << "Delka " << c.delka;
}

class PlacingStack : public ::testing::TestWithParam<TStackCase>
{
};

TEST_P(PlacingStack, KerfCountsAlongTheStackingDirection)
{
    // 1000 long, no trims, 4 mm saw: a strip may end exactly at the bottom.
    auto plan = Plan({Stock(1, 1000, 1000, 1)}, Parameters(0, 4));
    EXPECT_EQ(plan->AddDilec(Part(GetParam().delka, 100)), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacingStack,
    ::testing::Values(TStackCase{996, true}, TStackCase{996.5, false}, TStackCase{0, true}));

struct TNextStripCase
{
    int typRezu;
    double trim; // top trim for cross strips, left trim for lengthwise ones
    double first; // along the stacking: Delka for cross strips, Sirka for lengthwise ones
    double second;
};

void PrintTo(const TNextStripCase &c, std::ostream *os)
{
    *os << "cut " << c.typRezu << ", trim " << c.trim << ", " << c.first << " then " << c.second;
}

class PlacingNextStrip : public ::testing::TestWithParam<TNextStripCase>
{
};

TEST_P(PlacingNextStrip, NewStripTakesThePartThatOpensItWithoutASaw)
{
    // Without a saw a strip is exactly as deep as its part; (a + b) - a falls
    // an ulp short of b for these sizes.
    const TNextStripCase &c = GetParam();
    const TPozice trims = c.typRezu == 0 ? TPozice(0, c.trim, 0, 0) : TPozice(c.trim, 0, 0, 0);
    auto plan = Plan({Stock(1, 2800, 2070, 1)}, Parameters(c.typRezu, 0, trims));
    const auto part = [&c](double size) {
        return c.typRezu == 0 ? Part(size, 2070) : Part(2800, size);
    };
    ASSERT_TRUE(plan->AddDilec(part(c.first)));
    ASSERT_TRUE(plan->AddDilec(part(c.second)));
    const TDeska &deska = *plan->GetDesky(0)->GetDeska(0);
    ASSERT_EQ(deska.RadekCount(), 2);
    const TPozice &outer = deska.GetRadek(1)->GetDilec(0)->Outer();
    EXPECT_DOUBLE_EQ(c.typRezu == 0 ? outer.Y1() : outer.X1(), c.trim + c.first);
    EXPECT_DOUBLE_EQ(c.typRezu == 0 ? outer.Height() : outer.Width(), c.second);
    EXPECT_EQ(plan->NezarazeneCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacingNextStrip,
    ::testing::Values(TNextStripCase{0, 0, 700.1, 100.3}, TNextStripCase{0, 0, 500.3, 100},
        TNextStripCase{0, 10, 118.2, 300}, TNextStripCase{1, 0, 500.3, 100},
        TNextStripCase{1, 0, 720.7, 100.3}, TNextStripCase{1, 5, 123.2, 300}));

TEST(Placing, PocetLimitsBoardsThenTheNextMatchingRowOpens)
{
    auto plan = Plan({Stock(1, 1000, 1000, 2), Stock(2, 1000, 1000, 0), Stock(3, 1000, 1000, 0),
        Stock(4, 1000, 1000, 5), Stock(5, 1000, 1000, 5)});
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(plan->AddDilec(Part(900, 900)));
    ASSERT_EQ(plan->DeskyCount(), 2);
    EXPECT_EQ(plan->GetDesky(0)->idSklad(), 1);
    EXPECT_EQ(plan->GetDesky(0)->DeskaCount(), 2);
    EXPECT_EQ(plan->GetDesky(1)->idSklad(), 4);
    EXPECT_EQ(plan->GetDesky(1)->DeskaCount(), 3);
    std::vector<int> numbers;
    for (const TDeska *deska : plan->AllDesky())
        numbers.push_back(deska->Number());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4, 5}));
}

struct TMatchCase
{
    const char *partDekor;
    double partTloustka;
    bool placed;
};

void PrintTo(const TMatchCase &c, std::ostream *os)
{
    *os << c.partDekor << " " << c.partTloustka;
}

class PlacingMatch : public ::testing::TestWithParam<TMatchCase>
{
};

TEST_P(PlacingMatch, DecorAndThicknessMatchExactly)
{
    auto plan = Plan({Stock(1, 2800, 2070, 5, QStringLiteral("Buk"), 18.0000001),
        Stock(2, 2800, 2070, 5, QStringLiteral("Buk"), 18)});
    const TMatchCase &c = GetParam();
    EXPECT_EQ(
        plan->AddDilec(Part(500, 500, QString::fromUtf8(c.partDekor), c.partTloustka)), c.placed);
    if (c.placed) {
        EXPECT_EQ(plan->GetDesky(0)->Tloustka(), c.partTloustka);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlacingMatch,
    ::testing::Values(TMatchCase{"Buk", 18, true}, TMatchCase{"Buk", 18.0000001, true},
        TMatchCase{"BUK", 18, false}, TMatchCase{"buk", 18.0000001, false},
        TMatchCase{"Buk", 18.00000001, false}));

TEST(Placing, EmptyStockLeavesEveryPartUnplacedAndYieldZero)
{
    auto plan = Plan({});
    EXPECT_FALSE(plan->AddDilec(Part(500, 500)));
    EXPECT_FALSE(plan->AddDilec(Part(0, 0)));
    EXPECT_EQ(plan->NezarazeneCount(), 2);
    EXPECT_EQ(plan->DeskyCount(), 0);
    EXPECT_EQ(plan->Vyteznost(), 0);
}

TEST(Placing, ZeroSizePartTakesOneKerfSquareNegativeStaysUnplaced)
{
    auto plan = Plan({Stock(1, 1000, 1000, 1)}, Parameters(0, 4));
    ASSERT_TRUE(plan->AddDilec(Part(0, 0)));
    ExpectRect(PartAt(*plan, 0, 0, 0, 0).Outer(), 0, 0, 4, 4);
    EXPECT_FALSE(plan->AddDilec(Part(-10, 100)));
    EXPECT_FALSE(plan->AddDilec(Part(100, -1)));
    EXPECT_EQ(plan->NezarazeneCount(), 2);
}

TEST(Placing, FullyCoveredBoardYieldsHundredPercentWithKerf)
{
    // Footprints 500 x 500 with a 4 mm saw cover a 1000 x 1000 board exactly.
    auto plan =
        Plan({Stock(1, 1000, 1000, 1, QStringLiteral("Buk"), 18, false, 50)}, Parameters(0, 4));
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(plan->AddDilec(Part(496, 496)));
    const TDeska &deska = *plan->GetDesky(0)->GetDeska(0);
    EXPECT_EQ(deska.RadekCount(), 2);
    EXPECT_DOUBLE_EQ(deska.PlochaDilcu(), 1000000);
    EXPECT_EQ(deska.Vyteznost(), 100);
    EXPECT_EQ(plan->Vyteznost(), 100);
    EXPECT_DOUBLE_EQ(deska.CenaHruba(), 50);
    EXPECT_DOUBLE_EQ(deska.CenaCista(), 50);
    EXPECT_FALSE(plan->AddDilec(Part(1, 1)));
}

TEST(Placing, YieldsRoundToTwoDecimalsAndAverageOverBoards)
{
    // Boards used to 5/6 and 1/2.
    auto plan = Plan({Stock(1, 300, 100, 2)}, Parameters(0, 0));
    ASSERT_TRUE(plan->AddDilec(Part(200, 100)));
    ASSERT_TRUE(plan->AddDilec(Part(150, 100)));
    ASSERT_TRUE(plan->AddDilec(Part(50, 100)));
    const auto desky = plan->AllDesky();
    ASSERT_EQ(desky.size(), 2u);
    EXPECT_EQ(desky[0]->Vyteznost(), 83.33);
    EXPECT_EQ(desky[1]->Vyteznost(), 50);
    EXPECT_EQ(plan->Vyteznost(), 66.66); // (83.33 + 50) / 2 = 66.665, the half going to even
}

TEST(Placing, RemnantBelowTheLowestStrip)
{
    auto cross = Plan({Stock(1, 2000, 1000, 1)}, Parameters(0, 3));
    ASSERT_TRUE(cross->AddDilec(Part(700, 500)));
    const TDeska &board = *cross->GetDesky(0)->GetDeska(0);
    const TZbytek zbytek = board.Zbytek(TZbytekMode::Procenta, 5);
    EXPECT_DOUBLE_EQ(zbytek.Delka, 2000 - 703);
    EXPECT_DOUBLE_EQ(zbytek.Sirka, 1000);
    EXPECT_DOUBLE_EQ(board.Zbytek(TZbytekMode::Milimetry, 1297).Delka, 1297);
    EXPECT_DOUBLE_EQ(board.Zbytek(TZbytekMode::Milimetry, 1297.5).Delka, 0);
    EXPECT_DOUBLE_EQ(board.Zbytek(TZbytekMode::Procenta, 64.86).Delka, 0);
}

TEST(Placing, LengthwiseStripsLeaveOnlyTheBottomTrimAsRemnant)
{
    auto plan = Plan({Stock(1, 2000, 1000, 1)}, Parameters(1, 3, TPozice(0, 0, 0, 30)));
    ASSERT_TRUE(plan->AddDilec(Part(700, 500)));
    const TDeska &board = *plan->GetDesky(0)->GetDeska(0);
    EXPECT_DOUBLE_EQ(board.GetRadek(0)->Rect().Y2(), 1970);
    EXPECT_DOUBLE_EQ(board.Zbytek(TZbytekMode::Milimetry, 5).Delka, 30);
    EXPECT_DOUBLE_EQ(board.Zbytek(TZbytekMode::Procenta, 5).Delka, 0); // 1.5 %
}

TEST(Placing, GrainlessBoardsTurnOnlyInTheTurningPlan)
{
    const std::vector<TSkladRow> stock{Stock(1, 2800, 2070, 5, QStringLiteral("Bílá"), 18, true)};
    auto a = Plan(stock, Parameters(), false);
    auto b = Plan(stock, Parameters(), true);
    ASSERT_TRUE(a->AddDilec(Part(2000, 1000, QStringLiteral("Bílá"))));
    ASSERT_TRUE(b->AddDilec(Part(2000, 1000, QStringLiteral("Bílá"))));
    EXPECT_DOUBLE_EQ(a->GetDesky(0)->SizeX(), 2070);
    EXPECT_DOUBLE_EQ(b->GetDesky(0)->SizeX(), 2800);
    EXPECT_DOUBLE_EQ(b->GetDesky(0)->SizeY(), 2070);
    // 2100 along the grain fits only on the board as stored.
    EXPECT_FALSE(b->AddDilec(Part(2100, 100, QStringLiteral("Bílá"))));
    EXPECT_TRUE(a->AddDilec(Part(2100, 100, QStringLiteral("Bílá"))));
}

TEST(Placing, DecorListAndThicknessGroups)
{
    auto plan = Plan({Stock(1, 1000, 1000, 1, QStringLiteral("Buk")),
        Stock(2, 1000, 1000, 1, QStringLiteral("BUK")),
        Stock(3, 800, 800, 1, QStringLiteral("Buk")),
        Stock(4, 1000, 1000, 1, QStringLiteral("Buk"), 25),
        Stock(5, 1000, 1000, 1, QStringLiteral("Dub"))});
    for (const auto &[dekor, tloustka, delka] :
        std::vector<std::tuple<QString, double, double>>{{"Buk", 18, 900}, {"BUK", 18, 900},
            {"Buk", 18, 700}, {"Buk", 25, 900}, {"Dub", 18, 900}})
        ASSERT_TRUE(plan->AddDilec(Part(delka, 700, dekor, tloustka)));
    ASSERT_EQ(plan->DeskyCount(), 5);
    const auto dekory = plan->DekorList();
    ASSERT_EQ(dekory.size(), 2u);
    EXPECT_EQ(dekory[0]->idSklad(), 1);
    EXPECT_EQ(dekory[1]->idSklad(), 5);
    const auto buk = plan->DeskyForDekor(QStringLiteral("bUK"));
    ASSERT_EQ(buk.size(), 2u);
    EXPECT_EQ(buk[0]->idSklad(), 1); // of 1, 2 and 3 (all 18 mm) only the first
    EXPECT_EQ(buk[1]->idSklad(), 4);
}

TEST(Placing, SequenceNumbersRunOnAndLabelsShowTheBoard)
{
    auto plan = Plan({Stock(1, 1000, 1000, 3)});
    const int before = LastDilecSequence();
    auto part = Part(900, 900); // the number is taken when the part is made
    EXPECT_EQ(part->SequenceNumber(), before + 1);
    TDilec *first = part.get();
    EXPECT_EQ(first->LabelText(false), QStringLiteral("%1 - ").arg(before + 1));
    ASSERT_TRUE(plan->AddDilec(std::move(part)));
    auto second = Part(900, 900);
    TDilec *secondPart = second.get();
    ASSERT_TRUE(plan->AddDilec(std::move(second)));
    EXPECT_EQ(secondPart->LabelText(false), QStringLiteral("%1 - (2)").arg(before + 2));
    InitializeModules(); // start-up begins the numbering again
    EXPECT_EQ(Part(1, 1)->SequenceNumber(), 1);
}

TEST(Placing, DetailedLabelSkipsEmptyTexts)
{
    TDilecInfo info;
    info.ZakazkaNazev = QStringLiteral("Novák");
    info.EvCisloKorpus = QStringLiteral("K1");
    info.EvCisloDilce = QStringLiteral("Bok levý");
    TDilec dilec(info);
    EXPECT_EQ(dilec.LabelText(true), QStringLiteral("Novák\r\nK1\r\nBok levý"));
}

TEST(Placing, DegenerateStockRowsNeverBreakThePlan)
{
    auto plan = Plan(
        {Stock(1, 0, 0, 5), Stock(2, -1000, 1000, 5), Stock(3, 1000, 1000, -3)}, Parameters(0, 0));
    EXPECT_TRUE(plan->AddDilec(Part(0, 0))); // a point on a board of no area
    EXPECT_FALSE(plan->AddDilec(Part(10, 10)));
    ASSERT_EQ(plan->AllDesky().size(), 1u);
    const TDeska &deska = *plan->AllDesky()[0];
    EXPECT_EQ(deska.Vyteznost(), 0);
    EXPECT_EQ(plan->Vyteznost(), 0);
    EXPECT_EQ(deska.Zbytek(TZbytekMode::Procenta, 5).Delka, 0);
}
