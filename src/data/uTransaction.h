// SPDX-License-Identifier: GPL-3.0-or-later
// A transaction scope: begun when made, rolled back when left without Commit().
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
    QSqlDatabase m_db;
    bool m_open = false;
};
