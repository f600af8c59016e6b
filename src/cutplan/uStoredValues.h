// SPDX-License-Identifier: GPL-3.0-or-later
// The sizes, thicknesses and prices the cutting plan reads from the database.
// Zero stands for a value never filled in: such a board takes no part and such
// a part stays unplaced, as before. Anything else outside its sane range (1e308,
// INF, a negative price) stops the plan with a message naming the row, before
// it could reach the summary as "INF x INF" or a stock row as Inf.
#pragma once

#include <QString>

struct TPartRow;
struct TSkladRow;

// Both raise EKorvelError.
void CheckStoredStock(const TSkladRow &row);
void CheckStoredPart(const TPartRow &row);
