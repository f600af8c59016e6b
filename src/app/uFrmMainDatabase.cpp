// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainDatabase.h"

#include "data/uSqlite.h"
#include "uErrors.h"
#include "uIniFile.h"
#include "uProcs.h"

#include <QDir>
#include <QFileInfo>

namespace {
std::unique_ptr<TDMDatabase> g_module;
}

TDMDatabase *DMDatabase()
{
    return g_module.get();
}

std::unique_ptr<TDMDatabase> SetDMDatabase(std::unique_ptr<TDMDatabase> module)
{
    std::swap(module, g_module);
    return module;
}

TDMDatabase::TDMDatabase(const QString &korpusPath) : m_korpusPath(korpusPath)
{
    if (m_korpusPath.isEmpty())
        throw EKorvelError(QStringLiteral("Není vybraná databáze korpusů."));
    try {
        m_korpus = std::make_unique<TSqliteConnection>(m_korpusPath);
    } catch (const EKorvelError &) {
        throw EKorvelError(QStringLiteral("Nepodařilo se připojit k databázi korpusů."));
    }
    m_zakazkaPath = OrdersDatabasePath();
    try {
        m_zakazka = std::make_unique<TSqliteConnection>(m_zakazkaPath);
    } catch (const EKorvelError &) {
        throw EKorvelError(QStringLiteral("Nepodařilo se připojit k databázi zakázek."));
    }
}

TDMDatabase::~TDMDatabase() = default;

std::unique_ptr<TDMDatabase> TDMDatabase::CreateFromSettings()
{
    TIniFile ini(IniFileName());
    ini.CreateIfMissing();
    const QString path = ini.ReadString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"));
    auto module = std::make_unique<TDMDatabase>(path);
    module->m_kontrola = ini.ReadString(QStringLiteral("Zakazka"), QStringLiteral("Kontrola"),
                                      QStringLiteral("true")).toUpper()
                       == QLatin1String("TRUE");
    return module;
}

std::unique_ptr<TDMDatabase> TDMDatabase::CreateForPath(const QString &path)
{
    return std::make_unique<TDMDatabase>(path);
}

bool IsShownDatabaseError(const std::exception &error)
{
    return ExceptionText(error) != QStringLiteral("Není vybraná databáze korpusů.");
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
