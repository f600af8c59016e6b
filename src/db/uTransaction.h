// SPDX-License-Identifier: GPL-3.0-or-later
// A transaction scope: begun when made, rolled back when left without Commit().
// A scope made while another is open on the same connection is a savepoint, so
// an operation built of record operations stays all-or-nothing: the inner scope
// undoes only its own part, the outer one everything.
#pragma once

#include <QSqlDatabase>
#include <QString>

// True while a transaction scope is open on the connection in this thread
// (also while it begins).
bool InTransactionScope(const QSqlDatabase &db);

class TTransaction
{
public:
    enum TLock {
        Deferred, // locks on first read or write
        Immediate // takes the write lock at once, so checks and writes are one step;
                  // inside another scope it is a savepoint under the outer scope's lock
    };

    explicit TTransaction(QSqlDatabase db, TLock lock = Deferred);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    // Raises EKorvelError when the database refuses the commit.
    void Commit();
    bool IsSavepoint() const { return !m_savepoint.isEmpty(); }

private:
    void Begin(TLock lock);
    void BeginOutermost(TLock lock);
    void TakeLock(const QString &sql);
    void Rollback() noexcept;

    QSqlDatabase m_db;
    QString m_savepoint; // empty for the outermost scope
    bool m_open = false;
};
