// SPDX-License-Identifier: GPL-3.0-or-later
#include "uInitCommand.h"

#include "data/uDemoData.h"
#include "data/uSchema.h"
#include "uErrors.h"
#include "uIniFile.h"
#include "uProcs.h"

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

QStringList CreateDemo()
{
    QStringList lines;
    const QString demo = DemoDatabasePath();
    if (QFileInfo::exists(demo)) {
        lines << QStringLiteral("Ukázkový katalog již existuje: %1").arg(Native(demo));
    } else {
        const QString partial = demo + QStringLiteral(".new");
        QFile::remove(partial);
        if (!QFile::copy(TemplateDatabasePath(), partial))
            throw EKorvelError(QStringLiteral("Šablonu katalogu nelze zkopírovat do %1.")
                                   .arg(Native(demo)));
        try {
            FillDemoCatalogue(partial);
        } catch (...) {
            QFile::remove(partial);
            throw;
        }
        QFile::rename(partial, demo);
        lines << QStringLiteral("Vytvořen ukázkový katalog: %1").arg(Native(demo));
    }
    AddDatabaseAlias(demo);
    TIniFile ini(IniFileName());
    if (ini.ReadString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath")).isEmpty())
        ini.WriteString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"), Native(demo));
    if (FillDemoOrders(OrdersDatabasePath(), demo, DefaultDatabaseAlias(demo)))
        lines << QStringLiteral("Do databáze zakázek vložena ukázková zakázka, sklad a olepení.");
    else
        lines << QStringLiteral("Databáze zakázek už obsahuje data, ukázková zakázka nevložena.");
    return lines;
}

} // namespace

QString DemoDatabasePath()
{
    return DatabaseFolder() + QStringLiteral("Demo") + DatabaseFileExtension();
}

QStringList InitializeDataFolder(bool demo)
{
    const QString folder = GetDataFolder();
    RequireWritableFolder(folder);
    QStringList lines{QStringLiteral("Datová složka: %1").arg(Native(folder))};

    TIniFile ini(IniFileName());
    if (!ini.FileExisted()) {
        ini.CreateIfMissing();
        lines << QStringLiteral("Vytvořen konfigurační soubor: %1").arg(Native(IniFileName()));
    }
    lines << EnsureDatabaseLine(EnsureOrdersDatabase(OrdersDatabasePath()),
                                QStringLiteral("databáze zakázek"), OrdersDatabasePath());
    lines << EnsureDatabaseLine(EnsureCatalogueDatabase(TemplateDatabasePath()),
                                QStringLiteral("šablona katalogu"), TemplateDatabasePath());
    if (demo)
        lines << CreateDemo();
    return lines;
}
