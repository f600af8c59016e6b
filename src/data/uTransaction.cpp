// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTransaction.h"

#include "app/uErrors.h"

#include <QSqlError>

TTransaction::TTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw EKorvelError(QStringLiteral("Transakci nelze zahájit: %1")
                               .arg(m_db.lastError().text()));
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
