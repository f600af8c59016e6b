// SPDX-License-Identifier: GPL-3.0-or-later
#include "cutplan/uPozice.h"

#include <gtest/gtest.h>
#include <ostream>

TEST(Pozice, ChangedOnlyWhenAValueDiffers)
{
    TPozice r;
    EXPECT_FALSE(r.Changed());
    r.SetX1(0);
    r.Set(0, 0, 0, 0);
    EXPECT_FALSE(r.Changed());
    r.SetY2(0.0000001);
    EXPECT_TRUE(r.Changed());
    EXPECT_DOUBLE_EQ(r.Height(), 0.0000001);
}

struct TOverlapCase
{
    TPozice other;
    bool overlaps;
};

void PrintTo(const TOverlapCase &c, std::ostream *os)
{
    *os << c.other.Text().toStdString();
}

class PoziceOverlap : public ::testing::TestWithParam<TOverlapCase>
{
};

TEST_P(PoziceOverlap, IsStrictOnBothAxes)
{
    const TPozice base(10, 10, 20, 20);
    EXPECT_EQ(base.Overlaps(GetParam().other), GetParam().overlaps);
    EXPECT_EQ(GetParam().other.Overlaps(base), GetParam().overlaps);
}

INSTANTIATE_TEST_SUITE_P(Cases, PoziceOverlap,
    ::testing::Values(TOverlapCase{{20, 10, 30, 20}, false}, // touches right
        TOverlapCase{{10, 20, 20, 30}, false}, // touches below
        TOverlapCase{{19.9, 19.9, 30, 30}, true}, TOverlapCase{{12, 12, 18, 18}, true}, // inside
        TOverlapCase{{0, 0, 10, 10}, false}));

TEST(Pozice, TextAndContains)
{
    const TPozice r(1.5, 2, 3, 4.25);
    EXPECT_EQ(
        r.Text(), QStringLiteral("X1 = 1.500000, Y1 = 2.000000, X2 = 3.000000, Y2 = 4.250000"));
    EXPECT_TRUE(r.Contains(r));
    EXPECT_FALSE(r.Contains(TPozice(1.5, 2, 3.0001, 4)));
}
