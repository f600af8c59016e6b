// SPDX-License-Identifier: GPL-3.0-or-later
#include "uMigration.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "uDatabaseCopy.h"
#include "uServerConnection.h"
#include "uSqlite.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Opens a connection and closes it again at the end of the try block. An EKorvelError turns into
// false, so a refused login and a missing database look alike here; RequireServerDatabase takes
// the reason it reports from its own later failure.
bool CanConnect(const QString &url)
{
    try {
        TDatabaseConnection probe(url);
        return true;
    } catch (const EKorvelError &) {
        return false;
    }
}

bool SameFile(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a file that does not exist; without the test for that, two
    // missing files would count as the same one. Links and relative parts are resolved, so two
    // spellings of one path match.
    const QString canonical = QFileInfo(QDir::fromNativeSeparators(a)).canonicalFilePath();
    return !canonical.isEmpty()
        && canonical == QFileInfo(QDir::fromNativeSeparators(b)).canonicalFilePath();
}

} // namespace

QString SameServerDatabase(const QString &url, const QString &database)
{
    QUrl other(url);
    // Only the path changes: user, host, port and options of the given URL carry over to the other
    // database.
    other.setPath(QLatin1Char('/') + database);
    return other.toString(QUrl::FullyEncoded);
}

QString CatalogueServerLocation(const QString &ordersUrl, const QString &alias)
{
    // On an empty server both targets would pass the checks in MigrateToServer, and the orders
    // copy would be refused only after the catalogue had filled the shared database.
    if (alias == ServerDatabaseName(ordersUrl))
        throw EKorvelError(
            QStringLiteral("Katalog %1 patří na serveru do databáze téhož jména, a to je databáze "
                           "zakázek %2; pro zakázky zvolte databázi jiného jména.")
                .arg(alias, ServerDisplayName(ordersUrl)));
    return SameServerDatabase(ordersUrl, alias);
}

void RequireServerDatabase(const QString &url, const QString &adminUrl)
{
    if (CanConnect(url))
        return;
    const QString name = ServerDatabaseName(url);
    try {
        TDatabaseConnection admin(adminUrl);
        // A database name cannot be a bound value, so it goes in as a quoted identifier with inner
        // quotes doubled: a"b becomes "a""b".
        ExecSql(admin.Database(),
            QStringLiteral("CREATE DATABASE \"%1\"")
                .arg(QString(name).replace(QLatin1Char('"'), QLatin1String("\"\""))));
    } catch (const EKorvelError &e) {
        // Another seat may have made it meanwhile.
        if (CanConnect(url))
            return;
        throw EKorvelError(QStringLiteral("Databázi %1 na serveru nelze vytvořit (%2); založte ji "
                                          "a spusťte příkaz znovu.")
                               .arg(name, e.message()));
    }
}

QStringList MigrateToServer(const QString &ordersUrl)
{
    if (!IsServerLocation(ordersUrl))
        throw EKorvelError(QStringLiteral("%1 není adresa databázového serveru.").arg(ordersUrl));
    CheckNoServerPassword(ordersUrl);
    const QString ordersFile = OrdersDatabasePath();
    if (IsServerLocation(ordersFile))
        throw EKorvelError(QStringLiteral("Databáze zakázek už je na serveru (%1).")
                               .arg(ServerDisplayName(ordersFile)));
    TSettings settings;
    // A working copy: the copy loop changes this list only, and the settings get it after the last
    // copy has succeeded.
    TSettings::TEntries entries = settings.Databases();
    // Every target is there and checked before the first row is copied.
    CheckCopyTarget(ordersUrl);
    for (const auto &[alias, path] : entries) {
        if (IsServerLocation(path))
            continue;
        const QString url = CatalogueServerLocation(ordersUrl, alias);
        RequireServerDatabase(url, ordersUrl);
        CheckCopyTarget(url);
    }
    QString korpus = settings.KorpusDatabasePath();
    QStringList lines;
    for (auto &[alias, path] : entries) {
        if (IsServerLocation(path))
            continue;
        const QString url = CatalogueServerLocation(ordersUrl, alias);
        lines << QStringLiteral("Katalog %1 → %2").arg(alias, ServerDisplayName(url));
        lines << CopyDatabase(QDir::fromNativeSeparators(path), url, TDatabaseKind::Catalogue);
        // Has to come before path is overwritten, because it compares the old file. A korpus path
        // that matches no copied catalogue keeps its value.
        if (SameFile(korpus, path))
            korpus = url;
        // path refers into entries, so this changes the list that SetDatabases gets; catalogues
        // already on a server were skipped and keep their location.
        path = url;
    }
    lines << QStringLiteral("Zakázky → %1").arg(ServerDisplayName(ordersUrl));
    lines << CopyDatabase(ordersFile, ordersUrl, TDatabaseKind::Orders);
    // Everything verified: only now does the program use the server.
    settings.SetDatabases(entries);
    settings.SetKorpusDatabasePath(korpus);
    settings.SetOrdersDatabaseUrl(ordersUrl);
    lines << QStringLiteral("Korvel.ini nyní ukazuje na server.");
    return lines;
}

QStringList CopyToFolder(const QString &folder)
{
    QDir().mkpath(folder);
    const QString target =
        QDir(folder).filePath(QStringLiteral("Zakazky") + DatabaseFileExtension());
    QStringList lines{QStringLiteral("Zakázky → %1").arg(QDir::toNativeSeparators(target))};
    // CopyDatabase takes no target file that exists, and copies finished before a failure stay in
    // the folder, so a repeated run needs another folder or an emptied one.
    lines << CopyDatabase(OrdersDatabasePath(), target, TDatabaseKind::Orders);
    for (const auto &[alias, path] : TSettings().Databases()) {
        const QString file = QDir(folder).filePath(alias + DatabaseFileExtension());
        lines << QStringLiteral("Katalog %1 → %2").arg(alias, QDir::toNativeSeparators(file));
        lines << CopyDatabase(QDir::fromNativeSeparators(path), file, TDatabaseKind::Catalogue);
    }
    return lines;
}
