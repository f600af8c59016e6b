// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uErrors.h"
#include "common/uTestDataFolder.h"
#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "data/uTransaction.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
class SqliteTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureOrdersDatabase(path); }
    TTestDataFolder data;
    QString path = data.File("Data/Zakazky.sqlite");
};
} // namespace

TEST_F(SqliteTest, UpperAndLowerKnowCzechLetters)
{
    TSqliteConnection connection(path);
    const QSqlDatabase db = connection.Database();
    EXPECT_EQ(SelectValue(db, "SELECT upper(?)", {"třešeň žluťoučká"}).toString(), "TŘEŠEŇ ŽLUŤOUČKÁ");
    EXPECT_EQ(SelectValue(db, "SELECT lower(?)", {"ĎÁBELSKÉ ÓDY"}).toString(), "ďábelské ódy");
    EXPECT_TRUE(SelectValue(db, "SELECT upper(NULL)").isNull());
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Třešeň"});
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad WHERE upper(Dekor) = upper(?)",
                          {"TŘEŠEŇ"})
                  .toInt(),
              1);
}

TEST_F(SqliteTest, ConnectionsUseWalAndABusyTimeout)
{
    TSqliteConnection first(path);
    TSqliteConnection second(path);
    EXPECT_EQ(SelectValue(first.Database(), "PRAGMA journal_mode").toString(), "wal");
    EXPECT_GE(SelectValue(second.Database(), "PRAGMA busy_timeout").toInt(), 1000);
    EXPECT_NE(first.ConnectionName(), second.ConnectionName());
}

TEST_F(SqliteTest, HostileTextsAreStoredLiterally)
{
    TSqliteConnection connection(path);
    const QString hostile = "'); DROP TABLE kd_Sklad;-- \"x\" ;";
    ExecSql(connection.Database(), "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {hostile});
    EXPECT_EQ(SelectValue(connection.Database(), "SELECT Dekor FROM kd_Sklad").toString(), hostile);
}

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted)
{
    TSqliteConnection connection(path);
    const QSqlDatabase db = connection.Database();
    try {
        TTransaction transaction(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        ExecSql(db, "INSERT INTO kd_Neexistuje (x) VALUES (1)");
        transaction.Commit();
        FAIL() << "the second statement must fail";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().contains("kd_Neexistuje")) << e.what();
    }
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
    {
        TTransaction transaction(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
        transaction.Commit();
    }
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 1);
}

TEST_F(SqliteTest, ATransactionInsideAnotherIsASavepoint)
{
    TSqliteConnection connection(path);
    const QSqlDatabase db = connection.Database();
    const auto count = [&] { return SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(); };
    {
        TTransaction outer(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        {
            TTransaction dropped(db);
            ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
        }
        EXPECT_EQ(count(), 1) << "the inner scope left without commit drops only its own rows";
        {
            TTransaction kept(db);
            ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Jasan"});
            kept.Commit();
        }
        EXPECT_EQ(count(), 2);
    }
    EXPECT_EQ(count(), 0) << "the outer rollback drops what the inner scope committed";
    {
        TTransaction outer(db);
        {
            TTransaction inner(db);
            ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Olše"});
            inner.Commit();
        }
        outer.Commit();
    }
    EXPECT_EQ(count(), 1);
}

TEST_F(SqliteTest, MissingOrDamagedFilesGiveCzechErrors)
{
    EXPECT_THROW(TSqliteConnection(data.File("chybí.sqlite")), EKorvelError);
    data.WriteFile("poškozená.sqlite", QByteArray(4096, 'x'));
    TSqliteConnection damaged(data.File("poškozená.sqlite"));
    EXPECT_THROW(ExecSql(damaged.Database(), "SELECT COUNT(*) FROM kd_Sklad"), EKorvelError);
}

TEST_F(SqliteTest, DatesAsIsoText)
{
    const QDateTime when(QDate(2026, 12, 18), QTime(9, 30, 5));
    EXPECT_EQ(DateTimeToSql(when), "2026-12-18T09:30:05");
    EXPECT_EQ(DateTimeFromSql(DateTimeToSql(when)), when);
    EXPECT_EQ(DateTimeToSql(QDateTime()), "");
}
