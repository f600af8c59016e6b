// SPDX-License-Identifier: GPL-3.0-or-later
// A database on a PostgreSQL server, named by a URL in place of a file:
// postgresql://user@host:5432/korvel_zakazky?sslmode=require
// A Unix socket folder goes in the host parameter (?host=/run/postgresql). The
// password never comes from the URL: libpq reads ~/.pgpass or PGPASSWORD.
#pragma once

#include "base/uPaths.h"

#include <QSqlDatabase>
#include <QString>

// Opens the connection under the given name through Qt's QPSQL driver with the
// PostgreSQL dialect's set-up; raises EKorvelError with a Czech message.
QSqlDatabase OpenServerDatabase(const QString &url, const QString &connectionName);

// The database name of a URL ("korvel_zakazky"); empty when it names none.
QString ServerDatabaseName(const QString &url);
// The URL for display: without the parameters' values that may be private.
QString ServerDisplayName(const QString &url);
// "SQLite" or "PostgreSQL" for a location.
QString EngineName(const QString &location);
