// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dealings with catalogue databases: making the data module,
// which of its errors the user is shown, and the rules for a new catalogue file.
#pragma once

#include "data/uDMDatabase.h"

#include <exception>
#include <QString>

// Connection, selection and configuration errors are shown when switching
// databases; anything else (a cancelled choice above all) passes quietly.
bool IsShownDatabaseError(const std::exception &error);

// The file name typed in the dialog with the database extension appended when missing.
QString NewCatalogueFileName(const QString &chosen);
// Refuses the orders database, the open catalogue (`openKorpusPath`, empty for
// none) and a name that is already an alias; raises EKorvelError before
// anything is registered or copied.
void CheckNewCatalogueFile(const QString &file, const QString &openKorpusPath);

// Menu texts treat "&" as a mnemonic; aliases and captions are shown as written.
QString MenuText(const QString &text);

// A database location as the user is shown it: a file with native separators,
// a server URL without its password and parameters.
QString DatabaseLocationText(const QString &location);
// The text followed by the engine the location is on: "Katalog (SQLite)".
QString WithEngineName(const QString &text, const QString &location);
