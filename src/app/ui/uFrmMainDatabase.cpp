// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainDatabase.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"
#include "base/uPaths.h"
#include "base/uServerUrl.h"
#include "base/uUserInterface.h"
#include "db/uServerConnection.h"
#include "db/uSqlite.h"
#include "uFrmMain.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>

QString MenuText(const QString &text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString DatabaseLocationText(const QString &location)
{
    return IsServerLocation(location) ? ServerDisplayName(location)
                                      : QDir::toNativeSeparators(location);
}

QString WithEngineName(const QString &text, const QString &location)
{
    return QStringLiteral("%1 (%2)").arg(text, EngineName(location));
}

bool IsShownDatabaseError(const std::exception &error)
{
    return dynamic_cast<const EDatabaseConnectException *>(&error)
        || dynamic_cast<const EDatabaseOpenException *>(&error)
        || dynamic_cast<const EIniFileException *>(&error);
}

QString NewCatalogueFileName(const QString &chosen)
{
    if (chosen.endsWith(DatabaseFileExtension(), Qt::CaseInsensitive))
        return chosen;
    return chosen + DatabaseFileExtension();
}

void CheckNewCatalogueFile(const QString &file, const QString &openKorpusPath)
{
    const auto normalized = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    };
    // The open catalogue is protected as the orders database is: replacing a
    // file under its live connection (and its journal) would corrupt both.
    for (const QString &inUse : {OrdersDatabasePath(), openKorpusPath})
        if (!inUse.isEmpty()
            && normalized(file).compare(normalized(inUse), Qt::CaseInsensitive) == 0)
            throw EKorvelError(QStringLiteral("Soubor je chráněn, nelze ho přepsat!"));
    const QString alias = DefaultDatabaseAlias(file);
    for (const QString &existing : GetDatabaseAliases())
        if (existing.compare(alias, Qt::CaseInsensitive) == 0)
            throw EKorvelError(
                QStringLiteral("Stejný název souboru již existuje v kolekci aliasů!"));
}

// Through SQLite, never as a plain file copy (which would drop this process's
// locks on the file); the user is asked before an existing file is replaced.
namespace {

bool CopyTemplateTo(const QString &file)
{
    if (!MayReplaceFile(file, false))
        return false;
    try {
        CopyDatabaseFile(TemplateDatabasePath(), file);
        return true;
    } catch (const EKorvelError &) {
        return false;
    }
}

} // namespace

// The main window's database menu, switching and creating catalogues.

void TFRMMain::ShowDatabasePaths()
{
    const TDMDatabase *database = m_database;
    if (!database)
        return;
    const QString &korpus = database->KorpusPath();
    const QString &zakazka = database->ZakazkaPath();
    m_panels[1]->setText(WithEngineName(DefaultDatabaseAlias(korpus), korpus));
    m_panels[1]->setToolTip(DatabaseLocationText(korpus));
    m_panels[3]->setText(WithEngineName(DatabaseLocationText(zakazka), zakazka));
    m_panels[3]->setToolTip(m_panels[3]->text());
}

void TFRMMain::DatabaseMenuBuild()
{
    m_databaseMenu->clear();
    for (const QString &alias : GetDatabaseAliases()) {
        QAction *item = m_databaseMenu->addAction(MenuText(alias));
        item->setData(alias);
        ConnectGuarded(item, &QAction::triggered, this, [this, alias] { OpenDatabase(alias); });
    }
}

void TFRMMain::InstallDatabase(std::unique_ptr<TDMDatabase> database)
{
    // The old module goes only now that the new one is complete.
    m_database = database.get();
    SetDMDatabase(std::move(database)).reset();
    ShowDatabasePaths();
}

void TFRMMain::OpenDatabase(const QString &alias)
{
    if (!CloseAllChildren())
        return;
    try {
        InstallDatabase(TDMDatabase::CreateForPath(GetDatabasePath(alias)));
    } catch (const std::exception &e) {
        if (IsShownDatabaseError(e))
            UI().ShowError(ExceptionText(e));
    }
}

void TFRMMain::CreateDatabase()
{
    const QString chosen = UI().AskSaveFileName(QStringLiteral("Vytvořit novou databázi"),
        DatabaseFolder(), QStringLiteral("Databáze SQLite (*.sqlite)"));
    if (chosen.isEmpty())
        return;
    const QString file = NewCatalogueFileName(chosen);
    try {
        CheckNewCatalogueFile(file, m_database ? m_database->KorpusPath() : QString());
    } catch (const EKorvelError &e) {
        UI().ShowError(e.message());
        return;
    }
    AddDatabaseAlias(file);
    DatabaseMenuBuild();
    if (!CloseAllChildren())
        return;
    if (!CopyTemplateTo(file)) {
        UI().ShowError(QStringLiteral("Nepodařila se vytvořit nová databáze!"));
        return;
    }
    try {
        InstallDatabase(TDMDatabase::CreateForPath(file));
    } catch (const std::exception &e) {
        if (IsShownDatabaseError(e))
            UI().ShowError(ExceptionText(e));
    }
}
