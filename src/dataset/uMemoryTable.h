// SPDX-License-Identifier: GPL-3.0-or-later
// A dataset whose rows live only in memory: define the fields, open, fill.
// Closing drops the rows; posting and deleting touch nothing else.
#pragma once

#include "uDataset.h"

class TMemoryTable : public TDataset
{
    Q_OBJECT

public:
    explicit TMemoryTable(QObject *parent = nullptr);

    // Fields are defined while the table is closed.
    void AddField(const QString &name, TFieldType type, int size = 0);
    void ClearFields();
    bool IsMemoryTable() const override { return true; }
    // Removes every row and stays open.
    void EmptyTable();
    // Appends one posted row with the values in field order (missing ones null).
    void AppendRecord(const QVariantList &values);
    // Sorting is all a memory table does when refreshed.
    void Refresh() override;

protected:
    void LoadRows(std::vector<TFieldDef> &defs, std::vector<TRow> &rows) override;
    void WriteRow(TRow &row, bool inserting, const std::vector<bool> &modified) override;
    void EraseRow(const TRow &row) override;

private:
    std::vector<TFieldDef> m_defs;
};
