// SPDX-License-Identifier: GPL-3.0-or-later
// Transaction scopes on both engines: nesting as savepoints, rollback unless
// committed, and the write lock an immediate scope takes at its begin.
#include "base/uErrors.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <gtest/gtest.h>
#include <QSqlQuery>

namespace {

// Runs each transaction test once per engine, with the engine as the test parameter. SetUp settles
// the location, a file for SQLite or a new database for PostgreSQL, and creates the orders schema
// there; the tests open connections on it. They then leave TTransaction scopes by commit, by
// exception or by plain destruction, and count the rows of kd_Sklad to see what remained.
class TransactionOn : public ::testing::TestWithParam<TEngine>
{
protected:
    void SetUp() override
    {
        if (GetParam() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            // Replaces the file path set by the member initialiser, so the tests can open location
            // without knowing the engine.
            location = cluster->NewDatabase();
        }
        ASSERT_TRUE(EnsureOrdersDatabase(location));
    }

    // Another seat's lock is waited for only briefly.
    static void WaitBriefly(const QSqlDatabase &db)
    {
        // Both branches set 50 milliseconds. The dialect's address identifies the engine, which
        // works because each dialect is a single shared object.
        ExecSql(db,
            &TSqlDialect::Of(db) == &PostgreSqlDialect() ? "SET lock_timeout = '50ms'"
                                                         : "PRAGMA busy_timeout = 50");
    }

    TTestDataFolder data;
    QString location = data.File("Data/Zakazky.sqlite");
};

} // namespace

KORVEL_ENGINES(TransactionOn);

TEST_P(TransactionOn, TransactionRollsBackUnlessCommitted)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    try {
        TTransaction transaction(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        // The table does not exist, so this throws and Commit() is skipped. Unwinding destroys the
        // transaction before the handler runs, so the count after it already sees the rollback.
        ExecSql(db, "INSERT INTO kd_Neexistuje (x) VALUES (1)");
        transaction.Commit();
        FAIL() << "the second statement must fail";
    } catch (const EKorvelError &e) {
        // PostgreSQL reports the unquoted name in lower case, hence the comparison without regard
        // to case.
        EXPECT_TRUE(e.message().contains("kd_Neexistuje", Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
    {
        // A second scope on the same connection shows that the rollback closed the first one
        // properly.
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
        // When the error is passed on, it also leaves the outer scope before its Commit(), so Buk
        // is undone along with Dub.
        if (!catchInner)
            throw;
    }
    // On PostgreSQL a failed statement blocks the transaction until a rollback. This insert works
    // only because the inner scope's destructor has already rolled back to its savepoint.
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Jasan"});
    outer.Commit();
}

} // namespace

TEST_P(TransactionOn, CaughtInnerFailureUndoesOnlyTheInnerPart)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    OuterWithFailingInner(db, true);
    EXPECT_EQ(Count(db, "Buk"), 1);
    EXPECT_EQ(Count(db, "Dub"), 0);
    EXPECT_EQ(Count(db, "Jasan"), 1);
}

TEST_P(TransactionOn, EscapingInnerFailureUndoesEverything)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    EXPECT_THROW(OuterWithFailingInner(db, false), EKorvelError);
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
    // The connection is usable again as an outermost scope.
    TTransaction next(db);
    EXPECT_FALSE(next.IsSavepoint());
}

TEST_P(TransactionOn, CommittedInnerScopeGoesWithAnOuterRollback)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    {
        TTransaction outer(db);
        // After its commit this object lives on to the end of the block, so its destructor must
        // leave the committed part and the nesting depth alone.
        TTransaction inner(db);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
        inner.Commit();
        TTransaction second(db); // the depth is back to one after the commit
        EXPECT_TRUE(second.IsSavepoint());
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        second.Commit();
        // The connection sees its own uncommitted rows, so both are there. The block then destroys
        // second, inner and outer in that order, and the uncommitted outer scope takes both rows
        // with it.
        EXPECT_EQ(Count(db, "Buk") + Count(db, "Dub"), 2);
    }
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}

TEST_P(TransactionOn, ImmediateScopeHoldsTheWriteLockFromTheStart)
{
    TDatabaseConnection first(location);
    TDatabaseConnection second(location);
    // Only the second connection has to wait, so only its timeout is shortened; otherwise the
    // refusal below would take as long as the normal timeout.
    WaitBriefly(second.Database());
    TTransaction holding(first.Database(), TTransaction::Immediate);
    try {
        TTransaction waiting(second.Database(), TTransaction::Immediate);
        FAIL() << "two immediate scopes at once";
    } catch (const ESqlError &e) {
        // Any ESqlError lands here, so the flag is what proves that the lock was the cause.
        EXPECT_TRUE(e.IsBusy()) << e.what();
    }
    // A deferred scope only reads until it writes, so it begins; the refused
    // seat's connection is usable.
    TTransaction reading(second.Database());
    EXPECT_EQ(SelectValue(second.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}
