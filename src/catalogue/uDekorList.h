// SPDX-License-Identifier: GPL-3.0-or-later
// The decor names offered wherever a decor is chosen: those of the stock and
// of the order parts, and the picture files of the texture folders.
#pragma once

#include <QSqlDatabase>
#include <QStringList>

class TMemoryTable;

// Fills the table's first field with the names: stock and order-part decors
// (raises EKorvelError when the orders database cannot be read); then, when
// Korvel.ini exists, the texture pictures' names, all sorted with exact
// duplicates and empty names removed. Letter case keeps names apart.
void FillDekorList(TMemoryTable &table, const QSqlDatabase &orders);
// The same names as a list.
QStringList DekorList(const QSqlDatabase &orders);
