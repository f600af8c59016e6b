// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPartTable.h"

#include <algorithm>
#include <tuple>

QString HandPartCarcassText()
{
    return QStringLiteral("Ručně vložené dílce");
}

void SortPartTable(TPartTable &table, int typRezu)
{
    const auto key = [typRezu](const TPartRow &row) {
        return typRezu == 0 ? std::make_tuple(row.Tloustka, row.Delka, row.Sirka)
                            : std::make_tuple(row.Tloustka, row.Sirka, row.Delka);
    };
    std::stable_sort(table.begin(), table.end(),
        [&key](const TPartRow &a, const TPartRow &b) { return key(b) < key(a); });
}
