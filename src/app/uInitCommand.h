// SPDX-License-Identifier: GPL-3.0-or-later
// Prepares the data folder: Korvel.ini, the orders database, the catalogue
// template and, when asked, the demo catalogue with a demo order.
#pragma once

#include <QStringList>

// Returns what was done, a line each; raises EKorvelError when the folder or a
// database cannot be made.
QStringList InitializeDataFolder(bool demo);
// The demo catalogue's path inside the data folder.
QString DemoDatabasePath();
