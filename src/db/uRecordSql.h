// SPDX-License-Identifier: GPL-3.0-or-later
// Statement texts of the record operations, built from the schema's column
// lists so that copies take every column the program knows, BLOBs included.
#pragma once

#include <QString>
#include <QStringList>

namespace RecordSql {

// The columns of a table without its key and without the listed ones.
QStringList Columns(const QString &table, const QStringList &without = {});
QString KeyColumn(const QString &table);

// INSERT INTO table (...) SELECT ... FROM table WHERE whereColumn = ? ORDER BY key.
// `setColumn` (if any) takes the first bound value, `suffixColumn` (if any) gets the
// next bound value appended to its text, cut before it to the column's size; the
// last bound value is the where key.
QString CopyRows(const QString &table, const QString &whereColumn, const QString &setColumn,
    const QString &suffixColumn);

// INSERT INTO table (c1, ...) VALUES (?, ...).
QString Insert(const QString &table, const QStringList &columns);

} // namespace RecordSql
