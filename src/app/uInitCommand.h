// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares the data folder: Korvel.ini, the orders database, the catalogue
// template and, when asked, the demo catalogue with a demo order.
#pragma once

#include <QStringList>

// Returns what was done, a line each; raises EKorvelError when the folder or a
// database cannot be made. A `server` URL puts the orders database (and the demo
// order) on that PostgreSQL database; Korvel.ini names it once its tables are there.
// The demo catalogue goes beside the orders on their server (the one given or
// the one of Korvel.ini), into the database named as its alias.
QStringList InitializeDataFolder(bool demo, const QString &server = {});
// The demo catalogue's path inside the data folder.
QString DemoDatabasePath();
