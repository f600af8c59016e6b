// SPDX-License-Identifier: GPL-3.0-or-later
#include "uValueRanges.h"

#include "uErrors.h"
#include "uNumbers.h"

#include <cmath>

namespace {

// NaN fails both comparisons, so it is refused together with the infinities.
bool InRange(double value, double low, bool lowIncluded, double high)
{
    if (!std::isfinite(value))
        return false;
    // The upper bound is always included: with a high of 200, 200 passes and 200.1 is refused.
    // Only the lower bound varies, since a size of 0 is refused but a price of 0 is allowed.
    return (lowIncluded ? value >= low : value > low) && value <= high;
}

// The limit that is tested is also the one printed, so the message cannot disagree with the check.
// An empty result means the value is fine, and RaiseIfProblem relies on that.
QString PositiveProblem(double value, const QString &fieldCaption, double high)
{
    if (InRange(value, 0.0, false, high))
        return {};
    return QStringLiteral("Hodnota %1 v poli „%2“ je mimo povolený rozsah: musí být větší "
                          "než 0 a nejvýše %3.")
        .arg(FloatToText(value), fieldCaption, FloatToText(high));
}

void RaiseIfProblem(const QString &problem)
{
    if (!problem.isEmpty())
        throw EKorvelError(problem);
}

} // namespace

QString BoardSizeProblem(double value, const QString &fieldCaption)
{
    return PositiveProblem(value, fieldCaption, kMaxBoardSize);
}

QString ThicknessProblem(double value, const QString &fieldCaption)
{
    return PositiveProblem(value, fieldCaption, kMaxThickness);
}

QString PriceProblem(double value, const QString &fieldCaption)
{
    // Zero passes here, unlike for sizes; -0.01 gets the message.
    if (InRange(value, 0.0, true, kMaxPrice))
        return {};
    return QStringLiteral("Hodnota %1 v poli „%2“ je mimo povolený rozsah: musí být od 0 do %3.")
        .arg(FloatToText(value), fieldCaption, FloatToText(kMaxPrice));
}

void CheckBoardSize(double value, const QString &fieldCaption)
{
    // Goes through the Problem function, so an editor showing the text and code catching the
    // exception apply the same limits.
    RaiseIfProblem(BoardSizeProblem(value, fieldCaption));
}

void CheckThickness(double value, const QString &fieldCaption)
{
    RaiseIfProblem(ThicknessProblem(value, fieldCaption));
}

void CheckPrice(double value, const QString &fieldCaption)
{
    RaiseIfProblem(PriceProblem(value, fieldCaption));
}
