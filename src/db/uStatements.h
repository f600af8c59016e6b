// SPDX-License-Identifier: GPL-3.0-or-later
// Statements prepared once per connection and run with positional binds, for
// the record operations that run the same statement many times.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <map>
#include <vector>

class TStatements
{
public:
    TStatements() = default;
    TStatements(const TStatements &) = delete;
    TStatements &operator=(const TStatements &) = delete;

    // The statement prepared on `db` (finished, ready to bind); raises ESqlError.
    QSqlQuery &Prepared(const QSqlDatabase &db, const QString &sql);
    // Binds and runs; raises ESqlError with the database's own text (SqlFailure).
    QSqlQuery &Run(const QSqlDatabase &db, const QString &sql, const QVariantList &binds);
    // Runs an insert: the new key, −1 when it inserted nothing.
    int InsertCopy(const QSqlDatabase &db, const QString &sql, const QVariantList &binds);
    // Runs every statement with `id` for each of its marks in one transaction
    // that holds the write lock from its begin, so it never lands inside another
    // seat's check and write; a failure rolls back and raises "Nepodařilo se
    // odstranit data z databáze!".
    void DeleteAll(const QSqlDatabase &db, const std::vector<QString> &statements, int id);
    // Drops the prepared statements, e.g. before their connections close.
    void Clear() { m_statements.clear(); }

private:
    std::map<QString, QSqlQuery> m_statements;
};
