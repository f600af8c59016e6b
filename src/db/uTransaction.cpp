// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTransaction.h"

#include "base/uErrors.h"
#include "uSqlDialect.h"
#include "uSqlite.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Open scopes per connection name; connections belong to one thread each.
thread_local QHash<QString, int> openScopes;

// The connection can break before or after the server has stored the commit, so the outcome is
// open; the separate code lets a caller tell this from a loss that stored nothing.
ESqlError CommitUnknown()
{
    return ESqlError(QStringLiteral("Spojení s databázovým serverem se přerušilo právě při "
                                    "potvrzování změn; nelze zjistit, zda se uložily. Až bude "
                                    "server opět dostupný, zkontrolujte data, než akci "
                                    "zopakujete."),
        ESqlError::kCommitUnknown);
}

} // namespace

bool InTransactionScope(const QSqlDatabase &db)
{
    return openScopes.value(db.connectionName()) > 0;
}

TTransaction::TTransaction(QSqlDatabase db, TLock lock)
    : m_db(std::move(db))
{
    // Zero means this scope will be the outermost. Only then may a broken connection be opened
    // again, since an inner scope depends on the transaction around it.
    const int depth = openScopes.value(m_db.connectionName());
    if (depth == 0)
        ReopenLostConnection(m_db);
    // Counted while it begins, so that nothing of the beginning runs again on
    // a connection opened anew.
    ++openScopes[m_db.connectionName()];
    // A constructor that throws gets no destructor call, so the count has to be taken back here.
    try {
        Begin(lock);
    } catch (...) {
        --openScopes[m_db.connectionName()];
        throw;
    }
    m_open = true;
}

TTransaction::~TTransaction()
{
    if (m_open)
        Rollback();
}

void TTransaction::Begin(TLock lock)
{
    // The constructor has already counted this scope, so one is taken off: the first inner scope
    // finds a count of 2 and becomes korvel_scope_1, the next one korvel_scope_2.
    const int depth = openScopes.value(m_db.connectionName()) - 1;
    try {
        if (depth > 0) {
            m_savepoint = QStringLiteral("korvel_scope_%1").arg(depth);
            ExecSql(m_db, TSqlDialect::Of(m_db).Savepoint(m_savepoint));
            return;
        }
        try {
            BeginOutermost(lock);
        } catch (const ESqlError &e) {
            // An idle connection is found broken only by its next statement; the
            // begin changed nothing, so it is tried once on a connection opened anew.
            if (!e.IsConnectionLost())
                throw;
            --openScopes[m_db.connectionName()];
            ReopenLostConnection(m_db);
            ++openScopes[m_db.connectionName()];
            BeginOutermost(lock);
        }
    } catch (const ESqlError &e) {
        if (e.IsConnectionLost())
            throw;
        throw ESqlError(QStringLiteral("Transakci nelze zahájit: %1").arg(e.message()), e.Code());
    }
}

void TTransaction::BeginOutermost(TLock lock)
{
    const TSqlDialect &dialect = TSqlDialect::Of(m_db);
    if (lock == Immediate) {
        ExecSql(m_db, dialect.BeginImmediate());
        if (const QString writeLock = dialect.TakeWriteLock(); !writeLock.isEmpty())
            TakeLock(writeLock);
    } else if (!m_db.transaction()) {
        throw SqlFailure(m_db, m_db.lastError());
    }
}

void TTransaction::TakeLock(const QString &sql)
{
    try {
        ExecSql(m_db, sql);
    } catch (const ESqlError &) {
        // The begin succeeded but m_open is not set yet, so no destructor would end this
        // transaction; without the rollback it would stay open on the connection.
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void TTransaction::Commit()
{
    try {
        if (IsSavepoint())
            ExecSql(m_db, TSqlDialect::Of(m_db).ReleaseSavepoint(m_savepoint));
        else if (!m_db.commit())
            throw SqlFailure(m_db, m_db.lastError());
    } catch (const ESqlError &e) {
        // A connection lost while a savepoint is released has stored nothing, because the outer
        // transaction was not committed yet; only the outermost commit is in doubt.
        if (e.IsConnectionLost() && !IsSavepoint())
            throw CommitUnknown();
        if (e.IsConnectionLost())
            throw;
        throw ESqlError(QStringLiteral("Transakci nelze potvrdit: %1").arg(e.message()), e.Code());
    }
    // Reached only on success. After a failed commit m_open stays true, and the destructor rolls
    // back and lowers the count.
    m_open = false;
    --openScopes[m_db.connectionName()];
}

void TTransaction::Rollback() noexcept
{
    // Lowered before the database is touched, so that a failing rollback cannot leave the scope
    // counted. This runs from the destructor, which must not let an exception out.
    --openScopes[m_db.connectionName()];
    try {
        if (IsSavepoint()) {
            // ROLLBACK TO keeps the savepoint open; RELEASE closes it.
            const TSqlDialect &dialect = TSqlDialect::Of(m_db);
            QSqlQuery query(m_db);
            query.exec(dialect.RollbackToSavepoint(m_savepoint));
            query.exec(dialect.ReleaseSavepoint(m_savepoint));
        } else {
            m_db.rollback();
        }
    } catch (...) {
    }
}
