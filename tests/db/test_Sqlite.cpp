// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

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
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    EXPECT_EQ(
        SelectValue(db, "SELECT upper(?)", {"třešeň žluťoučká"}).toString(), "TŘEŠEŇ ŽLUŤOUČKÁ");
    EXPECT_EQ(SelectValue(db, "SELECT lower(?)", {"ĎÁBELSKÉ ÓDY"}).toString(), "ďábelské ódy");
    EXPECT_TRUE(SelectValue(db, "SELECT upper(NULL)").isNull());
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Třešeň"});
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

TEST_F(SqliteTest, TransactionRollsBackUnlessCommitted)
{
    TDatabaseConnection connection(path);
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

namespace {

int Count(const QSqlDatabase &db, const char *dekor)
{
    return SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad WHERE Dekor = ?", {dekor}).toInt();
}

// An outer scope writing Buk around an inner one writing Dub and then failing.
void OuterWithFailingInner(const QSqlDatabase &db, bool catchInner)
{
    TTransaction outer(db);
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
    try {
        TTransaction inner(db);
        EXPECT_TRUE(inner.IsSavepoint());
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
        ExecSql(db, "INSERT INTO kd_Neexistuje (x) VALUES (1)");
        inner.Commit();
    } catch (const EKorvelError &) {
        if (!catchInner)
            throw;
    }
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Jasan"});
    outer.Commit();
}

} // namespace

TEST_F(SqliteTest, CaughtInnerFailureUndoesOnlyTheInnerPart)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    OuterWithFailingInner(db, true);
    EXPECT_EQ(Count(db, "Buk"), 1);
    EXPECT_EQ(Count(db, "Dub"), 0);
    EXPECT_EQ(Count(db, "Jasan"), 1);
}

TEST_F(SqliteTest, EscapingInnerFailureUndoesEverything)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    EXPECT_THROW(OuterWithFailingInner(db, false), EKorvelError);
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
    // The connection is usable again as an outermost scope.
    TTransaction next(db);
    EXPECT_FALSE(next.IsSavepoint());
}

TEST_F(SqliteTest, CommittedInnerScopeGoesWithAnOuterRollback)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    {
        TTransaction outer(db);
        TTransaction inner(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
        inner.Commit();
        TTransaction second(db); // the depth is back to one after the commit
        EXPECT_TRUE(second.IsSavepoint());
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        second.Commit();
        EXPECT_EQ(Count(db, "Buk") + Count(db, "Dub"), 2);
    }
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}

TEST_F(SqliteTest, ImmediateScopeHoldsTheWriteLockFromTheStart)
{
    TDatabaseConnection first(path);
    TDatabaseConnection second(path);
    ExecSql(second.Database(), "PRAGMA busy_timeout = 50");
    TTransaction holding(first.Database(), TTransaction::Immediate);
    try {
        TTransaction waiting(second.Database(), TTransaction::Immediate);
        FAIL() << "two immediate scopes at once";
    } catch (const ESqlError &e) {
        EXPECT_TRUE(e.IsBusy()) << e.what();
    }
    // A deferred scope only reads until it writes, so it begins.
    TTransaction reading(second.Database());
    EXPECT_EQ(SelectValue(second.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}

TEST_F(SqliteTest, MissingOrDamagedFilesGiveCzechErrors)
{
    EXPECT_THROW(TDatabaseConnection(data.File("chybí.sqlite")), EKorvelError);
    data.WriteFile("poškozená.sqlite", QByteArray(4096, 'x'));
    TDatabaseConnection damaged(data.File("poškozená.sqlite"));
    EXPECT_THROW(ExecSql(damaged.Database(), "SELECT COUNT(*) FROM kd_Sklad"), EKorvelError);
}

TEST_F(SqliteTest, DatesAsIsoText)
{
    const QDateTime when(QDate(2026, 12, 18), QTime(9, 30, 5));
    EXPECT_EQ(DateTimeToSql(when), "2026-12-18T09:30:05");
    EXPECT_EQ(DateTimeFromSql(DateTimeToSql(when)), when);
    EXPECT_EQ(DateTimeToSql(QDateTime()), "");
}
