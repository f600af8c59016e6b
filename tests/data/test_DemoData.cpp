// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uInitCommand.h"
#include "app/uProcs.h"
#include "common/uTestDataFolder.h"
#include "data/uSqlite.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

TEST(DemoData, CarcassesHaveSidesBottomTopBackAndShelf)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TSqliteConnection catalogue(DemoDatabasePath());
    QSqlQuery kinds = ExecSql(catalogue.Database(),
                              "SELECT k.EvCislo, group_concat(DISTINCT d.Typ) FROM kd_Korpus k "
                              "JOIN kd_KorpusDilce d ON d.idKorpus = k.idKorpus "
                              "GROUP BY k.idKorpus ORDER BY k.EvCislo");
    QStringList rows;
    while (kinds.next()) {
        QStringList typ = kinds.value(1).toString().split(',');
        typ.sort();
        rows << kinds.value(0).toString() + ":" + typ.join("");
    }
    EXPECT_EQ(rows, QStringList({"HD-600:BDLPZ", "SD-600:BDLPZ", "VD-600:BDLPZ"}));
    EXPECT_EQ(SelectValue(catalogue.Database(),
                          "SELECT COUNT(*) FROM kd_KorpusDilce WHERE idDilce NOT IN "
                          "(SELECT idDilce FROM kd_Dilce)")
                  .toInt(),
              0);
}

TEST(DemoData, OrderRefersToTheDemoCatalogue)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TSqliteConnection orders(OrdersDatabasePath());
    TSqliteConnection catalogue(DemoDatabasePath());
    const QSqlDatabase db = orders.Database();
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(DISTINCT upper(Dekor)) FROM kd_Sklad").toInt(), 2);
    EXPECT_GE(SelectValue(db, "SELECT COUNT(*) FROM kd_Olepeni").toInt(), 2);
    EXPECT_EQ(SelectValue(db, "SELECT DbKorpus FROM kd_ZakazkaKorpus").toString(), "Demo");
    EXPECT_EQ(GetDatabasePath("Demo"), DemoDatabasePath());
    const int idKorpus = SelectValue(db, "SELECT idKorpus FROM kd_ZakazkaKorpus").toInt();
    EXPECT_EQ(SelectValue(catalogue.Database(), "SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?",
                          {idKorpus})
                  .toString(),
              "SD-600");
    QSqlQuery parts = ExecSql(db, "SELECT idDilce, EvCislo FROM kd_ZakazkaKorpusDilce");
    int count = 0;
    while (parts.next()) {
        ++count;
        EXPECT_EQ(SelectValue(catalogue.Database(), "SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?",
                              {parts.value(0)})
                      .toString(),
                  parts.value(1).toString());
    }
    EXPECT_EQ(count, 6);
}
