// SPDX-License-Identifier: GPL-3.0-or-later
// Construction, connections, the units, the check setting and the change signals.
#include "uDMDatabase.h"

#include "base/uPaths.h"
#include "base/uSettings.h"
#include "base/uUserInterface.h"
#include "catalogue/uKorpusRecords.h"
#include "catalogue/uParametric.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "uDilecShapes.h"
#include "uDMChanges.h"
#include "uZakazkaRecords.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Holds the program's one data module and brings it to life. Both factories construct it bare and
// call Open, which settles the catalogue path, opens the catalogue and orders connections and then
// makes the units that work on them. The accessors dereference connections and units unchecked, so
// they need an Open that has succeeded. The Refresh functions pass changes on to open windows
// through m_changes.
std::unique_ptr<TDMDatabase> &GlobalModule()
{
    static std::unique_ptr<TDMDatabase> module;
    return module;
}

} // namespace

TDMDatabase *DMDatabase()
{
    return GlobalModule().get();
}

std::unique_ptr<TDMDatabase> SetDMDatabase(std::unique_ptr<TDMDatabase> module)
{
    // After the swap the parameter holds the previous module, possibly null. The new one is thus
    // already in place when the caller frees the old.
    std::swap(GlobalModule(), module);
    return module;
}

TDMDatabase::TDMDatabase()
    : m_changes(std::make_unique<TDMChanges>())
{
}

// The resets run in the exact reverse of CreateUnits. The two connections follow as ordinary
// members after the body, and m_changes goes last because it is declared first.
TDMDatabase::~TDMDatabase()
{
    // The shape set, the units' statements and the rule reader hold the
    // connections; they go first.
    m_shapes.reset();
    m_pouziti.reset();
    m_lookups.reset();
    m_zakazkaRecords.reset();
    m_korpusRecords.reset();
    m_parametric.reset();
}

std::unique_ptr<TDMDatabase> TDMDatabase::CreateFromSettings()
{
    // The constructor is private, so std::make_unique cannot be used. If Open throws, the pointer
    // frees the half-built module.
    std::unique_ptr<TDMDatabase> module(new TDMDatabase());
    module->Open(QString(), true);
    return module;
}

std::unique_ptr<TDMDatabase> TDMDatabase::CreateForPath(const QString &path)
{
    std::unique_ptr<TDMDatabase> module(new TDMDatabase());
    module->Open(path, false);
    return module;
}

void TDMDatabase::Open(QString path, bool fromSettings)
{
    const QString iniError = QStringLiteral("Nepodařilo se přečíst data ze souboru [Korvel.ini].");
    try {
        TSettings settings;
        settings.CreateIfMissing();
        const QFileInfo file(settings.FileName());
        // The settings file must be readable even when the caller supplies the path; only the
        // values taken from it depend on fromSettings.
        if (!file.isFile() || !file.isReadable())
            throw EIniFileException(iniError);
        if (fromSettings) {
            path = settings.KorpusDatabasePath();
            m_kontrola = settings.Kontrola();
        }
    } catch (const EIniFileException &) {
        // EIniFileException is itself an EKorvelError, so it is caught first and passes unchanged.
        // Other errors of that family are turned into it below, which lets the main window
        // recognise a settings problem.
        throw;
    } catch (const EKorvelError &) {
        throw EIniFileException(iniError);
    }
    // An empty path, whether from the settings or from the caller, leads to the file dialog. If it
    // is still empty afterwards the user has cancelled, and opening ends with EDatabaseException.
    if (path.isEmpty())
        path = ChooseKorpusPath();
    if (path.isEmpty())
        throw EDatabaseException(QStringLiteral("Není vybraná databáze korpusů."));
    OpenConnections(path);
    CreateUnits();
}

QString TDMDatabase::ChooseKorpusPath()
{
    try {
        const QString path = UI().AskOpenFileName(QStringLiteral("Otevřít databázi korpusů"),
            DatabaseFolder(), QStringLiteral("Databáze SQLite (*.sqlite)"));
        if (!path.isEmpty()) {
            // Only a real choice is stored, and it becomes the catalogue path for the next start.
            // A cancelled dialog leaves the settings as they were.
            TSettings().SetKorpusDatabasePath(QDir::toNativeSeparators(path));
        }
        return path;
    } catch (const std::exception &) {
        // A failure to ask or to store the choice ends here as EDatabaseOpenException, distinct
        // from the EDatabaseException that follows a cancelled dialog.
        throw EDatabaseOpenException(QStringLiteral("Neprovedl se výběr databáze korpusů."));
    }
}

void TDMDatabase::OpenConnections(const QString &korpusPath)
{
    m_korpusPath = QDir::fromNativeSeparators(korpusPath);
    // The catalogue is opened first, so if that fails the orders database has been neither created
    // nor upgraded.
    m_korpus = OpenCatalogueDatabase(
        m_korpusPath, QStringLiteral("Nepodařilo se připojit k databázi korpusů."));
    m_zakazkaPath = OrdersDatabasePath();
    try {
        EnsureOrdersDatabase(m_zakazkaPath);
    } catch (const EKorvelError &) {
        // Shows as the connection failure below.
    }
    try {
        EnsureCatalogueDatabase(TemplateDatabasePath());
    } catch (const EKorvelError &) {
        // The template serves new catalogues only; creating one reports its absence.
    }
    m_zakazka = OpenOrdersDatabase(
        m_zakazkaPath, QStringLiteral("Nepodařilo se připojit k databázi zakázek."));
    // The schema is upgraded before CreateUnits hands this connection on, so no unit starts on old
    // tables.
    UpgradeOrdersSchema(m_zakazka->Database());
}

void TDMDatabase::CreateUnits()
{
    const QSqlDatabase korpus = m_korpus->Database();
    const QSqlDatabase zakazka = m_zakazka->Database();
    // The rules come first because the order records and the shape set take a reference to them;
    // likewise the look-ups must exist before the shape set.
    m_parametric = std::make_unique<TParametric>(korpus, zakazka);
    m_korpusRecords = std::make_unique<TKorpusRecords>(korpus);
    m_zakazkaRecords = std::make_unique<TZakazkaRecords>(
        zakazka, *m_parametric, TOpenCatalogue{korpus, KorpusAlias()});
    m_lookups = std::make_unique<TDMLookups>(zakazka);
    m_pouziti = std::make_unique<TDilecPouzitiOps>(korpus, zakazka, m_korpusPath);
    m_shapes = std::make_unique<TDilecShapes>(
        *m_parametric, korpus, zakazka, m_korpusPath, m_zakazkaPath, *m_lookups);
}

QSqlDatabase TDMDatabase::ADOConnectionKorpus() const
{
    return m_korpus->Database();
}

QSqlDatabase TDMDatabase::ADOConnectionZakazka() const
{
    return m_zakazka->Database();
}

QString TDMDatabase::KorpusAlias() const
{
    return DefaultDatabaseAlias(m_korpusPath);
}

void TDMDatabase::SetKontrola(bool value)
{
    // Setting the current value again does not call the subscriber.
    if (value == m_kontrola)
        return;
    // Stored before the call, so a handler that asks Kontrola() already sees the new value.
    m_kontrola = value;
    if (m_onKontrolaChange)
        m_onKontrolaChange(value);
}

void TDMDatabase::SetOnKontrolaChange(std::function<void(bool)> handler)
{
    // The new handler replaces the earlier one and is not called with the current value; it hears
    // only of later changes.
    m_onKontrolaChange = std::move(handler);
}

// This and the Refresh functions below each announce just their own list, so an operation that
// changes two lists has to call both.
void TDMDatabase::DilecRefresh()
{
    m_changes->Announce(&TDMChanges::DilecChanged);
}
void TDMDatabase::KorpusRefresh()
{
    m_changes->Announce(&TDMChanges::KorpusChanged);
}
void TDMDatabase::KorpusDilecRefresh()
{
    m_changes->Announce(&TDMChanges::KorpusDilecChanged);
}
void TDMDatabase::DilceTypRefresh()
{
    m_changes->Announce(&TDMChanges::DilceTypChanged);
}
void TDMDatabase::ZakazkaRefresh()
{
    m_changes->Announce(&TDMChanges::ZakazkaChanged);
}
void TDMDatabase::ZakazkaListRefresh()
{
    m_changes->Announce(&TDMChanges::ZakazkaListChanged);
}
void TDMDatabase::ZakazkaKorpusRefresh()
{
    m_changes->Announce(&TDMChanges::ZakazkaKorpusChanged);
}
void TDMDatabase::ZakazkaDilecRefresh()
{
    m_changes->Announce(&TDMChanges::ZakazkaDilecChanged);
}
void TDMDatabase::SkladRefresh()
{
    m_changes->Announce(&TDMChanges::SkladChanged);
}
void TDMDatabase::OlepeniRefresh()
{
    m_changes->Announce(&TDMChanges::OlepeniChanged);
}
