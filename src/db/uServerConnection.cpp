// SPDX-License-Identifier: GPL-3.0-or-later
#include "uServerConnection.h"

#include "base/uErrors.h"
#include "uSqlDialect.h"
#include "uSqlite.h"

#include <QSqlError>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

// The libpq parameters a URL may carry; anything else is a typing error.
const QStringList kAllowedParameters = {QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
    QStringLiteral("sslcert"), QStringLiteral("sslkey"), QStringLiteral("sslcrl"),
    QStringLiteral("host"), QStringLiteral("connect_timeout"),
    QStringLiteral("application_name"), QStringLiteral("target_session_attrs")};

QString WrongUrl(const QString &url, const QString &why)
{
    return QStringLiteral("Adresa databázového serveru %1 není platná: %2.").arg(url, why);
}

// libpq reads the options as key=value pairs separated by blanks.
bool IsPlainValue(const QString &value)
{
    for (const QChar c : value)
        if (c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\') || c == QLatin1Char(';'))
            return false;
    return !value.isEmpty();
}

struct TServerAddress
{
    QString host, user, database;
    int port = -1;
    QStringList options;
};

TServerAddress ParseUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !IsServerLocation(url))
        throw EKorvelError(WrongUrl(url, QStringLiteral("očekává se postgresql://uživatel@server:port/databáze")));
    CheckNoServerPassword(url);
    TServerAddress address;
    address.host = parsed.host();
    address.user = parsed.userName();
    address.port = parsed.port();
    address.database = parsed.path().mid(1);
    if (address.database.isEmpty() || address.database.contains(QLatin1Char('/')))
        throw EKorvelError(WrongUrl(url, QStringLiteral("chybí název databáze")));
    bool timeout = false;
    for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
        if (!kAllowedParameters.contains(key))
            throw EKorvelError(WrongUrl(url, QStringLiteral("neznámý parametr %1").arg(key)));
        if (!IsPlainValue(value))
            throw EKorvelError(WrongUrl(url, QStringLiteral("hodnota parametru %1").arg(key)));
        if (key == QLatin1String("host"))
            address.host = value;
        else
            address.options << key + QLatin1Char('=') + value;
        timeout = timeout || key == QLatin1String("connect_timeout");
    }
    // A server that does not answer must not hold the program for long.
    if (!timeout)
        address.options << QStringLiteral("connect_timeout=10");
    return address;
}


} // namespace

QSqlDatabase OpenServerDatabase(const QString &url, const QString &connectionName)
{
    const TServerAddress address = ParseUrl(url);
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
        throw EKorvelError(QStringLiteral("Databázi %1 nelze otevřít: %2")
                               .arg(ServerDisplayName(url), message));
    }
    PostgreSqlDialect().ConfigureConnection(db);
    return db;
}

QString ServerDatabaseName(const QString &url)
{
    return QUrl(url).path().mid(1);
}

QString ServerDisplayName(const QString &url)
{
    QUrl parsed(url);
    parsed.setPassword(QString());
    return parsed.toString(QUrl::RemoveQuery);
}

QString EngineName(const QString &location)
{
    return IsServerLocation(location) ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
}
