// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <gtest/gtest.h>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Checks the SQL text, column types, column names and error codes that the database dialects
// supply. The fixture's tests run generated statements on a SQLite file which SetUp has given the
// orders schema, each through its own TDatabaseConnection and the dialect that TSqlDialect::Of
// finds for it. The plain tests work without that file: they ask the SQLite and PostgreSQL
// dialects directly, or build errors by hand, so no server has to run.
class SqlDialectTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureOrdersDatabase(path); }
    int Count(const QSqlDatabase &db)
    {
        return SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt();
    }
    TTestDataFolder data;
    // Has to stay below data, because members are initialised in order of declaration and this one
    // calls data.File().
    QString path = data.File("Data/Zakazky.sqlite");
};

} // namespace

TEST_F(SqlDialectTest, SqliteConnectionsGetTheSqliteDialect)
{
    TDatabaseConnection connection(path);
    // Addresses are compared, not contents: Of() must hand out the one shared dialect object, and
    // other code may then tell engines apart by comparing pointers.
    EXPECT_EQ(&TSqlDialect::Of(connection.Database()), &SqliteDialect());
    EXPECT_NE(
        dynamic_cast<const TSqliteDialect *>(&TSqlDialect::Of(connection.Database())), nullptr);
}

TEST(SqlDialect, EngineWithoutDialectIsRefusedBeforeAnyStatement)
{
    const QString name = NewConnectionName(QStringLiteral("jiny-stroj"));
    {
        // The test itself never opens this connection, so no MySQL server is involved. The
        // surrounding block ends the life of the handle before removeDatabase(), since Qt warns
        // about a connection that is removed while a QSqlDatabase still refers to it.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
        try {
            TSqlDialect::Of(other);
            // ADD_FAILURE() records the failure and goes on, where FAIL() would leave the test and
            // skip the removal of the connection at its end.
            ADD_FAILURE() << "no error";
        } catch (const EKorvelError &e) {
            EXPECT_EQ(
                e.message(), QStringLiteral("Databázový stroj QMYSQL program neumí používat."));
        }
        // The constructor alone must throw. With no dialect there is no statement to begin an
        // immediate transaction with.
        EXPECT_THROW(TTransaction(other, TTransaction::Immediate), EKorvelError);
    }
    QSqlDatabase::removeDatabase(name);
}

TEST_F(SqlDialectTest, InsertHandsBackTheNewKeyWithAndWithoutColumns)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    const TSqlDialect &dialect = TSqlDialect::Of(db);
    // The leading quote would close a string literal if the value were pasted into the statement,
    // and the rest would run as SQL. Double quotes and Czech letters check that the text also
    // comes back unchanged.
    const QString hostile = QStringLiteral("'); DROP TABLE kd_Sklad;-- \"Třešeň\"");

    // One statement both inserts the row and yields its key as a result row, so next() has to come
    // before value(). The two listed columns match the two bound values by position.
    QSqlQuery first = ExecSql(db,
        dialect.InsertReturningKey(QStringLiteral("kd_Sklad"),
            {QStringLiteral("Dekor"), QStringLiteral("Pocet")}, QStringLiteral("idSklad")),
        {hostile, 3});
    ASSERT_TRUE(first.next());
    const int key = first.value(0).toInt();
    // The key is copied out first, because a finished query has no current row to read. Finishing
    // it ends the open result before the same connection runs further statements.
    first.finish();
    EXPECT_EQ(SelectValue(db, "SELECT MAX(idSklad) FROM kd_Sklad").toInt(), key);
    EXPECT_EQ(
        SelectValue(db, "SELECT Dekor FROM kd_Sklad WHERE idSklad = ?", {key}).toString(), hostile);
    // The second way to learn the key: a separate query after the insert must agree with the key
    // which the insert itself returned.
    EXPECT_EQ(SelectValue(db, dialect.LastInsertedKey()).toInt(), key);

    // An empty column list still has to produce a valid insert, one that fills the whole row with
    // defaults and binds no values.
    QSqlQuery defaults = ExecSql(
        db, dialect.InsertReturningKey(QStringLiteral("kd_Sklad"), {}, QStringLiteral("idSklad")));
    ASSERT_TRUE(defaults.next());
    // Nothing else inserts between the two statements, so the keys follow each other: if the first
    // row got 1, this one gets 2.
    EXPECT_EQ(defaults.value(0).toInt(), key + 1);
    defaults.finish();
    EXPECT_TRUE(
        SelectValue(db, "SELECT Dekor FROM kd_Sklad WHERE idSklad = ?", {key + 1}).isNull());
    EXPECT_EQ(SelectValue(db, dialect.LastInsertedKey()).toInt(), key + 1);
}

TEST_F(SqlDialectTest, RollingBackToASavepointKeepsItOpen)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    const TSqlDialect &dialect = TSqlDialect::Of(db);
    // The explicit begin holds all statements up to COMMIT in one transaction; without it each
    // insert would be committed on its own.
    ExecSql(db, dialect.BeginImmediate());
    ExecSql(db, dialect.Savepoint(QStringLiteral("uvnitr")));
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES ('zpet')");
    ExecSql(db, dialect.RollbackToSavepoint(QStringLiteral("uvnitr")));
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES ('zustane')");
    // Rolling back to a savepoint undoes the work after it but leaves the savepoint itself in
    // place. This release would fail if the rollback had removed it.
    ExecSql(db, dialect.ReleaseSavepoint(QStringLiteral("uvnitr")));
    ExecSql(db, "COMMIT");
    // Of the two inserts only the one after the rollback survives, so the count is 1, not 2 or 0.
    EXPECT_EQ(Count(db), 1);
    EXPECT_EQ(SelectValue(db, "SELECT Dekor FROM kd_Sklad").toString(), "zustane");
}

TEST_F(SqlDialectTest, SchemaVersionAndIndexesAsTheDialectKeepsThem)
{
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    const TSqlDialect &dialect = TSqlDialect::Of(db);
    const QString unique = QStringLiteral("ux_kd_NarezovyPlan_idZakazkaKorpusDilce");
    // The index name is bound as a value, and the answer is a count: 1 for an index that exists, 0
    // for an unknown name.
    EXPECT_EQ(SelectValue(db, dialect.CountIndexes(), {unique}).toInt(), 1);
    EXPECT_EQ(SelectValue(db, dialect.CountIndexes(), {QStringLiteral("ux_nic")}).toInt(), 0);
    // A table name is not an index.
    EXPECT_EQ(SelectValue(db, dialect.CountIndexes(), {QStringLiteral("kd_Sklad")}).toInt(), 0);
    ExecSql(db, dialect.SetSchemaVersion(kSchemaVersion + 4));
    EXPECT_EQ(SelectValue(db, "PRAGMA user_version").toInt(), kSchemaVersion + 4);
}

TEST(SqlDialect, ColumnTypesPerEngine)
{
    struct Case
    {
        TColumnType type;
        int size;
        const char *sqlite;
        const char *postgres;
    };
    // The size matters only for Text on PostgreSQL, where 40 gives VARCHAR(40) and 0 means no
    // limit, hence TEXT. SQLite's names stay the same with or without a size.
    const Case cases[] = {
        {TColumnType::AutoKey, 0, "INTEGER PRIMARY KEY AUTOINCREMENT", "SERIAL PRIMARY KEY"},
        {TColumnType::Int32, 0, "INTEGER", "INTEGER"},
        {TColumnType::Int16, 0, "INTEGER", "SMALLINT"},
        {TColumnType::Real, 0, "REAL", "DOUBLE PRECISION"},
        {TColumnType::Text, 40, "TEXT", "VARCHAR(40)"},
        {TColumnType::Text, 0, "TEXT", "TEXT"},
        {TColumnType::Memo, 0, "TEXT", "TEXT"},
        {TColumnType::Bool, 0, "INTEGER", "INTEGER"},
        {TColumnType::DateTime, 0, "TEXT", "TEXT"},
        {TColumnType::Blob, 0, "BLOB", "BYTEA"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(SqliteColumnTypes().Name(c.type, c.size), c.sqlite) << c.sqlite;
        EXPECT_EQ(PostgreSqlColumnTypes().Name(c.type, c.size), c.postgres) << c.postgres;
    }
    EXPECT_EQ(&SqliteDialect().ColumnTypes(), &SqliteColumnTypes());
}

TEST(SqlDialect, ServerResultColumnsGetTheProgramsSpelling)
{
    const TSqlDialect &dialect = PostgreSqlDialect();
    // PostgreSQL folds unquoted names to lower case, so a result column comes back as
    // idzakazkalist. The statement holds a plain column, an alias and a star, which gives each
    // source of the right spelling a case below.
    const QString sql =
        QStringLiteral("SELECT idZakazkaList, (SELECT COUNT(*) FROM kd_ZakazkaKorpus)"
                       " AS PocetKorpusu, * FROM kd_ZakazkaList");
    const struct
    {
        const char *reported;
        const char *spelled;
    } cases[] = {
        {"idzakazkalist", "idZakazkaList"}, // as the statement writes it
        {"pocetkorpusu", "PocetKorpusu"}, // an alias of the statement
        {"nazev", "Nazev"}, // "*": the schema's spelling
        {"neznamy", "neznamy"}, // neither: as reported
        {"Already", "Already"}, // an engine that keeps the case
    };
    for (const auto &c : cases)
        EXPECT_EQ(dialect.ColumnName(QString::fromLatin1(c.reported), sql), c.spelled)
            << c.reported;
    // SQLite's dialect passes the reported name through, even where the schema spells it Nazev.
    EXPECT_EQ(SqliteDialect().ColumnName("nazev", sql), "nazev");
}

TEST(SqlDialect, ServerStatesBecomeTheCodesCallersTellApart)
{
    // Each row pairs a five-character SQLSTATE with the flags it must raise. At most one flag is
    // set, and the last row sets none: a missing table is an ordinary error that falls in no
    // special group.
    const struct
    {
        const char *state;
        bool busy, constraint, readOnly, lost;
    } cases[] = {
        {"23505", false, true, false, false}, // unique violation
        {"23502", false, true, false, false}, // not null
        {"40001", true, false, false, false}, // serialization failure
        {"40P01", true, false, false, false}, // deadlock
        {"55P03", true, false, false, false}, // lock timeout
        {"25006", false, false, true, false}, // read-only transaction
        {"08006", false, false, false, true}, // connection failure
        {"57P01", false, false, false, true}, // administrator shutdown
        {"42P01", false, false, false, false}, // no such table
    };
    for (const auto &c : cases) {
        // The last argument is the native error code, from which the flags are derived. The
        // database text carries the server's "ERROR:  " prefix, which message() must drop, leaving
        // "x".
        const ESqlError e(QSqlError("", "ERROR:  x", QSqlError::StatementError, c.state));
        EXPECT_EQ(e.IsBusy(), c.busy) << c.state;
        EXPECT_EQ(e.IsConstraint(), c.constraint) << c.state;
        EXPECT_EQ(e.IsReadOnly(), c.readOnly) << c.state;
        EXPECT_EQ(e.IsConnectionLost(), c.lost) << c.state;
        EXPECT_EQ(e.message(), "x") << c.state;
    }
    // SQLite's extended codes keep their primary code.
    EXPECT_TRUE(
        ESqlError(QSqlError("", "UNIQUE", QSqlError::StatementError, "2067")).IsConstraint());
    // Here 5 is already the primary code for busy. The 2067 above is an extended one: 8 * 256 +
    // 19, whose low byte 19 is SQLite's constraint code.
    EXPECT_TRUE(ESqlError(QSqlError("", "busy", QSqlError::StatementError, "5")).IsBusy());
}
