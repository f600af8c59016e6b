// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaKontrola.h"

namespace {

// Works out the colour and weight of one grid cell from the row's values alone, keeping no state
// between calls. KontrolaStyle gives an empty style when the check is off and otherwise chooses by
// grid. Part rows go on to DilecStyle, where a null size counts the same as 0.
bool NotAboveZero(const QVariant &value)
{
    return value.isNull() || value.toDouble() <= 0;
}

bool IsSizeColumn(const QString &column)
{
    for (const char *name : {"DelkaCalc", "SirkaCalc", "Tloustka"})
        if (column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TKontrolaStyle DilecStyle(const TKontrolaRow &row, const QString &column, const QVariant &cell)
{
    TKontrolaStyle style;
    if (row.NP > 0)
        style.Color = KontrolaSilver();
    // A part that cannot be cut as stored wins over being in the plan.
    if (NotAboveZero(row.Sirka) || NotAboveZero(row.Delka) || NotAboveZero(row.Tloustka)) {
        style.Color = KontrolaRed();
        // Red depends on the whole row, bold on the drawn cell: with a stored Delka of 0 every
        // cell turns red, yet a DelkaCalc cell holding 500 keeps its normal weight.
        style.Bold = IsSizeColumn(column) && NotAboveZero(cell);
    }
    return style;
}

} // namespace

QColor KontrolaGrey()
{
    return QColor(128, 128, 128);
}

QColor KontrolaSilver()
{
    return QColor(192, 192, 192);
}

QColor KontrolaRed()
{
    return QColor(255, 0, 0);
}

TKontrolaStyle KontrolaStyle(bool kontrola, TKontrolaGrid grid, const TKontrolaRow &row,
    const QString &column, const QVariant &cellValue)
{
    if (!kontrola)
        return {};
    switch (grid) {
    case TKontrolaGrid::Zakazka:
    case TKontrolaGrid::ZakazkaList:
        return row.Hotova ? TKontrolaStyle{KontrolaGrey(), false} : TKontrolaStyle{};
    case TKontrolaGrid::Korpus:
        return row.Hotova ? TKontrolaStyle{KontrolaSilver(), false} : TKontrolaStyle{};
    case TKontrolaGrid::KorpusDilce:
        return DilecStyle(row, column, cellValue);
    }
    return {};
}
