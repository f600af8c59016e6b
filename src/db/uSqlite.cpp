// SPDX-License-Identifier: GPL-3.0-or-later
#include "uSqlite.h"

#include "base/uErrors.h"
#include "uServerConnection.h"
#include "uSqlDialect.h"
#include "uTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QUuid>
#include <sqlite3.h>

#include <atomic>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// PostgreSQL's SQLSTATE as the SQLite code the callers already tell apart.
int CodeOfSqlState(const QString &state)
{
    if (state.startsWith(QLatin1String("23")))
        return SQLITE_CONSTRAINT; // integrity: unique, not null, check
    // Serialization failure, deadlock, lock timeout: another seat holds the data.
    if (state == QLatin1String("40001") || state == QLatin1String("40P01")
        || state == QLatin1String("55P03"))
        return SQLITE_BUSY;
    if (state == QLatin1String("25006") || state == QLatin1String("42501"))
        return SQLITE_READONLY; // read-only transaction, no write permission
    if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")))
        return ESqlError::kConnectionLost; // connection failure, server shutting down
    return 0;
}

int PrimaryCode(const QSqlError &error)
{
    const QString native = error.nativeErrorCode();
    // SQLite's codes are numbers of at most four digits; a SQLSTATE has five characters.
    if (native.size() == 5)
        return CodeOfSqlState(native);
    bool ok = false;
    const int code = native.toInt(&ok);
    return ok ? code & 0xff : 0;
}

// A run on a read-only database leaves -wal/-shm with the database's read-only
// permissions; once the database is writable again they would refuse every
// write. They only mirror the database's permissions, so give them its current ones.
void RepairReadOnlyJournals(const QString &path)
{
    const QFileInfo database(path);
    if (!database.isFile() || !database.isWritable())
        return;
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString journal = path + suffix;
        if (!QFileInfo::exists(journal) || QFileInfo(journal).isWritable())
            continue;
        QFile::setPermissions(journal, database.permissions());
        if (!QFileInfo(journal).isWritable())
            throw ESqlError(
                QStringLiteral("Do databáze %1 nelze zapisovat: soubor %2 zůstal po práci s "
                               "databází jen pro čtení a je chráněn proti zápisu. Ukončete "
                               "programy, které databázi používají, a povolte zápis do souboru.")
                    .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(journal)),
                SQLITE_READONLY);
    }
}

} // namespace

QString SqlErrorText(const QSqlError &error)
{
    QString text = (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    // PostgreSQL: "ERROR:  message" and then lines of position and context.
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL|PANIC):\\s+"));
    if (severity.match(text).hasMatch()) {
        text.remove(severity);
        text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    }
    // A server keeps texts to their column's length (SQLite stores them whole).
    if (error.nativeErrorCode() == QLatin1String("22001"))
        return QStringLiteral("Text je delší, než databáze pro tento údaj dovoluje (%1).")
            .arg(text);
    return text;
}

ESqlError::ESqlError(const QString &message, int code)
    : EKorvelError(message)
    , m_code(code)
{
}

ESqlError::ESqlError(const QSqlError &error)
    : ESqlError(SqlErrorText(error), PrimaryCode(error))
{
}

namespace {
void ForgetLostConnection(const QString &name);
} // namespace

QString NewConnectionName(const QString &prefix)
{
    static std::atomic<int> counter{0};
    return QStringLiteral("%1-%2").arg(prefix).arg(++counter);
}

QSqlDatabase OpenSqliteDatabase(const QString &path, const QString &connectionName, bool create)
{
    if (!create && !QFileInfo(path).isFile())
        throw EKorvelError(QStringLiteral("Databázový soubor %1 neexistuje.").arg(path));
    RepairReadOnlyJournals(path);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyTimeoutMs));
    if (!db.open()) {
        const QString message = SqlErrorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw EKorvelError(QStringLiteral("Databázi %1 nelze otevřít: %2").arg(path, message));
    }
    SqliteDialect().ConfigureConnection(db);
    return db;
}

TDatabaseConnection::TDatabaseConnection(const QString &path, bool create)
    : m_name(NewConnectionName(QStringLiteral("korvel")))
    , m_path(path)
{
    if (IsServerLocation(path))
        OpenServerDatabase(path, m_name);
    else
        OpenSqliteDatabase(path, m_name, create);
}

TDatabaseConnection::~TDatabaseConnection()
{
    ForgetLostConnection(m_name);
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QString DatabaseLocation(const QSqlDatabase &db)
{
    const QVariant url = db.driver() ? db.driver()->property(kServerLocationProperty) : QVariant();
    return url.isValid() ? url.toString() : db.databaseName();
}

QVariant SqlValue(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    return value;
}

namespace {

// Server connections that broke off, and how often each was opened again, by
// connection name; any thread may report a connection of its own.
struct TLostConnections
{
    QMutex mutex;
    QHash<QString, bool> lost;
    QHash<QString, int> openings;
    std::atomic<int> count{0}; // lost ones, so that sound connections skip the lock
};

TLostConnections &LostConnections()
{
    static TLostConnections connections;
    return connections;
}

void MarkLost(const QSqlDatabase &db)
{
    TLostConnections &all = LostConnections();
    QMutexLocker lock(&all.mutex);
    if (!all.lost.value(db.connectionName()))
        ++all.count;
    all.lost.insert(db.connectionName(), true);
}

void ForgetLostConnection(const QString &name)
{
    TLostConnections &all = LostConnections();
    QMutexLocker lock(&all.mutex);
    if (all.lost.take(name))
        --all.count;
    all.openings.remove(name);
}

bool IsMarkedLost(const QSqlDatabase &db)
{
    TLostConnections &all = LostConnections();
    if (all.count.load() == 0)
        return false;
    QMutexLocker lock(&all.mutex);
    return all.lost.value(db.connectionName());
}

ESqlError ConnectionLost()
{
    return ESqlError(QStringLiteral("Spojení s databázovým serverem se přerušilo; rozpracovaná "
                                    "akce se neuložila. Až bude server opět dostupný, "
                                    "zopakujte ji."),
        ESqlError::kConnectionLost);
}

} // namespace

ESqlError SqlFailure(const QSqlDatabase &db, const QSqlError &error)
{
    ESqlError failure(error);
    // libpq reports a connection that broke off without a SQLSTATE; a second
    // statement tells it from any other failure. A server's error always has
    // one (and inside a failed transaction the probe itself would fail).
    if (error.nativeErrorCode().isEmpty() && db.driver()->dbmsType() == QSqlDriver::PostgreSQL
        && (!db.isOpen() || !QSqlQuery(db).exec(QStringLiteral("SELECT 1"))))
        failure = ESqlError(failure.message(), ESqlError::kConnectionLost);
    if (!failure.IsConnectionLost())
        return failure;
    MarkLost(db);
    return ConnectionLost();
}

void ReopenLostConnection(const QSqlDatabase &db)
{
    if (!IsMarkedLost(db))
        return;
    if (InTransactionScope(db))
        throw ConnectionLost();
    QSqlDatabase reopened = db;
    reopened.close();
    if (!reopened.open())
        throw ConnectionLost();
    TSqlDialect::Of(reopened).ConfigureConnection(reopened);
    TLostConnections &all = LostConnections();
    QMutexLocker lock(&all.mutex);
    if (all.lost.take(db.connectionName()))
        --all.count;
    ++all.openings[db.connectionName()];
}

int ConnectionOpening(const QSqlDatabase &db)
{
    TLostConnections &all = LostConnections();
    QMutexLocker lock(&all.mutex);
    return all.openings.value(db.connectionName());
}

namespace {

[[noreturn]] void Raise(const QSqlDatabase &db, const QSqlError &error)
{
    throw SqlFailure(db, error);
}

// A read outside any transaction changes nothing, so after the connection was
// found broken it runs once more on a new one: the first read after the
// server came back does not fail because the connection was idle meanwhile.
bool MayRunAgain(const QSqlDatabase &db, const QString &sql)
{
    return !InTransactionScope(db)
        && sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

QSqlQuery RunSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds);

} // namespace

QSqlQuery ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    ReopenLostConnection(db);
    try {
        return RunSql(db, sql, binds);
    } catch (const ESqlError &e) {
        if (!e.IsConnectionLost() || !MayRunAgain(db, sql))
            throw;
    }
    ReopenLostConnection(db);
    return RunSql(db, sql, binds);
}

namespace {

QSqlQuery RunSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery query(db);
    // PostgreSQL prepares queries and data changes only; a statement without
    // values (the schema's CREATE, a savepoint) runs as it is.
    if (binds.isEmpty()) {
        if (!query.exec(sql))
            Raise(db, query.lastError());
        return query;
    }
    if (!query.prepare(sql))
        Raise(db, query.lastError());
    for (const QVariant &value : binds)
        query.addBindValue(SqlValue(value));
    if (!query.exec())
        Raise(db, query.lastError());
    return query;
}

} // namespace

int InsertedKey(const QSqlQuery &insert, const QSqlDatabase &db)
{
    // QPSQL knows no row id; the key sequence's value on this connection is the key.
    const QVariant id = insert.lastInsertId();
    if (id.isValid())
        return id.toInt();
    return SelectValue(db, TSqlDialect::Of(db).LastInsertedKey()).toInt();
}

QVariant SelectValue(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery query = ExecSql(db, sql, binds);
    return query.next() ? query.value(0) : QVariant();
}

namespace {

struct TRawHandle
{
    sqlite3 *handle = nullptr;
    ~TRawHandle() { sqlite3_close_v2(handle); }
};

} // namespace

TPartialDatabase::TPartialDatabase(const QString &finalPath)
    : m_final(finalPath)
    , m_path(QStringLiteral("%1.%2.new")
                 .arg(finalPath, QUuid::createUuid().toString(QUuid::WithoutBraces).left(8)))
{
    QDir().mkpath(QFileInfo(finalPath).absolutePath());
}

TPartialDatabase::~TPartialDatabase()
{
    if (m_moved)
        return;
    for (const QString &suffix :
        {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(m_path + suffix);
}

namespace {

// Moves `from` to `to` only when `to` does not exist, in one step. QFile::rename
// checks first and then falls back to copying over the target, so a file another
// process put there in between would be truncated and overwritten.
bool RenameNoReplace(const QString &from, const QString &to)
{
#ifdef Q_OS_WIN
    return MoveFileExW(reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(from).utf16()),
               reinterpret_cast<const wchar_t *>(QDir::toNativeSeparators(to).utf16()),
               MOVEFILE_WRITE_THROUGH)
        != 0;
#else
    const QByteArray source = QFile::encodeName(from);
    if (::link(source.constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    ::unlink(source.constData());
    return true;
#endif
}

} // namespace

bool TPartialDatabase::MoveIntoPlace()
{
    m_moved = RenameNoReplace(m_path, m_final);
    return m_moved;
}

void CopyDatabaseFile(const QString &source, const QString &target)
{
    TPartialDatabase partial(target);
    bool done = false;
    {
        TRawHandle from, to;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(
                source.toUtf8().constData(), &from.handle, SQLITE_OPEN_READONLY, nullptr)
                == SQLITE_OK
            && sqlite3_open_v2(partial.Path().toUtf8().constData(), &to.handle, flags, nullptr)
                == SQLITE_OK) {
            sqlite3_backup *backup = sqlite3_backup_init(to.handle, "main", from.handle, "main");
            done = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            done = sqlite3_backup_finish(backup) == SQLITE_OK && done;
        }
    }
    if (!done)
        throw EKorvelError(
            QStringLiteral("Databázi %1 nelze zkopírovat do %2.").arg(source, target));
    // A journal left by the replaced file would be applied to the new one.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(target + suffix);
    if (!partial.MoveIntoPlace())
        throw EKorvelError(QStringLiteral("Databázi %1 nelze vytvořit.").arg(target));
}

QString DateTimeToSql(const QDateTime &value)
{
    return value.isValid() ? value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

QDateTime DateTimeFromSql(const QVariant &value)
{
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}
