// SPDX-License-Identifier: GPL-3.0-or-later
#include "uGridSort.h"

#include "uDataset.h"

// Sorts a dataset by one of its fields and flips the direction on repeated calls, taking the state
// from the field's tag for a memory table and from the dataset's sort text otherwise.
bool SortDatasetByGridField(TDatasetField &field)
{
    TDataset &dataset = field.Dataset();
    if (!dataset.Active())
        return false;
    const QString name = field.FieldName();
    if (dataset.IsMemoryTable()) {
        const bool descending = field.Tag() == 1;
        dataset.SetSort(name + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
        field.SetTag(descending ? 0 : 1);
        return true;
    }
    if (field.IsCalculated() || field.IsMemo() || field.IsBlob())
        return false;
    // With "Typ ASC" in force, Typ turns to "Typ DESC"; with "Typ DESC" it turns back.
    const bool ascending =
        dataset.Sort().compare(name + QStringLiteral(" ASC"), Qt::CaseInsensitive) == 0;
    dataset.SetSort(name + (ascending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    return true;
}
