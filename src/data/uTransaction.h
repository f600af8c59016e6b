// SPDX-License-Identifier: GPL-3.0-or-later
// A transaction scope: begun when made, rolled back when left without Commit().
// A scope made while another is open on the same connection is a savepoint, so
// an operation built of record operations is all-or-nothing.
#pragma once

#include <QSqlDatabase>

class TTransaction
{
public:
    explicit TTransaction(QSqlDatabase db);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;

    // Raises EKorvelError when the database refuses the commit.
    void Commit();

private:
    bool Exec(const QString &statement);
    QString LastError() const;

    QSqlDatabase m_db;
    int m_depth = 0; // 0: the outer transaction, above: a savepoint
    bool m_open = false;
    QString m_error; // of the last savepoint statement
};
