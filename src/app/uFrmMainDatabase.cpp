// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainDatabase.h"

#include "data/uSqlite.h"
#include "uErrors.h"
#include "uIniFile.h"
#include "uProcs.h"

#include <QDir>
#include <QFileInfo>

TDMDatabase::TDMDatabase(const QString &korpusPath) : KorpusPath(korpusPath)
{
    if (KorpusPath.isEmpty())
        throw EKorvelError(QStringLiteral("Není vybraná databáze korpusů."));
    try {
        m_korpus = std::make_unique<TSqliteConnection>(KorpusPath);
    } catch (const EKorvelError &) {
        throw EKorvelError(QStringLiteral("Nepodařilo se připojit k databázi korpusů."));
    }
    ZakazkaPath = OrdersDatabasePath();
    try {
        m_zakazka = std::make_unique<TSqliteConnection>(ZakazkaPath);
    } catch (const EKorvelError &) {
        throw EKorvelError(QStringLiteral("Nepodařilo se připojit k databázi zakázek."));
    }
}

TDMDatabase::~TDMDatabase() = default;

std::unique_ptr<TDMDatabase> CreateDataModuleFromSettings()
{
    TIniFile ini(IniFileName());
    ini.CreateIfMissing();
    const QString path = ini.ReadString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"));
    auto module = std::make_unique<TDMDatabase>(path);
    module->Kontrola = ini.ReadString(QStringLiteral("Zakazka"), QStringLiteral("Kontrola"),
                                      QStringLiteral("true")).toUpper()
                       == QLatin1String("TRUE");
    return module;
}

std::unique_ptr<TDMDatabase> CreateDataModuleForPath(const QString &path)
{
    return std::make_unique<TDMDatabase>(path);
}

bool IsShownDatabaseError(const std::exception &error)
{
    return ExceptionText(error) != QLatin1String("Není vybraná databáze korpusů.");
}

QString NewCatalogueFileName(const QString &chosen)
{
    if (chosen.endsWith(DatabaseFileExtension(), Qt::CaseInsensitive))
        return chosen;
    return chosen + DatabaseFileExtension();
}

void CheckNewCatalogueFile(const QString &file)
{
    const auto normalized = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(path)).absoluteFilePath());
    };
    if (normalized(file).compare(normalized(OrdersDatabasePath()), Qt::CaseInsensitive) == 0)
        throw EKorvelError(QStringLiteral("Soubor je chráněn, nelze ho přepsat!"));
    const QString alias = DefaultDatabaseAlias(file);
    for (const QString &existing : GetDatabaseAliases())
        if (existing.compare(alias, Qt::CaseInsensitive) == 0)
            throw EKorvelError(QStringLiteral("Stejný název souboru již existuje v kolekci aliasů!"));
}
