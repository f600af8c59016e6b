// SPDX-License-Identifier: GPL-3.0-or-later
#include "uServerUrl.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

// The libpq parameters a URL may carry; anything else is a typing error.
const QStringList kAllowedParameters = {QStringLiteral("sslmode"), QStringLiteral("sslrootcert"),
    QStringLiteral("sslcert"), QStringLiteral("sslkey"), QStringLiteral("sslcrl"),
    QStringLiteral("host"), QStringLiteral("connect_timeout"), QStringLiteral("application_name"),
    QStringLiteral("target_session_attrs")};

QString WrongUrl(const QString &url, const QString &why)
{
    // Both values go in with one arg() call. With two calls in a row, a "%2F" inside the URL would
    // be taken for the second placeholder.
    return QStringLiteral("Adresa databázového serveru %1 není platná: %2.").arg(url, why);
}

// libpq reads the options as key=value pairs separated by blanks.
bool IsPlainValue(const QString &value)
{
    for (const QChar c : value)
        if (c.isSpace() || c == QLatin1Char('\'') || c == QLatin1Char('\\')
            || c == QLatin1Char(';'))
            return false;
    // An empty value is refused too, since it would leave a bare "key=" among the options.
    return !value.isEmpty();
}

} // namespace

bool IsServerLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

QString ServerPasswordRefusal(const QString &location)
{
    // Only the password part of the URL is looked at. A file path gives an empty answer, so
    // callers may pass either kind of location.
    if (!IsServerLocation(location) || QUrl(location).password().isEmpty())
        return {};
    return QStringLiteral(
        "Heslo k databázovému serveru nepatří do adresy ani do souboru Korvel.ini; "
        "uložte ho do souboru ~/.pgpass nebo do proměnné PGPASSWORD.");
}

bool ParseServerUrl(const QString &url, TServerAddress &address, QString &error)
{
    // Strict mode rejects a malformed URL where the default mode would try to correct it.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || !IsServerLocation(url)) {
        error =
            WrongUrl(url, QStringLiteral("očekává se postgresql://uživatel@server:port/databáze"));
        return false;
    }
    error = ServerPasswordRefusal(url);
    if (!error.isEmpty())
        return false;
    // From here on `address` is overwritten, also when a later check fails, so it is to be used
    // only after a true result.
    address = TServerAddress();
    address.host = parsed.host();
    address.user = parsed.userName();
    // Stays -1 when the URL names no port.
    address.port = parsed.port();
    // The path starts with a slash: "/korvel_zakazky" becomes "korvel_zakazky". A further slash is
    // refused below.
    address.database = parsed.path().mid(1);
    if (address.database.isEmpty() || address.database.contains(QLatin1Char('/'))) {
        error = WrongUrl(url, QStringLiteral("chybí název databáze"));
        return false;
    }
    bool timeout = false;
    // Values arrive decoded, so host=%2Frun%2Fpostgresql is checked and stored as /run/postgresql.
    for (const auto &[key, value] : QUrlQuery(parsed).queryItems(QUrl::FullyDecoded)) {
        if (!kAllowedParameters.contains(key)) {
            error = WrongUrl(url, QStringLiteral("neznámý parametr %1").arg(key));
            return false;
        }
        if (!IsPlainValue(value)) {
            error = WrongUrl(url, QStringLiteral("hodnota parametru %1").arg(key));
            return false;
        }
        // The host parameter replaces the host named before the path and does not go among the
        // options.
        if (key == QLatin1String("host"))
            address.host = value;
        else
            address.options << key + QLatin1Char('=') + value;
        timeout = timeout || key == QLatin1String("connect_timeout");
    }
    // A server that does not answer must not hold the program for long.
    if (!timeout)
        address.options << QStringLiteral("connect_timeout=10");
    return true;
}

QString ServerDisplayName(const QString &url)
{
    // Works on a parsed copy; the user, server and database stay readable in the message.
    QUrl parsed(url);
    parsed.setPassword(QString());
    return parsed.toString(QUrl::RemoveQuery);
}
