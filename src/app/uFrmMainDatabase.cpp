// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainDatabase.h"

#include "uErrors.h"
#include "uProcs.h"

#include <QDir>
#include <QFileInfo>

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
