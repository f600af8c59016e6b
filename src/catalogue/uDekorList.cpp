// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDekorList.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "dataset/uMemoryTable.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

#include <algorithm>

namespace {

// The table name goes straight into the SQL because a name cannot be bound as a parameter, so
// `from` must stay a fixed literal. Grouping removes repeats within one table only; a decor found
// in both tables is appended twice.
void AppendDecors(TMemoryTable &table, const QSqlDatabase &orders, const char *from)
{
    QSqlQuery query = ExecSql(orders,
        QStringLiteral("SELECT Dekor FROM %1 WHERE Dekor IS NOT NULL GROUP BY Dekor ORDER BY %2")
            .arg(QLatin1String(from), TextOrder(QStringLiteral("Dekor"))));
    while (query.next())
        table.AppendRecord({query.value(0)});
}

// The picture name without its extension ("Buk.2.jpg" gives "Buk.2").
QString TextureName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts, and a name without one is kept whole. A file called ".jpg" gives
    // an empty name, which SortedUnique drops later.
    return dot < 0 ? name : name.left(dot);
}

void AppendTextures(TMemoryTable &table)
{
    for (const QString &folder : TSettings().TextureFolders())
        for (const QString &file : ListImageFiles(folder))
            table.AppendRecord({TextureName(file)});
}

// Sorted ignoring case, ties broken by exact case so that exact duplicates
// meet; then exact duplicates and empty names go.
QStringList SortedUnique(QStringList names)
{
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        const int c = collator.compare(a, b);
        // The collator treats "Buk" and "buk" as equal, so "buk", "Buk", "buk" would keep that
        // order and the two equal names would not be neighbours. The exact comparison puts them
        // side by side.
        return c != 0 ? c < 0 : a < b;
    });
    QStringList result;
    // Comparing with the last kept name is enough only because the list is already sorted.
    for (const QString &name : std::as_const(names))
        if (!name.isEmpty() && (result.isEmpty() || result.constLast() != name))
            result << name;
    return result;
}

void ReplaceNames(TMemoryTable &table)
{
    TDatasetField &field = table.Field(0);
    QStringList names;
    // All names are copied out before EmptyTable discards the rows they come from.
    for (int row = 0; row < table.RecordCount(); ++row)
        names << table.RowValue(row, field).toString();
    names = SortedUnique(names);
    table.EmptyTable();
    for (const QString &name : std::as_const(names))
        table.AppendRecord({name});
}

} // namespace

void FillDekorList(TMemoryTable &table, const QSqlDatabase &orders)
{
    if (table.FieldCount() == 0)
        throw EKorvelError(QStringLiteral("Seznam dekorů nemá žádné pole."));
    table.Close();
    table.Open();
    AppendDecors(table, orders, "kd_Sklad");
    AppendDecors(table, orders, "kd_ZakazkaKorpusDilce");
    // Without the ini file the list stays as the two queries left it: stock decors first, then
    // part decors, with names common to both still repeated.
    if (!QFileInfo::exists(IniFileName()))
        return;
    // The decor queries stay outside this block, so a database error reaches the caller, while a
    // texture error also skips the sorting in ReplaceNames.
    try {
        AppendTextures(table);
        ReplaceNames(table);
    } catch (const std::exception &) {
        // A texture folder that cannot be read leaves the list as far as it got.
    }
    table.First();
}

QStringList DekorList(const QSqlDatabase &orders)
{
    TMemoryTable table;
    // The field has to exist before the fill, which raises for a table without fields.
    table.AddField(QStringLiteral("qFieldDekor"), TFieldType::String, 100);
    FillDekorList(table, orders);
    QStringList names;
    for (int row = 0; row < table.RecordCount(); ++row)
        names << table.RowValue(row, table.Field(0)).toString();
    return names;
}
