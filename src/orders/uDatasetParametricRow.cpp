// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatasetParametricRow.h"

#include "dataset/uDataset.h"

QVariant TDatasetParametricRow::Value(const QString &field) const
{
    return m_dataset.Value(field);
}

void TDatasetParametricRow::SetValue(const QString &field, const QVariant &value)
{
    // Outside an edit (the calculation handler storing derived shifts) the
    // value was written by the caller: only the row's copy follows.
    if (m_dataset.IsEditing())
        m_dataset.SetValue(field, value);
    else
        m_dataset.AssignStored(field, value);
}

void TDatasetParametricRow::SetCalcSuspended(bool suspended)
{
    if (suspended)
        m_dataset.DisableCalc();
    else
        m_dataset.EnableCalc();
}

bool TDatasetParametricRow::IsBrowsing() const
{
    return m_dataset.State() == TDatasetState::Browse;
}

void TDatasetParametricRow::Edit()
{
    m_dataset.Edit();
}

void TDatasetParametricRow::Post()
{
    m_dataset.Post();
}

void TDatasetParametricRow::Cancel()
{
    m_dataset.Cancel();
}
