// SPDX-License-Identifier: GPL-3.0-or-later
// A database on a PostgreSQL server named by a URL in place of a file:
// postgresql://user@host:5432/korvel_zakazky?sslmode=require
// A Unix socket folder goes in the host parameter (?host=/run/postgresql). A
// password never: libpq reads ~/.pgpass or PGPASSWORD. QtCore only, so that
// the shape library reads the same URLs as the program (korvel_server_url).
#pragma once

#include <QString>
#include <QStringList>

// True for a database on a server (postgresql:// or postgres://) in place of a file.
bool IsServerLocation(const QString &location);
// Why a server URL carrying a password is refused; empty for any other location.
QString ServerPasswordRefusal(const QString &location);

struct TServerAddress
{
    QString host, user, database;
    int port = -1;
    QStringList options; // key=value for libpq (sslmode, connect_timeout ...)
};

// Parses a server URL; false with a Czech reason for a wrong one.
bool ParseServerUrl(const QString &url, TServerAddress &address, QString &error);
// The URL for messages, without its parameters.
QString ServerDisplayName(const QString &url);
