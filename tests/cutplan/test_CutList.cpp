// SPDX-License-Identifier: GPL-3.0-or-later
// The saw cut list of small boards worked out by hand.
#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "cutplan/uCutList.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

struct TExpectedRez
{
    TRezDruh druh;
    bool alongX;
    double poloha;
    double rozmer;
    double delka;
    int radek;
    std::vector<int> uvolnene; // keys of the parts freed
};

void ExpectCuts(const TDeskaRezy &deska, const std::vector<TExpectedRez> &expected)
{
    ASSERT_EQ(deska.Rezy.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const TRez &rez = deska.Rezy[i];
        const TExpectedRez &e = expected[i];
        SCOPED_TRACE(testing::Message() << "cut " << i + 1);
        EXPECT_EQ(rez.Druh, e.druh);
        EXPECT_EQ(rez.AlongX, e.alongX);
        EXPECT_DOUBLE_EQ(rez.Poloha, e.poloha);
        EXPECT_DOUBLE_EQ(rez.Rozmer, e.rozmer);
        EXPECT_DOUBLE_EQ(rez.Delka, e.delka);
        EXPECT_EQ(rez.Radek, e.radek);
        std::vector<int> keys;
        for (const TDilec *dilec : rez.Uvolnene)
            keys.push_back(dilec->Key());
        EXPECT_EQ(keys, e.uvolnene);
    }
    EXPECT_TRUE(deska.Neoddelitelne.empty());
}

// A 600 x 1000 board, saw 4, trims left 5, top 10, right 0, bottom 20, cross strips:
//   strip 1 (y 10..414): part 1 (300 x 400) at x 5; beside it part 2 (250 x 200)
//     and below that part 3 (250 x 150) at x 309;
//   strip 2 (y 414..718): part 4 (500 x 300) at x 5; parts 5 and 6 (80 x 100)
//     stacked at x 509.
std::unique_ptr<TNarezovyPlan> HandBoard()
{
    ResetDilecSequence();
    auto plan = Plan({Stock(1, 1000, 600, 5)}, Parameters(0, 4, TPozice(5, 10, 0, 20)));
    const double sizes[][2] = {
        {400, 300}, {200, 250}, {150, 250}, {300, 500}, {100, 80}, {100, 80}};
    int key = 1;
    for (const auto &size : sizes)
        EXPECT_TRUE(plan->AddDilec(Part(size[0], size[1], QStringLiteral("Buk"), 18, key++)));
    return plan;
}

} // namespace

TEST(CutList, BoardWorkedOutByHand)
{
    const auto plan = HandBoard();
    ASSERT_EQ(plan->AllDesky().size(), 1u);
    // The layout the cuts below are worked out for.
    const TDeska &deska = *plan->AllDesky().front();
    ASSERT_EQ(deska.RadekCount(), 2);
    EXPECT_EQ(deska.GetRadek(0)->GetDilec(2)->Outer().Text(), TPozice(309, 214, 563, 368).Text());
    EXPECT_EQ(deska.GetRadek(1)->GetDilec(2)->Outer().Text(), TPozice(509, 518, 593, 622).Text());

    const TCutList list(*plan);
    ASSERT_EQ(list.Desky().size(), 1u);
    using D = TRezDruh;
    ExpectCuts(list.Desky().front(),
        {
            // Trims: top and bottom over the whole width, then the left one over what is left.
            {D::Samovani, true, 10, 10, 600, -1, {}},
            {D::Samovani, true, 980, 20, 600, -1, {}},
            {D::Samovani, false, 5, 5, 970, -1, {}},
            // Strip cuts over the trimmed width; the remnant stays below.
            {D::Pas, true, 414, 400, 595, -1, {}},
            {D::Pas, true, 718, 300, 595, -1, {}},
            // Strip 1: the columns, then the stack of parts 2 and 3.
            {D::Dilec, false, 309, 300, 404, 0, {1}},
            {D::Dilec, false, 563, 250, 404, 0, {}},
            {D::Stoh, true, 214, 200, 254, 0, {2}},
            {D::Stoh, true, 368, 150, 254, 0, {3}},
            // Strip 2: part 4, then the stack of parts 5 and 6.
            {D::Dilec, false, 509, 500, 304, 1, {4}},
            {D::Dilec, false, 593, 80, 304, 1, {}},
            {D::Stoh, true, 518, 100, 84, 1, {5}},
            {D::Stoh, true, 622, 100, 84, 1, {6}},
        });
    // 600 + 600 + 970 + 2 x 595 + 2 x 404 + 2 x 254 + 2 x 304 + 2 x 84
    EXPECT_EQ(list.Desky().front().Pocet(), 13);
    EXPECT_DOUBLE_EQ(list.Desky().front().DelkaCelkem(), 5452);
    EXPECT_EQ(list.Pocet(), 13);
    EXPECT_DOUBLE_EQ(list.DelkaCelkem(), 5452);
}

TEST(CutList, PartsAsWideAsTheBoardAreFreedByTheStripCuts)
{
    // No trims: the strips are cut off one by one and each is its part; the
    // second board of the plan adds to the plan's totals.
    auto plan = Plan({Stock(1, 1000, 500, 5)}, Parameters(0, 3));
    int key = 1;
    for (const double delka : {600.0, 300.0, 200.0})
        ASSERT_TRUE(plan->AddDilec(Part(delka, 500, QStringLiteral("Buk"), 18, key++)));
    ASSERT_EQ(plan->AllDesky().size(), 2u);
    const TCutList list(*plan);
    using D = TRezDruh;
    ExpectCuts(list.Desky()[0],
        {{D::Pas, true, 603, 600, 500, -1, {1}}, {D::Pas, true, 906, 300, 500, -1, {2}}});
    ExpectCuts(list.Desky()[1], {{D::Pas, true, 203, 200, 500, -1, {3}}});
    EXPECT_EQ(list.Pocet(), 3);
    EXPECT_DOUBLE_EQ(list.DelkaCelkem(), 1500);
}

TEST(CutList, LengthwiseStripsAreCutAlongTheBoardFirst)
{
    // 600 x 1000, saw 2, trims 0 except right 10: strips run along Y.
    auto plan = Plan({Stock(1, 1000, 600, 5)}, Parameters(1, 2, TPozice(0, 0, 10, 0)));
    ASSERT_TRUE(plan->AddDilec(Part(700, 300, QStringLiteral("Buk"), 18, 1)));
    ASSERT_TRUE(plan->AddDilec(Part(250, 300, QStringLiteral("Buk"), 18, 2)));
    const TCutList list(*plan);
    using D = TRezDruh;
    // Part 1 (0..302 x 0..702), part 2 below it (0..302 x 702..954).
    ExpectCuts(list.Desky().front(),
        {
            {D::Samovani, false, 590, 10, 1000, -1, {}},
            {D::Pas, false, 302, 300, 1000, -1, {}},
            {D::Dilec, true, 702, 700, 302, 0, {1}},
            {D::Dilec, true, 954, 250, 302, 0, {2}},
        });
}

TEST(CutList, CsvAndHtmlAreWindows1250WithTheTotals)
{
    const auto plan = HandBoard();
    const TCutList list(*plan);
    QTemporaryDir dir;
    const QString csvFile = dir.filePath(QStringLiteral("řezy.csv"));
    const QString htmlFile = dir.filePath(QStringLiteral("řezy.html"));
    list.Write(csvFile, QStringLiteral("Seznam řezů – plán A"));
    list.Write(htmlFile, QStringLiteral("Seznam řezů – plán A"));

    QFile csv(csvFile);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray csvBytes = csv.readAll();
    EXPECT_TRUE(csvBytes.contains(EncodeCp1250(QStringLiteral("Deska;Řez;Druh;Pás;Směr;"))));
    const QStringList lines = DecodeCp1250(csvBytes).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 1 + 13 + 1 + 1 + 1); // header, cuts, board total, plan total, end
    EXPECT_EQ(lines[6], QStringLiteral("1;6;dílec;1;podélný;309;300;404;0,4;1: 400 × 300"));
    EXPECT_EQ(lines[14], QStringLiteral("1;13;celkem za desku;;;;;5452;5,45;"));
    EXPECT_EQ(lines[15], QStringLiteral(";13;celkem za plán;;;;;5452;5,45;"));
    EXPECT_FALSE(csvBytes.contains("\r\r")) << "CR LF only";

    QFile html(htmlFile);
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString page = DecodeCp1250(html.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("charset=windows-1250")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Seznam řezů – plán A</title>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Deska 1: Buk, 18 mm, 1000 × 600 mm")));
    EXPECT_TRUE(page.contains(QStringLiteral("Řezů: 13, délka řezů: 5,45 m")));
    EXPECT_TRUE(page.contains(QStringLiteral("Desek: 1, řezů: 13, délka řezů: 5,45 m")));
    EXPECT_FALSE(page.contains(QLatin1Char('\n'))) << "lines end with a bare CR";

    EXPECT_THROW(list.Write(dir.filePath(QStringLiteral("řezy.txt")), QString()), EKorvelError);
}
