// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatabaseCopy.h"

#include "base/uErrors.h"
#include "base/uServerUrl.h"
#include "uSchema.h"
#include "uServerConnection.h"
#include "uSqlDialect.h"
#include "uSqlite.h"
#include "uTransaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <memory>

namespace {

// Copies a whole catalogue or orders database between SQLite files and PostgreSQL servers, then
// compares the two sides. CopyDatabase opens the source and an empty target; CopyInto creates the
// schema, replaces the rows and sets the key counters inside one transaction, and afterwards
// checks fingerprints and counters table by table. The functions walk the same schema lists, so a
// table or column that is not described there is neither copied nor compared. Both engines share
// the code, and IsServer picks the branch where their key counters differ.
const std::vector<TTableDef> &Tables(TDatabaseKind kind)
{
    return kind == TDatabaseKind::Catalogue ? CatalogueTables() : OrdersTables();
}

QStringList ColumnNames(const TTableDef &table)
{
    QStringList names;
    for (const TColumnDef &column : table.columns)
        names << column.name;
    return names;
}

// Null means that the table has no key numbered by the engine, so there is no counter to carry
// over.
const TColumnDef *AutoKey(const TTableDef &table)
{
    for (const TColumnDef &column : table.columns)
        if (column.type == TColumnType::AutoKey)
            return &column;
    return nullptr;
}

// The rows in key order (the first column), every column of the schema.
QString SelectAll(const TTableDef &table)
{
    // The fixed order matters to Fingerprint, whose hash depends on the sequence of the rows.
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
        .arg(ColumnNames(table).join(QStringLiteral(", ")), QLatin1String(table.name));
}

QString NotEmptyMessage(const QString &target)
{
    return QStringLiteral("Databáze %1 na serveru není prázdná; data se do ní nekopírují.")
        .arg(ServerDisplayName(target));
}

bool IsServer(const QSqlDatabase &db)
{
    // The dialects are told apart by address, which relies on one shared object per engine.
    return &TSqlDialect::Of(db) == &PostgreSqlDialect();
}

std::unique_ptr<TDatabaseConnection> OpenEmptyTarget(const QString &target, TDatabaseKind kind)
{
    CheckCopyTarget(target);
    // A server target is returned without tables; CreateSchema makes them later, inside the copy's
    // transaction.
    if (IsServerLocation(target))
        return std::make_unique<TDatabaseConnection>(target);
    // A file another run made meanwhile is not ours to fill.
    if (!(kind == TDatabaseKind::Catalogue ? EnsureCatalogueDatabase : EnsureOrdersDatabase)(
            target))
        throw EKorvelError(
            QStringLiteral("Soubor %1 už existuje; data se do něj nekopírují.").arg(target));
    return std::make_unique<TDatabaseConnection>(target);
}

// Runs under the target's write lock: a server database another run filled
// since it was checked is refused, not filled twice.
void CreateSchema(QSqlDatabase &db, const QString &target, TDatabaseKind kind)
{
    if (!db.tables(QSql::Tables).isEmpty()) {
        if (IsServer(db))
            throw EKorvelError(NotEmptyMessage(target));
        return; // a new file has its tables already
    }
    if (kind == TDatabaseKind::Catalogue)
        CreateCatalogueSchema(db);
    else
        CreateOrdersSchema(db);
}

void CopyRows(const QSqlDatabase &from, const QSqlDatabase &to, const TTableDef &table)
{
    const QStringList columns = ColumnNames(table);
    // Three columns give "INSERT INTO T (a, b, c) VALUES (?, ?, ?)". SelectAll uses the same
    // column list, so values can be passed on by position.
    const QString insert =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")),
                QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    QSqlQuery rows = ExecSql(from, SelectAll(table));
    while (rows.next()) {
        QVariantList values;
        for (int i = 0; i < columns.size(); ++i)
            values << rows.value(i);
        ExecSql(to, insert, values);
    }
}

// The server folds unquoted names to lower case.
QVariantList SerialColumn(const TTableDef &table, const TColumnDef &key)
{
    return {QString::fromLatin1(table.name).toLower(), key.name.toLower()};
}

// The engine's own key counter: the highest key it ever handed out, also of
// rows deleted since (SQLite's sqlite_sequence, the server's sequence).
qint64 KeyCounter(const QSqlDatabase &db, const TTableDef &table, const TColumnDef &key)
{
    if (IsServer(db)) {
        // The server's own quoted name of the sequence, not outside input.
        const QString sequence = SelectValue(
            db, QStringLiteral("SELECT pg_get_serial_sequence(?, ?)"), SerialColumn(table, key))
                                     .toString();
        if (sequence.isEmpty())
            return 0;
        // A new sequence holds 1 with is_called false, which gives 0: no key handed out yet. After
        // key 7 was handed out it gives 7, and after SetKeyCounter set 8 with false it gives 7 as
        // well.
        return SelectValue(db,
            QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE last_value - 1 END "
                           "FROM %1")
                .arg(sequence))
            .toLongLong();
    }
    // SQLite creates this table only once a table with AUTOINCREMENT exists, and reading it before
    // that would fail.
    if (!SelectValue(
            db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_sequence'"))
             .isValid())
        return 0;
    return SelectValue(db,
        QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
        {QLatin1String(table.name)})
        .toLongLong();
}

// Keys of deleted rows never come back: labels and printouts may carry them.
qint64 HighestKeyHandedOut(const QSqlDatabase &db, const TTableDef &table, const TColumnDef &key)
{
    // With 5 as the highest key left and a counter at 9 the result is 9; an empty table counts as
    // 0, so its counter decides.
    const qint64 highest = SelectValue(db,
        QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
            .arg(key.name, QLatin1String(table.name)))
                               .toLongLong();
    return std::max(highest, KeyCounter(db, table, key));
}

// The next key the target hands out comes after every key the source ever did.
void SetKeyCounter(
    const QSqlDatabase &db, const TTableDef &table, const TColumnDef &key, qint64 highest)
{
    if (IsServer(db)) {
        // With false the next key is the given number itself: a highest key of 7 sets 8, and an
        // empty table sets 1, the lowest value a default sequence accepts.
        SelectValue(db, QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?, false)"),
            SerialColumn(table, key) << highest + 1);
        return;
    }
    // sqlite_sequence does not enforce unique names, so the old entry is removed before a new one
    // is added. With no key ever handed out the entry stays away and numbering starts at 1.
    ExecSql(db, QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"),
        {QLatin1String(table.name)});
    if (highest > 0)
        ExecSql(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"),
            {QLatin1String(table.name), highest});
}

// Row count and a checksum over every value in key order; shapes byte for byte.
QPair<int, QByteArray> Fingerprint(const QSqlDatabase &db, const TTableDef &table)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    int count = 0;
    QSqlQuery rows = ExecSql(db, SelectAll(table));
    while (rows.next()) {
        ++count;
        for (int i = 0; i < int(table.columns.size()); ++i) {
            const QVariant value = rows.value(i);
            const TColumnType type = table.columns[size_t(i)].type;
            // The marker keeps a null apart from an empty text. Reals are written with 17 digits,
            // enough to tell any two doubles apart, and the remaining types go through an integer
            // so that true from one engine equals 1 from the other.
            if (value.isNull())
                hash.addData(QByteArrayView("\0N", 2));
            else if (type == TColumnType::Blob)
                hash.addData(value.toByteArray());
            else if (type == TColumnType::Real)
                hash.addData(QByteArray::number(value.toDouble(), 'g', 17));
            else if (type == TColumnType::Text || type == TColumnType::Memo
                || type == TColumnType::DateTime)
                hash.addData(value.toString().toUtf8());
            else
                hash.addData(QByteArray::number(value.toLongLong()));
            // Without a separator the values "ab", "c" and "a", "bc" would give the same hash.
            hash.addData(QByteArrayView("\0|", 2));
        }
    }
    return {count, hash.result()};
}

QStringList CopyInto(const TDatabaseConnection &from, TDatabaseConnection &to, TDatabaseKind kind);

} // namespace

void CheckCopyTarget(const QString &target)
{
    if (!IsServerLocation(target)) {
        if (QFileInfo::exists(target))
            throw EKorvelError(
                QStringLiteral("Soubor %1 už existuje; data se do něj nekopírují.").arg(target));
        return;
    }
    // The connection lasts only for this check, so CreateSchema looks at the tables again under
    // the lock.
    const TDatabaseConnection connection(target);
    if (!connection.Database().tables(QSql::Tables).isEmpty())
        throw EKorvelError(NotEmptyMessage(target));
    RequireCzechCaseMapping(connection.Database(), target);
}

QStringList CopyDatabase(const QString &source, const QString &target, TDatabaseKind kind)
{
    // The source is opened first, so a failure there leaves no new target file behind.
    const TDatabaseConnection from(source);
    // Stays outside the try block: when it refuses a file that already exists, the handler below
    // must not remove that file.
    std::unique_ptr<TDatabaseConnection> to = OpenEmptyTarget(target, kind);
    try {
        return CopyInto(from, *to, kind);
    } catch (const EKorvelError &) {
        // A file this copy made goes again; a server database is left empty by the rollback.
        to.reset();
        // The connection had to be released first, since some platforms refuse to remove an open
        // file.
        if (!IsServerLocation(target))
            QFile::remove(target);
        throw;
    }
}

namespace {

QStringList CopyInto(const TDatabaseConnection &from, TDatabaseConnection &to, TDatabaseKind kind)
{
    const QSqlDatabase source = from.Database();
    QSqlDatabase db = to.Database();
    const std::vector<TTableDef> &tables = Tables(kind);
    {
        // The enclosing block ends the transaction before the comparison starts.
        TTransaction transaction(db, TTransaction::Immediate);
        CreateSchema(db, to.Path(), kind);
        for (const TTableDef &table : tables) {
            // The schema's own rows (the protected kinds) come with the copy.
            ExecSql(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.name)));
            CopyRows(source, db, table);
            // Comes after the rows, because inserting them can move SQLite's counter.
            if (const TColumnDef *key = AutoKey(table))
                SetKeyCounter(db, table, *key, HighestKeyHandedOut(source, table, *key));
        }
        transaction.Commit();
    }
    QStringList lines;
    for (const TTableDef &table : tables) {
        // Both sides are read afresh, so a source row changed since it was copied also shows up as
        // a difference.
        const auto expected = Fingerprint(source, table);
        const auto copied = Fingerprint(db, table);
        if (expected != copied)
            throw EKorvelError(QStringLiteral("Kopie tabulky %1 nesouhlasí se zdrojem (%2 řádků "
                                              "zdroje, %3 kopie); nastavení se nemění.")
                                   .arg(QLatin1String(table.name))
                                   .arg(expected.first)
                                   .arg(copied.first));
        const TColumnDef *key = AutoKey(table);
        // Equal rows do not prove equal counters, since keys of deleted records live on in the
        // counter alone.
        if (key && HighestKeyHandedOut(source, table, *key) != HighestKeyHandedOut(db, table, *key))
            throw EKorvelError(QStringLiteral("Počitadlo klíčů tabulky %1 nesouhlasí se zdrojem; "
                                              "nastavení se nemění.")
                                   .arg(QLatin1String(table.name)));
        lines << QStringLiteral("%1: %2 řádků").arg(QLatin1String(table.name)).arg(copied.first);
    }
    return lines;
}

} // namespace
