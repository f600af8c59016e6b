// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the order parts that still have to be cut.
#include "catalogue/uParametric.h"
#include "cutplan/uOrderParts.h"
#include "uOrdersFixture.h"

#include <map>

namespace {

class OrderPartsData : public OrdersFixture
{
protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        m_catalogue = m_data.File("Data/Kuchyne.sqlite");
        AddDatabaseAlias(m_catalogue);
        const int order = Insert("INSERT INTO kd_Zakazka (Nazev) VALUES (?)", {"Novák"});
        m_sheet1 = Insert(
            "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)", {order, "Kuchyň"});
        m_sheet2 = Insert(
            "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)", {order, "Koupelna"});
        const int carcass = Insert("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, DbKorpus, "
                                   "EvCislo) VALUES (?, ?, ?)",
            {m_sheet1, "Kuchyne", "K1"});
        const int node = Insert("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) "
                                "VALUES (?, ?)",
            {m_sheet2, "Uzel"});
        m_side = AddPart(carcass, "Bok", "Kuchyne", false, 720, 560);
        m_userAdded = AddPart(carcass, "Police", "Kuchyne", true, 500, 540);
        m_cut = AddPart(carcass, "Dno", "Kuchyne", false, 764, 560);
        m_free = AddPart(node, "Deska", QString(), true, 1000, 600);
        m_oldAlias = AddPart(node, "Lišta", "Zmizela", true, 1000, 80);
        ExecSql(Db(), "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (?, 1)",
            {m_cut});
    }

    int AddPart(int carcass, const QString &evCislo, const QString &db, bool user, double delka,
        double sirka)
    {
        return Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, DbKorpus, EvCislo, "
                      "Typ, Uzivatelsky, Delka, Sirka, Tloustka, Dekor, Shape) "
                      "VALUES (?, ?, ?, 'B', ?, ?, ?, 18, 'Buk', ?)",
            {carcass, db.isNull() ? QVariant() : QVariant(db), evCislo, user, delka, sirka,
                QByteArray("shape")});
    }

    QString m_catalogue;
    int m_sheet1 = 0, m_sheet2 = 0;
    int m_side = 0, m_userAdded = 0, m_cut = 0, m_free = 0, m_oldAlias = 0;
};

class OrderParts : public OnEngines<OrderPartsData>
{
};

std::map<int, TPartRow> ByKey(const TPartTable &table)
{
    std::map<int, TPartRow> rows;
    for (const TPartRow &row : table)
        rows[row.idZakazkaKorpusDilce] = row;
    return rows;
}

} // namespace

KORVEL_ENGINES(OrderParts);

TEST_P(OrderParts, EveryPartNotYetInASavedPlan)
{
    const auto rows = ByKey(LoadOrderParts(Db()));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FALSE(rows.count(m_cut)) << "a part already cut is offered again";
    const TPartRow &side = rows.at(m_side);
    EXPECT_EQ(side.ZakazkaNazev, QStringLiteral("Novák"));
    EXPECT_EQ(side.ZakazkaListNazev, QStringLiteral("Kuchyň"));
    EXPECT_EQ(side.EvCisloKorpus, QStringLiteral("K1"));
    EXPECT_EQ(side.EvCisloDilce, QStringLiteral("Bok"));
    EXPECT_EQ(side.TypDilce, QStringLiteral("B"));
    EXPECT_EQ(side.DbPath, m_catalogue);
    EXPECT_EQ(side.Shape, QByteArray("shape"));
    EXPECT_EQ(side.Pocitat, 1);
    EXPECT_FALSE(side.Uzivatelsky);
    EXPECT_DOUBLE_EQ(side.Delka, 720);
    EXPECT_DOUBLE_EQ(side.Sirka, 560);
    EXPECT_TRUE(rows.count(m_userAdded));
    EXPECT_TRUE(rows.at(m_free).DbPath.isNull());
    EXPECT_TRUE(rows.at(m_oldAlias).DbPath.isNull());
    EXPECT_EQ(rows.at(m_free).EvCisloKorpus, QStringLiteral("Uzel"));
}

TEST_P(OrderParts, OneSheetAndEffectiveSizes)
{
    TOrderPartsFilter filter;
    filter.idZakazkaList = m_sheet2;
    const auto rows = ByKey(LoadOrderParts(Db(), filter, [](const QSqlDatabase &, int key) {
        return TLayoutSize{double(key), 2.0 * key};
    }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_DOUBLE_EQ(rows.at(m_free).Sirka, m_free);
    EXPECT_DOUBLE_EQ(rows.at(m_free).Delka, 2.0 * m_free);
    filter = {};
    filter.idZakazka = 999;
    EXPECT_TRUE(LoadOrderParts(Db(), filter).empty());
}

TEST_P(OrderParts, EffectiveSizesFollowTheCarcassDimensions)
{
    // A carcass 100 mm wider and 20 mm deeper than its parts: the bottom grows.
    const int carcass = Insert("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, DbKorpus, EvCislo, "
                               "Posun, SirkaPocetTyp, VyskaPocetTyp, HloubkaPocetTyp, "
                               "SirkaRelativ, VyskaRelativ, HloubkaRelativ) "
                               "VALUES (?, 'Kuchyne', 'K2', 1, 'D', 'B', 'B', 100, 50, 20)",
        {m_sheet1});
    const int bottom = Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, Typ, "
                              "Orientace, Delka, Sirka, Tloustka, DelkaPosun, SirkaPosun, Dekor) "
                              "VALUES (?, 'D', 10, 560, 764, 18, 1, 1, 'Buk')",
        {carcass});
    const auto rows = ByKey(LoadOrderParts(Db()));
    TParametric parametric(QSqlDatabase(), Db());
    const TDilecRozmery expected = parametric.DilecRozmeryCalc(bottom, Db(), true);
    EXPECT_NE(expected.Sirka, 764.0) << "the carcass does not widen its bottom";
    EXPECT_DOUBLE_EQ(rows.at(bottom).Sirka, expected.Sirka);
    EXPECT_DOUBLE_EQ(rows.at(bottom).Delka, expected.Delka);
}
