// SPDX-License-Identifier: GPL-3.0-or-later
// Copies of catalogue rows and of order sheets, carcasses and parts: the
// " - kopie" suffixes, every column (shapes included) and rollback on failure.
#include "db/uSqlite.h"
#include "test_DMDatabaseFixture.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// A row without its key and the listed columns, for comparing a copy with its source.
QVariantMap Row(const QSqlDatabase &db, const QString &table, const QString &key, int id,
    const QStringList &without)
{
    QSqlQuery query =
        ExecSql(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
    QVariantMap row;
    if (!query.next())
        return row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i) != key && !without.contains(record.fieldName(i)))
            row[record.fieldName(i)] = record.value(i);
    return row;
}

} // namespace

TEST_F(DMDatabaseTest, CatalogueRowCopiesGetTheSuffix)
{
    const int dilec = AddDilec(K(), QStringLiteral("Polička 'A'; --"), 600.5, 300, 18);
    const int copy = dm->DilecCopy(dilec);
    ASSERT_GT(copy, dilec);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?"), {copy})
                  .toString(),
        QStringLiteral("Polička 'A'; -- - kopie"));
    const QStringList ev{QStringLiteral("EvCislo")};
    EXPECT_EQ(
        Row(K(), "kd_Dilce", "idDilce", copy, ev), Row(K(), "kd_Dilce", "idDilce", dilec, ev));

    const int korpus = AddKorpus(K());
    const int part =
        Value(K(), QStringLiteral("SELECT MIN(idKorpusDilce) FROM kd_KorpusDilce")).toInt();
    const int partCopy = dm->KorpusDilecCopy(part);
    EXPECT_EQ(
        Value(K(), QStringLiteral("SELECT EvCislo FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
            {partCopy})
            .toString(),
        QStringLiteral("Bok levý - kopie"));
    EXPECT_EQ(Row(K(), "kd_KorpusDilce", "idKorpusDilce", partCopy, ev),
        Row(K(), "kd_KorpusDilce", "idKorpusDilce", part, ev));
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT Shape FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
                  {partCopy})
                  .toByteArray(),
        SampleShape());
    EXPECT_EQ(
        Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {korpus}), 6);
    EXPECT_EQ(dm->DilecCopy(9999), -1);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_Dilce")), 2);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_F(DMDatabaseTest, KorpusCopySuffixesTheCarcassNotItsParts)
{
    const int korpus = AddKorpus(K(), QStringLiteral("S60"));
    AddKorpus(K(), QStringLiteral("Jiný"));
    const int copy = dm->KorpusCopy(korpus);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?"), {copy})
                  .toString(),
        QStringLiteral("S60 - kopie"));
    const QStringList without{QStringLiteral("EvCislo")};
    EXPECT_EQ(Row(K(), "kd_Korpus", "idKorpus", copy, without),
        Row(K(), "kd_Korpus", "idKorpus", korpus, without));
    const auto parts = [&](int id) {
        QStringList texts;
        QSqlQuery q = ExecSql(K(),
            QStringLiteral("SELECT EvCislo, Typ, Orientace, Delka, hex(Shape)"
                           " FROM kd_KorpusDilce WHERE idKorpus = ? ORDER BY idKorpusDilce"),
            {id});
        while (q.next())
            texts << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString());
        return texts;
    };
    EXPECT_EQ(parts(copy), parts(korpus));
    EXPECT_EQ(parts(copy).size(), 5);
    EXPECT_EQ(dm->KorpusCopy(9999), -1);
}

TEST_F(DMDatabaseTest, KorpusCopyFailureLeavesCatalogueAsBefore)
{
    const int korpus = AddKorpus(K());
    FailInsertAfter(K(), QStringLiteral("kd_KorpusDilce"), 7); // the third copied part fails
    const QString before = Dump(K());
    EXPECT_THROW(dm->KorpusCopy(korpus), EKorvelError);
    EXPECT_EQ(Dump(K()), before);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_F(DMDatabaseTest, ZakazkaListCopySuffixesOnlyTheSheetAndIsNotInThePlan)
{
    const int list = AddList(AddZakazka(), QStringLiteral("Kuchyně"));
    const int k1 = AddZakazkaKorpus(list, QStringLiteral("K1"));
    const int k2 = AddZakazkaKorpus(list, QStringLiteral("K2"));
    for (int k : {k1, k2})
        for (int i = 0; i < 2; ++i)
            AddPlan(AddZakazkaDilec(k, {{"EvCislo", QStringLiteral("D%1").arg(i)}}));
    ASSERT_TRUE(dm->ZakazkaListHotova(list));
    const int planRows = Count(Z(), QStringLiteral("kd_NarezovyPlan"));

    const int copy = dm->ZakazkaListCopy(list);
    EXPECT_EQ(Value(Z(), QStringLiteral("SELECT Nazev FROM kd_ZakazkaList WHERE idZakazkaList = ?"),
                  {copy})
                  .toString(),
        QStringLiteral("Kuchyně - kopie"));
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
    const QStringList source{QStringLiteral("idZakazkaList")};
    EXPECT_EQ(Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", copies[0], source),
        Row(Z(), "kd_ZakazkaKorpus", "idZakazkaKorpus", k1, source));
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {copies[1]}),
        2);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ? AND EvCislo = 'D1' AND hex(Shape) = ?"),
                  {copies[0], QString::fromLatin1(SampleShape().toHex().toUpper())}),
        1);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_NarezovyPlan")), planRows);
    EXPECT_FALSE(dm->ZakazkaListHotova(copy));
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(copies[0]));
    EXPECT_EQ(dm->ZakazkaListCopy(9999), -1);
}

TEST_F(DMDatabaseTest, ZakazkaListCopyFailureLeavesOrdersAsBefore)
{
    const int list = AddList(AddZakazka());
    for (int k = 0; k < 2; ++k) {
        const int korpus = AddZakazkaKorpus(list);
        AddZakazkaDilec(korpus);
        AddZakazkaDilec(korpus);
    }
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 6); // the third part copied
    const QString before = Dump(Z());
    EXPECT_THROW(dm->ZakazkaListCopy(list), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
}

TEST_F(DMDatabaseTest, OrderCarcassAndPartCopyIntoAnotherContainer)
{
    const int list = AddList(AddZakazka());
    const int target = AddList(AddZakazka(QStringLiteral("Jiná")));
    const int korpus = AddZakazkaKorpus(list, QStringLiteral("K1"));
    const int d1 =
        AddZakazkaDilec(korpus, {{"Uzivatelsky", 1}, {"Dekor", QStringLiteral("Třešeň")}});
    AddZakazkaDilec(korpus);
    AddPlan(d1);

    const int copy = dm->ZakazkaKorpusCopy(korpus, target);
    ASSERT_GT(copy, korpus);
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
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(copy));

    const int partCopy = dm->ZakazkaDilecCopy(d1, copy);
    const QStringList partParent{QStringLiteral("idZakazkaKorpus")};
    EXPECT_EQ(Row(Z(), "kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce", partCopy, partParent),
        Row(Z(), "kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce", d1, partParent));
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {copy}),
        3);

    const QString before = Dump(Z());
    EXPECT_EQ(dm->ZakazkaKorpusCopy(9999, target), -1);
    EXPECT_EQ(dm->ZakazkaDilecCopy(9999, copy), -1);
    EXPECT_EQ(Dump(Z()), before);
}

TEST_F(DMDatabaseTest, ZakazkaKorpusCopyFailureLeavesOrdersAsBefore)
{
    const int list = AddList(AddZakazka());
    const int korpus = AddZakazkaKorpus(list);
    for (int i = 0; i < 3; ++i)
        AddZakazkaDilec(korpus);
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 5);
    const QString before = Dump(Z());
    EXPECT_THROW(dm->ZakazkaKorpusCopy(korpus, list), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
}
