// SPDX-License-Identifier: GPL-3.0-or-later
// The parametric rules over a window's dataset: the current row (or the row
// being calculated) as a TParametricRow, and the calculated size columns of
// carcass and part lists.
#pragma once

#include "uParametric.h"

class TDataset;

class TDatasetParametricRow : public TParametricRow
{
public:
    // The dataset must outlive this object.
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

// Adds Sirka, Vyska, Hloubka ("Šířka (mm)", "Výška (mm)", "Hloubka (mm)") to a
// carcass list and computes them by KorpusCalcFields. A database error is
// raised to the reader of the row (the grid model reports it once and shows
// the fields empty); the row is not calculated again until it changes.
void SetKorpusCalcFields(TDataset &dataset, TParametric &parametric, bool zakazka);
// Adds DelkaCalc ("Délka (mm) - směr let") and SirkaCalc ("Šířka (mm)") to a
// part list and computes them by DilecCalcFields of the row's key.
void SetDilecCalcFields(TDataset &dataset, TParametric &parametric, bool zakazka);
