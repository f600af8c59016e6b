// SPDX-License-Identifier: GPL-3.0-or-later
// Cascading deletes of catalogue carcasses and of orders with their sheets,
// carcasses and parts; a failing statement leaves everything in place.
#include "db/uSqlite.h"
#include "test_DMDatabaseFixture.h"

namespace {

struct TOrderTree
{
    int zakazka, list, korpus, dilec; // the tree to delete from
    int jinaZakazka, jinyList, jinyKorpus, jinyDilec; // an order that must survive
};

} // namespace

class RecordDeleteTest : public DMDatabaseTest
{
protected:
    TOrderTree Tree()
    {
        TOrderTree t{};
        t.zakazka = AddZakazka();
        t.list = AddList(t.zakazka);
        t.korpus = AddZakazkaKorpus(t.list);
        t.dilec = AddZakazkaDilec(t.korpus);
        AddZakazkaDilec(AddZakazkaKorpus(AddList(t.zakazka, QStringLiteral("Koupelna"))));
        AddPlan(t.dilec);
        t.jinaZakazka = AddZakazka(QStringLiteral("Jiná"));
        t.jinyList = AddList(t.jinaZakazka);
        t.jinyKorpus = AddZakazkaKorpus(t.jinyList);
        t.jinyDilec = AddZakazkaDilec(t.jinyKorpus);
        return t;
    }
    std::array<int, 4> Counts()
    {
        return {Count(Z(), QStringLiteral("kd_Zakazka")),
            Count(Z(), QStringLiteral("kd_ZakazkaList")),
            Count(Z(), QStringLiteral("kd_ZakazkaKorpus")),
            Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"))};
    }
};

TEST_F(RecordDeleteTest, OrderDeletesCascadeDownwardsOnly)
{
    const struct
    {
        const char *name;
        std::function<void(TDMDatabase &, const TOrderTree &)> run;
        std::array<int, 4> remaining; // orders, sheets, carcasses, parts
    } cases[] = {
        {"ZakazkaDelete", [](TDMDatabase &d, const TOrderTree &t) { d.ZakazkaDelete(t.zakazka); },
            {1, 1, 1, 1}},
        {"ZakazkaListDelete",
            [](TDMDatabase &d, const TOrderTree &t) { d.ZakazkaListDelete(t.list); }, {2, 2, 2, 2}},
        {"ZakazkaKorpusDelete",
            [](TDMDatabase &d, const TOrderTree &t) { d.ZakazkaKorpusDelete(t.korpus); },
            {2, 3, 2, 2}},
        {"ZakazkaDilecDelete",
            [](TDMDatabase &d, const TOrderTree &t) { d.ZakazkaDilecDelete(t.dilec); },
            {2, 3, 3, 2}},
    };
    for (const auto &c : cases) {
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaList"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_Zakazka"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_NarezovyPlan"));
        const TOrderTree t = Tree();
        c.run(*dm, t);
        EXPECT_EQ(Counts(), c.remaining) << c.name;
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                      QStringLiteral("idZakazkaKorpusDilce = ?"), {t.jinyDilec}),
            1)
            << c.name;
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_NarezovyPlan")), 1) << c.name; // plan rows stay
        EXPECT_EQ(data->Ui().BusyDepth(), 0);
    }
}

TEST_F(RecordDeleteTest, KorpusDeleteTakesItsPartsOnly)
{
    const int a = AddKorpus(K(), QStringLiteral("A"));
    const int b = AddKorpus(K(), QStringLiteral("B"));
    dm->KorpusDelete(a);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_Korpus")), 1);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {a}), 0);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {b}), 5);
    const int part =
        Value(K(), QStringLiteral("SELECT MAX(idKorpusDilce) FROM kd_KorpusDilce")).toInt();
    dm->KorpusDilecDelete(part);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce")), 4);
}

TEST_F(RecordDeleteTest, FailedDeleteRollsBackWithItsMessage)
{
    const TOrderTree t = Tree();
    // The parts go first; the carcasses' delete then fails.
    ExecSql(Z(),
        QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON kd_ZakazkaKorpus"
                       " BEGIN SELECT RAISE(ABORT, 'mazání zakázáno'); END"));
    const QString before = Dump(Z());
    for (const auto &run : std::vector<std::function<void()>>{[&] { dm->ZakazkaDelete(t.zakazka); },
             [&] { dm->ZakazkaListDelete(t.list); }, [&] { dm->ZakazkaKorpusDelete(t.korpus); }}) {
        try {
            run();
            ADD_FAILURE() << "no exception";
        } catch (const EKorvelError &e) {
            EXPECT_EQ(e.message(),
                QStringLiteral("Nepodařilo se odstranit data z databáze!\rmazání zakázáno"));
        }
        EXPECT_EQ(Dump(Z()), before);
        EXPECT_EQ(data->Ui().BusyDepth(), 0);
    }
    ExecSql(K(),
        QStringLiteral("CREATE TRIGGER no_delete BEFORE DELETE ON kd_Korpus"
                       " BEGIN SELECT RAISE(ABORT, 'ne'); END"));
    AddKorpus(K());
    const QString katalogBefore = Dump(K());
    EXPECT_THROW(dm->KorpusDelete(1), EKorvelError);
    EXPECT_EQ(Dump(K()), katalogBefore);
}
