// SPDX-License-Identifier: GPL-3.0-or-later
// The page "Tisk" of the where-used dialogs prints: a heading row and one row
// per ticked copy, every text escaped for HTML.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

QString PouzitiPageTitle(); // "Použité dílce při změně parametrů"
// The whole page; an empty or blank cell is written as a non-breaking space.
QString PouzitiPage(const QStringList &headings, const std::vector<QStringList> &rows);
