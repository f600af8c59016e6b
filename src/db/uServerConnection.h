// SPDX-License-Identifier: GPL-3.0-or-later
// Connections to a database on a PostgreSQL server, named by a URL in place of
// a file (base/uServerUrl), through Qt's QPSQL driver.
#pragma once

#include "base/uServerUrl.h"

#include <QSqlDatabase>
#include <QString>

// Opens the connection under the given name through Qt's QPSQL driver with the
// PostgreSQL dialect's set-up; raises EKorvelError with a Czech message.
QSqlDatabase OpenServerDatabase(const QString &url, const QString &connectionName);

// The driver property that keeps the URL a server connection was opened with.
inline constexpr char kServerLocationProperty[] = "korvelServerLocation";

// Raises EKorvelError, before anything is written, when the server database's
// upper()/lower() know ASCII letters only (a C or POSIX LC_CTYPE): every
// case-insensitive search would then silently miss Czech words.
void RequireCzechCaseMapping(const QSqlDatabase &db, const QString &url);

// The database name of a URL ("korvel_zakazky"); empty when it names none.
QString ServerDatabaseName(const QString &url);
// "SQLite" or "PostgreSQL" for a location.
QString EngineName(const QString &location);
