// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace {
// Checks what a TDatabaseConnection offers on real SQLite files: Czech case conversion, WAL mode
// with a busy timeout, bound values, error reports and date texts. SetUp creates the orders schema
// first, and the database tests then open their own connections on that path.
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
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    // SQLite's built-in upper() and lower() change ASCII letters only, so these results need the
    // connection to supply its own versions.
    EXPECT_EQ(
        SelectValue(db, "SELECT upper(?)", {"třešeň žluťoučká"}).toString(), "TŘEŠEŇ ŽLUŤOUČKÁ");
    EXPECT_EQ(SelectValue(db, "SELECT lower(?)", {"ĎÁBELSKÉ ÓDY"}).toString(), "ďábelské ódy");
    EXPECT_TRUE(SelectValue(db, "SELECT upper(NULL)").isNull());
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Třešeň"});
    // With upper() on both sides the search ignores case: the stored "Třešeň" is found by
    // "TŘEŠEŇ".
    EXPECT_EQ(
        SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad WHERE upper(Dekor) = upper(?)", {"TŘEŠEŇ"})
            .toInt(),
        1);
}

TEST_F(SqliteTest, ConnectionsUseWalAndABusyTimeout)
{
    TDatabaseConnection first(path);
    TDatabaseConnection second(path);
    EXPECT_EQ(SelectValue(first.Database(), "PRAGMA journal_mode").toString(), "wal");
    // WAL mode is a property of the file, while the busy timeout belongs to each connection and
    // has to be set on every new one. The value is in milliseconds.
    EXPECT_GE(SelectValue(second.Database(), "PRAGMA busy_timeout").toInt(), 1000);
    EXPECT_NE(first.ConnectionName(), second.ConnectionName());
}

TEST_F(SqliteTest, HostileTextsAreStoredLiterally)
{
    TDatabaseConnection connection(path);
    const QString hostile = "'); DROP TABLE kd_Sklad;-- \"x\" ;";
    ExecSql(connection.Database(), "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {hostile});
    EXPECT_EQ(SelectValue(connection.Database(), "SELECT Dekor FROM kd_Sklad").toString(), hostile);
}

TEST_F(SqliteTest, MissingOrDamagedFilesGiveCzechErrors)
{
    EXPECT_THROW(TDatabaseConnection(data.File("chybí.sqlite")), EKorvelError);
    data.WriteFile("poškozená.sqlite", QByteArray(4096, 'x'));
    // Opening must get past this file; 4096 letters x are no SQLite header, and the error is
    // expected from the first statement. A missing file, by contrast, already fails in the
    // constructor.
    TDatabaseConnection damaged(data.File("poškozená.sqlite"));
    EXPECT_THROW(ExecSql(damaged.Database(), "SELECT COUNT(*) FROM kd_Sklad"), EKorvelError);
}

TEST_F(SqliteTest, DatesAsIsoText)
{
    const QDateTime when(QDate(2026, 12, 18), QTime(9, 30, 5));
    EXPECT_EQ(DateTimeToSql(when), "2026-12-18T09:30:05");
    // The text stops at whole seconds, so the round trip is exact because this time has no
    // milliseconds.
    EXPECT_EQ(DateTimeFromSql(DateTimeToSql(when)), when);
    EXPECT_EQ(DateTimeToSql(QDateTime()), "");
}
