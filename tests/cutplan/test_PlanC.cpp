// SPDX-License-Identifier: GPL-3.0-or-later
// Plan C: sound three-stage layouts, never more boards than plans A and B,
// one result for one input and budget, and the best so far when cancelled.
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanLowerBound.h"
#include "uGuillotineChecker.h"
#include "uPlanBuilders.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

// Runs the plan computation on fixed part tables and judges plan C from the finished plan alone.
// Compute turns a TCase into the computation's input and fills a TComputed; ExpectSoundPlan then
// walks groups, boards, strips and parts, and ExpectNoWorseThanAAndB compares the result with
// plans A and B. The search tests take the same path with other budgets and a cancel flag, and
// compare plans as Layout text. The last tests give hand-made numbers straight to the guillotine
// checker, the lower bounds and the calls that lay boards, strips and parts.
constexpr double kTol = 1e-6;

// Reproducible sizes without the standard library's distributions.
class TSizes
{
public:
    explicit TSizes(std::uint32_t seed)
        : m_state(seed)
    {
    }
    // Returns a whole number from the range with both ends included, so 150 to 1300 takes the
    // remainder by 1151. The upper end must not be below the lower one, or the divisor becomes
    // zero or wraps.
    double Next(int from, int to)
    {
        // Unsigned overflow wraps by definition, so a seed gives the same sequence on every
        // platform. The lowest eight bits are dropped below because the low bits of such a
        // generator repeat after short periods.
        m_state = m_state * 1664525u + 1013904223u;
        return from + double((m_state >> 8) % std::uint32_t(to - from + 1));
    }

private:
    std::uint32_t m_state;
};

TPartTable RandomParts(int count, std::uint32_t seed, int minSize, int maxDelka, int maxSirka,
    const QString &dekor = QStringLiteral("Buk"))
{
    TSizes sizes(seed);
    TPartTable table;
    for (int i = 0; i < count; ++i) {
        // The two draws are separate statements because C++ leaves the order of evaluating
        // function arguments open; drawn inside the Row call, length and width could swap between
        // compilers.
        const double delka = sizes.Next(minSize, maxDelka);
        const double sirka = sizes.Next(minSize, maxSirka);
        table.push_back(Row(int(table.size()) + 1, delka, sirka, dekor));
    }
    return table;
}

// One input of the computation together with the name a failure reports. The checks read stock,
// cut type, kerf and trims from here again, so a case must stay as it was when the plans were
// computed.
struct TCase
{
    const char *name;
    std::vector<TSkladRow> stock;
    TPartTable parts;
    int typRezu = 0;
    double pila = 3;
    // Four trim widths, one for each side, and not a rectangle on the board: X2 and Y2 are taken
    // off the far edges.
    TPozice samovani;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// bytes of the struct.
void PrintTo(const TCase &c, std::ostream *os)
{
    *os << c.name;
}

// Renumbers the second table to follow the size of the first, so that keys stay distinct. In the
// case with awkward parts the first table has 12 rows, keys 1 to 10, 100 and 101, and the 25 added
// rows get 13 to 37.
TPartTable Joined(TPartTable a, const TPartTable &b)
{
    for (TPartRow row : b) {
        row.idZakazkaKorpusDilce = int(a.size()) + 1;
        a.push_back(row);
    }
    return a;
}

std::vector<TCase> Cases()
{
    std::vector<TCase> cases;
    cases.push_back({"CrossStripsKerfAndTrims", {Stock(1, 2800, 2070, 20)},
        RandomParts(150, 7, 150, 1300, 1000), 0, 3, TPozice(10, 12, 8, 15)});
    cases.push_back({"LengthwiseStrips", {Stock(1, 2800, 2070, 20)},
        RandomParts(150, 11, 150, 1300, 1000), 1, 4, TPozice(5, 5, 5, 5)});
    cases.push_back({"GrainlessRemnantsAndTwoSizes",
        {Stock(1, 2800, 2070, 3, QStringLiteral("Buk"), 18, true, 100),
            Stock(2, 1200, 900, 2, QStringLiteral("Buk"), 18, true, 100),
            Stock(3, 2440, 1220, 10, QStringLiteral("Buk"), 18, false, 120)},
        RandomParts(45, 3, 100, 1100, 600), 0, 3, TPozice(10, 10, 10, 10)});
    // Parts averaging 300 x 250 make about 3.0 million square units for 40 pieces, while two
    // boards offer 1.6 million, so some parts have to stay unplaced.
    cases.push_back(
        {"StockRunsOut", {Stock(1, 1000, 800, 2)}, RandomParts(40, 5, 100, 500, 400), 0, 3, {}});
    TPartTable awkward = RandomParts(10, 9, 50, 400, 300);
    awkward.push_back(Row(100, 3000, 100)); // longer than any board
    awkward.push_back(Row(101, 200, 2100)); // wider than any board
    cases.push_back({"PartsNoBoardTakesAndTwoDecors",
        {Stock(1, 2800, 2070, 5), Stock(2, 2800, 2070, 5, QStringLiteral("Bílá"))},
        Joined(awkward, RandomParts(25, 13, 60, 700, 500, QStringLiteral("Bílá"))), 0, 3, {}});
    return cases;
}

struct TComputed
{
    TPlanPair plans;
    std::vector<TSkladRow> stock;
    std::shared_ptr<const TPlanParameters> parameters;
};

// Settings are passed by pointer, so they and the cancel flag they may point to must live until
// the call returns.
void Compute(TComputed &computed, const TCase &c, const TPlanCSettings &settings)
{
    TComputationInput input;
    input.stock = c.stock;
    computed.stock = c.stock;
    computed.parameters = Parameters(c.typRezu, c.pila, c.samovani);
    input.parameters = computed.parameters;
    input.planC = &settings;
    // The computation gets a copy, which leaves the case's own table as the reference for the
    // later count of parts.
    TPartTable table = c.parts;
    ComputePlans(computed.plans, table, input);
}

std::vector<const TDilec *> PartsOf(const TDeska &deska)
{
    std::vector<const TDilec *> parts;
    for (int r = 0; r < deska.RadekCount(); ++r)
        for (int i = 0; i < deska.GetRadek(r)->DilecCount(); ++i)
            parts.push_back(deska.GetRadek(r)->GetDilec(i));
    return parts;
}

// Lets each side stick out by the tolerance, so that rounding in sums of kerfs and trims does not
// fail a part lying exactly on the edge.
bool Within(const TPozice &outer, const TPozice &r)
{
    return outer.X1() >= r.X1() - kTol && outer.Y1() >= r.Y1() - kTol && outer.X2() <= r.X2() + kTol
        && outer.Y2() <= r.Y2() + kTol;
}

// Parts that only touch do not overlap: one ending at X 300 and one starting at X 300 fail the
// first comparison, since 300 is not above 300 plus the tolerance.
bool OverlapBeyondTolerance(const TPozice &a, const TPozice &b)
{
    return b.X2() > a.X1() + kTol && a.X2() > b.X1() + kTol && b.Y2() > a.Y1() + kTol
        && a.Y2() > b.Y1() + kTol;
}

// Everything a panel saw and the stock demand of a plan, checked from the plan alone.
void ExpectSoundPlan(const TNarezovyPlan &plan, const TCase &c)
{
    const TPozice &m = c.samovani;
    // Half a kerf is added on each side of a part. With a kerf of 3 a part 300 wide has an outer
    // width of 303.
    const double k = c.pila / 2;
    std::map<int, int> boardsOf;
    // A multiset, because a plain set would hide a part that was placed twice, or both placed and
    // listed as unplaced.
    std::multiset<int> keys;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky &desky = *plan.GetDesky(g);
        const auto row = std::find_if(c.stock.begin(), c.stock.end(),
            [&](const TSkladRow &r) { return r.idSklad == desky.idSklad(); });
        // The row is dereferenced below, so an unknown stock number has to end this function here.
        ASSERT_NE(row, c.stock.end());
        // Boards stand with their length along Y: a stock row of 2800 x 2070 gives SizeX 2070 and
        // SizeY 2800, and the turned form swaps them.
        const bool asStored = desky.SizeX() == row->Sirka && desky.SizeY() == row->Delka;
        const bool turned = desky.SizeX() == row->Delka && desky.SizeY() == row->Sirka;
        EXPECT_TRUE(asStored || (row->Unicolor && turned)) << "only grainless boards turn";
        // Adds up instead of assigning, so that several groups cut from one stock row, such as
        // stored and turned boards, count against the same supply.
        boardsOf[desky.idSklad()] += desky.DeskaCount();
        for (int d = 0; d < desky.DeskaCount(); ++d) {
            const TDeska &deska = *desky.GetDeska(d);
            // For a board reaching to 2070 x 2800 and trims of 10, 12, 8 and 15, this is the
            // rectangle from 10, 12 to 2062, 2785.
            const TPozice trimmed(
                m.X1(), m.Y1(), deska.Rect().X2() - m.X2(), deska.Rect().Y2() - m.Y2());
            std::vector<TPozice> outers;
            for (int r = 0; r < deska.RadekCount(); ++r) {
                const TDeskaRadek &radek = *deska.GetRadek(r);
                EXPECT_TRUE(Within(radek.Rect(), trimmed)) << radek.Rect().Text().toStdString();
                for (int i = 0; i < radek.DilecCount(); ++i) {
                    const TDilec &part = *radek.GetDilec(i);
                    keys.insert(part.Key());
                    EXPECT_EQ(part.Dekor(), desky.Dekor());
                    EXPECT_EQ(part.Tloustka(), desky.Tloustka());
                    EXPECT_TRUE(Within(part.Outer(), radek.Rect()));
                    EXPECT_TRUE(Within(part.Outer(), trimmed));
                    // Grain: Delka along Y, untouched.
                    EXPECT_NEAR(part.Inner().Width(), part.Sirka(), kTol);
                    EXPECT_NEAR(part.Inner().Height(), part.Delka(), kTol);
                    EXPECT_NEAR(part.Outer().Width(), part.Sirka() + 2 * k, kTol);
                    outers.push_back(part.Outer());
                }
            }
            // Compares each pair on the board once, across strips too, since a part could reach
            // into a neighbouring strip.
            for (size_t i = 0; i < outers.size(); ++i)
                for (size_t j = i + 1; j < outers.size(); ++j)
                    EXPECT_FALSE(OverlapBeyondTolerance(outers[i], outers[j]))
                        << outers[i].Text().toStdString() << " / "
                        << outers[j].Text().toStdString();
            // Cut type 0 starts with cuts that part the board into strips lying one below the
            // other; the other type starts with columns. The flag passes that first direction to
            // the checker.
            EXPECT_TRUE(IsThreeStageGuillotine(outers, c.typRezu == 0))
                << "board " << deska.Number();
        }
    }
    // Stock rows no board came from read as zero here, and a negative stock count is treated as
    // none.
    for (const TSkladRow &row : c.stock)
        EXPECT_LE(boardsOf[row.idSklad], std::max(row.Pocet, 0)) << "stock " << row.idSklad;
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        keys.insert(plan.GetNezarazeny(i)->Key());
    std::multiset<int> expected;
    for (const TPartRow &row : c.parts)
        expected.insert(row.idZakazkaKorpusDilce);
    EXPECT_EQ(keys, expected) << "every part once, placed or not";
}

void ExpectNoWorseThanAAndB(const TPlanPair &plans)
{
    const auto boards = [](const TNarezovyPlan &p) { return int(p.AllDesky().size()); };
    const int unplaced = std::min(plans.A->NezarazeneCount(), plans.B->NezarazeneCount());
    EXPECT_LE(plans.C->NezarazeneCount(), unplaced);
    // Board counts are compared only when equally many parts are left over. A plan that leaves 2
    // parts instead of 3 may need another board for the extra one and is still the better plan.
    if (plans.C->NezarazeneCount() == unplaced) {
        EXPECT_LE(boards(*plans.C), std::min(boards(*plans.A), boards(*plans.B)));
    }
}

class PlanC : public ::testing::TestWithParam<TCase>
{
};

TEST_P(PlanC, IsASoundThreeStageLayoutNeverWorseThanAOrB)
{
    TComputed computed;
    TPlanCSettings settings;
    settings.timeLimit = 0.2;
    settings.threads = 2;
    Compute(computed, GetParam(), settings);
    // Stops the test before the checks below dereference plan C.
    ASSERT_TRUE(computed.plans.C);
    ExpectSoundPlan(*computed.plans.C, GetParam());
    ExpectNoWorseThanAAndB(computed.plans);
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them distinct,
// which binds the names in Cases too.
INSTANTIATE_TEST_SUITE_P(Cases, PlanC, ::testing::ValuesIn(Cases()),
    [](const auto &info) { return std::string(info.param.name); });

// Parts, boards and places of a plan, without the sequence numbers a run hands out.
QString Layout(const TNarezovyPlan &plan)
{
    // Everything is written in the plan's own order, so two plans with the same places but another
    // order of groups, boards or parts give different texts.
    QString text;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky &desky = *plan.GetDesky(g);
        text += QStringLiteral("group %1 %2x%3\n")
                    .arg(desky.idSklad())
                    .arg(desky.SizeX())
                    .arg(desky.SizeY());
        for (int d = 0; d < desky.DeskaCount(); ++d)
            for (const TDilec *part : PartsOf(*desky.GetDeska(d)))
                text += QStringLiteral("%1 %2: %3\n")
                            .arg(desky.GetDeska(d)->Number())
                            .arg(part->Key())
                            .arg(part->Inner().Text());
    }
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        text += QStringLiteral("unplaced %1\n").arg(plan.GetNezarazeny(i)->Key());
    return text;
}

// Many small parts of awkward sizes, so that the search runs its whole budget.
TCase HardCase()
{
    // No part exceeds 600 x 600, so each fits a board of 1000 x 1000 by itself, and 200 boards for
    // 80 parts cannot run out.
    return {"Hard", {Stock(1, 1000, 1000, 200)}, RandomParts(80, 21, 150, 600, 600), 0, 0, {}};
}

TEST(PlanCSearch, OneInputAndBudgetGiveOneLayout)
{
    TPlanCSettings settings;
    settings.timeLimit = 0.3;
    settings.threads = 4;
    settings.safetyFactor = 1000; // however busy the machine, only the work allowance counts
    TComputed first;
    Compute(first, HardCase(), settings);
    // HardCase builds its table again from the same seed, so a difference between the two layouts
    // can only come from the run itself, such as the timing of the four threads.
    TComputed second;
    Compute(second, HardCase(), settings);
    EXPECT_EQ(Layout(*first.plans.C), Layout(*second.plans.C));
    ExpectSoundPlan(*first.plans.C, HardCase());
}

// Cancelled before any layout of its own, the best so far is the better of A and B.
TEST(PlanCSearch, CancelledBeforeItStartsGivesTheBetterOfAAndB)
{
    // Set before the computation starts. With an hour as the limit, a search that ignored the flag
    // would run on instead of passing by chance.
    std::atomic<bool> cancel{true};
    TPlanCSettings settings;
    settings.timeLimit = 3600;
    settings.threads = 2;
    settings.cancel = &cancel;
    TComputed computed;
    Compute(computed, HardCase(), settings);
    ASSERT_TRUE(computed.plans.C);
    // The only board is square, so turning it changes nothing and plan A can stand for the better
    // of the two.
    EXPECT_EQ(Layout(*computed.plans.C), Layout(*computed.plans.A));
}

TEST(PlanCSearch, CancelledWhileSearchingReturnsTheBestSoFar)
{
    std::atomic<bool> cancel{false};
    TPlanCSettings settings;
    settings.timeLimit = 3600; // only the cancellation can end this search
    settings.threads = 2;
    settings.cancel = &cancel;
    // The wait starts before plans A and B are built, so it covers them as well. The checks below
    // hold whenever the flag is seen, early or late.
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    TComputed computed;
    Compute(computed, HardCase(), settings);
    // Joined before the first assertion that can leave the test: destroying a thread that is still
    // joinable ends the program, and the thread holds a reference to the local flag.
    canceller.join();
    ASSERT_TRUE(computed.plans.C);
    ExpectSoundPlan(*computed.plans.C, HardCase());
    ExpectNoWorseThanAAndB(computed.plans);
}

TEST(GuillotineChecker, TellsThreeStageLayoutsFromOthers)
{
    struct TLayoutCase
    {
        const char *name;
        std::vector<TPozice> parts;
        bool threeStage;
    };
    // In the pinwheel every straight line across the whole layout runs through a part, so not even
    // a first cut exists. The order matters, because the checks after the loop pick cases 0 and 2
    // by index.
    const TLayoutCase cases[] = {
        {"StripsOfStacks",
            {TPozice(0, 0, 40, 30), TPozice(40, 0, 60, 15), TPozice(40, 15, 55, 30),
                TPozice(0, 30, 25, 50), TPozice(25, 30, 50, 45)},
            true},
        {"Pinwheel",
            {TPozice(0, 0, 20, 10), TPozice(20, 0, 30, 20), TPozice(10, 20, 30, 30),
                TPozice(0, 10, 10, 30), TPozice(10, 10, 20, 20)},
            false},
        // Two parts side by side inside a stack take a fourth stage.
        {"FourStages",
            {TPozice(0, 0, 10, 10), TPozice(0, 10, 5, 20), TPozice(5, 10, 10, 20),
                TPozice(10, 0, 20, 20)},
            false},
        {"OnePart", {TPozice(5, 5, 10, 10)}, true},
    };
    for (const TLayoutCase &c : cases)
        EXPECT_EQ(IsThreeStageGuillotine(c.parts, true), c.threeStage) << c.name;
    // Cut the other way first, the rows of stacks take a fourth stage, and the
    // four-stage rows are three-stage columns.
    EXPECT_FALSE(IsThreeStageGuillotine(cases[0].parts, false));
    // Columns first, the layout parts at X 10, the left column at Y 10 and its lower half at X 5,
    // which is three stages.
    EXPECT_TRUE(IsThreeStageGuillotine(cases[2].parts, false));
}

struct TBoundCase
{
    const char *name;
    std::vector<TBoundItem> items;
    std::vector<TBoundBoard> boards;
    // The bound from area alone: four parts of 500 x 500 fill a board of 1000 x 1000, and the
    // extra 10 x 10 makes it two.
    int continuous;
    // Also counts parts that exclude each other. Three of 600 x 600 have the area of 1.08 boards,
    // but no two fit side by side or stacked, so they need three.
    int strong;
};

TEST(PlanLowerBound, CountsAreaAndPartsThatCannotShareABoard)
{
    const TBoundBoard board{1000, 1000, 100, false, 0};
    // Four parts of 600 x 300 cover 0.72 of a board, yet they can only be stacked, and three take
    // 900 of the 1000 in height, so the fourth needs a second board. In LargestBoardsFirst the
    // parts need 1.62 million: the single large board gives 1.0 and the next size 0.9, hence two.
    const TBoundCase cases[] = {
        {"AreaOnly", {{500, 500}, {500, 500}, {500, 500}, {500, 500}, {10, 10}}, {board}, 2, 2},
        {"ThreeBigParts", {{600, 600}, {600, 600}, {600, 600}}, {board}, 2, 3},
        {"WidePartsStackOnly", {{600, 300}, {600, 300}, {600, 300}, {600, 300}}, {board}, 1, 2},
        {"TallPartsSideBySideOnly", {{300, 600}, {300, 600}, {300, 600}, {300, 600}}, {board}, 1,
            2},
        {"LargestBoardsFirst", {{900, 900}, {900, 900}},
            {{500, 500, 10, false, 0}, {1000, 1000, 1, false, 0}, {1000, 900, 5, false, 0}}, 2, 2},
        {"NoParts", {}, {board}, 0, 0},
    };
    for (const TBoundCase &c : cases) {
        const TBoardBound bound = BoardLowerBound(c.items, c.boards);
        EXPECT_EQ(bound.continuous, c.continuous) << c.name;
        EXPECT_EQ(bound.strong, c.strong) << c.name;
    }
}

TEST(PlanLowerBound, CountsKerfAndTrimsPerDecorAndThickness)
{
    TPlanParameters parameters;
    parameters.SirkaPily = 10;
    parameters.Samovani = TPozice(10, 10, 10, 10);
    std::vector<TDilecInfo> parts;
    for (int i = 0; i < 4; ++i) {
        TDilecInfo info;
        info.Delka = 480; // with the kerf four fill the trimmed 980 x 980 exactly
        info.Sirka = 480;
        info.Tloustka = 18;
        info.Dekor = QStringLiteral("Buk");
        parts.push_back(info);
    }
    TDilecInfo other = parts.front();
    other.Sirka = 481;
    other.Dekor = QStringLiteral("BUK"); // another decor for placing
    parts.push_back(other);
    const std::vector<TDeskyBound> bounds = PlanLowerBounds(parts,
        {Stock(1, 1000, 1000, 5), Stock(2, 1000, 1000, 5, QStringLiteral("BUK"))}, parameters);
    ASSERT_EQ(bounds.size(), 2u);
    EXPECT_EQ(bounds[0].Dekor, QStringLiteral("Buk"));
    EXPECT_EQ(bounds[0].bound.continuous, 1);
    EXPECT_EQ(bounds[1].bound.continuous, 1);
    // A fifth part of 490 x 490 with its kerf raises the need to 1200500 against 960400 on one
    // trimmed board, so the bound steps to two.
    parts.push_back(parts.front());
    EXPECT_EQ(PlanLowerBounds(parts, {Stock(1, 1000, 1000, 5)}, parameters)[0].bound.continuous, 2);
}

// A layout laid from outside keeps the bounds that let a part skip boards and
// strips: a later part goes where plan A's own placing would put it.
TEST(PlanCLayout, BoardsStripsAndPartsLaidFromOutsideKeepTheSkipBounds)
{
    // The board is 600 along X and 1000 along Y, with no kerf, so the positions expected below are
    // plain sums of part sizes.
    auto plan = Plan({Stock(1, 1000, 600, 1)}, Parameters(0, 0));
    TDesky &desky = plan->AppendDesky(Stock(1, 1000, 600, 1), false);
    TDeska &deska = desky.AppendDeska();
    TDeskaRadek &filled = deska.AppendRadek(TPozice(0, 0, 600, 300));
    auto first = Part(300, 300);
    filled.AddAt(first, 0, 0);
    // A strip that stays empty still moves the next strip below it.
    deska.AppendRadek(TPozice(0, 300, 600, 700));

    auto below = Part(200, 600, QStringLiteral("Buk"), 18, 3);
    // Taken before the pointer is moved into the plan, since the test reads the part's place
    // through it afterwards.
    const TDilec &belowPart = *below;
    ASSERT_TRUE(plan->AddDilec(std::move(below)));
    EXPECT_EQ(&belowPart.Radek()->Deska(), &deska);
    // The part is 600 wide and 200 high. The empty strip has 400 of height, yet the part is
    // expected at 700, below it.
    EXPECT_DOUBLE_EQ(belowPart.Outer().Y1(), 700) << "a new strip below the strips laid";

    auto right = Part(300, 300, QStringLiteral("Buk"), 18, 2);
    const TDilec &rightPart = *right;
    ASSERT_TRUE(plan->AddDilec(std::move(right)));
    EXPECT_EQ(&rightPart.Radek()->Deska(), &deska);
    EXPECT_DOUBLE_EQ(rightPart.Outer().X1(), 300) << "the gap right of the part laid at its place";
    EXPECT_DOUBLE_EQ(rightPart.Outer().Y1(), 0);
    EXPECT_EQ(deska.RadekCount(), 3);
    // The strips now end at 900, which leaves 100 of height for a part that needs 400.
    EXPECT_FALSE(plan->AddDilec(Part(400, 600, QStringLiteral("Buk"), 18, 4)))
        << "no room left and no second board in stock";
}

} // namespace
