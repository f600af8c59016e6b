// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers as text in the user's locale, and rounding with halves to the even
// neighbour. The one place where the program turns numbers into text.
#pragma once

#include <QString>

// General format: at most `precision` significant digits, trailing zeros
// dropped, the locale's decimal separator, no thousands separator; scientific
// ("1,5E-6", "1E20") only below 0.00001 or beyond `precision` integer digits.
QString FloatToText(double value, int precision = 15);
// A 32-bit float of a shape record, widened first: 12.3f gives "12,3000001907349".
QString SingleToText(float value);
QString IntToText(qint64 value);
// An empty text gives 0; anything else that is not a number raises EKorvelError.
double TextToFloat(const QString &text);
int TextToInt(const QString &text);

// The whole and the fractional part of FloatToText as texts ("12" and "0,5" of 12.5).
QString FloatWholeText(double value);
QString FloatFractionText(double value);
// "1,5E-6" → "0,0000015"; any other text unchanged.
QString ExpandNegativeExponent(const QString &text);

// Rounds to `decimals` places, a half going to the even neighbour. A value that
// is a half only up to the binary error of its decimal input (2.675) counts as a half.
double RoundHalfEven(double value, int decimals = 0);
int RoundToIntHalfEven(double value);
// Two decimals at most, a half to the even neighbour: how amounts, prices and
// lengths in metres are shown ("1438,26", "0,5").
QString TwoDecimalsText(double value);
