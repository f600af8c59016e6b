// SPDX-License-Identifier: GPL-3.0-or-later
#include "uRecordSql.h"

#include "base/uErrors.h"
#include "uSchema.h"

namespace RecordSql {

namespace {

const TTableDef &Table(const QString &name)
{
    for (const auto *tables : {&CatalogueTables(), &OrdersTables()})
        for (const TTableDef &table : *tables)
            if (name == QLatin1String(table.name))
                return table;
    throw EKorvelError(QStringLiteral("Neznámá tabulka %1.").arg(name));
}

// The column's text with the suffix s.CopySuffix; a sized column is cut before
// the suffix so that the copy fits (a server refuses a longer text, SQLite
// would keep more than the column's editors show).
QString SuffixedText(const QString &table, const QString &column)
{
    for (const TColumnDef &def : Table(table).columns)
        if (def.name == column && def.size > 0)
            return QStringLiteral("substr(COALESCE(%1, ''), 1, %2 - length(s.CopySuffix))"
                                  " || s.CopySuffix")
                .arg(column)
                .arg(def.size);
    return QStringLiteral("COALESCE(%1, '') || s.CopySuffix").arg(column);
}

} // namespace

QString KeyColumn(const QString &table)
{
    for (const TColumnDef &column : Table(table).columns)
        if (column.type == TColumnType::AutoKey)
            return column.name;
    throw EKorvelError(QStringLiteral("Tabulka %1 nemá klíč.").arg(table));
}

QStringList Columns(const QString &table, const QStringList &without)
{
    QStringList columns;
    for (const TColumnDef &column : Table(table).columns)
        if (column.type != TColumnType::AutoKey && !without.contains(column.name))
            columns << column.name;
    return columns;
}

QString CopyRows(const QString &table, const QString &whereColumn, const QString &setColumn,
    const QString &suffixColumn)
{
    QStringList targets;
    QStringList sources;
    if (!setColumn.isEmpty()) {
        targets << setColumn;
        sources << QStringLiteral("?");
    }
    // The suffix is bound once, in a one-row table joined to the copied rows.
    QString suffixTable;
    if (!suffixColumn.isEmpty()) {
        targets << suffixColumn;
        sources << SuffixedText(table, suffixColumn);
        suffixTable = QStringLiteral(", (SELECT ? AS CopySuffix) s");
    }
    const QStringList rest = Columns(table, {setColumn, suffixColumn});
    targets << rest;
    sources << rest;
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1%4 WHERE %5 = ? ORDER BY %6")
        .arg(table, targets.join(QStringLiteral(", ")), sources.join(QStringLiteral(", ")),
            suffixTable, whereColumn, KeyColumn(table));
}

QString Insert(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

} // namespace RecordSql
