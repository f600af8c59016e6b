// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatabaseCopy.h"

#include "base/uErrors.h"
#include "base/uServerUrl.h"
#include "uSchema.h"
#include "uSqlDialect.h"
#include "uSqlite.h"
#include "uTransaction.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <memory>

namespace {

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
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY 1")
        .arg(ColumnNames(table).join(QStringLiteral(", ")), QLatin1String(table.name));
}

std::unique_ptr<TDatabaseConnection> OpenEmptyTarget(const QString &target, TDatabaseKind kind)
{
    if (IsServerLocation(target)) {
        auto connection = std::make_unique<TDatabaseConnection>(target);
        if (!connection->Database().tables(QSql::Tables).isEmpty())
            throw EKorvelError(QStringLiteral("Databáze %1 na serveru není prázdná; data se do ní "
                                              "nekopírují.")
                                   .arg(ServerDisplayName(target)));
        return connection;
    }
    if (QFileInfo::exists(target))
        throw EKorvelError(
            QStringLiteral("Soubor %1 už existuje; data se do něj nekopírují.").arg(target));
    (kind == TDatabaseKind::Catalogue ? EnsureCatalogueDatabase : EnsureOrdersDatabase)(target);
    return std::make_unique<TDatabaseConnection>(target);
}

void CreateSchema(QSqlDatabase &db, TDatabaseKind kind)
{
    if (!db.tables(QSql::Tables).isEmpty())
        return; // a new file has its tables already
    if (kind == TDatabaseKind::Catalogue)
        CreateCatalogueSchema(db);
    else
        CreateOrdersSchema(db);
}

void CopyRows(const QSqlDatabase &from, const QSqlDatabase &to, const TTableDef &table)
{
    const QStringList columns = ColumnNames(table);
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

// The next key the target hands out comes after every copied one.
void SetKeyCounter(const QSqlDatabase &db, const TTableDef &table)
{
    const TColumnDef *key = AutoKey(table);
    if (!key || &TSqlDialect::Of(db) != &PostgreSqlDialect())
        return; // SQLite moves its counter past explicit keys itself
    SelectValue(db,
        QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', '%2'), "
                       "COALESCE(MAX(%2), 0) + 1, false) FROM %1")
            .arg(QString::fromLatin1(table.name).toLower(), key->name.toLower()));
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
            hash.addData(QByteArrayView("\0|", 2));
        }
    }
    return {count, hash.result()};
}

QStringList CopyInto(const TDatabaseConnection &from, TDatabaseConnection &to, TDatabaseKind kind);

} // namespace

QStringList CopyDatabase(const QString &source, const QString &target, TDatabaseKind kind)
{
    const TDatabaseConnection from(source);
    std::unique_ptr<TDatabaseConnection> to = OpenEmptyTarget(target, kind);
    try {
        return CopyInto(from, *to, kind);
    } catch (const EKorvelError &) {
        // A file this copy made goes again; a server database is left empty by the rollback.
        to.reset();
        if (!IsServerLocation(target))
            QFile::remove(target);
        throw;
    }
}

namespace {

QStringList CopyInto(const TDatabaseConnection &from, TDatabaseConnection &to, TDatabaseKind kind)
{
    QSqlDatabase db = to.Database();
    const std::vector<TTableDef> &tables = Tables(kind);
    {
        TTransaction transaction(db, TTransaction::Immediate);
        CreateSchema(db, kind);
        for (const TTableDef &table : tables) {
            // The schema's own rows (the protected kinds) come with the copy.
            ExecSql(db, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table.name)));
            CopyRows(from.Database(), db, table);
            SetKeyCounter(db, table);
        }
        transaction.Commit();
    }
    QStringList lines;
    for (const TTableDef &table : tables) {
        const auto expected = Fingerprint(from.Database(), table);
        const auto copied = Fingerprint(db, table);
        if (expected != copied)
            throw EKorvelError(QStringLiteral("Kopie tabulky %1 nesouhlasí se zdrojem (%2 řádků "
                                              "zdroje, %3 kopie); nastavení se nemění.")
                                   .arg(QLatin1String(table.name))
                                   .arg(expected.first)
                                   .arg(copied.first));
        lines << QStringLiteral("%1: %2 řádků").arg(QLatin1String(table.name)).arg(copied.first);
    }
    return lines;
}

} // namespace
