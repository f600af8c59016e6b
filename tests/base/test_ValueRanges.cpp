// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "base/uValueRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using TCheck = std::function<void(double, const QString &)>;

// One row of the table: the check to call, the value to give it and whether it must pass. The
// checks for sizes, thicknesses and prices share one signature, so a single test body serves them
// all.
struct TRangeCase
{
    const char *name;
    TCheck check;
    double value;
    bool accepted;
};

constexpr double kInf = std::numeric_limits<double>::infinity();
// Comparisons with NaN are false, so a check written as "below the minimum or above the maximum"
// would let it through; the NaN rows guard against that.
const double kNaN = std::nan("");

class ValueRanges : public ::testing::TestWithParam<TRangeCase>
{
};

} // namespace

TEST_P(ValueRanges, AcceptsSaneValuesAndRefusesTheRestNamingTheField)
{
    const TRangeCase &c = GetParam();
    const QString caption = QStringLiteral("Šířka (mm)");
    if (c.accepted) {
        EXPECT_NO_THROW(c.check(c.value, caption));
        return;
    }
    try {
        c.check(c.value, caption);
        // Reached when the check did not throw. An exception of another type passes the handler
        // below and is reported by GoogleTest as a failure.
        FAIL() << "accepted " << c.value;
    } catch (const EKorvelError &e) {
        // The caption must be in the message so that the user can tell which field was refused.
        EXPECT_TRUE(e.message().contains(caption)) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("mimo povolený rozsah"))) << e.what();
    }
}

// The upper limits belong to the allowed range, as the rows for the largest size and price show.
// Zero is refused for a size or thickness but is a valid price. The row names become parts of the
// test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ValueRanges,
    ::testing::Values(TRangeCase{"SizeTypical", CheckBoardSize, 2800, true},
        TRangeCase{"SizeTiny", CheckBoardSize, 0.5, true},
        TRangeCase{"SizeMax", CheckBoardSize, kMaxBoardSize, true},
        TRangeCase{"SizeZero", CheckBoardSize, 0, false},
        TRangeCase{"SizeNegative", CheckBoardSize, -600, false},
        TRangeCase{"SizeHuge", CheckBoardSize, 1e308, false},
        TRangeCase{"SizeAboveMax", CheckBoardSize, kMaxBoardSize + 0.01, false},
        TRangeCase{"SizeInf", CheckBoardSize, kInf, false},
        TRangeCase{"SizeNaN", CheckBoardSize, kNaN, false},
        TRangeCase{"ThicknessBanding", CheckThickness, 0.5, true},
        TRangeCase{"ThicknessBoard", CheckThickness, 18, true},
        TRangeCase{"ThicknessZero", CheckThickness, 0, false},
        TRangeCase{"ThicknessNegative", CheckThickness, -18, false},
        TRangeCase{"ThicknessAboveMax", CheckThickness, kMaxThickness + 1, false},
        TRangeCase{"ThicknessNegInf", CheckThickness, -kInf, false},
        TRangeCase{"ThicknessNaN", CheckThickness, kNaN, false},
        TRangeCase{"PriceZero", CheckPrice, 0, true},
        TRangeCase{"PriceTypical", CheckPrice, 450.5, true},
        TRangeCase{"PriceMax", CheckPrice, kMaxPrice, true},
        TRangeCase{"PriceNegative", CheckPrice, -1, false},
        TRangeCase{"PriceHuge", CheckPrice, 1e308, false},
        TRangeCase{"PriceInf", CheckPrice, kInf, false},
        TRangeCase{"PriceNaN", CheckPrice, kNaN, false}),
    [](const ::testing::TestParamInfo<TRangeCase> &info) { return std::string(info.param.name); });

TEST(ValueRanges, ProblemTextIsEmptyForAFineValueAndShowsTheValueOtherwise)
{
    EXPECT_TRUE(BoardSizeProblem(600, QStringLiteral("Délka")).isEmpty());
    // The value is shown with a decimal comma, -2.5 as "-2,5".
    EXPECT_TRUE(BoardSizeProblem(-2.5, QStringLiteral("Délka")).contains(QStringLiteral("-2,5")));
    EXPECT_TRUE(PriceProblem(kInf, QStringLiteral("Cena")).contains(QStringLiteral("INF")));
}
