// SPDX-License-Identifier: GPL-3.0-or-later
// Sane ranges for sizes, thicknesses and prices wherever they come in: editors,
// input files, database rows. Out-of-range values (negative, zero sizes, 1e308,
// INF, NaN) would otherwise flow into plans and stock rows as "INF x INF".
#pragma once

#include <QString>

// Millimetres; a board or banding size must be above zero and at most this.
inline constexpr double kMaxBoardSize = 10000.0;
// Millimetres; a board or banding thickness must be above zero and at most this.
inline constexpr double kMaxThickness = 200.0;
// A price (per m² of board) must be from zero up to this.
inline constexpr double kMaxPrice = 10000000.0;

// The Czech message for a value out of its range, empty when the value is fine.
// `fieldCaption` names the field as the user sees it ("Šířka (mm)").
QString BoardSizeProblem(double value, const QString &fieldCaption);
QString ThicknessProblem(double value, const QString &fieldCaption);
QString PriceProblem(double value, const QString &fieldCaption);

// The same checks raising EKorvelError with that message.
void CheckBoardSize(double value, const QString &fieldCaption);
void CheckThickness(double value, const QString &fieldCaption);
void CheckPrice(double value, const QString &fieldCaption);
