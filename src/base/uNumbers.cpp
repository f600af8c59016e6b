// SPDX-License-Identifier: GPL-3.0-or-later
#include "uNumbers.h"

#include "uErrors.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <QLocale>

namespace {

// Turns numbers into text with the locale's decimal separator, reads such text back, and rounds
// halves to the even neighbour. FloatToText splits the value into decimal digits and an exponent,
// then lays them out as fixed or scientific text. The functions for the whole and the fractional
// part cut that finished text instead of calculating from the value, so they agree with what
// FloatToText shows. Text that cannot be read as a number ends in RaiseNotANumber.
QString DecimalPoint()
{
    return QLocale().decimalPoint();
}

// The value is the digits with a point after the first one, times ten to the exponent: 1250 is
// "125" with exponent 3.
struct TDecimalDigits
{
    bool negative = false;
    QString digits; // significant digits, no trailing zeros
    int exponent = 0; // power of ten of the first digit
};

TDecimalDigits ToDecimalDigits(double value, int precision)
{
    char buffer[64];
    // The %e format prints one digit before the point, so precision - 1 decimals give precision
    // significant digits. Rounding happens here, and a carry is already in the exponent.
    std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, value);
    TDecimalDigits d;
    const char *p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    // Takes digits only, so it does not matter which decimal point the C locale prints.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.append(QLatin1Char(*p));
    if (*p == 'e')
        d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.endsWith(QLatin1Char('0')))
        d.digits.chop(1);
    return d;
}

QString Scientific(const TDecimalDigits &d)
{
    QString text = d.digits.left(1);
    if (d.digits.size() > 1)
        text += DecimalPoint() + d.digits.mid(1);
    return text + QLatin1Char('E') + QString::number(d.exponent);
}

// Three layouts: "15" with exponent -3 gives 0,0015; "125" with exponent 3 gives 1250; "125" with
// exponent 1 gives 12,5.
QString Fixed(const TDecimalDigits &d)
{
    if (d.exponent < 0)
        return QLatin1String("0") + DecimalPoint() + QString(-d.exponent - 1, QLatin1Char('0'))
            + d.digits;
    const int whole = d.exponent + 1;
    if (d.digits.size() <= whole)
        return d.digits + QString(whole - d.digits.size(), QLatin1Char('0'));
    return d.digits.left(whole) + DecimalPoint() + d.digits.mid(whole);
}

[[noreturn]] void RaiseNotANumber(const QString &text, const char *kind)
{
    throw EKorvelError(QStringLiteral("„%1“ není platné %2.").arg(text, QString::fromUtf8(kind)));
}

} // namespace

QString FloatToText(double value, int precision)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    // Catches negative zero as well, which would otherwise be shown with a sign.
    if (value == 0.0)
        return QStringLiteral("0");
    const TDecimalDigits d = ToDecimalDigits(value, precision);
    // 0.00001 has exponent -5 and stays fixed, 0.0000015 has -6 and does not. At precision 15,
    // 1E15 is the first power of ten in scientific form.
    const bool scientific = d.exponent < -5 || d.exponent >= precision;
    return (d.negative ? QStringLiteral("-") : QString()) + (scientific ? Scientific(d) : Fixed(d));
}

QString SingleToText(float value)
{
    return FloatToText(double(value));
}

QString IntToText(qint64 value)
{
    return QString::number(value);
}

double TextToFloat(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        RaiseNotANumber(text, "reálné číslo");
    return value;
}

int TextToInt(const QString &text)
{
    bool ok = false;
    const int value = QLocale().toInt(text.trimmed(), &ok);
    if (!ok)
        RaiseNotANumber(text, "celé číslo");
    return value;
}

QString ExpandNegativeExponent(const QString &text)
{
    const qsizetype e = text.indexOf(QLatin1String("E-"));
    if (e < 0)
        return text;
    // Expects one digit before the separator, as Scientific writes it. "1,5E-6" gives 5 zeros and
    // the mantissa "15", hence 0,0000015.
    const int zeros = text.mid(e + 2).toInt() - 1;
    QString mantissa = text.left(e);
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    if (negative)
        mantissa.remove(0, 1);
    mantissa.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + QLatin1String("0") + DecimalPoint()
        + QString(qMax(zeros, 0), QLatin1Char('0')) + mantissa;
}

namespace {
qsizetype FirstSeparator(const QString &text)
{
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // The two tests are needed because qMin would choose the -1 of the separator that is absent.
    if (dot < 0)
        return comma;
    if (comma < 0)
        return dot;
    return qMin(dot, comma);
}
} // namespace

QString FloatWholeText(double value)
{
    const QString text = ExpandNegativeExponent(FloatToText(value));
    const qsizetype sep = FirstSeparator(text);
    if (sep < 0)
        return text;
    // Going through an integer drops the sign of a zero: -0.5 gives "0", not "-0".
    return IntToText(qint64(QLocale::c().toLongLong(text.left(sep))));
}

QString FloatFractionText(double value)
{
    const QString text = ExpandNegativeExponent(FloatToText(value));
    const qsizetype sep = FirstSeparator(text);
    if (sep < 0)
        return QStringLiteral("0");
    // The sign stays with the whole part: both 12.25 and -12.25 give "0,25".
    const double fraction = TextToFloat(QLatin1String("0") + DecimalPoint() + text.mid(sep + 1));
    // A tiny fraction would come back in exponent form; the fraction is always decimals.
    return ExpandNegativeExponent(FloatToText(fraction));
}

double RoundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    // The tolerance grows with the scaled value, as its binary error does. 1.005 at two decimals
    // scales to 100.49999999999999, which counts as a half and goes to the even 100.
    const double tolerance = 4 * DBL_EPSILON * qMax(1.0, std::fabs(scaled));
    double rounded;
    // floor rounds downwards for negatives too, so -2.5 has below -3 and a fraction of 0.5; -3 is
    // odd, and the result is -2.
    if (std::fabs(fraction - 0.5) <= tolerance)
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    else
        rounded = fraction < 0.5 ? below : below + 1.0;
    return rounded / scale;
}

// The rounded value must fit in an int.
int RoundToIntHalfEven(double value)
{
    return int(RoundHalfEven(value, 0));
}

QString TwoDecimalsText(double value)
{
    return FloatToText(RoundHalfEven(value, 2));
}
