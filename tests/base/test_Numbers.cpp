// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "base/uNumbers.h"

#include <gtest/gtest.h>
#include <QLocale>

namespace {

// Checks the conversion between numbers and text in the Czech format, and rounding with ties to
// even. Numbers are written with the decimal separator of the default locale, which one test
// changes and puts back. The expected values pin down the edge cases, such as the switch to
// exponents, binary fractions and malformed input.
struct TTextCase
{
    double value;
    const char *text;
};

class FloatToTextCzech : public ::testing::TestWithParam<TTextCase>
{
};

} // namespace

TEST_P(FloatToTextCzech, GeneralFormatWithFifteenDigits)
{
    EXPECT_EQ(FloatToText(GetParam().value), QString::fromUtf8(GetParam().text));
}

// Fifteen significant digits hide small binary errors: 0.1 + 0.2 gives 0,3, while 12.3f widened to
// double really is 12,3000001907349. Large numbers change to an exponent once they need a
// sixteenth digit, so 123456789012345 is written out but 1e15 becomes 1E15. Among small ones
// 0,00001 is still decimal and 0.0000015 becomes 1,5E-6.
INSTANTIATE_TEST_SUITE_P(Values, FloatToTextCzech,
    ::testing::Values(TTextCase{600, "600"}, TTextCase{0, "0"}, TTextCase{12.5, "12,5"},
        TTextCase{-0.25, "-0,25"}, TTextCase{double(12.3f), "12,3000001907349"},
        TTextCase{1.0 / 3.0, "0,333333333333333"}, TTextCase{2.0 / 3.0, "0,666666666666667"},
        TTextCase{0.00001, "0,00001"}, TTextCase{0.000015, "0,000015"},
        TTextCase{0.0000015, "1,5E-6"}, TTextCase{123456789012345.0, "123456789012345"},
        TTextCase{1e15, "1E15"}, TTextCase{-2.5e20, "-2,5E20"}, TTextCase{581.7, "581,7"},
        TTextCase{0.1 + 0.2, "0,3"}));

TEST(FloatToText, FollowsTheLocaleSeparator)
{
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(FloatToText(12.5), "12.5");
    EXPECT_EQ(FloatFractionText(12.5), "0.5");
    // The default locale belongs to the whole process. Left changed, it would make later tests
    // that expect a comma fail.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
}

TEST(FloatToText, SingleFloatsAreWidened)
{
    EXPECT_EQ(SingleToText(600.0f), "600");
    EXPECT_EQ(SingleToText(12.3f), "12,3000001907349");
}

TEST(FloatParts, WholeAndFraction)
{
    // The whole part is cut toward zero and carries the sign, the fraction does not: -3.75 gives
    // "-3" and "0,75". A small fraction is written as decimals, 0,0000015, where FloatToText would
    // give 1,5E-6.
    const struct
    {
        double value;
        const char *whole;
        const char *fraction;
    } cases[] = {
        {12.5, "12", "0,5"},
        {600, "600", "0"},
        {0.0000015, "0", "0,0000015"},
        {-3.75, "-3", "0,75"},
        {0.25, "0", "0,25"},
        {1e15, "1E15", "0"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FloatWholeText(c.value), c.whole) << c.value;
        EXPECT_EQ(FloatFractionText(c.value), c.fraction) << c.value;
    }
}

TEST(FloatParts, NegativeExponentRewrittenAsDecimals)
{
    // The comma moves left by the exponent: 1,5 moved five places is 0,000015. Text without an
    // exponent is returned as it is.
    EXPECT_EQ(ExpandNegativeExponent("1,5E-5"), "0,000015");
    EXPECT_EQ(ExpandNegativeExponent("-2E-7"), "-0,0000002");
    EXPECT_EQ(ExpandNegativeExponent("12,5"), "12,5");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    // A tie is judged by the decimal value, not by the exact binary one. 2.675 is stored slightly
    // below the tie, yet it goes to 2.68, the even hundredth, and not to 2.67. Values off the tie
    // go to the nearer side, as 2.4999 and 2.5001 show.
    const struct
    {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {0.5, 0, 0},
        {1.5, 0, 2},
        {2.5, 0, 2},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {2.4999, 0, 2},
        {2.5001, 0, 3},
        {19.0, 0, 19},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.675, 2, 2.68},
        {2.665, 2, 2.66},
        {1.005, 2, 1.0},
        {123.456, 2, 123.46},
        {-0.125, 2, -0.12},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.expected)
            << c.value << " to " << c.decimals;
    EXPECT_EQ(RoundToIntHalfEven(18.5), 18);
    EXPECT_EQ(RoundToIntHalfEven(19.5), 20);
    EXPECT_EQ(RoundToIntHalfEven(600.4 - 581.7), 19);
}

TEST(TextToNumber, CzechInputAndErrors)
{
    EXPECT_DOUBLE_EQ(TextToFloat("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(TextToFloat(" 600 "), 600);
    // Empty text counts as zero rather than as an error, and blanks around a number are ignored.
    // Anything left over after the number is refused.
    EXPECT_DOUBLE_EQ(TextToFloat(""), 0);
    EXPECT_EQ(TextToInt("42"), 42);
    EXPECT_EQ(IntToText(-7), "-7");
    for (const char *bad : {"abc", "12,5,1", "1x"})
        EXPECT_THROW(TextToFloat(bad), EKorvelError) << bad;
    EXPECT_THROW(TextToInt("4,2"), EKorvelError);
    try {
        TextToFloat("dvanáct");
    } catch (const EKorvelError &e) {
        EXPECT_EQ(e.message(), "„dvanáct“ není platné reálné číslo.");
    }
}
