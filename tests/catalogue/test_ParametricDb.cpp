// SPDX-License-Identifier: GPL-3.0-or-later
// The parametric operations on real catalogue and orders databases.
#include "test_ParametricFixture.h"

#include "base/uErrors.h"

#include <QSqlQuery>

namespace {

// One carcass with its parts and the outer dimensions expected from them. The expected values run
// width, height, depth, whereas TestPart takes Delka before Sirka, so the same figure can stand in
// a different place in the two lists.
struct TRozmeryCase
{
    // Becomes part of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char *name;
    TKorpusParametry korpus;
    std::vector<TDilecParametry> dilce;
    TKorpusRozmery expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the struct. Without it a failing case is printed as raw bytes.
void PrintTo(const TRozmeryCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParametricDbRozmery : public OnEnginesWithCases<ParametricDb, TRozmeryCase>
{
};

// Stores the same carcass first in the catalogue and then in the orders database and expects equal
// dimensions from both, so a column that is read differently in one table set fails here under its
// trace label.
TEST_P(ParametricDbRozmery, BothTableSetsGiveTheSameDimensions)
{
    const TRozmeryCase &c = TheCase();
    for (bool zakazka : {false, true}) {
        // The key belongs to the database it was inserted into, so the handle and the flag in the
        // calls below must come from the same zakazka value.
        const int id = AddKorpusWithParts(zakazka, c.korpus, c.dilce);
        SCOPED_TRACE(zakazka ? "orders" : "catalogue");
        EXPECT_DOUBLE_EQ(m_parametric->KorpusSirkaCalc(id, Db(zakazka), zakazka), c.expected.Sirka);
        EXPECT_DOUBLE_EQ(m_parametric->KorpusVyskaCalc(id, Db(zakazka), zakazka), c.expected.Vyska);
        EXPECT_DOUBLE_EQ(
            m_parametric->KorpusHloubkaCalc(id, Db(zakazka), zakazka), c.expected.Hloubka);
    }
}

// "standard": the bottom's 764 plus two 18 mm sides is 800. "all_laid_over": the sides' 684 plus
// 18 for the bottom and 18 for the top is 720, and the 3 mm back adds to 560.
// "back_defines_width_and_height": width is 780 plus twice the back's V1 of 8; for the height code
// 1 takes V1 2.4 as 2 and code 3 takes V2 5, giving 677. A carcass without parts measures 0 in
// every direction.
KORVEL_ENGINES_WITH(ParametricDbRozmery,
    ::testing::Values(TRozmeryCase{"standard", TestCarcass(), StandardParts(), {800, 720, 560}},
        TRozmeryCase{"all_laid_over", TestCarcass("P", "B", "B", {4}, {4}, {4}),
            {TestPart("B", 34, 560, 684), TestPart("B", 34, 560, 684), TestPart("D", 12, 800, 560),
                TestPart("P", 12, 800, 560), TestPart("Z", 20, 800, 720, 3)},
            {800, 720, 563}},
        TRozmeryCase{"back_defines_width_and_height",
            TestCarcass("Z", "Z", "B", {1, 2.4}, {3, 0, 5}, {2, 8}),
            {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560),
                TestPart("Z", 20, 780, 670, 3)},
            // No top or bottom parts: only the rounded offsets add to the back.
            {796, 670 + 5 + 2, 560}},
        TRozmeryCase{"no_parts", TestCarcass(), {}, {0, 0, 0}}),
    [](const TRozmeryCase &c, size_t) { return std::string(c.name); });

TEST_P(ParametricDbOn, NullFieldsReadAsDefaults)
{
    // A carcass with no parametric values: kinds D/B/B, joints 0, sizes 0.
    Exec(false, QStringLiteral("INSERT INTO kd_Korpus (EvCislo) VALUES ('prázdný')"));
    // Exec returns no key, so the new carcass is found as the highest one; nothing else is
    // inserted in between.
    const int id = Select(false, QStringLiteral("SELECT max(idKorpus) FROM kd_Korpus")).toInt();
    AddDilec(false, id, TestPart("B", 33, 720, 560));
    AddDilec(false, id, TestPart("B", 33, 720, 560));
    AddDilec(false, id, TestPart("D", 10, 560, 764));
    // A second bottom with no sizes given. It must not displace the complete one: the width stays
    // 764 + 2 x 18 = 800.
    Exec(false,
        QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ, Orientace) "
                       "VALUES (?, 'D', 12)"),
        {id});
    EXPECT_DOUBLE_EQ(m_parametric->KorpusSirkaCalc(id, false), 800);
    EXPECT_DOUBLE_EQ(m_parametric->KorpusVyskaCalc(id, false), 720);
    EXPECT_DOUBLE_EQ(m_parametric->KorpusHloubkaCalc(id, false), 560);
}

// Checks which parts enter the counts and how thicknesses round. Three sides stand in 33 or 34,
// yet the count is 2; 18.5 rounds to the even 18, 16.5 to 16 and 19.5 to 20. The side in 12 is
// left out, otherwise its 40 mm would be the maximum.
TEST_P(ParametricDbOn, CountsAndThicknesses)
{
    const int id = AddKorpusWithParts(true, TestCarcass(),
        {TestPart("B", 33, 720, 560, 18.5), TestPart("B", 34, 560, 720, 16),
            TestPart("B", 33, 720, 560, 17), TestPart("B", 12, 720, 560, 40),
            TestPart("P", 12, 800, 560, 16.5), TestPart("D", 10, 560, 764, 19.5),
            TestPart("Z", 33, 720, 560, 8)});
    // A back in one of its own planes but without a thickness. The other back has 8 mm but stands
    // in 33, which is no plane for a back, so the back's maximum stays 0.
    Exec(true,
        QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, Typ, "
                       "Orientace) VALUES (?, 'Z', 20)"),
        {id});
    const QSqlDatabase db = Db(true);
    EXPECT_EQ(m_parametric->BokCount(id, db, true), 2);
    EXPECT_EQ(m_parametric->BokMaxTloustka(id, db, true), 18);
    EXPECT_EQ(m_parametric->PudaMaxTloustka(id, db, true), 16);
    EXPECT_EQ(m_parametric->DnoMaxTloustka(id, db, true), 20);
    EXPECT_EQ(m_parametric->ZadaMaxTloustka(id, db, true), 0);
    // This carcass is the only one in the database, so the next key has no parts.
    EXPECT_EQ(m_parametric->BokCount(id + 1, db, true), 0);
    // The catalogue tables do not hold this carcass.
    EXPECT_EQ(m_parametric->BokCount(id, Db(false), false), 0);
}

// Pins the quiet half of the error handling: with the parts table gone the count and the thickness
// come back as 0 instead of throwing. CarcassDimensionsRaiseDatabaseErrors pins the opposite for
// the dimensions, so a caller cannot tell a failed count from an empty carcass.
TEST_P(ParametricDbOn, CountsTurnDatabaseErrorsIntoZero)
{
    const int id = AddKorpusWithParts(false, TestCarcass(), StandardParts());
    Exec(false, QStringLiteral("DROP TABLE kd_KorpusDilce"));
    EXPECT_EQ(m_parametric->BokCount(id, Db(false), false), 0);
    EXPECT_EQ(m_parametric->BokMaxTloustka(id, Db(false), false), 0);
}

// A part, the carcass it is measured in and its expected effective size, with Sirka first and
// Delka second.
struct TDilecDbCase
{
    const char *name;
    TKorpusParametry korpus;
    TDilecParametry dilec;
    TDilecRozmery expected;
};

// Takes the carcass by value and returns the changed copy, so it can wrap a TestCarcass call
// inside a case list. The absolute shifts are left as they are.
TKorpusParametry Shifted(TKorpusParametry k, int dW, int dH, int dD)
{
    k.SirkaRelativ = dW;
    k.VyskaRelativ = dH;
    k.HloubkaRelativ = dD;
    return k;
}

void PrintTo(const TDilecDbCase &c, std::ostream *os)
{
    *os << c.name;
}

class ParametricDbDilec : public OnEnginesWithCases<ParametricDb, TDilecDbCase>
{
};

// Asks for the sizes one by one and then together through DilecCalcFields; the two ways must agree
// in both table sets.
TEST_P(ParametricDbDilec, BothTableSetsGiveTheSameSizes)
{
    const TDilecDbCase &c = TheCase();
    for (bool zakazka : {false, true}) {
        SCOPED_TRACE(zakazka ? "orders" : "catalogue");
        // The tested part joins a carcass that already has a full set of parts, because the side,
        // bottom and top thicknesses used by the rules are read from there.
        const int idKorpus = AddKorpusWithParts(zakazka, c.korpus, StandardParts());
        const int id = AddDilec(zakazka, idKorpus, c.dilec);
        EXPECT_DOUBLE_EQ(m_parametric->DilecSirkaCalc(id, Db(zakazka), zakazka), c.expected.Sirka);
        EXPECT_DOUBLE_EQ(m_parametric->DilecDelkaCalc(id, Db(zakazka), zakazka), c.expected.Delka);
        const TDilecRozmery both = m_parametric->DilecCalcFields(id, zakazka);
        EXPECT_DOUBLE_EQ(both.Sirka, c.expected.Sirka);
        EXPECT_DOUBLE_EQ(both.Delka, c.expected.Delka);
    }
}

// "bottom" gains the width shift on Sirka (764 + 100) and the depth shift on Delka (560 + 20).
// With a top laid over defining the width, a bottom between the sides loses both of them: 764 - 36
// = 728. A free part in 34 takes height on Sirka (400 + 50) and depth on Delka (300 + 20).
// "fixed_part" has its movement flags off and keeps 764 x 560 despite the shifts.
KORVEL_ENGINES_WITH(ParametricDbDilec,
    ::testing::Values(TDilecDbCase{"bottom", Shifted(TestCarcass(), 100, 50, 20),
                          TestPart("D", 10, 560, 764), {864, 580}},
        TDilecDbCase{"bottom_between_sides_top_laid_over",
            Shifted(TestCarcass("P", "B", "B", {0}, {4}), 0, 0, 0), TestPart("D", 10, 560, 764),
            {764 - 36, 560}},
        TDilecDbCase{
            "side", Shifted(TestCarcass(), 100, 50, 20), TestPart("B", 33, 720, 560), {580, 770}},
        TDilecDbCase{"back_back_defines_height", Shifted(TestCarcass("D", "Z"), 100, 50, 20),
            TestPart("Z", 17, 684, 798, 3), {898, 734}},
        TDilecDbCase{"free_part_in_34", Shifted(TestCarcass(), 100, 50, 20),
            TestPart("K", 34, 300, 400), {450, 320}},
        TDilecDbCase{"fixed_part", Shifted(TestCarcass(), 100, 50, 20),
            TestPart("D", 10, 560, 764, 18, false), {764, 560}}),
    [](const TDilecDbCase &c, size_t) { return std::string(c.name); });

TEST_P(ParametricDbOn, PartRulesReadCountsAndThicknessesOfTheCarcass)
{
    // Three sides (two count, 18.5 rounds to 18), a side lying flat that does
    // not count, a top of 16.5 (16) laid over, bottoms up to 19.5 (20), a back
    // without thickness.
    for (bool zakazka : {false, true}) {
        SCOPED_TRACE(zakazka ? "orders" : "catalogue");
        const int idKorpus = AddKorpusWithParts(zakazka, TestCarcass("P", "B", "B", {0}, {4}, {0}),
            {TestPart("B", 33, 720, 560, 18.5), TestPart("B", 34, 560, 720, 16),
                TestPart("B", 33, 720, 560, 17), TestPart("B", 12, 720, 560, 40),
                TestPart("P", 12, 800, 560, 16.5), TestPart("D", 12, 764, 560, 19.5)});
        // This bottom has the default 18 mm, so the 19.5 mm one inserted above still sets the
        // maximum of 20.
        const int bottom = AddDilec(zakazka, idKorpus, TestPart("D", 10, 560, 764));
        const int back = AddDilec(zakazka, idKorpus, TestPart("Z", 17, 684, 798));
        // AddDilec writes the default 18 mm, so the thickness has to be cleared afterwards to get
        // a back with NULL there.
        Exec(zakazka,
            QStringLiteral("UPDATE %1 SET Tloustka = NULL WHERE %2 = ?")
                .arg(zakazka ? "kd_ZakazkaKorpusDilce" : "kd_KorpusDilce",
                    zakazka ? "idZakazkaKorpusDilce" : "idKorpusDilce"),
            {back});
        EXPECT_DOUBLE_EQ(m_parametric->DilecSirkaCalc(bottom, zakazka), 764 - 2 * 18);
        // Height of the back between the sides: less the bottom's 20 mm only,
        // the top lies over the sides.
        EXPECT_DOUBLE_EQ(m_parametric->DilecDelkaCalc(back, zakazka), 684 - 20);
        // Width of the back: the top laid over adds nothing, the back's own joint 0
        // takes the sides' 36 mm.
        EXPECT_DOUBLE_EQ(m_parametric->DilecSirkaCalc(back, zakazka), 798 - 36);
        EXPECT_EQ(m_parametric->ZadaMaxTloustka(idKorpus, Db(zakazka), zakazka), 0);
        EXPECT_EQ(m_parametric->DnoMaxTloustka(idKorpus, Db(zakazka), zakazka), 20);
    }
}

// Part sizes answer 0 when the part, its carcass row or the whole carcass table cannot be read.
// The steps destroy more and more of the same data, so their order matters.
TEST_P(ParametricDbOn, MissingOrDamagedPartGivesZero)
{
    const int idKorpus = AddKorpusWithParts(true, TestCarcass(), StandardParts());
    const int id = AddDilec(true, idKorpus, TestPart("D", 10, 560, 764));
    EXPECT_EQ(m_parametric->DilecSirkaCalc(id + 100, true), 0.0);
    // A part whose carcass row is gone has nothing to be measured against.
    Exec(true, QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
    EXPECT_EQ(m_parametric->DilecSirkaCalc(id, true), 0.0);
    // The orientation has no neutral number to fall back on, so its absence is reported as an
    // empty optional.
    EXPECT_FALSE(m_parametric->DilecOrientace(id, Db(true), true).has_value());
    // A damaged table: no stored size is substituted.
    Exec(true, QStringLiteral("DROP TABLE kd_ZakazkaKorpus"));
    EXPECT_EQ(m_parametric->DilecDelkaCalc(id, true), 0.0);
}

// Unlike the counts, the carcass dimensions must throw when the parts cannot be read, whether
// asked for singly or together. A 0 here would look like a carcass without parts.
TEST_P(ParametricDbOn, CarcassDimensionsRaiseDatabaseErrors)
{
    const int id = AddKorpusWithParts(false, TestCarcass(), StandardParts());
    Exec(false, QStringLiteral("DROP TABLE kd_KorpusDilce"));
    EXPECT_THROW(m_parametric->KorpusSirkaCalc(id, false), EKorvelError);
    EXPECT_THROW(m_parametric->KorpusRozmeryCalc(id, Db(false), false), EKorvelError);
}

// Different values and signs in the two rows reveal swapped columns or a write to the wrong table
// set. The absolute shifts must stay 0, since the update covers the three relative ones.
TEST_P(ParametricDbOn, RelativUpdateWritesEitherTableSet)
{
    const int katalog = AddKorpus(false, TestCarcass());
    const int zakazka = AddKorpus(true, TestCarcass());
    m_parametric->KorpusRelativUpdate(katalog, 1, 2, 3, false);
    m_parametric->KorpusRelativUpdate(zakazka, -4, 5, -6, true);
    EXPECT_EQ(StoredPosun(false, katalog), (TKorpusPosun{1, 2, 3, 0, 0, 0}));
    EXPECT_EQ(StoredPosun(true, zakazka), (TKorpusPosun{-4, 5, -6, 0, 0, 0}));
    // The trigger makes the database itself refuse the next update, and its text has to reach the
    // caller inside the exception.
    CreateRefusingTrigger(Db(true), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("zápis odmítnut"));
    try {
        m_parametric->KorpusRelativUpdate(zakazka, 7, 7, 7, true);
        // Reached when no exception came; FAIL records the failure and returns, it does not throw
        // into the handler below.
        FAIL() << "the refused write went unnoticed";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("zápis odmítnut"))) << e.what();
    }
}

TEST_P(ParametricDbOn, SeparateConnectionIsNotHeldAfterTheCall)
{
    const int id = AddKorpusWithParts(false, TestCarcass(), StandardParts());
    // Created before the inner block and alive after it, so that messages printed while the
    // connection is being closed are caught. Qt warns when a connection is removed while a query
    // still uses it.
    TDriverWarnings warnings;
    {
        TDatabaseConnection other(KatalogPath());
        EXPECT_DOUBLE_EQ(m_parametric->KorpusSirkaCalc(id, other.Database(), false), 800);
        EXPECT_EQ(m_parametric->BokCount(id, other.Database(), false), 2);
    }
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Texts().join('\n').toStdString();
}

// The shape is planned from the effective size, not the stored one: with a width shift of 36 the
// parts become 600 x 600 and 736 x 600. Both lie in 12, yet the square one needs no turn while the
// oblong one is turned by 90 degrees and scaled.
TEST_P(ParametricDbOn, ShapeTakesEffectiveSizeAndRotation)
{
    TKorpusParametry k = TestCarcass();
    k.SirkaRelativ = 36;
    const int idKorpus = AddKorpusWithParts(true, k, StandardParts());
    // Free parts in 12 follow the width shift along their length: 600 x 600.
    const int square = AddDilec(true, idKorpus, TestPart("K", 12, 564, 600));
    const int oblong = AddDilec(true, idKorpus, TestPart("K", 12, 700, 600));
    const QSqlDatabase db = Db(true);

    const TShapeRozmerPlan same = m_parametric->ShapeRozmerSyncPlan(square, db, true, 600, 600, 0);
    EXPECT_EQ(same.Angle, 0.0);
    EXPECT_FALSE(same.Changes());

    const TShapeRozmerPlan turned =
        m_parametric->ShapeRozmerSyncPlan(oblong, db, true, 600, 600, 0);
    EXPECT_EQ(turned.Length, 736.0f);
    EXPECT_TRUE(turned.Scale);
    EXPECT_TRUE(turned.Rotate);
    EXPECT_EQ(turned.Angle, 90.0);

    // A key with no part behind it: the shape's current 90 degrees are turned back to 0.
    const TShapeRozmerPlan missing =
        m_parametric->ShapeRozmerSyncPlan(oblong + 100, db, true, 600, 600, 90);
    EXPECT_TRUE(missing.Rotate);
    EXPECT_EQ(missing.Angle, 0.0);
    // A part that cannot be read never shrinks its shape to nothing.
    EXPECT_FALSE(missing.Scale);
}

TEST_P(ParametricDbOn, WantedWidthOverComputedStoresWholeMillimetreShift)
{
    // Bottom 545.7 between two 18 mm sides: 581.7 computed.
    const int id = AddKorpusWithParts(false, TestCarcass(),
        {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, 545.7)});
    const double computed = m_parametric->KorpusSirkaCalc(id, false);
    EXPECT_DOUBLE_EQ(computed, 581.7);
    // The difference is taken before rounding: 600.4 - 581.7 = 18.7 gives 19. Rounding either
    // figure first would give 18. The wanted width itself is stored as 600.
    EXPECT_EQ(WantedRozmerPosun(computed, {0, 0}, 600.4), (TRozmerPosun{19, 600}));
}

} // namespace

// The size calculation runs its own queries on the connection whose cursor is still being stepped.
// It must neither fail nor disturb that cursor.
TEST_P(ParametricDbOn, PartSizesWhileAnotherQueryIsOpenOnTheConnection)
{
    const int id = AddKorpusWithParts(true, TestCarcass(), StandardParts());
    QSqlQuery parts(Db(true));
    ASSERT_TRUE(parts.prepare(QString("SELECT idZakazkaKorpusDilce FROM kd_ZakazkaKorpusDilce "
                                      "WHERE idZakazkaKorpus = ?")));
    parts.addBindValue(id);
    ASSERT_TRUE(parts.exec());
    int seen = 0;
    while (parts.next()) {
        const TDilecRozmery r =
            m_parametric->DilecRozmeryCalc(parts.value(0).toInt(), Db(true), true);
        EXPECT_GT(r.Delka, 0) << parts.value(0).toInt();
        EXPECT_GT(r.Sirka, 0);
        ++seen;
    }
    // Without this a loop cut short, or one that never ran, would pass unnoticed.
    EXPECT_EQ(seen, int(StandardParts().size()));
}
