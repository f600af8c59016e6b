// SPDX-License-Identifier: GPL-3.0-or-later
// The text files of the headless cutting plan: parts and board stock,
// semicolon-separated with a header line naming the columns (any letter case,
// with or without diacritics). Parts of a file become parts entered by hand.
//
//   parts: Delka;Sirka;Tloustka;Dekor   [EvCislo;Pocet;Zakazka;List]
//   stock: Delka;Sirka;Tloustka;Pocet;Dekor   [Cena;Unicolor;idSklad]
#pragma once

#include "uDesky.h"
#include "uPartTable.h"

#include <QString>
#include <vector>

// Both raise EKorvelError naming the file and the line.
TPartTable ReadPartsFile(const QString &fileName);
std::vector<TSkladRow> ReadStockFile(const QString &fileName);
