// SPDX-License-Identifier: GPL-3.0-or-later
// Fills the part table from the orders database: every order part that no
// saved plan refers to yet, from catalogue carcasses and nodes alike, with
// its effective size. What has been cut is not offered again.
#pragma once

#include "uPartTable.h"
#include "uPlanDrawing.h"

#include <functional>
#include <QSqlDatabase>

struct TOrderPartsFilter
{
    int idZakazka = 0; // 0: every order
    int idZakazkaList = 0; // 0: every sheet
};

// The effective length and width of an order part.
using TEffectiveSizeFn =
    std::function<TLayoutSize(const QSqlDatabase &orders, int idZakazkaKorpusDilce)>;

// Without an effective-size function DilecSirkaCalc and DilecDelkaCalc of the order tables.
TPartTable LoadOrderParts(const QSqlDatabase &orders, const TOrderPartsFilter &filter = {},
    const TEffectiveSizeFn &effectiveSize = {});
