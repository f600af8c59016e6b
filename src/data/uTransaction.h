// SPDX-License-Identifier: GPL-3.0-or-later
// A transaction scope: begun when made, rolled back when left without Commit().
#pragma once

#include <QSqlDatabase>

class TTransaction
{
public:
    enum TLock {
        Deferred, // locks on first read or write
        Immediate // takes the write lock at once, so checks and writes are one step
    };

    explicit TTransaction(QSqlDatabase db, TLock lock = Deferred);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    // Raises EKorvelError when the database refuses the commit.
    void Commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
