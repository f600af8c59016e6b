// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPostgresCluster.h"

#include "db/uServerConnection.h"
#include "db/uSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <atomic>
#include <pwd.h>
#include <unistd.h>

namespace {

// Runs a private PostgreSQL server for the process and makes databases on it. The first Shared()
// call runs Init(), which checks the tools, creates the folder, runs initdb and calls Start();
// RunServerTool() answers an error text, empty on success. That text ends up in the static
// Reason(), which Unavailable() reads, so it tells nothing before Shared() has run. NewDatabase()
// passes the URL template to NewServerDatabase(), which needs a running server.
const char *const kUser = "korvel";

QString &Reason()
{
    static QString reason;
    return reason;
}

QString ServerBinaries()
{
    const QByteArray env = qgetenv("KORVEL_PG_BINDIR");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    // Debian keeps the server programs out of PATH, by version.
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql"))
                                     .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The names are sorted ascending and walked from the end: with 15 and 16 present, 16 is tried
    // first, and 15 is used when 16 holds no executable initdb.
    for (auto it = versions.rbegin(); it != versions.rend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it);
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    return {};
}

// The server refuses to run as root; the folder then belongs to nobody.
bool AsNobody()
{
    return ::geteuid() == 0;
}

} // namespace

TPostgresCluster *TPostgresCluster::Shared()
{
    // The initialiser runs once, so a failed start is remembered too: later calls answer nullptr
    // without another try. The private constructor rules out make_unique.
    static std::unique_ptr<TPostgresCluster> cluster = [] {
        std::unique_ptr<TPostgresCluster> made(new TPostgresCluster());
        Reason() = made->Init();
        if (!Reason().isEmpty())
            made.reset();
        return made;
    }();
    return cluster.get();
}

QString TPostgresCluster::Unavailable()
{
    return Reason();
}

QString TPostgresCluster::RunServerTool(
    const QString &tool, const QStringList &arguments, int timeoutMs) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(m_dir.path());
    const QString program = ServerBinaries() + QLatin1Char('/') + tool;
    // The -- ends runuser's own options, so that -D and the like reach the server tool.
    if (AsNobody())
        process.start(QStringLiteral("runuser"),
            QStringList{
                QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), program}
                + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return QStringLiteral("%1 did not start").arg(tool);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(5000);
        return QStringLiteral("%1 did not finish in %2 s").arg(tool).arg(timeoutMs / 1000);
    }
    // The exit code has a meaning only after a normal exit, so a crash is tested first. With the
    // channels merged, readAll() holds both the output and the error text.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("%1 failed: %2")
            .arg(tool, QString::fromLocal8Bit(process.readAll()).trimmed());
    return {};
}

QString TPostgresCluster::Init()
{
    if (ServerBinaries().isEmpty())
        return QStringLiteral("the server programs (Debian package postgresql) are not installed");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return QStringLiteral("Qt's QPSQL driver (Debian package libqt6sql6-psql) is missing");
    // The socket path must stay short; QTemporaryDir under /tmp keeps it so.
    m_dir = QTemporaryDir(QStringLiteral("/tmp/korvel-pg-XXXXXX"));
    if (!m_dir.isValid())
        return QStringLiteral("no temporary folder");
    // QTemporaryDir opens the folder to its owner only; without the new owner, initdb running as
    // nobody could not create "data" in it.
    if (AsNobody()) {
        const passwd *nobody = ::getpwnam("nobody");
        if (!nobody
            || ::chown(QFile::encodeName(m_dir.path()).constData(), nobody->pw_uid, nobody->pw_gid)
                != 0)
            return QStringLiteral("the folder cannot be given to the user nobody");
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // Text sorted as on a Czech workshop's server (cs-CZ through ICU, needing
    // no system locale), not in the code point order of the C locale.
    if (const QString error = RunServerTool(QStringLiteral("initdb"),
            {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"),
                QStringLiteral("-U"), QLatin1String(kUser), QStringLiteral("-E"),
                QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                QStringLiteral("--locale-provider=icu"), QStringLiteral("--icu-locale=cs-CZ"),
                QStringLiteral("--no-sync")},
            60000);
        !error.isEmpty())
        return error;
    Start();
    if (!m_running)
        return Reason();
    return {};
}

void TPostgresCluster::Start()
{
    // An empty listen_addresses turns TCP off, which leaves the socket that -k puts in the folder.
    const QString options = QStringLiteral("-k %1 -c listen_addresses= -c fsync=off "
                                           "-c full_page_writes=off -c max_connections=40")
                                .arg(m_dir.path());
    // pg_ctl waits at most 30 s by itself, less than the 40 s allowed here, so its own error text
    // can arrive before the process is killed.
    const QString error = RunServerTool(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
            m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"),
            QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-o"), options,
            QStringLiteral("start")},
        40000);
    m_running = error.isEmpty();
    if (!m_running)
        Reason() = error;
}

void TPostgresCluster::Stop()
{
    if (!m_running)
        return;
    // An immediate stop makes no checkpoint: sessions break off, and the next Start() recovers
    // from the write-ahead log.
    RunServerTool(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-w"),
            QStringLiteral("-t"), QStringLiteral("30"), QStringLiteral("-m"),
            QStringLiteral("immediate"), QStringLiteral("stop")},
        40000);
    m_running = false;
}

TPostgresCluster::~TPostgresCluster()
{
    // Members are destroyed after this body, so the server is stopped before m_dir removes its
    // files.
    Stop();
}

namespace {

// A name with spaces or accents is written as a URL carries it.
QString UrlName(const QString &database)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(database));
}

} // namespace

QString TPostgresCluster::Url(const QString &database) const
{
    return UrlTemplate().arg(UrlName(database));
}

QString TPostgresCluster::UrlTemplate() const
{
    // The two-argument arg() fills %1 and %2 and leaves %3. A later arg(name) takes the lowest
    // marker left, so %3 serves as well as the %1 callers may use in their own templates.
    return QStringLiteral("postgresql://%1@localhost/%3?host=%2")
        .arg(QLatin1String(kUser), m_dir.path());
}

QString TPostgresCluster::NewDatabase(const QString &name, const QString &ctype)
{
    static std::atomic<int> counter{0};
    // In process 4711 the unnamed databases are korvel_4711_1, korvel_4711_2 and so on; a given
    // name does not advance the counter.
    const QString database =
        name.isEmpty() ? QStringLiteral("korvel_%1_%2").arg(::getpid()).arg(++counter) : name;
    return NewServerDatabase(UrlTemplate(), database, ctype);
}

QString NewServerDatabase(const QString &serverUrl, const QString &name, const QString &ctype)
{
    // The session is on "postgres" because a server refuses to drop the database a session is
    // connected to.
    TDatabaseConnection admin(serverUrl.arg(QStringLiteral("postgres")));
    // Quoted: the name keeps its letter case, as a file name does.
    ExecSql(
        admin.Database(), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    // Both places of %1 get the ctype, so it sets the sort order as well. template0 is needed
    // because other templates do not allow a differing locale.
    const QString locale = ctype.isEmpty()
        ? QString()
        : QStringLiteral(" LOCALE_PROVIDER libc LC_CTYPE '%1' LC_COLLATE '%1' TEMPLATE template0")
              .arg(ctype);
    // Name and locale go in with one arg() call, so a percent sign in the name is not taken for a
    // marker.
    ExecSql(admin.Database(), QStringLiteral("CREATE DATABASE \"%1\"%2").arg(name, locale));
    return serverUrl.arg(UrlName(name));
}
