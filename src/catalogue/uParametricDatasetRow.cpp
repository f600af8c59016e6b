// SPDX-License-Identifier: GPL-3.0-or-later
#include "uParametricDatasetRow.h"

#include "dataset/uDataset.h"

// Lets the parametric rules work on a window's dataset through the row interface: reads and the
// edit, post and cancel steps go straight to the dataset, while a write is routed by whether the
// dataset is in an edit. The two setup functions add the calculated size columns and install a
// handler that fills them with sizes from TParametric. For carcasses the handler wraps the dataset
// it receives in a temporary row, so the rules see the row being calculated. The handlers hold the
// TParametric by reference, so it must outlive any calculation of the dataset.
QVariant TDatasetParametricRow::Value(const QString &field) const
{
    return m_dataset.Value(field);
}

void TDatasetParametricRow::SetValue(const QString &field, const QVariant &value)
{
    // Inside the calculation or in browse state the value was just stored by
    // the caller; in an edit it is the user's change.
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

namespace {

QString DilecKey(bool zakazka)
{
    return zakazka ? QStringLiteral("idZakazkaKorpusDilce") : QStringLiteral("idKorpusDilce");
}

void AddCalcFieldOnce(TDataset &dataset, const QString &name, const QString &label)
{
    // Looking the name up first lets setup run again on the same dataset without adding a second
    // column.
    if (!dataset.FindField(name))
        dataset.AddCalcField(name, TFieldType::Float, label);
}

} // namespace

void SetKorpusCalcFields(TDataset &dataset, TParametric &parametric, bool zakazka)
{
    AddCalcFieldOnce(dataset, QStringLiteral("Sirka"), QStringLiteral("Šířka (mm)"));
    AddCalcFieldOnce(dataset, QStringLiteral("Vyska"), QStringLiteral("Výška (mm)"));
    AddCalcFieldOnce(dataset, QStringLiteral("Hloubka"), QStringLiteral("Hloubka (mm)"));
    dataset.SetCalcHandler([&parametric, zakazka](TDataset &rows) {
        TDatasetParametricRow row(rows);
        const TKorpusRozmery rozmery = parametric.KorpusCalcFields(row, zakazka);
        rows.SetValue(QStringLiteral("Sirka"), rozmery.Sirka);
        rows.SetValue(QStringLiteral("Vyska"), rozmery.Vyska);
        rows.SetValue(QStringLiteral("Hloubka"), rozmery.Hloubka);
    });
}

void SetDilecCalcFields(TDataset &dataset, TParametric &parametric, bool zakazka)
{
    AddCalcFieldOnce(dataset, QStringLiteral("DelkaCalc"), QStringLiteral("Délka (mm) - směr let"));
    AddCalcFieldOnce(dataset, QStringLiteral("SirkaCalc"), QStringLiteral("Šířka (mm)"));
    const QString key = DilecKey(zakazka);
    // The key name is captured by value because the local string is gone when the handler runs.
    dataset.SetCalcHandler([&parametric, zakazka, key](TDataset &rows) {
        const QVariant id = rows.Value(key);
        // A row with no key yet has no part to measure, so its sizes are left unset.
        if (id.isNull())
            return;
        const TDilecRozmery rozmery = parametric.DilecCalcFields(id.toInt(), zakazka);
        rows.SetValue(QStringLiteral("DelkaCalc"), rozmery.Delka);
        rows.SetValue(QStringLiteral("SirkaCalc"), rozmery.Sirka);
    });
}
