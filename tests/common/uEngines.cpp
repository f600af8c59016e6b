// SPDX-License-Identifier: GPL-3.0-or-later
#include "uEngines.h"

#include "base/uSettings.h"

QString UseOrdersOn(TEngine engine)
{
    if (engine == TEngine::Sqlite)
        return {};
    TPostgresCluster *cluster = TPostgresCluster::Shared();
    if (!cluster)
        return {};
    const QString url = cluster->NewDatabase();
    TSettings settings;
    settings.CreateIfMissing();
    settings.SetOrdersDatabaseUrl(url);
    return url;
}

QString CatalogueOn(TEngine engine, const QString &file)
{
    if (engine == TEngine::Sqlite)
        return file;
    TPostgresCluster *cluster = TPostgresCluster::Shared();
    return cluster ? cluster->NewDatabase() : file;
}
