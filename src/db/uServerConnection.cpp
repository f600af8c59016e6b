// SPDX-License-Identifier: GPL-3.0-or-later
#include "uServerConnection.h"

#include "base/uErrors.h"
#include "uSqlDialect.h"
#include "uSqlite.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

// Opens PostgreSQL connections through Qt's QPSQL driver and reads details out of the URLs that
// name them. The URL is parsed and the driver looked for before anything is registered with Qt;
// the opened connection is then tagged with its URL and given the dialect's session settings. The
// case check needs a connection that is already open and runs a single SELECT, so a caller can
// turn a database down before writing to it. Failures are raised as EKorvelError with Czech text.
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
    // Without a positive port the setter is skipped and the driver's default applies.
    if (address.port > 0)
        db.setPort(address.port);
    db.setUserName(address.user);
    db.setDatabaseName(address.database);
    db.setConnectOptions(address.options.join(QLatin1Char(';')));
    if (!db.open()) {
        const QString message = SqlErrorText(db.lastError());
        // removeDatabase() expects no live handle on the connection, so the local one is emptied
        // first; the error text was taken beforehand because it comes from that handle.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EKorvelError(
            QStringLiteral("Databázi %1 nelze otevřít: %2").arg(ServerDisplayName(url), message));
    }
    // The property sits on the driver object, which all copies of the handle share, so
    // DatabaseLocation() can recover the URL from any of them.
    db.driver()->setProperty(kServerLocationProperty, url);
    PostgreSqlDialect().ConfigureConnection(db);
    return db;
}

void RequireCzechCaseMapping(const QSqlDatabase &db, const QString &url)
{
    const QString lower = QStringLiteral("čřžáíéůěšýťďň");
    const QString upper = QStringLiteral("ČŘŽÁÍÉŮĚŠÝŤĎŇ");
    // The server does the converting, so its own rules are tested. Where upper() knows ASCII only,
    // "č" stays "č", the first comparison is false, and the same row supplies datctype for the
    // message.
    QSqlQuery check = ExecSql(db,
        QStringLiteral("SELECT upper(?) = ? AND lower(?) = ?, datctype FROM pg_database "
                       "WHERE datname = current_database()"),
        {lower, upper, upper, lower});
    if (!check.next() || check.value(0).toBool())
        return;
    const QString name = ServerDatabaseName(url);
    throw EKorvelError(
        QStringLiteral("Databáze %1 na serveru má národní prostředí (LC_CTYPE) %2, ve kterém "
                       "funkce upper() a lower() neznají česká písmena; hledání bez ohledu na "
                       "velikost písmen by přestalo nacházet. Do databáze se nic nezapsalo. "
                       "Správce serveru ji musí založit s prostředím UTF-8, například "
                       "createdb --locale=cs_CZ.UTF-8 -E UTF8 -T template0 \"%3\" "
                       "(nebo --locale=C.UTF-8).")
            .arg(ServerDisplayName(url), check.value(1).toString(), name));
}

QString ServerDatabaseName(const QString &url)
{
    // QUrl's path keeps its leading slash: "/korvel_zakazky" becomes "korvel_zakazky", and an
    // empty path stays empty.
    return QUrl(url).path().mid(1);
}

QString EngineName(const QString &location)
{
    return IsServerLocation(location) ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}
