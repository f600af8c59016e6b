// SPDX-License-Identifier: GPL-3.0-or-later
// The report's three summaries: what merges, what stays apart, the rounding
// and the order of the rows.
#include "orders/uHTMLReport.h"
#include "orders/uZakazkaReportSumace.h"

#include <gtest/gtest.h>

namespace {

// Returns a valid part with fixed banding and material, so two parts differ only in what a test
// passes or changes afterwards. plocha is filled as width times length in square millimetres: the
// defaults give 300 * 720 = 216000. The shape and the row keys are left untouched, so tests that
// depend on them set them themselves.
TSumaceDilecInput Part(const char *evCislo, const char *dekor, double sirka = 300,
    double delka = 720, double tloustka = 18)
{
    TSumaceDilecInput p;
    p.evCislo = QString::fromUtf8(evCislo);
    p.dekor = QString::fromUtf8(dekor);
    p.sirkaCalc = sirka;
    p.delkaCalc = delka;
    p.tloustka = tloustka;
    p.olepeni = QStringLiteral("720");
    p.material = QStringLiteral("DTD");
    p.plocha = sirka * delka;
    return p;
}

// The struct is filled by position in the order id, description, thickness, width, length, while
// the parameters take the length before the thickness. The last three are plain doubles, so a
// swapped pair would compile and only show as wrong sums.
TSumaceBanding Banding(
    int id, const char *popis, double delka, double tloustka = 1, double sirka = 22)
{
    return {id, QString::fromUtf8(popis), tloustka, sirka, delka};
}

} // namespace

// One difference between two otherwise equal parts: change edits the second part, and merges says
// whether the summary must still put both on one row.
struct TMergeCase
{
    const char *what;
    std::function<void(TSumaceDilecInput &)> change;
    bool merges;
};

class SumaceDilceMerge : public ::testing::TestWithParam<TMergeCase>
{
};

TEST_P(SumaceDilceMerge, MergesOnlyIdenticalParts)
{
    TZakazkaSumace sumace;
    TSumaceDilecInput first = Part("Bok", "Buk");
    // The shape is set before the copy, so both parts start from the same three bytes. The "one
    // shape byte" case writes index 1 and relies on that byte being there.
    first.shape = QByteArray("\x01\x02\x03", 3);
    TSumaceDilecInput second = first;
    GetParam().change(second);
    sumace.Add(first);
    sumace.Add(second);
    const auto rows = sumace.Dilce();
    if (GetParam().merges) {
        ASSERT_EQ(rows.size(), 1u) << GetParam().what;
        EXPECT_EQ(rows[0].Pocet, 2);
    } else {
        ASSERT_EQ(rows.size(), 2u) << GetParam().what;
        // Adding the two counts proves that each part was counted once without depending on which
        // row comes first.
        EXPECT_EQ(rows[0].Pocet + rows[1].Pocet, 2);
    }
}

// Of the differences tried here, the decor's letter case and the row keys still merge. A width of
// 300.0001 against 300 stays apart, so widths must not be rounded before they are compared. The
// "longer shape" case appends a zero byte: the shapes then differ in length alone, which a
// comparison stopping at a zero byte or at the shorter length would miss.
INSTANTIATE_TEST_SUITE_P(Cases, SumaceDilceMerge,
    ::testing::Values(TMergeCase{"same", [](TSumaceDilecInput &) {}, true},
        TMergeCase{
            "decor case", [](TSumaceDilecInput &p) { p.dekor = QStringLiteral("BUK"); }, true},
        TMergeCase{"one shape byte", [](TSumaceDilecInput &p) { p.shape[1] = 9; }, false},
        TMergeCase{"longer shape", [](TSumaceDilecInput &p) { p.shape += '\0'; }, false},
        TMergeCase{"no shape", [](TSumaceDilecInput &p) { p.shape.clear(); }, false},
        TMergeCase{"evidence number case",
            [](TSumaceDilecInput &p) { p.evCislo = QStringLiteral("BOK"); }, false},
        TMergeCase{"width", [](TSumaceDilecInput &p) { p.sirkaCalc = 300.0001; }, false},
        TMergeCase{"banding", [](TSumaceDilecInput &p) { p.olepeni = QStringLiteral("0"); }, false},
        TMergeCase{
            "material", [](TSumaceDilecInput &p) { p.material = QStringLiteral("MDF"); }, false},
        TMergeCase{"other keys",
            [](TSumaceDilecInput &p) {
                p.idZakazkaKorpusDilce = 99;
                p.idZakazkaKorpus = 98;
            },
            true}));

// Neither part has a shape, and two empty shapes count as equal. The keys do not keep the parts
// apart; the merged row keeps key 5 of the part added first and not the 6 of the second.
TEST(SumaceDilce, BothWithoutShapeMergeAndTheFirstKeysStay)
{
    TZakazkaSumace sumace;
    TSumaceDilecInput a = Part("Bok", "Buk");
    a.idZakazkaKorpusDilce = 5;
    a.idZakazkaKorpus = 1;
    TSumaceDilecInput b = a;
    b.idZakazkaKorpusDilce = 6;
    sumace.Add(a);
    sumace.Add(b);
    ASSERT_EQ(sumace.Dilce().size(), 1u);
    EXPECT_EQ(sumace.Dilce()[0].IdZakazkaKorpusDilce, 5);
}

// The rows are added out of order on purpose. "buk" equals "Buk" when case is ignored, so the
// evidence number decides and Bok precedes dno; a case-sensitive sort would push "buk" behind
// "Dub". The two Buk/Bok rows are then ordered by length, 720 before 900, although 900 was added
// first.
TEST(SumaceDilce, SortedByDecorThenEvidenceNumberIgnoringCase)
{
    TZakazkaSumace sumace;
    sumace.Add(Part("dno", "buk"));
    sumace.Add(Part("Bok", "Dub"));
    sumace.Add(Part("Bok", "Buk", 300, 900));
    sumace.Add(Part("Bok", "Buk", 300, 720));
    QStringList order;
    for (const TSumaceDilecRow &r : sumace.Dilce())
        order << r.Dekor + QLatin1Char('/') + r.EvCislo + QLatin1Char('/')
                + QString::number(r.Delka);
    EXPECT_EQ(order.join(QLatin1Char(' ')),
        QStringLiteral("Buk/Bok/720 Buk/Bok/900 buk/dno/720 Dub/Bok/720"));
}

TEST(SumacePloch, SumsByThicknessAndDecorAndSortsByThicknessFirst)
{
    TZakazkaSumace sumace;
    TSumaceDilecInput a = Part("A", "Buk", 500, 1000); // 0.5 m2
    a.plocha = 400000; // a shaped part: less than its rectangle
    sumace.Add(a);
    sumace.Add(Part("B", "BUK", 250, 1000));
    sumace.Add(Part("C", "Bílá", 500, 1000, 3));
    const auto rows = sumace.Plochy();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Tloustka, 3);
    EXPECT_EQ(rows[1].Dekor, QStringLiteral("Buk"));
    EXPECT_DOUBLE_EQ(rows[1].PlochaCista, 0.65);
    EXPECT_DOUBLE_EQ(rows[1].PlochaHruba, 0.75);
}

// The sides of one part in millimetres and the area in square metres as the page must write it,
// with a decimal comma.
struct TRoundCase
{
    double sirka, delka;
    const char *written;
};

class SumaceRounding : public ::testing::TestWithParam<TRoundCase>
{
};

// The page shows the rounded sum, halves going to the even neighbour.
TEST_P(SumaceRounding, AreaIsRoundedHalfToEven)
{
    TZakazkaSumace sumace;
    sumace.Add(Part("A", "Buk", GetParam().sirka, GetParam().delka));
    THTMLReport report(QStringLiteral("Korvel.html"));
    sumace.Write(report);
    // The pattern runs from the end of the opening tag to the closing one, so the number must fill
    // the cell: "0,013" would not pass for "0,01".
    const QString cell = QStringLiteral("align=\"right\" valign=\"baseline\">%1</TD>")
                             .arg(QString::fromUtf8(GetParam().written));
    EXPECT_TRUE(report.Body().contains(cell)) << report.Body().toStdString();
}

// The pair 0.015 and 0.025 shows the rule, as both give 0.02 where rounding halves up would turn
// the second into 0.03. The last case shows that a whole number is written without decimals.
INSTANTIATE_TEST_SUITE_P(Cases, SumaceRounding,
    ::testing::Values(TRoundCase{125, 100, "0,01"}, // 0.0125 → 0.01
        TRoundCase{135, 100, "0,01"}, // 0.0135 → 0.01: below the half
        TRoundCase{150, 100, "0,02"}, // 0.015 → 0.02
        TRoundCase{250, 100, "0,02"}, // 0.025 → 0.02
        TRoundCase{1000, 1000, "1"}));

TEST(SumaceObvodu, SameDescriptionThicknessAndWidthSumWithTheFirstColour)
{
    const QStringList barvy = {QStringLiteral("Červená;1;ABS bílá;1;22"),
        QStringLiteral("Zelená;2;abs BÍLÁ;1;22"), QStringLiteral("Modrá;3;ABS bílá;2;22")};
    TZakazkaSumace sumace(barvy);
    TSumaceDilecInput a = Part("A", "Buk");
    // Id 2 is listed first, so the merged row takes its colour, Zelená. The lengths add up to 1500
    // + 1000 = 2500 mm, written as 2.5 m. The banding of part b has the same description but is 2
    // mm thick, so it gets its own row.
    a.bandings = {Banding(2, "abs BÍLÁ", 1500), Banding(1, "ABS bílá", 1000)};
    TSumaceDilecInput b = Part("B", "Buk");
    b.bandings = {Banding(3, "ABS bílá", 700, 2), Banding(4, "PVC", 125)};
    sumace.Add(a);
    sumace.Add(b);
    const auto rows = sumace.Obvody();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].Barva, QStringLiteral("Zelená"));
    EXPECT_DOUBLE_EQ(rows[0].Obvod, 2.5);
    EXPECT_EQ(rows[0].Tloustka, 1);
    EXPECT_EQ(rows[1].Barva, QStringLiteral("Modrá"));
    EXPECT_EQ(rows[1].Tloustka, 2);
    EXPECT_EQ(rows[2].Typ, QStringLiteral("PVC"));
    EXPECT_EQ(rows[2].Barva, QString()); // no colour line for id 4
    THTMLReport report(QStringLiteral("Korvel.html"));
    sumace.Write(report);
    EXPECT_TRUE(report.Body().contains(QStringLiteral(">0,12</TD>"))); // 0.125 → 0.12
}
