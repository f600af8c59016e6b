// SPDX-License-Identifier: GPL-3.0-or-later
#include "uSqlDialect.h"

#include "base/uErrors.h"
#include "uSchema.h"

#include <QHash>
#include <QRegularExpression>

#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {

// Supplies the SQL and the connection settings in which SQLite and PostgreSQL differ, so that
// callers can work through one interface. TSqlDialect::Of() picks the dialect from the engine the
// driver reports, and the base class holds the statements both engines share. SQLite gets Unicode
// case functions and a "C" collation installed on each configured connection, while PostgreSQL
// gets session settings; both are lost when a connection closes, so ConfigureConnection() must run
// after every open. For PostgreSQL, lower-cased result names are also turned back into the
// program's spelling.
template <bool Upper> void CaseFunction(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    // NULL in gives NULL out, as with SQL's own case functions, so comparisons with missing values
    // behave as usual.
    if (argc != 1 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // The text must be fetched before its byte count: sqlite3_value_text() may convert the value
    // to UTF-8, and the count then belongs to that form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QString value = QString::fromUtf8(text, sqlite3_value_bytes(argv[0]));
    const QByteArray result = (Upper ? value.toUpper() : value.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the QByteArray is
    // destroyed on return.
    sqlite3_result_text(context, result.constData(), int(result.size()), SQLITE_TRANSIENT);
}

// The server's "C" collation: bytes compared, as SQLite's own BINARY does.
int BinaryCollation(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    const int common = std::min(lengthA, lengthB);
    // The guard keeps memcmp() away from empty values. On a common prefix the shorter text sorts
    // first: "ab" against "abc" gives 2 - 3 = -1.
    const int result = common > 0 ? std::memcmp(a, b, size_t(common)) : 0;
    return result != 0 ? result : lengthA - lengthB;
}

sqlite3 *Handle(QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    // The variant holds a pointer under its type name, so the name is checked before the raw cast.
    // With another driver the result is null and ConfigureConnection() skips the registrations.
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

} // namespace

QString TColumnTypeNames::Name(TColumnType type, int size) const
{
    switch (type) {
    case TColumnType::AutoKey:
        return autoKey;
    case TColumnType::Int32:
        return int32;
    case TColumnType::Int16:
        return int16;
    case TColumnType::Real:
        return real;
    case TColumnType::Text:
        // A size counts only where the engine has a sized form: 20 gives VARCHAR(20) on PostgreSQL
        // and plain TEXT on SQLite, whose sizedText is empty. Size 0 gives the unlimited type on
        // both.
        return size > 0 && !sizedText.isEmpty() ? sizedText.arg(size) : text;
    case TColumnType::Memo:
        return memo;
    case TColumnType::Bool:
        return boolean;
    case TColumnType::DateTime:
        return dateTime;
    case TColumnType::Blob:
        return blob;
    }
    return text;
}

const TColumnTypeNames &SqliteColumnTypes()
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // in TColumnTypeNames, with sizedText last.
    static const TColumnTypeNames names{QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"),
        QStringLiteral("INTEGER"), QStringLiteral("INTEGER"), QStringLiteral("REAL"),
        QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("INTEGER"),
        QStringLiteral("TEXT"), QStringLiteral("BLOB"), QString()};
    return names;
}

const TColumnTypeNames &PostgreSqlColumnTypes()
{
    // SERIAL attaches a sequence to the key, which is what lastval() reads later. Booleans are
    // INTEGER here too, in line with SqlValue(), which binds them as 1 or 0.
    static const TColumnTypeNames names{QStringLiteral("SERIAL PRIMARY KEY"),
        QStringLiteral("INTEGER"), QStringLiteral("SMALLINT"), QStringLiteral("DOUBLE PRECISION"),
        QStringLiteral("TEXT"), QStringLiteral("TEXT"), QStringLiteral("INTEGER"),
        QStringLiteral("TEXT"), QStringLiteral("BYTEA"), QStringLiteral("VARCHAR(%1)")};
    return names;
}

const TSqlDialect &TSqlDialect::Of(const QSqlDatabase &db)
{
    const QSqlDriver *driver = db.driver();
    if (driver && driver->dbmsType() == QSqlDriver::SQLite)
        return SqliteDialect();
    if (driver && driver->dbmsType() == QSqlDriver::PostgreSQL)
        return PostgreSqlDialect();
    const QString engine =
        QStringLiteral("Databázový stroj %1 program neumí používat").arg(db.driverName());
    if (db.databaseName().isEmpty())
        throw EKorvelError(engine + QLatin1Char('.'));
    throw EKorvelError(QStringLiteral("%1 (databáze %2).").arg(engine, db.databaseName()));
}

QString TSqlDialect::Identifier(const QSqlDatabase &db, const QString &name) const
{
    return db.driver()->escapeIdentifier(name, QSqlDriver::FieldName);
}

QString TSqlDialect::ColumnName(const QString &reported, const QString &) const
{
    return reported;
}

QString TSqlDialect::Savepoint(const QString &name) const
{
    // The name goes in unquoted, here and in the two statements below, so it must be a plain
    // identifier and spelled alike in all three.
    return QStringLiteral("SAVEPOINT ") + name;
}

QString TSqlDialect::ReleaseSavepoint(const QString &name) const
{
    return QStringLiteral("RELEASE ") + name;
}

QString TSqlDialect::RollbackToSavepoint(const QString &name) const
{
    return QStringLiteral("ROLLBACK TO ") + name;
}

QString TSqlDialect::InsertReturningKey(
    const QString &table, const QStringList &columns, const QString &key) const
{
    // An empty column list with empty VALUES is not accepted by either engine, hence the separate
    // form.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(table, key);
    // Columns a and b with key id give "(a, b) VALUES (?, ?) RETURNING id". Values are bound in
    // column order; names are inserted as given, so any quoting must be done beforehand.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
        .arg(table, columns.join(QStringLiteral(", ")),
            QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")), key);
}

const TColumnTypeNames &TSqliteDialect::ColumnTypes() const
{
    return SqliteColumnTypes();
}

void TSqliteDialect::ConfigureConnection(QSqlDatabase &db) const
{
    // SQLite's own upper() and lower() know ASCII only.
    if (sqlite3 *handle = Handle(db)) {
        // SQLITE_DETERMINISTIC promises equal output for equal input, which lets SQLite evaluate a
        // call on a constant once per statement.
        const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
        sqlite3_create_function_v2(
            handle, "upper", 1, flags, nullptr, CaseFunction<true>, nullptr, nullptr, nullptr);
        sqlite3_create_function_v2(
            handle, "lower", 1, flags, nullptr, CaseFunction<false>, nullptr, nullptr, nullptr);
        // Registered under PostgreSQL's name so that the COLLATE "C" written by TextOrder() is
        // valid on both engines.
        sqlite3_create_collation_v2(handle, "C", SQLITE_UTF8, nullptr, BinaryCollation, nullptr);
    }
    QSqlQuery query(db);
    // The results are not checked, so a database that cannot switch to WAL, such as a read-only
    // one, still opens.
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    query.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
}

QString TSqliteDialect::BeginImmediate() const
{
    return QStringLiteral("BEGIN IMMEDIATE");
}

QString TSqliteDialect::LastInsertedKey() const
{
    return QStringLiteral("SELECT last_insert_rowid()");
}

QString TSqliteDialect::SetSchemaVersion(int version) const
{
    return QStringLiteral("PRAGMA user_version = %1").arg(version);
}

QString TSqliteDialect::CountIndexes() const
{
    return QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = ?");
}

const TSqlDialect &SqliteDialect()
{
    static const TSqliteDialect dialect;
    return dialect;
}

const TColumnTypeNames &TPostgreSqlDialect::ColumnTypes() const
{
    return PostgreSqlColumnTypes();
}

void TPostgreSqlDialect::ConfigureConnection(QSqlDatabase &db) const
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SET client_encoding = 'UTF8'"));
    query.exec(QStringLiteral("SET client_min_messages = warning"));
    // SQLite's busy timeout: a seat waits this long for another seat's lock.
    query.exec(QStringLiteral("SET lock_timeout = '5s'"));
}

QString TPostgreSqlDialect::BeginImmediate() const
{
    // Under READ COMMITTED each statement sees what was committed before it began. A seat that
    // waited for the advisory lock therefore reads the previous holder's changes; a snapshot fixed
    // for the whole transaction could predate them.
    return QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED");
}

QString TPostgreSqlDialect::TakeWriteLock() const
{
    // One number for the program's write lock; held until the transaction ends.
    return QStringLiteral("SELECT pg_advisory_xact_lock(1265594998)");
}

QString TPostgreSqlDialect::LastInsertedKey() const
{
    // lastval() is the latest value drawn from any sequence in this session, so it must be read
    // before another insert draws one.
    return QStringLiteral("SELECT lastval()");
}

QString TPostgreSqlDialect::SetSchemaVersion(int version) const
{
    return QStringLiteral("COMMENT ON SCHEMA public IS 'korvel %1'").arg(version);
}

QString TPostgreSqlDialect::CountIndexes() const
{
    // Index names created unquoted are stored in lower case, so the bound name is lowered to
    // match.
    return QStringLiteral("SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() "
                          "AND indexname = lower(?)");
}

namespace {

bool IsPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Every column name of the schema by its lower-case form.
const QHash<QString, QString> &SchemaSpellings()
{
    static const QHash<QString, QString> spellings = [] {
        QHash<QString, QString> names;
        // A name that occurs in several tables keeps the spelling inserted last, so its upper and
        // lower case should agree throughout the schema.
        for (const auto *tables : {&CatalogueTables(), &OrdersTables()})
            for (const TTableDef &table : *tables)
                for (const TColumnDef &column : table.columns)
                    names.insert(column.name.toLower(), column.name);
        return names;
    }();
    return spellings;
}

} // namespace

QString TPostgreSqlDialect::Identifier(const QSqlDatabase &db, const QString &name) const
{
    // Other names need quotes, and quoting stops the server from folding case. They are lowered
    // first so that they match the stored form: "Datum Od" is written as "datum od" in quotes.
    return IsPlainName(name) ? name : TSqlDialect::Identifier(db, name.toLower());
}

QString TPostgreSqlDialect::ColumnName(const QString &reported, const QString &sql) const
{
    // A capital letter shows that the name was quoted in the statement and is already exact. The
    // plain-name test also ensures that the pattern built below contains no special characters.
    if (reported != reported.toLower() || !IsPlainName(reported))
        return reported;
    // An alias or column the statement spells; else the schema's spelling.
    const QRegularExpression word(
        QStringLiteral("\\b%1\\b").arg(reported), QRegularExpression::CaseInsensitiveOption);
    // The first whole-word match wins: "evcislo" reported for "SELECT EvCislo FROM ..." returns
    // "EvCislo". With "SELECT *" nothing matches and the schema lookup decides.
    const QRegularExpressionMatch match = word.match(sql);
    if (match.hasMatch())
        return match.captured(0);
    // A name the schema does not know either, such as one the server made up for an expression,
    // comes back as reported.
    return SchemaSpellings().value(reported, reported);
}

const TSqlDialect &PostgreSqlDialect()
{
    static const TPostgreSqlDialect dialect;
    return dialect;
}

QString TextOrder(const QString &column)
{
    // PostgreSQL puts nulls last in ascending order and SQLite puts them first, so the placement
    // is spelled out. The term ends with it, so DESC cannot simply be appended.
    return column + QStringLiteral(" COLLATE \"C\" NULLS FIRST");
}
