// SPDX-License-Identifier: GPL-3.0-or-later
#include "uMemoryTable.h"

#include "base/uErrors.h"

// Backs a dataset with memory alone: m_defs supplies the fields on load, and the write and erase
// hooks are empty because no store lies behind the rows.
TMemoryTable::TMemoryTable(QObject *parent)
    : TDataset(parent)
{
}

void TMemoryTable::AddField(const QString &name, TFieldType type, int size)
{
    if (FindField(name))
        throw EKorvelError(QStringLiteral("Pole %1 již existuje.").arg(name));
    // m_defs changes only after SetFieldDefs accepts the extended copy, so an exception there
    // leaves the old definitions.
    std::vector<TFieldDef> defs = m_defs;
    defs.push_back({name, type, size});
    SetFieldDefs(defs);
    m_defs = std::move(defs);
}

void TMemoryTable::ClearFields()
{
    SetFieldDefs({});
    m_defs.clear();
}

void TMemoryTable::EmptyTable()
{
    ReplaceRows({});
}

void TMemoryTable::AppendRecord(const QVariantList &values)
{
    Append();
    try {
        for (int i = 0; i < values.size() && i < DataFieldCount(); ++i)
            DataField(i).SetValue(values[i]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TMemoryTable::Refresh()
{
    if (!Active())
        return;
    CheckBrowseMode();
    SetSort(Sort());
}

void TMemoryTable::LoadRows(std::vector<TFieldDef> &defs, std::vector<TRow> &)
{
    // The row list stays untouched, so the table opens empty.
    defs = m_defs;
}

void TMemoryTable::WriteRow(TRow &, bool, const std::vector<bool> &) { }

void TMemoryTable::EraseRow(const TRow &) { }
