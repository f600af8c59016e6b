// SPDX-License-Identifier: GPL-3.0-or-later
// Moving a data folder's databases to a PostgreSQL server and copying them back
// for a backup. Every copy is verified (row counts, checksums, shapes byte for
// byte) before Korvel.ini is switched; a failure raises EKorvelError and leaves
// Korvel.ini as it was.
#pragma once

#include <QString>
#include <QStringList>

// The URL of another database on the server of `url`.
QString SameServerDatabase(const QString &url, const QString &database);

// Copies every registered catalogue file to the database named as its alias on
// the server of `ordersUrl` (made when missing and the user may create
// databases) and the orders file to `ordersUrl`, then points Korvel.ini at them.
QStringList MigrateToServer(const QString &ordersUrl);
// Copies the orders database and every registered catalogue, wherever they are,
// into new SQLite files in `folder` (Zakazky.sqlite, <alias>.sqlite); Korvel.ini
// stays as it is.
QStringList CopyToFolder(const QString &folder);
