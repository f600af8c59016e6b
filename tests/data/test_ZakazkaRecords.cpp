// SPDX-License-Identifier: GPL-3.0-or-later
// Order record operations: copies of sheets, carcasses and parts (every column,
// shapes included, not in the plan), cascading deletes of orders with their
// sheets, carcasses and parts; a failing statement leaves everything in place.
#include "db/uSqlite.h"
#include "uZakazkaRecordsFixture.h"

#include <QSqlQuery>

#include <functional>

namespace {

// Keys that Tree() hands back. The first row is one path from an order down to a single part, the
// second the same path in another order, so a delete aimed at the first can be checked for rows it
// must not reach.
struct TOrderTree
{
    int zakazka, list, korpus, dilec; // the tree to delete from
    int jinaZakazka, jinyList, jinyKorpus, jinyDilec; // an order that must survive
};

} // namespace

class ZakazkaDeleteTest : public ZakazkaRecordsOn
{
protected:
    // Builds two orders. The first has two sheets, the second one, and each sheet holds one
    // carcass with one part, so Counts() starts at {2, 3, 3, 3}. The expected counts of the delete
    // tests are worked out from these numbers.
    TOrderTree Tree()
    {
        TOrderTree t{};
        t.zakazka = AddZakazka();
        t.list = AddList(t.zakazka);
        t.korpus = AddZakazkaKorpus(t.list);
        t.dilec = AddZakazkaDilec(t.korpus);
        // A second sheet in the same order, whose keys are not kept. Without it, deleting the
        // sheet and deleting the order would leave the same number of sheets, carcasses and parts.
        AddZakazkaDilec(AddZakazkaKorpus(AddList(t.zakazka, QStringLiteral("Koupelna"))));
        // The single plan row belongs to the part that all four deletes in the cascade test
        // remove, directly or through a parent.
        AddPlan(t.dilec);
        t.jinaZakazka = AddZakazka(QStringLiteral("Jiná"));
        t.jinyList = AddList(t.jinaZakazka);
        t.jinyKorpus = AddZakazkaKorpus(t.jinyList);
        t.jinyDilec = AddZakazkaDilec(t.jinyKorpus);
        return t;
    }
    // Row counts from the top of the hierarchy down: orders, sheets, carcasses, parts. Expected
    // arrays must keep this order.
    std::array<int, 4> Counts()
    {
        return {Count(Z(), QStringLiteral("kd_Zakazka")),
            Count(Z(), QStringLiteral("kd_ZakazkaList")),
            Count(Z(), QStringLiteral("kd_ZakazkaKorpus")),
            Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"))};
    }
};

KORVEL_ENGINES(ZakazkaRecordsOn);
KORVEL_ENGINES(ZakazkaDeleteTest);

TEST_P(ZakazkaRecordsOn, ZakazkaListCopySuffixesOnlyTheSheetAndIsNotInThePlan)
{
    const int list = AddList(AddZakazka(), QStringLiteral("Kuchyně"));
    const int k1 = AddZakazkaKorpus(list, QStringLiteral("K1"));
    const int k2 = AddZakazkaKorpus(list, QStringLiteral("K2"));
    // Plans all four parts, since the sheet has to count as finished before it is copied.
    for (int k : {k1, k2})
        for (int i = 0; i < 2; ++i)
            AddPlan(AddZakazkaDilec(k, {{"EvCislo", QStringLiteral("D%1").arg(i)}}));
    // Precondition for the check on the copy below: if the source were not finished, an unfinished
    // copy would prove nothing.
    ASSERT_TRUE(lookups->ZakazkaListHotova(list));
    const int planRows = Count(Z(), QStringLiteral("kd_NarezovyPlan"));

    const int copy = records->ZakazkaListCopy(list);
    EXPECT_EQ(Value(Z(), QStringLiteral("SELECT Nazev FROM kd_ZakazkaList WHERE idZakazkaList = ?"),
                  {copy})
                  .toString(),
        QStringLiteral("Kuchyně - kopie"));
    // Sorting by key gives the copies in the order they were inserted, so copies[0] can be paired
    // with K1 and copies[1] with K2.
    QSqlQuery carcasses = ExecSql(Z(),
        QStringLiteral("SELECT idZakazkaKorpus, EvCislo FROM kd_ZakazkaKorpus"
                       " WHERE idZakazkaList = ? ORDER BY idZakazkaKorpus"),
        {copy});
    QStringList names;
    std::vector<int> copies;
    while (carcasses.next()) {
        copies.push_back(carcasses.value(0).toInt());
        names << carcasses.value(1).toString();
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));
    ASSERT_EQ(copies.size(), 2u);
    // The parent sheet necessarily differs between the original and its copy, so it is left out of
    // the row comparison. The carcass name is still compared, which shows that the " - kopie"
    // suffix goes to the sheet alone.
    const QStringList source{QStringLiteral("idZakazkaList")};
    EXPECT_EQ(Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", copies[0], source),
        Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", k1, source));
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {copies[1]}),
        2);
    // One of the two parts of K1 is named D1. Matching it together with its shape shows that the
    // binary column is copied as well.
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ? AND EvCislo = 'D1' AND Shape = ?"),
                  {copies[0], SampleShape()}),
        1);
    // The copied parts add no plan rows, which is why neither the new sheet nor its first carcass
    // counts as finished.
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_NarezovyPlan")), planRows);
    EXPECT_FALSE(lookups->ZakazkaListHotova(copy));
    EXPECT_FALSE(lookups->ZakazkaKorpusHotova(copies[0]));
    // A key without a row must raise an error that names the key, not return an empty copy.
    ExpectMessage([&] { records->ZakazkaListCopy(9999); },
        QStringLiteral("Zakázkový list s klíčem 9999 již neexistuje, smazal jej zřejmě jiný "
                       "uživatel."));
}

TEST_P(ZakazkaRecordsOn, ZakazkaListCopyFailureLeavesOrdersAsBefore)
{
    const int list = AddList(AddZakazka());
    for (int k = 0; k < 2; ++k) {
        const int korpus = AddZakazkaKorpus(list);
        AddZakazkaDilec(korpus);
        AddZakazkaDilec(korpus);
    }
    // The limit counts rows already in the table: four originals plus two copies reach 6, and the
    // next part is refused. By then new rows have been written, so an unchanged dump proves a
    // rollback.
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 6); // the third part copied
    const QString before = Dump(Z());
    EXPECT_THROW(records->ZakazkaListCopy(list), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
}

// Copies a carcass to a sheet of a different order, then one part into that new carcass, and
// checks that nothing but the parent and the key changes.
TEST_P(ZakazkaRecordsOn, OrderCarcassAndPartCopyIntoAnotherContainer)
{
    const int list = AddList(AddZakazka());
    const int target = AddList(AddZakazka(QStringLiteral("Jiná")));
    const int korpus = AddZakazkaKorpus(list, QStringLiteral("K1"));
    // Values set explicitly on this part, so that the row comparison further down would notice a
    // copy that fell back to defaults.
    const int d1 =
        AddZakazkaDilec(korpus, {{"Uzivatelsky", 1}, {"Dekor", QStringLiteral("Třešeň")}});
    AddZakazkaDilec(korpus);
    AddPlan(d1);

    const int copy = records->ZakazkaKorpusCopy(korpus, target);
    ASSERT_GT(copy, korpus);
    // The copy hangs under the target sheet, so the parent column is left out here and checked by
    // its own query below.
    const QStringList parent{QStringLiteral("idZakazkaList")};
    EXPECT_EQ(Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", copy, parent),
        Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", korpus, parent));
    EXPECT_EQ(
        Value(Z(),
            QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"),
            {copy})
            .toInt(),
        target);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {copy}),
        2);
    EXPECT_FALSE(lookups->ZakazkaKorpusHotova(copy));

    // The carcass copy already holds two parts. Adding this one makes three, and the source part
    // has a plan row that the copy does not take over.
    const int partCopy = records->ZakazkaDilecCopy(d1, copy);
    const QStringList partParent{QStringLiteral("idZakazkaKorpus")};
    EXPECT_EQ(Row(Z(), "kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce", partCopy, partParent),
        Row(Z(), "kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce", d1, partParent));
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {copy}),
        3);

    // Taken after the successful copies, so that it covers just the two failing calls with a
    // missing key.
    const QString before = Dump(Z());
    ExpectMessage([&] { records->ZakazkaKorpusCopy(9999, target); },
        QStringLiteral("Korpus nebo uzel s klíčem 9999 již neexistuje, smazal jej zřejmě jiný "
                       "uživatel."));
    ExpectMessage([&] { records->ZakazkaDilecCopy(9999, copy); },
        QStringLiteral("Dílec s klíčem 9999 již neexistuje, smazal jej zřejmě jiný uživatel."));
    EXPECT_EQ(Dump(Z()), before);
}

TEST_P(ZakazkaRecordsOn, ZakazkaKorpusCopyFailureLeavesOrdersAsBefore)
{
    const int list = AddList(AddZakazka());
    const int korpus = AddZakazkaKorpus(list);
    for (int i = 0; i < 3; ++i)
        AddZakazkaDilec(korpus);
    // Three originals and two copies fill the table to 5, so the third copied part fails after the
    // new carcass already has some of its parts.
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 5);
    const QString before = Dump(Z());
    EXPECT_THROW(records->ZakazkaKorpusCopy(korpus, list), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
}

// Runs each delete on a newly built tree and compares what is left with {2, 3, 3, 3}. Deleting the
// order takes 1 order, 2 sheets, 2 carcasses and 2 parts, leaving {1, 1, 1, 1}. Deleting one
// carcass takes it and its part, leaving {2, 3, 2, 2}; the levels above stay.
TEST_P(ZakazkaDeleteTest, OrderDeletesCascadeDownwardsOnly)
{
    const struct
    {
        const char *name;
        // The tree is passed as an argument because it is rebuilt for each case, so its keys are
        // not known when the table is set up.
        std::function<void(TZakazkaRecords &, const TOrderTree &)> run;
        std::array<int, 4> remaining; // orders, sheets, carcasses, parts
    } cases[] = {
        {"ZakazkaDelete",
            [](TZakazkaRecords &d, const TOrderTree &t) { d.ZakazkaDelete(t.zakazka); },
            {1, 1, 1, 1}},
        {"ZakazkaListDelete",
            [](TZakazkaRecords &d, const TOrderTree &t) { d.ZakazkaListDelete(t.list); },
            {2, 2, 2, 2}},
        {"ZakazkaKorpusDelete",
            [](TZakazkaRecords &d, const TOrderTree &t) { d.ZakazkaKorpusDelete(t.korpus); },
            {2, 3, 2, 2}},
        {"ZakazkaDilecDelete",
            [](TZakazkaRecords &d, const TOrderTree &t) { d.ZakazkaDilecDelete(t.dilec); },
            {2, 3, 3, 2}},
    };
    for (const auto &c : cases) {
        // Clears the previous case from the children up to the parents, then the plan, so that the
        // absolute counts below hold for each case.
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_ZakazkaList"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_Zakazka"));
        ExecSql(Z(), QStringLiteral("DELETE FROM kd_NarezovyPlan"));
        const TOrderTree t = Tree();
        c.run(*records, t);
        EXPECT_EQ(Counts(), c.remaining) << c.name;
        // The totals alone could match if the wrong order had lost its rows, so the other order's
        // part is looked up by key.
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                      QStringLiteral("idZakazkaKorpusDilce = ?"), {t.jinyDilec}),
            1)
            << c.name;
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_NarezovyPlan")), 1) << c.name; // plan rows stay
        // The busy state must be left as many times as it was entered.
        EXPECT_EQ(data->Ui().BusyDepth(), 0);
    }
}

TEST_P(ZakazkaDeleteTest, FailedDeleteRollsBackWithItsMessage)
{
    const TOrderTree t = Tree();
    // The parts go first; the carcasses' delete then fails.
    CreateRefusingTrigger(Z(), QStringLiteral("no_delete"), QStringLiteral("BEFORE DELETE"),
        QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("mazání zakázáno"));
    // Taken with the trigger in place and used for all three runs. They can share one tree because
    // a failed delete has to leave it whole.
    const QString before = Dump(Z());
    // Deleting a single part is not in the list: it does not touch the carcass table, so this
    // trigger would not stop it.
    for (const auto &run :
        std::vector<std::function<void()>>{[&] { records->ZakazkaDelete(t.zakazka); },
            [&] { records->ZakazkaListDelete(t.list); },
            [&] { records->ZakazkaKorpusDelete(t.korpus); }}) {
        try {
            run();
            ADD_FAILURE() << "no exception";
        } catch (const EKorvelError &e) {
            // The user's message is a fixed sentence, a carriage return and the text raised by the
            // trigger.
            EXPECT_EQ(e.message(),
                QStringLiteral("Nepodařilo se odstranit data z databáze!\rmazání zakázáno"));
        }
        EXPECT_EQ(Dump(Z()), before);
        EXPECT_EQ(data->Ui().BusyDepth(), 0);
    }
}
