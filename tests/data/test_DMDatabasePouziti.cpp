// SPDX-License-Identifier: GPL-3.0-or-later
// Where a catalogue part is used, and carrying its new sizes to the ticked copies.
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "db/uSqlite.h"
#include "test_DMDatabaseFixture.h"

using TKind = TScriptedUserInterface::TKind;

// Sets up one catalogue part and six rows that resemble copies of it. Only shelf and orderPart
// match the old sizes 600.5 x 300; the others each differ in one respect, so a search that drops a
// condition returns too many rows.
class DilecPouzitiTest : public DMDatabaseOn
{
protected:
    void SetUp() override
    {
        DMDatabaseOn::SetUp();
        // A skip or a fatal failure inside the base SetUp returns only from that function. Without
        // this check the code below would go on to use a module that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The half in 600.5 has an exact binary form, so the sizes can be compared for equality on
        // both engines.
        dilec = AddDilec(K(), QStringLiteral("Police"), 600.5, 300, 18);
        korpus = AddKorpus(K(), QStringLiteral("S60"));
        // The carcass's shelf made from the part, still at its sizes, and one resized by hand.
        ExecSql(K(),
            QStringLiteral("UPDATE kd_KorpusDilce SET idDilce = ?, Delka = 600.5, Sirka = 300"
                           " WHERE EvCislo = 'Police'"),
            {dilec});
        // One millimetre wider than the part, which stands for a copy the user has resized and
        // which must be left alone.
        ExecSql(K(),
            QStringLiteral("UPDATE kd_KorpusDilce SET idDilce = ?, Delka = 600.5, Sirka = 301"
                           " WHERE EvCislo = 'Dno'"),
            {dilec});
        shelf = Value(K(),
            QStringLiteral("SELECT idKorpusDilce FROM kd_KorpusDilce WHERE EvCislo = 'Police'"))
                    .toInt();

        const int zakazka = AddZakazka(QStringLiteral("Novákovi"));
        const int zk =
            AddZakazkaKorpus(AddList(zakazka, QStringLiteral("Kuchyně")), QStringLiteral("K7"));
        ExecSql(Z(),
            QStringLiteral("UPDATE kd_ZakazkaKorpus SET Popis = 'Dřez' WHERE idZakazkaKorpus = ?"),
            {zk});
        // A part key means something only within its own catalogue, so an order row also records
        // the alias of the catalogue it was made from.
        const QVariantMap same = {{"idDilce", dilec}, {"DbKorpus", QStringLiteral("Katalog")},
            {"Delka", 600.5}, {"Sirka", 300.0}, {"Typ", "L"}};
        orderPart = AddZakazkaDilec(zk, same);
        QVariantMap other = same;
        other["DbKorpus"] = QStringLiteral("Jiný katalog");
        AddZakazkaDilec(zk, other); // made from another catalogue
        AddZakazkaDilec(zk, {{"Delka", 600.5}, {"Sirka", 300.0}}); // a free part
        QVariantMap rounded = same;
        rounded["Delka"] = 600.0;
        AddZakazkaDilec(zk, rounded); // 600 is not 600.5
    }
    int dilec = 0, korpus = 0, shelf = 0, orderPart = 0;
};

KORVEL_ENGINES(DilecPouzitiTest);

TEST_P(DilecPouzitiTest, FindsCatalogueCopiesFirstThenOrderCopiesWithOldSizes)
{
    // Catalogue rows come before order rows, and they start unticked, so nothing is rewritten
    // until the user chooses it.
    const TDilecPouzitiList list = dm->DilecPouzitiFind(dilec, 600.5, 300, 18);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].Use);
    EXPECT_TRUE(list[0].Katalog);
    EXPECT_EQ(list[0].Pouziti, QStringLiteral("Číselník korpusů"));
    EXPECT_EQ(list[0].EvCislo, QStringLiteral("S60"));
    EXPECT_EQ(list[0].Popis, QStringLiteral("Spodní skříňka"));
    EXPECT_EQ(list[0].Typ, QStringLiteral("L"));
    EXPECT_EQ(list[0].Id, shelf);
    EXPECT_FALSE(list[1].Katalog);
    // For an order copy the place is the order's name and the sheet's name joined by a slash; for
    // a catalogue copy it is a fixed text.
    EXPECT_EQ(list[1].Pouziti, QStringLiteral("Novákovi / Kuchyně"));
    EXPECT_EQ(list[1].EvCislo, QStringLiteral("K7"));
    EXPECT_EQ(list[1].Popis, QStringLiteral("Dřez"));
    EXPECT_EQ(list[1].Id, orderPart);

    // The sizes are compared without tolerance: 600.4 finds nothing although the copies measure
    // 600.5.
    EXPECT_TRUE(dm->DilecPouzitiFind(dilec, 600.4, 300, 18).empty());
    EXPECT_TRUE(dm->DilecPouzitiFind(dilec + 1, 600.5, 300, 18).empty());
}

TEST_P(DilecPouzitiTest, RegisteredAliasNamesTheOpenCatalogue)
{
    // Registers the open catalogue's path under another alias. The module is already open, so the
    // name has to take effect without reopening it.
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("Databases"), QStringLiteral("Jiný katalog"), katalog);
    const TDilecPouzitiList list = dm->DilecPouzitiFind(dilec, 600.5, 300, 18);
    ASSERT_EQ(list.size(), 2u);
    // The search now looks for "Jiný katalog" in the order rows, so the row recorded under that
    // name matches and the one under "Katalog" no longer does.
    EXPECT_NE(list[1].Id, orderPart); // now the part recorded under the registered alias
}

TEST_P(DilecPouzitiTest, ApplyWritesTickedRowsExactly)
{
    TDilecPouzitiList list = dm->DilecPouzitiFind(dilec, 600.5, 300, 18);
    ASSERT_EQ(list.size(), 2u);
    // Only the order row is ticked, so the shelf in the catalogue must keep its 600.5, as checked
    // below.
    list[1].Use = true;
    EXPECT_TRUE(dm->DilecPouzitiApply(list, 700.25, 350.5, 19));
    // The equality in the query proves that the fractions 700.25 and 350.5 were stored without
    // rounding.
    EXPECT_EQ(
        Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
            QStringLiteral(
                "idZakazkaKorpusDilce = ? AND Delka = 700.25 AND Sirka = 350.5 AND Tloustka = 19"),
            {orderPart}),
        1);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"),
                  QStringLiteral("idKorpusDilce = ? AND Delka = 600.5"), {shelf}),
        1);
    list[0].Use = true;
    // Writes the old sizes back to both rows. The list from before the change still serves because
    // its rows are found by their keys, and the search afterwards finds both again.
    EXPECT_TRUE(dm->DilecPouzitiApply(list, 600.5, 300, 18));
    EXPECT_EQ(dm->DilecPouzitiFind(dilec, 600.5, 300, 18).size(), 2u);
    EXPECT_TRUE(data->Ui().Texts(TKind::Error).isEmpty());
}

TEST_P(DilecPouzitiTest, ApplyStopsAtTheFirstErrorAndShowsIt)
{
    TDilecPouzitiList list = dm->DilecPouzitiFind(dilec, 600.5, 300, 18);
    for (TDilecPouziti &row : list)
        row.Use = true;
    // The trigger refuses updates in the orders database only. The catalogue row comes first in
    // the list and is written before the error, and it is not rolled back.
    CreateRefusingTrigger(Z(), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("zakázka je zamčená"));
    EXPECT_FALSE(dm->DilecPouzitiApply(list, 610, 300, 18));
    EXPECT_EQ(data->Ui().Texts(TKind::Error), QStringList{QStringLiteral("zakázka je zamčená")});
    // The catalogue row before it keeps its new size.
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"),
                  QStringLiteral("idKorpusDilce = ? AND Delka = 610"), {shelf}),
        1);
}

TEST_P(DilecPouzitiTest, FindRaisesDatabaseErrors)
{
    // The sheet's name is part of the answer, so the search fails without this table. Unlike
    // DilecPouzitiApply, which shows the error and returns false, the search throws.
    ExecSql(Z(), QStringLiteral("DROP TABLE kd_ZakazkaList"));
    EXPECT_THROW(dm->DilecPouzitiFind(dilec, 600.5, 300, 18), EKorvelError);
}

TEST_P(DilecPouzitiTest, CopiesWithoutStoredSizesAreFoundAsZero)
{
    // A copy whose sizes were never stored carries the catalogue part's zero sizes.
    const int zk =
        AddZakazkaKorpus(AddList(AddZakazka(QStringLiteral("Prázdné")), QStringLiteral("List")),
            QStringLiteral("K8"));
    const int bare =
        AddZakazkaDilec(zk, {{"idDilce", dilec}, {"DbKorpus", QStringLiteral("Katalog")}});
    // NULL sizes have to be matched as zero, since an SQL comparison of NULL with 0 is not true
    // and would miss the row.
    ExecSql(Z(),
        QStringLiteral(
            "UPDATE kd_ZakazkaKorpusDilce SET Delka = NULL, Sirka = NULL, Tloustka = NULL"
            " WHERE idZakazkaKorpusDilce = ?"),
        {bare});
    const TDilecPouzitiList list = dm->DilecPouzitiFind(dilec, 0, 0, 0);
    // The copies that do have sizes stay out of a search for zeros.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Id, bare);
}
