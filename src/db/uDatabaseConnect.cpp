// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatabaseConnect.h"

#include "uSchema.h"
#include "uSqlite.h"

namespace {

// A file that opens but is no database of ours fails here, not in the first window.
std::unique_ptr<TDatabaseConnection> Connect(
    const QString &path, const std::vector<TTableDef> &tables, const QString &failure)
{
    try {
        auto connection = std::make_unique<TDatabaseConnection>(path);
        for (const TTableDef &table : tables)
            ExecSql(connection->Database(),
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0")
                    .arg(QLatin1String(table.name)));
        return connection;
    } catch (const ESqlError &e) {
        // A journal left write-protected says so itself; anything else is the plain failure.
        if (e.IsReadOnly())
            throw;
        throw EDatabaseConnectException(failure);
    } catch (const EKorvelError &) {
        throw EDatabaseConnectException(failure);
    }
}

} // namespace

std::unique_ptr<TDatabaseConnection> OpenCatalogueDatabase(
    const QString &path, const QString &failure)
{
    return Connect(path, CatalogueTables(), failure);
}

std::unique_ptr<TDatabaseConnection> OpenOrdersDatabase(const QString &path, const QString &failure)
{
    return Connect(path, OrdersTables(), failure);
}
