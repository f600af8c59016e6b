// SPDX-License-Identifier: GPL-3.0-or-later
// Copies a catalogue or the orders database between engines (a data folder's
// SQLite files to a PostgreSQL server and back): schema from the schema data,
// every row with its key, the key counters set past every key the source ever
// handed out (also those of rows deleted since), then a
// verification of row counts and shape checksums. The target must be empty (a
// file that does not exist yet, a server database without tables); a failed
// copy or verification leaves the source untouched and raises EKorvelError.
#pragma once

#include <QString>
#include <QStringList>

enum class TDatabaseKind { Catalogue, Orders };

// Raises EKorvelError when a copy into `target` would be refused: a file that
// exists, a server database that holds tables or whose upper()/lower() know
// ASCII letters only. Reads only.
void CheckCopyTarget(const QString &target);
// What the verification compared, one line per table ("kd_Sklad: 12 řádků").
QStringList CopyDatabase(const QString &source, const QString &target, TDatabaseKind kind);
