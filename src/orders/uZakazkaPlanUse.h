// SPDX-License-Identifier: GPL-3.0-or-later
// How many cutting-plan rows refer to the parts below an order, a sheet, a
// carcass or one part: the delete question warns when a saved plan uses them.
#pragma once

#include <QSqlDatabase>

enum class TZakazkaLevel { Zakazka, ZakazkaList, Korpus, Dilec };

// Raises ESqlError on a database error.
int ZakazkaPlanRows(const QSqlDatabase &orders, TZakazkaLevel level, int id);
