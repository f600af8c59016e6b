// SPDX-License-Identifier: GPL-3.0-or-later
// The current row of a carcass dataset as the parametric operations see it:
// inside the calculation handler the row being calculated, otherwise the
// cursor's row.
#pragma once

#include "catalogue/uParametric.h"

class TDataset;

class TDatasetParametricRow : public TParametricRow
{
public:
    explicit TDatasetParametricRow(TDataset &dataset)
        : m_dataset(dataset)
    {
    }

    QVariant Value(const QString &field) const override;
    void SetValue(const QString &field, const QVariant &value) override;
    void SetCalcSuspended(bool suspended) override;
    bool IsBrowsing() const override;
    void Edit() override;
    void Post() override;
    void Cancel() override;

private:
    TDataset &m_dataset;
};
