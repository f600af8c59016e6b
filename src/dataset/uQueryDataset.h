// SPDX-License-Identifier: GPL-3.0-or-later
// A dataset over one SELECT on a connection: the statement runs once per
// opening with its parameters bound (":name" placeholders), all rows are
// held in memory, and posting writes one update table by its key column
// (new keys read back). Field types, sizes and memo flags come from the
// schema description of the update table, else from the driver.
#pragma once

#include "uDataset.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>

class TQueryDataset : public TDataset
{
    Q_OBJECT

public:
    explicit TQueryDataset(const QSqlDatabase &db, QObject *parent = nullptr);
    TQueryDataset(const QSqlDatabase &db, const QString &sql, QObject *parent = nullptr);

    QSqlDatabase Database() const;
    // Changing the connection or the statement closes the dataset.
    void SetDatabase(const QSqlDatabase &db);
    void SetSql(const QString &sql);
    const QString &Sql() const { return m_sql; }
    // The ":name" placeholders of the statement; a parameter never set binds null.
    QStringList ParamNames() const;
    void SetParam(const QString &name, const QVariant &value);
    QVariant Param(const QString &name) const { return m_params.value(name); }

    // The table posts and deletes write, and its key column (also the dataset's
    // key field). Both must be plain identifiers. Without an update table the
    // dataset is read-only; a read-only list that wants the table's field types
    // (memo, dates, booleans) names it too and sets ReadOnly.
    void SetUpdateTable(const QString &table, const QString &keyField);
    const QString &UpdateTable() const { return m_table; }
    bool CanModify() const override;

protected:
    void LoadRows(std::vector<TFieldDef> &defs, std::vector<TRow> &rows) override;
    void WriteRow(TRow &row, bool inserting, const std::vector<bool> &modified) override;
    void EraseRow(const TRow &row) override;
    void ApplyMasterValue(const QString &param, const QVariant &value) override;

private:
    void BindParams(class QSqlQuery &query, const QStringList &names) const;
    void ReadTableColumns();
    bool IsTableColumn(const QString &field) const;
    QVariant BindValue(const TDatasetField &field, const QVariant &value) const;
    void ReadBackRow(TRow &row);
    void OrderByKey(const std::vector<TFieldDef> &defs, std::vector<TRow> &rows) const;
    QString Identifier(const QString &name) const;

    QString m_connection;
    QString m_sql;
    QHash<QString, QVariant> m_params;
    QString m_table;
    QSet<QString> m_tableColumns; // lower-case names of the update table's columns
};
