// SPDX-License-Identifier: GPL-3.0-or-later
#include "uServerConnection.h"

#include "base/uErrors.h"
#include "uSqlDialect.h"
#include "uSqlite.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

QSqlDatabase OpenServerDatabase(const QString &url, const QString &connectionName)
{
    TServerAddress address;
    if (QString error; !ParseServerUrl(url, address, error))
        throw EKorvelError(error);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        throw EKorvelError(QStringLiteral(
            "Databázi %1 nelze otevřít: chybí ovladač PostgreSQL pro Qt (balíček libqt6sql6-psql).")
                               .arg(ServerDisplayName(url)));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    db.setHostName(address.host);
    if (address.port > 0)
        db.setPort(address.port);
    db.setUserName(address.user);
    db.setDatabaseName(address.database);
    db.setConnectOptions(address.options.join(QLatin1Char(';')));
    if (!db.open()) {
        const QString message = SqlErrorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EKorvelError(
            QStringLiteral("Databázi %1 nelze otevřít: %2").arg(ServerDisplayName(url), message));
    }
    db.driver()->setProperty(kServerLocationProperty, url);
    PostgreSqlDialect().ConfigureConnection(db);
    return db;
}

QString ServerDatabaseName(const QString &url)
{
    return QUrl(url).path().mid(1);
}

QString EngineName(const QString &location)
{
    return IsServerLocation(location) ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}
