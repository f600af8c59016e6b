// SPDX-License-Identifier: GPL-3.0-or-later
// One computation: sorting the part table and building plans A and B.
#include "cutplan/uPlanComputation.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <stdexcept>

namespace {

// Runs ComputePlans on small tables and reads plans A and B back from the pair it fills. Input
// supplies the stock and common parameters, and tests add a size provider, a texture lookup or
// other parameters before the call. Layout flattens a plan into tuples, so that two plans can be
// compared in one expression. The parameterised test at the end checks rules that must hold for a
// large random table with either cut type.
TPartTable FurnitureParts()
{
    TPartTable table;
    int key = 1;
    for (int i = 0; i < 6; ++i) {
        table.push_back(Row(key++, 720, 560));
        table.push_back(Row(key++, 764, 560, QStringLiteral("Bílá")));
        table.push_back(Row(key++, 1200, 400, QStringLiteral("Bílá")));
        table.push_back(Row(key++, 716, 396, QStringLiteral("Buk"), 8));
        table.push_back(Row(key++, 2400, 600));
    }
    return table;
}

TComputationInput Input(std::vector<TSkladRow> stock)
{
    TComputationInput input;
    input.stock = std::move(stock);
    // Cut type 0, a kerf of 4 and a trim of 10 on each side; a test that needs other values
    // replaces the whole object.
    input.parameters = Parameters(0, 4, TPozice(10, 10, 10, 10));
    return input;
}

// Sequence numbers are left out because they differ between A and B. Coordinates are compared
// exactly, which suits plans that went through the same arithmetic.
std::vector<std::tuple<int, int, double, double, double, double>> Layout(const TNarezovyPlan &plan)
{
    std::vector<std::tuple<int, int, double, double, double, double>> layout;
    for (const TDeska *deska : plan.AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i) {
                const TDilec &d = *deska->GetRadek(r)->GetDilec(i);
                layout.emplace_back(deska->Number(), d.Key(), d.Outer().X1(), d.Outer().Y1(),
                    d.Outer().X2(), d.Outer().Y2());
            }
    return layout;
}

// Stands for order parts whose shape cannot be read, in both ways a provider can report it: an
// exception for key 2 and an empty result for key 1. Other keys get half their size, so a size
// taken from here can be told from the one in the table.
class FailingSizes : public TPartSizeProvider
{
public:
    std::optional<TLayoutSize> LayoutSize(const TPartRow &row) override
    {
        if (row.idZakazkaKorpusDilce == 2)
            throw std::runtime_error("damaged shape");
        if (row.idZakazkaKorpusDilce == 1)
            return std::nullopt;
        return TLayoutSize{row.Sirka / 2, row.Delka / 2};
    }
};

} // namespace

TEST(PlanComputation, SortsDescendingByThicknessThenAlongTheCut)
{
    // Part 4 is the shortest but the thickest, so it leads only if thickness is compared before
    // length. Parts 1 and 2 tie on length and are settled by width.
    TPartTable table{
        Row(1, 500, 300), Row(2, 500, 400), Row(3, 800, 100), Row(4, 100, 900, "Buk", 25)};
    SortPartTable(table, 0);
    std::vector<int> keys;
    for (const TPartRow &row : table)
        keys.push_back(row.idZakazkaKorpusDilce);
    EXPECT_EQ(keys, (std::vector<int>{4, 3, 2, 1}));
    SortPartTable(table, 1);
    keys.clear();
    for (const TPartRow &row : table)
        keys.push_back(row.idZakazkaKorpusDilce);
    // With cut type 1 width comes before length: after the thick part the widths run 400, 300,
    // 100.
    EXPECT_EQ(keys, (std::vector<int>{4, 2, 1, 3}));
}

TEST(PlanComputation, PlanBEqualsPlanAWithoutGrainlessStock)
{
    TPartTable table = FurnitureParts();
    TPlanPair plans;
    ComputePlans(plans, table,
        Input({Stock(1, 2800, 2070, 50), Stock(2, 2800, 2070, 50, QStringLiteral("Bílá")),
            Stock(3, 2800, 2070, 50, QStringLiteral("Buk"), 8)}));
    // Two empty layouts would be equal as well, and the first part is dereferenced below.
    ASSERT_FALSE(Layout(*plans.A).empty());
    EXPECT_EQ(Layout(*plans.A), Layout(*plans.B));
    EXPECT_EQ(plans.A->Vyteznost(), plans.B->Vyteznost());
    EXPECT_EQ(plans.A->NezarazeneCount(), 0);
    // Each plan numbers its parts: the same part has another sequence number in B.
    const TDilec *a = plans.A->GetDesky(0)->GetDeska(0)->GetRadek(0)->GetDilec(0);
    const TDilec *b = plans.B->GetDesky(0)->GetDeska(0)->GetRadek(0)->GetDilec(0);
    EXPECT_EQ(a->Key(), b->Key());
    // A step of one means that both plans' copies of a table row are numbered one after the other.
    // If A numbered its 30 parts first, the step would be 30.
    EXPECT_EQ(b->SequenceNumber(), a->SequenceNumber() + 1);
}

TEST(PlanComputation, PlanBDiffersOnlyOnGrainlessStock)
{
    TPartTable table = FurnitureParts();
    TPlanPair plans;
    ComputePlans(plans, table,
        Input({Stock(1, 2800, 2070, 50), Stock(2, 2800, 2070, 50, QStringLiteral("Bílá"), 18, true),
            Stock(3, 2800, 2070, 50, QStringLiteral("Buk"), 8)}));
    // Groups are matched by index, so both plans have to hold them in the same order.
    for (int g = 0; g < plans.A->DeskyCount(); ++g) {
        const TDesky &a = *plans.A->GetDesky(g);
        const TDesky &b = *plans.B->GetDesky(g);
        EXPECT_EQ(a.idSklad(), b.idSklad());
        // Only a grainless group is turned in B: where A has 2070 along X, B has 2800.
        EXPECT_EQ(b.SizeX(), a.Unicolor() ? a.SizeY() : a.SizeX());
    }
    EXPECT_NE(Layout(*plans.A), Layout(*plans.B));
}

TEST(PlanComputation, EmptyStockGivesTwoPlansOfYieldZero)
{
    TPartTable table = FurnitureParts();
    TPlanPair plans;
    ComputePlans(plans, table, Input({}));
    for (const TNarezovyPlan *plan : {plans.A.get(), plans.B.get()}) {
        EXPECT_EQ(plan->Vyteznost(), 0);
        EXPECT_EQ(plan->DeskyCount(), 0);
        // Parts without any matching stock are not dropped; each plan lists them as unplaced.
        EXPECT_EQ(plan->NezarazeneCount(), int(table.size()));
    }
    EXPECT_EQ(PlanCaption(*plans.A), QStringLiteral("Celková výtěžnost 0%"));
}

TEST(PlanComputation, EmptyTableAndUntickedRows)
{
    TPartTable table;
    TPlanPair plans;
    ComputePlans(plans, table, Input({Stock(1, 2800, 2070)}));
    EXPECT_EQ(plans.A->DeskyCount(), 0);
    table = {Row(1, 500, 500), Row(2, 400, 400)};
    table[0].Pocitat = 0;
    // Uses the same pair again, so the second computation has to replace the result of the first.
    ComputePlans(plans, table, Input({Stock(1, 2800, 2070)}));
    ASSERT_EQ(plans.A->AllDesky().size(), 1u);
    EXPECT_EQ(plans.A->AllDesky()[0]->DilecCount(), 1);
    EXPECT_EQ(plans.A->AllDesky()[0]->GetRadek(0)->GetDilec(0)->Key(), 2);
}

TEST(PlanComputation, OrderPartsTakeTheLayoutSizeUnreadableShapesAreZero)
{
    TPartTable table{Row(1, 600, 600), Row(2, 500, 500), Row(3, 400, 400), Row(-1, 300, 300)};
    // Marked before the call, while index 3 is still the row with key -1; the computation sorts
    // the table.
    table[3].Uzivatelsky = true;
    FailingSizes sizes;
    TComputationInput input = Input({Stock(1, 2800, 2070)});
    input.sizes = &sizes;
    TPlanPair plans;
    ComputePlans(plans, table, input);
    std::map<int, std::pair<double, double>> placed;
    for (const TDeska *deska : plans.A->AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i) {
                const TDilec &d = *deska->GetRadek(r)->GetDilec(i);
                placed[d.Key()] = {d.Sirka(), d.Delka()};
            }
    EXPECT_EQ(placed[1], std::make_pair(0.0, 0.0));
    EXPECT_EQ(placed[2], std::make_pair(0.0, 0.0));
    EXPECT_EQ(placed[3], std::make_pair(200.0, 200.0));
    // The provider would have answered 150 x 150 for this row.
    EXPECT_EQ(placed[-1], std::make_pair(300.0, 300.0)); // hand parts keep their size
    std::vector<int> damaged;
    for (const TDilec *dilec : plans.A->PoskozeneDilce())
        damaged.push_back(dilec->Key());
    // Sorted so that the order in which the plan lists them does not matter.
    std::sort(damaged.begin(), damaged.end());
    EXPECT_EQ(damaged, (std::vector<int>{1, 2})) << "the unreadable shapes are named";
}

TEST(PlanComputation, TexturesAreLookedUpOncePerDecor)
{
    TPartTable table = FurnitureParts();
    int lookups = 0;
    TComputationInput input = Input({Stock(1, 2800, 2070, 50)});
    input.textureFile = [&lookups](const QString &dekor) {
        ++lookups;
        return dekor + QStringLiteral(".jpg");
    };
    TPlanPair plans;
    ComputePlans(plans, table, input);
    // Thirty parts in two plans need only two lookups. Buk counts once although it comes in two
    // thicknesses, and Bílá is looked up although no stock carries it.
    EXPECT_EQ(lookups, 2); // Buk and Bílá
    EXPECT_EQ(plans.A->GetDesky(0)->GetDeska(0)->GetRadek(0)->GetDilec(0)->Info().Texture,
        QStringLiteral("Buk.jpg"));
}

class PlanComputationInvariants : public ::testing::TestWithParam<int>
{
};

TEST_P(PlanComputationInvariants, PartsNeverOverlapAndNoneIsLost)
{
    // The seed is fixed, but the standard leaves the distribution's algorithm open, so sizes may
    // differ between libraries. The checks therefore hold for any sizes and name no positions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> size(0, 1400);
    TPartTable table;
    // Lengths run from 40 to 1440 and widths from 30 to 730. Every third key is Bílá, which gives
    // 200 of the 600 parts the grainless stock.
    for (int key = 1; key <= 600; ++key)
        table.push_back(Row(key, size(random) + 40, size(random) / 2 + 30,
            key % 3 ? QStringLiteral("Buk") : QStringLiteral("Bílá")));
    TComputationInput input = Input(
        {Stock(1, 2800, 2070, 1000), Stock(2, 2800, 2070, 1000, QStringLiteral("Bílá"), 18, true)});
    // All four trims differ, so a mix-up of sides would show in the edge checks.
    input.parameters = Parameters(GetParam(), 4, TPozice(10, 15, 20, 25));
    TPlanPair plans;
    ComputePlans(plans, table, input);
    for (const TNarezovyPlan *plan : {plans.A.get(), plans.B.get()}) {
        int placed = 0;
        for (const TDeska *deska : plan->AllDesky()) {
            std::vector<const TDilec *> parts;
            for (int r = 0; r < deska->RadekCount(); ++r)
                for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                    parts.push_back(deska->GetRadek(r)->GetDilec(i));
            for (size_t i = 0; i < parts.size(); ++i) {
                EXPECT_GE(parts[i]->Inner().X1(), 10);
                EXPECT_GE(parts[i]->Inner().Y1(), 15);
                EXPECT_LE(parts[i]->Inner().Y2(), deska->Rect().Y2() - 25);
                // The right edge may pass the trim by 2, half the kerf of 4; the bottom edge gets
                // no such allowance.
                EXPECT_LE(parts[i]->Inner().X2(), deska->Rect().X2() - 20 + 2);
                for (size_t j = i + 1; j < parts.size(); ++j)
                    EXPECT_FALSE(parts[i]->Outer().Overlaps(parts[j]->Outer()));
            }
            placed += int(parts.size());
        }
        // Together with the overlap check this catches parts lost on the way as well as parts
        // counted twice.
        EXPECT_EQ(placed + plan->NezarazeneCount(), int(table.size()));
        EXPECT_GT(plan->Vyteznost(), 50);
    }
}

INSTANTIATE_TEST_SUITE_P(CutTypes, PlanComputationInvariants, ::testing::Values(0, 1));
