// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTransaction.h"

#include "base/uErrors.h"
#include "uSqlite.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Open scopes per connection name; connections belong to one thread each.
thread_local QHash<QString, int> openScopes;

bool IsSqlite(const QSqlDatabase &db)
{
    return db.driver() && db.driver()->dbmsType() == QSqlDriver::SQLite;
}

} // namespace

TTransaction::TTransaction(QSqlDatabase db, TLock lock)
    : m_db(std::move(db))
{
    Begin(lock);
    m_open = true;
    ++openScopes[m_db.connectionName()];
}

TTransaction::~TTransaction()
{
    if (m_open)
        Rollback();
}

void TTransaction::Begin(TLock lock)
{
    const int depth = openScopes.value(m_db.connectionName());
    try {
        if (depth > 0) {
            m_savepoint = QStringLiteral("korvel_scope_%1").arg(depth);
            ExecSql(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint);
        } else if (lock == Immediate && IsSqlite(m_db)) {
            ExecSql(m_db, QStringLiteral("BEGIN IMMEDIATE"));
        } else if (!m_db.transaction()) {
            throw ESqlError(m_db.lastError());
        }
    } catch (const ESqlError &e) {
        throw ESqlError(QStringLiteral("Transakci nelze zahájit: %1").arg(e.message()), e.Code());
    }
}

void TTransaction::Commit()
{
    try {
        if (IsSavepoint())
            ExecSql(m_db, QStringLiteral("RELEASE ") + m_savepoint);
        else if (!m_db.commit())
            throw ESqlError(m_db.lastError());
    } catch (const ESqlError &e) {
        throw ESqlError(QStringLiteral("Transakci nelze potvrdit: %1").arg(e.message()), e.Code());
    }
    m_open = false;
    --openScopes[m_db.connectionName()];
}

void TTransaction::Rollback() noexcept
{
    --openScopes[m_db.connectionName()];
    try {
        if (IsSavepoint()) {
            // ROLLBACK TO keeps the savepoint open; RELEASE closes it.
            QSqlQuery query(m_db);
            query.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
            query.exec(QStringLiteral("RELEASE ") + m_savepoint);
        } else {
            m_db.rollback();
        }
    } catch (...) {
    }
}
