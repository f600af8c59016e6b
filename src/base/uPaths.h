// SPDX-License-Identifier: GPL-3.0-or-later
// Folders and files the program finds on disk, the catalogue aliases of Korvel.ini,
// folder walks, texture pictures and file copies. Free functions without state;
// every call reads the configuration file afresh.
#pragma once

#include "uServerUrl.h"

#include <QString>
#include <QStringList>

// Folders end with "/" so callers append names directly. The data folder is
// KORVEL_DATA_DIR when set, else the generic data location + "brunfeld/korvel/";
// missing folders are created, a failure shows later when a file is used.
QString GetDataFolder();
QString GetTempFolder();
QString GetProgramFolder();

QString IniFileName(); // data folder + "Korvel.ini"
// The orders database: the server URL of Korvel.ini when set, else data folder +
// "Data/Zakazky.sqlite".
QString OrdersDatabasePath();
QString TemplateDatabasePath(); // data folder + "Model.sqlite"
QString DatabaseFolder(); // data folder + "Data/"
QString DatabaseFileExtension(); // ".sqlite"

// A file that exists, or any server database (whether it is there, connecting tells).
bool DatabaseExists(const QString &location);
// Raises EKorvelError for a server URL carrying a password: Korvel.ini is a plain
// file others read, the password belongs in ~/.pgpass or PGPASSWORD.
void CheckNoServerPassword(const QString &location);

QString GetDatabasePath(const QString &alias);
QString GetDatabaseAlias(const QString &path);
QStringList GetDatabaseAliases();
// The alias a database gets by default: its file name without the extension.
QString DefaultDatabaseAlias(const QString &path);
// Registers a catalogue; raises EKorvelError for the orders database, which is
// never a catalogue (both connections on one file would overwrite each other).
void AddDatabaseAlias(const QString &path);
// Raises EKorvelError when the path names the orders database (also through links).
void CheckNotOrdersDatabase(const QString &path);

// Folder first, then every subfolder at every depth, depth first, by name.
QStringList ListFolders(const QString &folder);
// Picture files (bmp, jpg, jpeg in any case) of a folder and its subfolders.
QStringList ListImageFiles(const QString &folder);
QString FindTextureFile(const QString &decor);

// True when `target` is missing, `overwrite` is set or the user agrees to replace it.
bool MayReplaceFile(const QString &target, bool overwrite);
// Copies one file, creating missing folders; without the overwrite flag the
// user is asked before a file is replaced. True only when the copy was made.
// Not for databases: CopyDatabaseFile copies those through SQLite.
bool ShellCopyFile(const QString &source, const QString &target, bool overwrite);
