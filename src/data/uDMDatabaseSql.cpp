// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDMDatabaseSql.h"

#include "base/uErrors.h"
#include "uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

namespace DMDatabaseSql {

namespace {

// Looks the name up by exact, case-sensitive match, the catalogue tables before the orders tables,
// so a name present in both would give the catalogue's definition. An unknown name throws, which
// stops KeyColumn, Columns and CopyRows before they build SQL from it.
const TTableDef &Table(const QString &name)
{
    for (const auto *tables : {&CatalogueTables(), &OrdersTables()})
        for (const TTableDef &table : *tables)
            if (name == QLatin1String(table.name))
                return table;
    throw EKorvelError(QStringLiteral("Neznámá tabulka %1.").arg(name));
}

// A file that opens but is no database of ours fails here, not in the first window.
std::unique_ptr<TSqliteConnection> Connect(
    const QString &path, const std::vector<TTableDef> &tables, const QString &failure)
{
    try {
        auto connection = std::make_unique<TSqliteConnection>(path);
        // WHERE 1 = 0 reads no rows, yet the statement fails when the table is missing. This tests
        // table names only, not their columns.
        for (const TTableDef &table : tables)
            ExecSql(connection->Database(),
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0")
                    .arg(QLatin1String(table.name)));
        return connection;
    } catch (const ESqlError &e) {
        // A journal left write-protected says so itself; anything else is the plain failure.
        if (e.IsReadOnly())
            throw;
        throw EDatabaseConnectException(failure);
    } catch (const EKorvelError &) {
        throw EDatabaseConnectException(failure);
    }
}

} // namespace

std::unique_ptr<TSqliteConnection> OpenCatalogue(const QString &path, const QString &failure)
{
    return Connect(path, CatalogueTables(), failure);
}

std::unique_ptr<TSqliteConnection> OpenOrders(const QString &path, const QString &failure)
{
    return Connect(path, OrdersTables(), failure);
}

// Gives the first AutoKey column of the definition; a table without one throws.
QString KeyColumn(const QString &table)
{
    for (const TColumnDef &column : Table(table).columns)
        if (column.type == TColumnType::AutoKey)
            return column.name;
    throw EKorvelError(QStringLiteral("Tabulka %1 nemá klíč.").arg(table));
}

// Keeps the order of the table definition and always leaves the key out, so a copied row gets a
// fresh key.
QStringList Columns(const QString &table, const QStringList &without)
{
    QStringList columns;
    for (const TColumnDef &column : Table(table).columns)
        if (column.type != TColumnType::AutoKey && !without.contains(column.name))
            columns << column.name;
    return columns;
}

// Binds go in the order set value, suffix, where value, leaving out those whose column is empty.
// For table T with key id and columns a, b, c, set a and suffix b give: INSERT INTO T (a, b, c)
// SELECT ?, COALESCE(b, '') || ?, c FROM T WHERE w = ? ORDER BY id.
QString CopyRows(const QString &table, const QString &whereColumn, const QString &setColumn,
    const QString &suffixColumn)
{
    QStringList targets;
    QStringList sources;
    if (!setColumn.isEmpty()) {
        targets << setColumn;
        sources << QStringLiteral("?");
    }
    if (!suffixColumn.isEmpty()) {
        targets << suffixColumn;
        // In SQL, NULL joined to a text is NULL, so without COALESCE a row with no text would lose
        // the suffix.
        sources << QStringLiteral("COALESCE(%1, '') || ?").arg(suffixColumn);
    }
    // The two special columns are left out here, or the INSERT would name them twice.
    const QStringList rest = Columns(table, {setColumn, suffixColumn});
    targets << rest;
    sources << rest;
    // Ordering by the old key makes the copies get their new keys in the same sequence as the
    // originals.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = ? ORDER BY %5")
        .arg(table, targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")),
            whereColumn, KeyColumn(table));
}

// Values are bound in the order of the columns given; two columns give VALUES (?, ?). At least one
// column is needed.
QString Insert(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString SheetsOfOrder()
{
    return QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE idZakazka = ?");
}

// The sheet query is nested with its placeholder, so the whole statement still takes one bind, the
// order key.
QString CarcassesOfOrder()
{
    return QStringLiteral(
        "SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList IN (%1)")
        .arg(SheetsOfOrder());
}

QString CarcassesOfSheet()
{
    return QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?");
}

} // namespace DMDatabaseSql
