// SPDX-License-Identifier: GPL-3.0-or-later
#include "uStoredValues.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uValueRanges.h"
#include "uDesky.h"
#include "uPartTable.h"

namespace {

using TProblemFn = QString (*)(double value, const QString &fieldCaption);

void CheckStored(double value, TProblemFn problem, const QString &caption, const QString &rowText)
{
    if (value == 0)
        return;
    const QString text = problem(value, caption);
    if (!text.isEmpty())
        throw EKorvelError(QStringLiteral("%1: %2").arg(rowText, text));
}

} // namespace

void CheckStoredStock(const TSkladRow &row)
{
    const QString rowText =
        QStringLiteral("Sklad desek, položka %1 (%2)").arg(IntToText(row.idSklad), row.Dekor);
    CheckStored(row.Delka, BoardSizeProblem, QStringLiteral("Délka"), rowText);
    CheckStored(row.Sirka, BoardSizeProblem, QStringLiteral("Šířka"), rowText);
    CheckStored(row.Tloustka, ThicknessProblem, QStringLiteral("Tloušťka"), rowText);
    CheckStored(row.Cena, PriceProblem, QStringLiteral("Cena"), rowText);
}

void CheckStoredPart(const TPartRow &row)
{
    const QString rowText =
        QStringLiteral("Dílec %1 korpusu %2 (zakázka %3, list %4)")
            .arg(row.EvCisloDilce, row.EvCisloKorpus, row.ZakazkaNazev, row.ZakazkaListNazev);
    CheckStored(row.Delka, BoardSizeProblem, QStringLiteral("Délka"), rowText);
    CheckStored(row.Sirka, BoardSizeProblem, QStringLiteral("Šířka"), rowText);
    CheckStored(row.Tloustka, ThicknessProblem, QStringLiteral("Tloušťka"), rowText);
}
