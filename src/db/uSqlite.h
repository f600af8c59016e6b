// SPDX-License-Identifier: GPL-3.0-or-later
// SQLite connections as every part of the program opens them: a unique
// connection name, WAL journal, a busy timeout so several instances can share
// the files, and upper()/lower() that know more than ASCII ("Třešeň" = "TŘEŠEŇ").
#pragma once

#include "base/uErrors.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

class QSqlError;

// The database's own text of an error, without the server's severity prefix
// and context lines.
QString SqlErrorText(const QSqlError &error);

// A statement the database refused, with the engine's primary result code
// (SQLite: 5 busy, 6 locked, 8 read-only, 19 constraint; 0 when unknown).
class ESqlError : public EKorvelError
{
public:
    // A server connection that broke off (the server stopped, the network went
    // down); no SQLite code has this value.
    static constexpr int kConnectionLost = 0x1000;
    // The connection broke off while the server committed: whether the changes
    // were stored cannot be known from here.
    static constexpr int kCommitUnknown = 0x1001;

    ESqlError(const QString &message, int code);
    explicit ESqlError(const QSqlError &error);
    int Code() const { return m_code; }
    bool IsConnectionLost() const { return m_code == kConnectionLost || IsCommitUnknown(); }
    bool IsCommitUnknown() const { return m_code == kCommitUnknown; }
    bool IsBusy() const { return m_code == 5 || m_code == 6; }
    bool IsReadOnly() const { return m_code == 8; }
    bool IsConstraint() const { return m_code == 19; }

private:
    int m_code;
};

// The error of a failed statement on `db`, telling a lost server connection
// apart: that one gets the program's own message, and the connection is opened
// again before the next operation on it (ReopenLostConnection).
ESqlError SqlFailure(const QSqlDatabase &db, const QSqlError &error);

// A server connection that broke off is opened again once no transaction scope
// is open on it, so that the work goes on when the server is back; inside a
// scope (whose transaction the server has dropped) it raises the lost
// connection's error and runs nothing. Raises the same error while the server
// is away. Nothing happens to a connection that did not break off.
void ReopenLostConnection(const QSqlDatabase &db);
// How many times the connection was opened again; statements prepared on an
// earlier opening are gone with it.
int ConnectionOpening(const QSqlDatabase &db);

// Owns one named connection to a SQLite file or, for a postgresql:// location,
// to that server database (uServerConnection); closing removes it from Qt's
// registry. `create` concerns files only.
class TDatabaseConnection
{
public:
    // Opens (and with `create` makes) the file; raises EKorvelError on failure.
    explicit TDatabaseConnection(const QString &path, bool create = false);
    ~TDatabaseConnection();
    TDatabaseConnection(const TDatabaseConnection &) = delete;
    TDatabaseConnection &operator=(const TDatabaseConnection &) = delete;

    QSqlDatabase Database() const { return QSqlDatabase::database(m_name, false); }
    const QString &Path() const { return m_path; }
    const QString &ConnectionName() const { return m_name; }

private:
    QString m_name;
    QString m_path;
};

// The file or server URL a connection was opened on (for a server database
// the URL it was opened with, not the bare database name the driver keeps).
QString DatabaseLocation(const QSqlDatabase &db);

// How long a statement waits for another run's lock before it gives up.
constexpr int kSqliteBusyTimeoutMs = 5000;

// Opens a connection under the given name with the program's settings and the
// SQLite dialect's connection set-up.
QSqlDatabase OpenSqliteDatabase(const QString &path, const QString &connectionName, bool create);
QString NewConnectionName(const QString &prefix);

// Flags are stored as 0/1 on every engine (PostgreSQL does not take a boolean
// into an integer column); other values bind as they are.
QVariant SqlValue(const QVariant &value);

// Runs one statement with bound values; raises ESqlError with the database's message.
QSqlQuery ExecSql(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
QVariant SelectValue(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
// The automatic key the insert just made on `db`; raises ESqlError.
int InsertedKey(const QSqlQuery &insert, const QSqlDatabase &db);

// A database being built beside its final name, under a name no other run
// uses; removed with its journals unless moved into place.
class TPartialDatabase
{
public:
    explicit TPartialDatabase(const QString &finalPath);
    ~TPartialDatabase();
    TPartialDatabase(const TPartialDatabase &) = delete;
    TPartialDatabase &operator=(const TPartialDatabase &) = delete;

    const QString &Path() const { return m_path; }
    // Moves the file to its final name unless a file is there already; true when moved.
    bool MoveIntoPlace();

private:
    QString m_final;
    QString m_path;
    bool m_moved = false;
};

// Copies a database through SQLite itself (never as a plain file, which would
// drop this process's locks on it); replaces `target`. Raises EKorvelError.
void CopyDatabaseFile(const QString &source, const QString &target);

// Dates are stored as ISO 8601 text.
QString DateTimeToSql(const QDateTime &value);
QDateTime DateTimeFromSql(const QVariant &value);
