// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uTestPrinters.h"
#include "cutplan/uDeska.h"
#include "cutplan/uDesky.h"
#include "cutplan/uLabelLayout.h"
#include "cutplan/uNarezovyPlanActions.h"
#include "cutplan/uPartTree.h"
#include "cutplan/uPlanCompare.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanPartsList.h"
#include "cutplan/uPlanPrint.h"
#include "cutplan/uPlanView.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>
#include <QRegularExpression>

namespace {

// 254 dots per inch: ten pixels a millimetre, so the cases read in millimetres.
constexpr int kDpi = 254;

struct TLabelGridCase
{
    double widthMm, heightMm;
    int columns, rows;
};

class LabelGrid : public ::testing::TestWithParam<TLabelGridCase>
{
};

TEST_P(LabelGrid, ColumnsAndRowsFollowTheAdvanceRules)
{
    const TLabelGridCase c = GetParam();
    TLabelLayout layout({kDpi, kDpi, int(c.widthMm * 10), int(c.heightMm * 10)});
    EXPECT_EQ(layout.Columns(), c.columns);
    EXPECT_EQ(layout.Rows(), c.rows);
    // The cursor walks the same grid: the first label of the second row and page.
    TLabelLayout walk({kDpi, kDpi, int(c.widthMm * 10), int(c.heightMm * 10)});
    std::vector<TLabelPlace> places;
    for (int i = 0; i <= c.columns * c.rows; ++i)
        places.push_back(walk.Next());
    EXPECT_EQ(places[0].X, 20);
    EXPECT_EQ(places[0].Y, 20);
    EXPECT_EQ(places[c.columns].X, 20);
    EXPECT_EQ(places[c.columns].Y, c.rows > 1 ? 20 + 360 : 20);
    EXPECT_EQ(places[c.columns * c.rows].Page, 1);
    EXPECT_EQ(places[c.columns * c.rows - 1].Page, 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, LabelGrid,
    ::testing::Values(TLabelGridCase{202, 289, 3, 8}, TLabelGridCase{190, 289, 2, 8},
        TLabelGridCase{200, 289, 3, 8}, TLabelGridCase{199, 286, 2, 8},
        TLabelGridCase{210, 297, 3, 8}, TLabelGridCase{210, 285, 3, 7}));

TEST(LabelLayout, AFullLastPageIsNotFollowedByAnEmptyOne)
{
    TLabelLayout layout({kDpi, kDpi, 2100, 2970});
    for (int i = 0; i < 24; ++i)
        layout.Next();
    EXPECT_EQ(layout.PagesUsed(), 1);
    layout.Next();
    EXPECT_EQ(layout.PagesUsed(), 2);
}

TEST(LabelLayout, StartCellAndOffsetsMoveTheFirstLabel)
{
    TLabelLayout layout({kDpi, kDpi, 2100, 2970}, 1.5, -1, 4);
    const TLabelPlace first = layout.Next();
    EXPECT_EQ(first.Page, 0);
    EXPECT_EQ(first.X, 20 + 700 + 15);
    EXPECT_EQ(first.Y, 20 + 360 - 10);
    EXPECT_EQ(layout.PictureWidth(), 580);
    EXPECT_EQ(layout.PictureHeight(), 320);
}

TEST(LabelLayout, FontSizesOfLabelsAndPlanPrint)
{
    const std::vector<std::pair<int, int>> label{{0, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}};
    const std::vector<std::pair<int, int>> plan{{0, 2}, {1, 3}, {2, 5}, {3, 10}, {4, 15}};
    for (const auto &[index, mm] : label)
        EXPECT_EQ(LabelFontMm(index), mm) << index;
    for (const auto &[index, mm] : plan)
        EXPECT_EQ(PlanFontMm(index), mm) << index;
}

TPartRow Sheet(int key, int zakazka, int list, int korpus, const QString &dekor, double t)
{
    TPartRow row = Row(key, 700, 500, dekor, t);
    row.idZakazka = zakazka;
    row.idZakazkaList = list;
    row.idZakazkaKorpus = korpus;
    row.ZakazkaNazev = QStringLiteral("Z%1").arg(zakazka);
    row.ZakazkaListNazev = QStringLiteral("L%1").arg(list);
    row.EvCisloKorpus = korpus ? QStringLiteral("K%1").arg(korpus) : HandPartCarcassText();
    row.Uzivatelsky = korpus == 0;
    return row;
}

// Captions of the tree, indented two spaces a level.
QStringList Outline(const std::vector<TPartTreeNode> &nodes, int depth = 0)
{
    QStringList lines;
    for (const TPartTreeNode &n : nodes) {
        lines << QString(depth * 2, QLatin1Char(' ')) + (n.Checked ? "[x] " : "[ ] ") + n.Caption;
        lines << Outline(n.Children, depth + 1);
    }
    return lines;
}

TEST(PartTree, HandPartsOfTwoSheetsLandUnderTheirOwnSheet)
{
    TPartTable table{Sheet(5, 1, 10, 100, "Buk", 18), Sheet(-1, 1, 10, 0, "Buk", 18),
        Sheet(6, 1, 11, 0 + 101, "Dub", 18), Sheet(-2, 1, 11, 0, "BUK", 18)};
    table[2].Pocitat = 0;
    const QStringList byOrder = Outline(BuildPartTree(table, TPartTreeView::Zakazky));
    EXPECT_EQ(byOrder,
        QStringList({"[x] Z1", "  [x] L10", "    [x] Ručně vložené dílce",
            "      [x] D-1 (700x500x18) - Buk", "    [x] K100", "      [x] D5 (700x500x18) - Buk",
            "  [x] L11", "    [x] Ručně vložené dílce", "      [x] D-2 (700x500x18) - BUK",
            "    [ ] K101", "      [ ] D6 (700x500x18) - Dub"}));
    const QStringList byDecor = Outline(BuildPartTree(table, TPartTreeView::DekorTloustka));
    EXPECT_EQ(byDecor,
        QStringList({"[x] Buk", "  [x] 18", "    [x] D-1 (700x500x18) - Buk",
            "    [x] D-2 (700x500x18) - BUK", "    [x] D5 (700x500x18) - Buk", "[ ] Dub",
            "  [ ] 18", "    [ ] D6 (700x500x18) - Dub"}));
}

TEST(PartTree, TicksGoToTheRowsByKeyAndSurviveAViewChange)
{
    TPartTable table{Sheet(5, 1, 10, 100, "Buk", 18), Sheet(7, 1, 10, 100, "Buk", 18),
        Sheet(6, 1, 10, 101, "Dub", 22)};
    std::vector<TPartTreeNode> tree = BuildPartTree(table, TPartTreeView::Zakazky);
    const TPartTreeNode &k100 = tree[0].Children[0].Children[0];
    SetPocitat(table, LeafKeys(k100), false);
    // The decor view sorts the table differently; the rows are found by key.
    tree = BuildPartTree(table, TPartTreeView::DekorTloustka);
    EXPECT_EQ(Outline(tree),
        QStringList({"[ ] Buk", "  [ ] 18", "    [ ] D5 (700x500x18) - Buk",
            "    [ ] D7 (700x500x18) - Buk", "[x] Dub", "  [x] 22",
            "    [x] D6 (700x500x22) - Dub"}));
    SetPocitat(table, {7}, true);
    tree = BuildPartTree(table, TPartTreeView::Zakazky);
    EXPECT_TRUE(tree[0].Children[0].Children[0].Checked);
    EXPECT_EQ(FindPartRow(table, 5)->Pocitat, 0);
    EXPECT_EQ(FindPartRow(table, 7)->Pocitat, 1);
}

TEST(PartTree, HandPartKeysAreNeverGivenTwice)
{
    THandPartKeys keys;
    TPartTable table;
    for (int i = 0; i < 2; ++i)
        table.push_back(Sheet(keys.Next(), 1, 10, 0, "Buk", 18));
    EXPECT_EQ(table[0].idZakazkaKorpusDilce, -1);
    EXPECT_EQ(table[1].idZakazkaKorpusDilce, -2);
    EXPECT_TRUE(RemoveHandPart(table, -2));
    EXPECT_FALSE(RemoveHandPart(table, -2));
    EXPECT_EQ(keys.Next(), -3);
}

TEST(PartTree, HandPartDetailsAreCheckedAsTheDialogChecksThem)
{
    EXPECT_TRUE(HandPartError(700, 500, 18, "Buk").isEmpty());
    EXPECT_FALSE(HandPartError(0.5, 500, 18, "Buk").isEmpty());
    EXPECT_FALSE(HandPartError(700, 0, 18, "Buk").isEmpty());
    EXPECT_FALSE(HandPartError(700, 500, std::nan(""), "Buk").isEmpty());
    EXPECT_FALSE(HandPartError(700, 500, 18, " ").isEmpty());
}

TEST(BoardTree, OneRootPerDecorAndEveryStockSizeListed)
{
    auto plan = Plan({Stock(1, 1000, 1000, 1, "Buk"), Stock(2, 2800, 2070, 5, "Buk"),
        Stock(3, 1000, 1000, 5, "Dub", 22), Stock(4, 1000, 1000, 5, "BUK")});
    plan->AddDilec(Part(900, 900, "Buk"));
    plan->AddDilec(Part(900, 900, "Buk")); // the first item has no board left
    plan->AddDilec(Part(900, 900, "Dub", 22));
    plan->AddDilec(Part(900, 900, "BUK"));
    const std::vector<TBoardTreeNode> tree = BuildBoardTree(*plan);
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0].Caption, "Buk");
    ASSERT_EQ(tree[0].Children.size(), 1u);
    EXPECT_EQ(tree[0].Children[0].Caption, "Tloušťka 18 mm");
    ASSERT_EQ(tree[0].Children[0].Children.size(), 3u);
    EXPECT_EQ(
        tree[0].Children[0].Children[0].Caption, "Deska 1 (1000 x 1000 mm) - počet dílců : 1");
    EXPECT_EQ(
        tree[0].Children[0].Children[1].Caption, "Deska 2 (2800 x 2070 mm) - počet dílců : 1");
    EXPECT_EQ(
        tree[0].Children[0].Children[2].Caption, "Deska 4 (1000 x 1000 mm) - počet dílců : 1");
    EXPECT_EQ(tree[1].Children[0].Caption, "Tloušťka 22 mm");
}

TEST(PlanPrices, EachPlanKeepsItsOwnPrices)
{
    TPlanPair plans;
    TPartTable table{Row(1, 700, 500)};
    TComputationInput input;
    input.stock = {Stock(1, 2800, 2070, 5, "Buk", 18, true, 100)};
    ComputePlans(plans, table, input);
    TDeska *a = plans.A->AllDesky().at(0);
    const TBoardDetails d = SetBoardPrice(*a, 250);
    EXPECT_DOUBLE_EQ(d.CenaHruba, 2.8 * 2.07 * 250);
    EXPECT_DOUBLE_EQ(plans.A->GetDesky(0)->Cena(), 250);
    EXPECT_DOUBLE_EQ(plans.B->GetDesky(0)->Cena(), 100);
    EXPECT_EQ(PlanChoices(plans).size(), 2u);
    EXPECT_EQ(PlanChoices(plans)[1].Plan, plans.B.get());
}

struct TPriceTextCase
{
    double cena;
    const char *text;
};

class PriceTexts : public ::testing::TestWithParam<TPriceTextCase>
{
};

TEST_P(PriceTexts, TwoDecimalsHalvesToEvenInTheLocalesFormat)
{
    EXPECT_EQ(PriceText(GetParam().cena), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Values, PriceTexts,
    ::testing::Values(TPriceTextCase{1438.256763, "1438,26"}, TPriceTextCase{1438.245, "1438,24"},
        TPriceTextCase{1438.255, "1438,26"}, TPriceTextCase{-2.675, "-2,68"},
        TPriceTextCase{1438.5, "1438,5"}, TPriceTextCase{1438, "1438"},
        TPriceTextCase{0.004, "0"}));

TEST(PlanPrices, TheDetailsShowRoundedPricesAndKeepTheValues)
{
    TPlanPair plans;
    TPartTable table{Row(1, 700, 500)};
    TComputationInput input;
    input.stock = {Stock(1, 2800, 2070, 5, "Buk", 18, true, 100)};
    ComputePlans(plans, table, input);
    TDeska *a = plans.A->AllDesky().at(0);
    const TBoardDetails d = SetBoardPrice(*a, 248.1234);
    const QStringList texts = BoardDetailTexts(d);
    ASSERT_EQ(texts.size(), 9);
    EXPECT_EQ(texts[3], "5,796"); // areas are not prices
    EXPECT_EQ(texts[6], "248,12");
    EXPECT_EQ(texts[7], "1438,12"); // 5.796 m2 x 248.1234
    EXPECT_EQ(texts[8], "87,74"); // used area x 248.1234 = 87.7386...
    EXPECT_DOUBLE_EQ(plans.A->GetDesky(0)->Cena(), 248.1234);
    EXPECT_DOUBLE_EQ(d.CenaHruba, 5.796 * 248.1234);
}

TEST(PartsList, BoardAndPartValuesOfOneBoard)
{
    auto plan = Plan({Stock(1, 2800, 2070, 5, "Buk", 18, false, 250)}, Parameters(0, 3));
    plan->AddDilec(Part(700, 500, "Buk", 18, 4));
    TDeska *deska = plan->AllDesky().at(0);
    EXPECT_EQ(PartsListBoardValues(*deska),
        QStringList({"Buk", "2800", "2070", "18", "5,8", "0,35", "250", "1449", "88,4", "1"}));
}

// Records the report writer's calls as lines.
struct TRecordingWriter
{
    QStringList calls;
    void AddNadpis(const QString &n, const QString &d, const QString &p)
    {
        calls << "Nadpis|" + n + "|" + d + "|" + p;
    }
    template <class... T> void AddDeska(const T &...v)
    {
        calls << "Deska|" + QStringList{v...}.join('|');
    }
    template <class... T> void AddDeskaDilec(const T &...v)
    {
        calls << "Dilec|" + QStringList{v...}.join('|');
    }
    void EndTable() { calls << "End"; }
    void BeginOlepeniTypy() { calls << "Olepeni"; }
    template <class... T> void AddOlepeniTyp(const T &...v)
    {
        calls << "Typ|" + QStringList{v...}.join('|');
    }
};

TEST(PartsList, WalksGroupsBoardsStripsAndParts)
{
    auto plan = Plan({Stock(1, 1000, 1000, 5, "Buk"), Stock(2, 1000, 1000, 5, "Dub")});
    ResetDilecSequence();
    plan->AddDilec(Part(600, 900, "Buk", 18, 1));
    plan->AddDilec(Part(600, 900, "Dub", 18, 2));
    plan->AddDilec(Part(300, 900, "Buk", 18, 3));
    plan->AddDilec(Part(600, 900, "Buk", 18, 5));
    TRecordingWriter w;
    WritePartsList(*plan, w, "18.12.2026 21:00");
    QStringList kinds;
    for (const QString &c : w.calls)
        kinds << c.section('|', 0, 0) + (c.startsWith("Dilec") ? c.section('|', 7, 7) : "");
    EXPECT_EQ(kinds,
        QStringList({"Nadpis", "Deska", "Dilec1", "Dilec3", "End", "Deska", "Dilec4", "End",
            "Deska", "Dilec2", "End", "Olepeni", "End"}));
}

// Plan C is offered only when it was computed, after A and B, under its own name.
TEST(PlanChoices, CIsOfferedOnlyWhenComputed)
{
    TPartTable table{Row(1, 700, 500), Row(2, 600, 400)};
    TComputationInput input;
    input.stock = {Stock(1, 2800, 2070, 5)};
    TPlanPair plans;
    ComputePlans(plans, table, input);
    std::vector<TPlanChoice> choices = PlanChoices(plans);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[1].Name, "B");
    EXPECT_EQ(PlanChoiceCaption(choices[0]), PlanCaption(*plans.A));

    TPlanCSettings planC;
    planC.timeLimit = 0.1;
    planC.threads = 1;
    input.planC = &planC;
    ComputePlans(plans, table, input);
    choices = PlanChoices(plans);
    ASSERT_EQ(choices.size(), 3u);
    EXPECT_EQ(choices[2].Name, "C");
    EXPECT_EQ(choices[2].Plan, plans.C.get());
    EXPECT_EQ(PlanChoiceCaption(choices[2]), "Plán C - " + PlanCaption(*plans.C));
    EXPECT_EQ(PlanChoiceCaption(choices[1]), PlanCaption(*plans.B));
}

struct TBoundTextCase
{
    int boards, bound;
    const char *text;
};

class BoundText : public ::testing::TestWithParam<TBoundTextCase>
{
};

TEST_P(BoundText, BoardsAndTheBoundInWords)
{
    EXPECT_EQ(BoardsWithBoundText(GetParam().boards, GetParam().bound),
        QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Counts, BoundText,
    ::testing::Values(TBoundTextCase{14, 13, "14 desek, nejméně 13 potřeba"},
        TBoundTextCase{1, 1, "1 deska, nejméně 1 potřeba"},
        TBoundTextCase{3, 2, "3 desky, nejméně 2 potřeba"},
        TBoundTextCase{0, 0, "0 desek, nejméně 0 potřeba"}));

// Four parts of 600 x 600 on boards of 1000 x 1000: by area two boards would do,
// but no two of them lie side by side, so four are needed; a decor without
// parts in the bounds keeps its bare count.
TEST(PlanComparison, BoardRowsCarryTheLowerBoundOfTheirGroup)
{
    TPartTable table{Row(1, 600, 600), Row(2, 600, 600), Row(3, 600, 600), Row(4, 600, 600),
        Row(5, 300, 300, "Dub")};
    TComputationInput input;
    input.stock = {Stock(1, 1000, 1000, 10), Stock(2, 1000, 1000, 10, "Dub")};
    TPlanPair plans;
    ComputePlans(plans, table, input);
    ASSERT_EQ(plans.bounds.size(), 2u);
    plans.bounds.pop_back(); // no bound known for Dub
    const std::vector<TPlanComparisonRow> rows =
        ComparePlans(PlanChoices(plans), TZbytekMode::Procenta, 5, &plans.bounds);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].Caption, "Desek Buk 18 mm");
    EXPECT_EQ(
        rows[0].Values, QStringList({"4 desky, nejméně 4 potřeba", "4 desky, nejméně 4 potřeba"}));
    EXPECT_EQ(rows[1].Caption, "Desek Dub 18 mm");
    EXPECT_EQ(rows[1].Values, QStringList({"1", "1"}));
    // Without bounds, as the command prints it, the counts stay bare.
    EXPECT_EQ(ComparePlans(PlanChoices(plans), TZbytekMode::Procenta, 5)[0].Values,
        QStringList({"4", "4"}));
}

struct TActionsCase
{
    TPlanWindowState state;
    bool ulozit, chooser, outputs, smazat, cena;
};

class PlanActions : public ::testing::TestWithParam<TActionsCase>
{
};

TEST_P(PlanActions, EnabledFromTheState)
{
    const TActionsCase c = GetParam();
    const TPlanWindowActions a = PlanWindowActions(c.state);
    EXPECT_EQ(a.Ulozit, c.ulozit);
    EXPECT_EQ(a.PlanChooser, c.chooser);
    EXPECT_EQ(a.Outputs, c.outputs);
    // The saw cut list goes with the other outputs: any chosen plan, saved or not.
    EXPECT_EQ(a.SeznamRezu, c.outputs);
    EXPECT_EQ(a.SmazatDilec, c.smazat);
    EXPECT_EQ(a.CenaEditable, c.cena);
    EXPECT_EQ(a.VyberDilcuTab, !c.state.Saved);
}

INSTANTIATE_TEST_SUITE_P(States, PlanActions,
    ::testing::Values(
        TActionsCase{{false, false, true, false, false, false}, false, false, false, false, false},
        TActionsCase{{false, true, true, true, true, true}, true, true, true, true, true},
        // A computation stopped by an error is never saved as if complete.
        TActionsCase{{false, true, false, false, false, false}, false, true, true, false, false},
        TActionsCase{{true, true, true, true, true, true}, false, false, true, false, false}));

} // namespace

namespace {

// The texts of the page's cells, tags removed, in page order.
QStringList CellTexts(const QString &html)
{
    QStringList cells;
    const QRegularExpression cell(QStringLiteral("<TD[^>]*>(.*?)</TD>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto m = cell.globalMatch(html); m.hasNext();)
        cells << m.next().captured(1).remove(tag).trimmed();
    return cells;
}

TEST(PartsListPage, TheValueRowOfOneBoardAndTheEscapedPartTexts)
{
    auto plan = Plan({Stock(1, 2800, 2070, 5, "Buk", 18, false, 250)}, Parameters(0, 3));
    auto part = Part(700, 500, "Buk", 18, 4);
    TDilecInfo info = part->Info();
    info.ZakazkaNazev = QStringLiteral("Novák & syn <a>");
    info.EvCisloKorpus = HandPartCarcassText();
    plan->AddDilec(std::make_unique<TDilec>(info));
    const QStringList cells = CellTexts(PartsListHtml(*plan, QStringLiteral("18.12.26 21:00")));
    const qsizetype at = cells.indexOf(QStringLiteral("Buk"));
    ASSERT_GE(at, 0) << cells.join('|').toStdString();
    EXPECT_EQ(cells.mid(at, 10),
        QStringList({"Buk", "2800", "2070", "18", "5,8", "0,35", "250", "1449", "88,4", "1"}));
    EXPECT_TRUE(cells.contains(QStringLiteral("Novák &amp; syn &lt;a&gt;")))
        << cells.join('|').toStdString();
    EXPECT_TRUE(cells.contains(HandPartCarcassText()));
    EXPECT_TRUE(cells.contains(QStringLiteral("Typy olepení")));
}

TEST(PartsListPage, APlanWithoutBoardsHasTheHeaderAndAnEmptyBandingTable)
{
    auto plan = Plan({});
    const QString html = PartsListHtml(*plan, QStringLiteral("18.12.26 21:00"));
    const QStringList cells = CellTexts(html);
    EXPECT_TRUE(cells.contains(QStringLiteral("Nářezový plán")));
    EXPECT_FALSE(cells.contains(QStringLiteral("Plocha desky (m2)")));
    EXPECT_EQ(cells.mid(cells.indexOf(QStringLiteral("Id olepení"))).size(), 5);
}

TEST(LegendPage, OneRowPerBandingOfTheList)
{
    const QString html = LegendHtml({"Červená;1;ABS bílá;2;22", "Modrá;2;PVC;0,5;19", "vadný"},
        QStringLiteral("18.12.26 21:00"));
    const QStringList cells = CellTexts(html);
    const qsizetype at = cells.indexOf(QStringLiteral("Červená"));
    ASSERT_GE(at, 0);
    EXPECT_EQ(cells.mid(at),
        QStringList({"Červená", "ABS bílá", "2", "22", "Modrá", "PVC", "0,5", "19"}));
}

} // namespace
