// SPDX-License-Identifier: GPL-3.0-or-later
#include "uInitCommand.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "data/uDemoData.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void RequireWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir() || !info.isWritable())
        throw EKorvelError(QStringLiteral("Datovou složku %1 nelze vytvořit ani do ní zapisovat.")
                               .arg(Native(folder)));
}

QString EnsureDatabaseLine(bool created, const QString &what, const QString &path)
{
    return (created ? QStringLiteral("Vytvořena %1: %2") : QStringLiteral("Ponechána %1: %2"))
        .arg(what, Native(path));
}

// Builds the demo under a name of its own and moves it in only when no other
// run got there first; true when this run made it.
bool BuildDemoCatalogue(const QString &demo)
{
    TPartialDatabase partial(demo);
    try {
        CopyDatabaseFile(TemplateDatabasePath(), partial.Path());
        FillDemoCatalogue(partial.Path());
    } catch (const EKorvelError &e) {
        throw EKorvelError(QStringLiteral("Ukázkový katalog %1 nelze vytvořit: %2")
                               .arg(Native(demo), e.message().replace(partial.Path(), demo)));
    }
    if (partial.MoveIntoPlace())
        return true;
    if (QFileInfo::exists(demo))
        return false;
    throw EKorvelError(QStringLiteral("Ukázkový katalog %1 nelze vytvořit.").arg(Native(demo)));
}

QStringList CreateDemo()
{
    QStringList lines;
    const QString demo = DemoDatabasePath();
    if (!QFileInfo::exists(demo) && BuildDemoCatalogue(demo))
        lines << QStringLiteral("Vytvořen ukázkový katalog: %1").arg(Native(demo));
    else
        lines << QStringLiteral("Ukázkový katalog již existuje: %1").arg(Native(demo));
    AddDatabaseAlias(demo);
    TSettings settings;
    if (settings.KorpusDatabasePath().isEmpty())
        settings.SetKorpusDatabasePath(Native(demo));
    if (FillDemoOrders(OrdersDatabasePath(), demo, DefaultDatabaseAlias(demo)))
        lines << QStringLiteral("Do databáze zakázek vložena ukázková zakázka, sklad a olepení.");
    else
        lines << QStringLiteral("Databáze zakázek už obsahuje data, ukázková zakázka nevložena.");
    return lines;
}

// Reads every database init would keep or fill, before anything is written.
void CheckExistingDatabases(bool demo)
{
    CheckOrdersDatabase(OrdersDatabasePath());
    CheckCatalogueDatabase(TemplateDatabasePath());
    if (demo)
        CheckCatalogueDatabase(DemoDatabasePath());
}

QStringList PrepareDataFolder(bool demo)
{
    QStringList lines;
    lines << EnsureDatabaseLine(EnsureOrdersDatabase(OrdersDatabasePath()),
        QStringLiteral("databáze zakázek"), OrdersDatabasePath());
    lines << EnsureDatabaseLine(EnsureCatalogueDatabase(TemplateDatabasePath()),
        QStringLiteral("šablona katalogu"), TemplateDatabasePath());
    if (demo)
        lines << CreateDemo();
    return lines;
}

} // namespace

QString DemoDatabasePath()
{
    return DatabaseFolder() + QStringLiteral("Demo") + DatabaseFileExtension();
}

QStringList InitializeDataFolder(bool demo, const QString &server)
{
    if (!server.isEmpty() && !IsServerLocation(server))
        throw EKorvelError(QStringLiteral("%1 není adresa databázového serveru.").arg(server));
    CheckNoServerPassword(server);
    const QString folder = GetDataFolder();
    RequireWritableFolder(folder);
    CheckExistingDatabases(demo);
    QStringList lines{QStringLiteral("Datová složka: %1").arg(Native(folder))};

    TSettings settings;
    const bool newIni = !settings.FileExisted();
    if (newIni) {
        settings.CreateIfMissing();
        lines << QStringLiteral("Vytvořen konfigurační soubor: %1").arg(Native(IniFileName()));
    }
    try {
        if (!server.isEmpty()) {
            lines << EnsureDatabaseLine(EnsureOrdersDatabase(server),
                QStringLiteral("databáze zakázek na serveru"), ServerDisplayName(server));
            settings.SetOrdersDatabaseUrl(server);
        }
        lines << PrepareDataFolder(demo);
    } catch (...) {
        // A configuration made by a run that failed would point at nothing.
        if (newIni)
            QFile::remove(IniFileName());
        throw;
    }
    return lines;
}
