// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's dealings with catalogue databases: making the data module,
// which of its errors the user is shown, and the rules for a new catalogue file.
#pragma once

#include <QString>
#include <exception>
#include <memory>

// Provisional data module until the real one is merged: both connections open.
class TSqliteConnection;
class TDMDatabase
{
public:
    explicit TDMDatabase(const QString &korpusPath);
    ~TDMDatabase();
    static std::unique_ptr<TDMDatabase> CreateFromSettings();
    static std::unique_ptr<TDMDatabase> CreateForPath(const QString &path);
    const QString &KorpusPath() const { return m_korpusPath; }
    const QString &ZakazkaPath() const { return m_zakazkaPath; }
    bool Kontrola() const { return m_kontrola; }
    void SetKontrola(bool value) { m_kontrola = value; }

private:
    QString m_korpusPath;
    QString m_zakazkaPath;
    bool m_kontrola = false;
    std::unique_ptr<TSqliteConnection> m_korpus;
    std::unique_ptr<TSqliteConnection> m_zakazka;
};
TDMDatabase *DMDatabase();
std::unique_ptr<TDMDatabase> SetDMDatabase(std::unique_ptr<TDMDatabase> module);

// Connection, selection and configuration errors are shown when switching
// databases; anything else (a cancelled choice above all) passes quietly.
bool IsShownDatabaseError(const std::exception &error);

// The file name typed in the dialog with the database extension appended when missing.
QString NewCatalogueFileName(const QString &chosen);
// Refuses the orders database and a name that is already an alias; raises
// EKorvelError before anything is registered or copied.
void CheckNewCatalogueFile(const QString &file);
