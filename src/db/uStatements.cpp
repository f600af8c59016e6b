// SPDX-License-Identifier: GPL-3.0-or-later
#include "uStatements.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "uSqlite.h"
#include "uTransaction.h"

#include <QSqlError>

namespace {

// Keeps prepared statements for reuse, keyed by connection name, opening number and SQL text. Run
// takes its query from Prepared, binds by position and executes; InsertCopy and DeleteAll are
// built on Run. DeleteAll puts its statements into one transaction and rewords a failure with the
// text made here.
QString DeleteFailedText(const QString &message)
{
    return QStringLiteral("Nepodařilo se odstranit data z databáze!") + QLatin1Char('\r') + message;
}

} // namespace

QSqlQuery &TStatements::Prepared(const QSqlDatabase &db, const QString &sql)
{
    ReopenLostConnection(db);
    // A connection opened anew has none of the statements prepared before.
    const QString key = QStringLiteral("%1\n%2\n%3")
                            .arg(db.connectionName(), QString::number(ConnectionOpening(db)), sql);
    auto found = m_statements.find(key);
    if (found == m_statements.end()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.prepare(sql))
            throw SqlFailure(db, query.lastError());
        found = m_statements.emplace(key, std::move(query)).first;
    }
    // Ends the previous run's result so that the cached query can be bound again. The returned
    // reference stays valid while other statements are added, until Clear().
    found->second.finish();
    return found->second;
}

QSqlQuery &TStatements::Run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery &query = Prepared(db, sql);
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, SqlValue(binds[i]));
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        throw SqlFailure(db, error);
    }
    return query;
}

int TStatements::InsertCopy(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery &query = Run(db, sql, binds);
    const int key = query.numRowsAffected() > 0 ? InsertedKey(query, db) : -1;
    query.finish();
    return key;
}

void TStatements::DeleteAll(const QSqlDatabase &db, const std::vector<QString> &statements, int id)
{
    TBusyScope busy;
    try {
        TTransaction transaction(db, TTransaction::Immediate);
        // A statement with two question marks gets the binds {id, id}. An exception leaves the
        // block, so the transaction's destructor has rolled back before the handler below runs.
        for (const QString &sql : statements)
            Run(db, sql, QVariantList(sql.count(QLatin1Char('?')), id)).finish();
        transaction.Commit();
    } catch (const std::exception &e) {
        throw EKorvelError(DeleteFailedText(ExceptionText(e)));
    }
}
