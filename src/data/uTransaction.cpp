// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTransaction.h"

#include "app/uErrors.h"

#include <QSqlError>
#include <QSqlQuery>

TTransaction::TTransaction(QSqlDatabase db, TLock lock)
    : m_db(std::move(db))
{
    if (lock == Immediate) {
        // Qt's transaction() begins deferred; its commit and rollback end either kind.
        QSqlQuery begin(m_db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EKorvelError(
                QStringLiteral("Transakci nelze zahájit: %1").arg(begin.lastError().text()));
    } else if (!m_db.transaction()) {
        throw EKorvelError(QStringLiteral("Transakci nelze zahájit: %1")
                               .arg(m_db.lastError().text()));
    }
    m_open = true;
}

TTransaction::~TTransaction()
{
    if (m_open)
        m_db.rollback();
}

void TTransaction::Commit()
{
    if (!m_db.commit())
        throw EKorvelError(QStringLiteral("Transakci nelze potvrdit: %1")
                               .arg(m_db.lastError().text()));
    m_open = false;
}
