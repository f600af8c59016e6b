// SPDX-License-Identifier: GPL-3.0-or-later
#include "uInitCommand.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "data/uDemoData.h"
#include "db/uDatabaseCopy.h"
#include "db/uMigration.h"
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

QString DatabaseText(const QString &location)
{
    return IsServerLocation(location) ? ServerDisplayName(location) : Native(location);
}

QString EnsureDatabaseLine(bool created, const QString &what, const QString &path)
{
    return (created ? QStringLiteral("Vytvořena %1: %2") : QStringLiteral("Ponechána %1: %2"))
        .arg(what, Native(path));
}

// The demo catalogue made from the template at `path`; `shown` names it in messages.
void FillDemoFile(const QString &path, const QString &shown)
{
    try {
        CopyDatabaseFile(TemplateDatabasePath(), path);
        FillDemoCatalogue(path);
    } catch (const EKorvelError &e) {
        throw EKorvelError(QStringLiteral("Ukázkový katalog %1 nelze vytvořit: %2")
                               .arg(shown, e.message().replace(path, shown)));
    }
}

// Builds the demo under a name of its own and moves it in only when no other
// run got there first; true when this run made it.
bool BuildDemoCatalogue(const QString &demo)
{
    if (QFileInfo::exists(demo))
        return false;
    TPartialDatabase partial(demo);
    FillDemoFile(partial.Path(), Native(demo));
    if (partial.MoveIntoPlace())
        return true;
    if (QFileInfo::exists(demo))
        return false;
    throw EKorvelError(QStringLiteral("Ukázkový katalog %1 nelze vytvořit.").arg(Native(demo)));
}

bool HasTables(const QString &url)
{
    const TDatabaseConnection connection(url);
    return !connection.Database().tables(QSql::Tables).isEmpty();
}

// Builds the demo in a file of its own and copies it to the server database,
// which the copy fills in one step under its write lock; true when this run
// filled it, false when it held the demo already.
bool CopyDemoToServer(const QString &url)
{
    if (HasTables(url))
        return false;
    TPartialDatabase partial(DemoDatabasePath());
    FillDemoFile(partial.Path(), ServerDisplayName(url));
    try {
        CopyDatabase(partial.Path(), url, TDatabaseKind::Catalogue);
    } catch (const EKorvelError &) {
        // Another run filled it meanwhile.
        if (HasTables(url))
            return false;
        throw;
    }
    return true;
}

QString DemoAlias()
{
    return DefaultDatabaseAlias(DemoDatabasePath());
}

// The demo catalogue: a file of the data folder, or beside the orders on their
// server, in the database named as its alias.
QString DemoLocation(const QString &server)
{
    return server.isEmpty() ? DemoDatabasePath() : CatalogueServerLocation(server, DemoAlias());
}

QStringList CreateDemo(const QString &server)
{
    QStringList lines;
    const QString demo = DemoLocation(server);
    // Korvel.ini takes a file as the system writes it, a URL as it is.
    const QString shown = server.isEmpty() ? Native(demo) : demo;
    if (server.isEmpty() ? BuildDemoCatalogue(demo) : CopyDemoToServer(demo))
        lines << QStringLiteral("Vytvořen ukázkový katalog: %1").arg(DatabaseText(shown));
    else
        lines << QStringLiteral("Ukázkový katalog již existuje: %1").arg(DatabaseText(shown));
    TSettings settings;
    settings.SetDatabasePath(DemoAlias(), shown);
    if (settings.KorpusDatabasePath().isEmpty())
        settings.SetKorpusDatabasePath(shown);
    if (FillDemoOrders(OrdersDatabasePath(), demo, DemoAlias()))
        lines << QStringLiteral("Do databáze zakázek vložena ukázková zakázka, sklad a olepení.");
    else
        lines << QStringLiteral("Databáze zakázek už obsahuje data, ukázková zakázka nevložena.");
    return lines;
}

// Reads every database init would keep or fill, before anything is written;
// a server's demo database is made here when missing (the user may), empty.
void CheckExistingDatabases(bool demo, const QString &server)
{
    CheckOrdersDatabase(server.isEmpty() ? OrdersDatabasePath() : server);
    CheckCatalogueDatabase(TemplateDatabasePath());
    if (!demo)
        return;
    if (!server.isEmpty())
        RequireServerDatabase(DemoLocation(server), server);
    CheckCatalogueDatabase(DemoLocation(server));
}

QStringList PrepareDataFolder(bool demo, const QString &server)
{
    QStringList lines;
    if (server.isEmpty())
        lines << EnsureDatabaseLine(EnsureOrdersDatabase(OrdersDatabasePath()),
            QStringLiteral("databáze zakázek"), OrdersDatabasePath());
    lines << EnsureDatabaseLine(EnsureCatalogueDatabase(TemplateDatabasePath()),
        QStringLiteral("šablona katalogu"), TemplateDatabasePath());
    if (demo)
        lines << CreateDemo(server);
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
    // Without --server the orders stay where Korvel.ini has them, the demo beside them.
    const QString ordersServer = !server.isEmpty() || !IsServerLocation(OrdersDatabasePath())
        ? server
        : OrdersDatabasePath();
    CheckExistingDatabases(demo, ordersServer);
    QStringList lines{QStringLiteral("Datová složka: %1").arg(Native(folder))};

    TSettings settings;
    const bool newIni = !settings.FileExisted();
    if (newIni) {
        settings.CreateIfMissing();
        lines << QStringLiteral("Vytvořen konfigurační soubor: %1").arg(Native(IniFileName()));
    }
    try {
        if (!ordersServer.isEmpty()) {
            lines << EnsureDatabaseLine(EnsureOrdersDatabase(ordersServer),
                QStringLiteral("databáze zakázek na serveru"), ServerDisplayName(ordersServer));
            if (!server.isEmpty())
                settings.SetOrdersDatabaseUrl(server);
        }
        lines << PrepareDataFolder(demo, ordersServer);
    } catch (...) {
        // A configuration made by a run that failed would point at nothing.
        if (newIni)
            QFile::remove(IniFileName());
        throw;
    }
    return lines;
}
