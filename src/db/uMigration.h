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
// Where a catalogue goes on the server of the orders: the database named as its
// alias; raises EKorvelError when that is the orders database itself.
QString CatalogueServerLocation(const QString &ordersUrl, const QString &alias);
// Makes the database of `url` when it is missing, through a connection to
// `adminUrl` on the same server (the user must be allowed to create databases);
// raises EKorvelError with the reason when it can be neither reached nor made.
void RequireServerDatabase(const QString &url, const QString &adminUrl);

// Copies every registered catalogue file to the database named as its alias on
// the server of `ordersUrl` (made when missing and the user may create
// databases) and the orders file to `ordersUrl`, then points Korvel.ini at them.
// Every target is made and checked (empty, case functions that know Czech
// letters) before anything is copied.
QStringList MigrateToServer(const QString &ordersUrl);
// Copies the orders database and every registered catalogue, wherever they are,
// into new SQLite files in `folder` (Zakazky.sqlite, <alias>.sqlite); Korvel.ini
// stays as it is.
QStringList CopyToFolder(const QString &folder);
