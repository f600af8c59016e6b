// SPDX-License-Identifier: GPL-3.0-or-later
// What differs between database engines, in one place: column types, the set-up
// of a new connection, how a write transaction and a savepoint begin, how an
// insert hands back its new key, where the schema version is kept and how an
// index is looked up. Statements elsewhere are written in SQL both engines run
// (COALESCE, LIMIT, bound values). Case-insensitive comparisons are written
// upper(a) = upper(?); every dialect makes upper()/lower() know more than ASCII.
// Text is ordered through TextOrder(), so a server's collation never changes
// the order users see.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

enum class TColumnType { AutoKey, Int32, Int16, Real, Text, Memo, Bool, DateTime, Blob };

// The type names of one engine.
struct TColumnTypeNames
{
    QString autoKey, int32, int16, real, text, memo, boolean, dateTime, blob;
    QString sizedText; // "%1" stands for the size; empty: text without a limit

    QString Name(TColumnType type, int size) const;
};

const TColumnTypeNames &SqliteColumnTypes();
const TColumnTypeNames &PostgreSqlColumnTypes();

class TSqlDialect
{
public:
    virtual ~TSqlDialect() = default;

    // The dialect of a connection; raises EKorvelError for an engine the program
    // has no dialect for.
    static const TSqlDialect &Of(const QSqlDatabase &db);

    virtual const TColumnTypeNames &ColumnTypes() const = 0;
    // What every connection needs once opened (journal, case functions).
    virtual void ConfigureConnection(QSqlDatabase &db) const = 0;
    // Begins a transaction that holds the write lock from its first statement,
    // so that checks and writes are one step against another seat.
    virtual QString BeginImmediate() const = 0;
    // Run right after BeginImmediate() where the begin alone takes no write
    // lock; empty where it does.
    virtual QString TakeWriteLock() const { return {}; }
    // Reads back the key of the last row inserted on the connection.
    virtual QString LastInsertedKey() const = 0;
    virtual QString SetSchemaVersion(int version) const = 0;
    // Counts the indexes of the name bound as the one value.
    virtual QString CountIndexes() const = 0;

    // A table or column name as a statement writes it.
    virtual QString Identifier(const QSqlDatabase &db, const QString &name) const;
    // The spelling of a result column as the program names it: an engine that
    // reports names in lower case gets the spelling of the statement text or
    // of the schema back.
    virtual QString ColumnName(const QString &reported, const QString &sql) const;

    virtual QString Savepoint(const QString &name) const;
    virtual QString ReleaseSavepoint(const QString &name) const;
    // Undoes the work since the savepoint; the savepoint stays open.
    virtual QString RollbackToSavepoint(const QString &name) const;
    // An insert whose result is one row holding the new key; without columns
    // the row takes the defaults.
    virtual QString InsertReturningKey(
        const QString &table, const QStringList &columns, const QString &key) const;
};

class TSqliteDialect final : public TSqlDialect
{
public:
    const TColumnTypeNames &ColumnTypes() const override;
    // WAL journal, no foreign keys, upper() and lower() that know Czech letters,
    // the collation "C" as the binary order.
    void ConfigureConnection(QSqlDatabase &db) const override;
    QString BeginImmediate() const override;
    QString LastInsertedKey() const override;
    QString SetSchemaVersion(int version) const override;
    QString CountIndexes() const override;
};

// A server shared by several seats. The immediate begin takes one advisory lock
// per database, so immediate scopes follow one another as on SQLite; a lock
// waited for longer than SQLite's busy timeout fails as busy. upper() and
// lower() follow the database's character classification (a UTF-8 locale).
class TPostgreSqlDialect final : public TSqlDialect
{
public:
    const TColumnTypeNames &ColumnTypes() const override;
    void ConfigureConnection(QSqlDatabase &db) const override;
    QString BeginImmediate() const override;
    QString TakeWriteLock() const override;
    QString LastInsertedKey() const override;
    QString SetSchemaVersion(int version) const override;
    QString CountIndexes() const override;
    // Plain names unquoted: the server folds them to the lower case it stores.
    QString Identifier(const QSqlDatabase &db, const QString &name) const override;
    QString ColumnName(const QString &reported, const QString &sql) const override;
};

const TSqlDialect &SqliteDialect();
const TSqlDialect &PostgreSqlDialect();

// An ORDER BY term for a text column in SQLite's order on every engine: code
// point order whatever the server database's collation, nulls first
// ("EvCislo COLLATE "C" NULLS FIRST"; SQLite connections know "C" as binary).
QString TextOrder(const QString &column);
