// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTransaction.h"

#include "app/uErrors.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Open scopes per connection name; connections live on the main thread.
QHash<QString, int> &OpenScopes()
{
    static QHash<QString, int> scopes;
    return scopes;
}

QString SavepointName(int depth)
{
    return QStringLiteral("korvel_%1").arg(depth);
}

} // namespace

TTransaction::TTransaction(QSqlDatabase db) : m_db(std::move(db))
{
    m_depth = OpenScopes().value(m_db.connectionName());
    const bool begun = m_depth == 0
        ? m_db.transaction()
        : Exec(QStringLiteral("SAVEPOINT %1").arg(SavepointName(m_depth)));
    if (!begun)
        throw EKorvelError(QStringLiteral("Transakci nelze zahájit: %1").arg(LastError()));
    OpenScopes()[m_db.connectionName()] = m_depth + 1;
    m_open = true;
}

TTransaction::~TTransaction()
{
    if (!m_open)
        return;
    OpenScopes()[m_db.connectionName()] = m_depth;
    if (m_depth == 0) {
        m_db.rollback();
    } else {
        Exec(QStringLiteral("ROLLBACK TO %1").arg(SavepointName(m_depth)));
        Exec(QStringLiteral("RELEASE %1").arg(SavepointName(m_depth)));
    }
}

void TTransaction::Commit()
{
    const bool committed = m_depth == 0
        ? m_db.commit()
        : Exec(QStringLiteral("RELEASE %1").arg(SavepointName(m_depth)));
    if (!committed)
        throw EKorvelError(QStringLiteral("Transakci nelze potvrdit: %1").arg(LastError()));
    OpenScopes()[m_db.connectionName()] = m_depth;
    m_open = false;
}

bool TTransaction::Exec(const QString &statement)
{
    QSqlQuery query(m_db);
    const bool done = query.exec(statement);
    m_error = done ? QString() : query.lastError().text();
    return done;
}

QString TTransaction::LastError() const
{
    return m_depth == 0 ? m_db.lastError().text() : m_error;
}
