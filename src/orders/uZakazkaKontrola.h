// SPDX-License-Identifier: GPL-3.0-or-later
// The cutting-plan check marks of the orders window's grids as a pure
// function of one drawn row's values: what is already in a saved plan is
// grey (orders, sheets) or silver (carcasses, parts), a part with a stored
// size of 0 is red, bold in a size cell that itself is not above 0.
#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

#include <optional>

enum class TKontrolaGrid { Zakazka, ZakazkaList, Korpus, KorpusDilce };

// The values of one drawn row the marks depend on.
struct TKontrolaRow
{
    bool Hotova = false; // order, sheet or carcass complete in the cutting plan
    int NP = 0; // cutting-plan rows of a part
    QVariant Delka; // stored sizes of a part; null counts 0
    QVariant Sirka;
    QVariant Tloustka;
};

struct TKontrolaStyle
{
    std::optional<QColor> Color; // nothing: the grid's own colour
    bool Bold = false;
    bool operator==(const TKontrolaStyle &other) const
    {
        return Color == other.Color && Bold == other.Bold;
    }
};

QColor KontrolaGrey(); // RGB 128, 128, 128
QColor KontrolaSilver(); // RGB 192, 192, 192
QColor KontrolaRed(); // RGB 255, 0, 0

// `kontrola` is the cutting-plan check setting: off marks nothing at all.
// `column` is the drawn cell's field and `cellValue` its value (for the bold
// size cells: DelkaCalc, SirkaCalc, Tloustka).
TKontrolaStyle KontrolaStyle(bool kontrola, TKontrolaGrid grid, const TKontrolaRow &row,
    const QString &column = QString(), const QVariant &cellValue = QVariant());
