// SPDX-License-Identifier: GPL-3.0-or-later
// The free-rectangle bound a strip is skipped by: it must let through every
// part the strip takes, down to the last hundredth of a millimetre.
#include "cutplan/uFreeCorners.h"
#include "cutplan/uPozice.h"
#include "uPlanBuilders.h"

#include <gtest/gtest.h>

TEST(FreeCorners, CoverTheGapsWhereTheStripTriesParts)
{
    // A cross strip 600 wide and 404 high with a part 304 x 404 at its left and
    // a part 254 x 204 right of it: free are 296 x 200 below the second part and
    // 42 x 404 right of it.
    const TPozice strip(0, 0, 600, 404);
    const TPozice first(0, 0, 304, 404);
    const TPozice second(304, 0, 558, 204);
    const TFreeCorners corners = TFreeCorners::OfRadek(strip, {&first, &second});
    EXPECT_TRUE(corners.Admits(296, 200)); // below the second part
    EXPECT_TRUE(corners.Admits(42, 404)); // right of it, the strip's full height
    EXPECT_FALSE(corners.Admits(296.01, 200));
    EXPECT_FALSE(corners.Admits(296, 200.01));
    EXPECT_FALSE(corners.Admits(42.01, 404));
    EXPECT_FALSE(corners.Admits(100, 300));
}

TEST(FreeCorners, AStripTakesEveryPartTheBoundLetsThrough)
{
    // Parts that exactly fill what is left, with a kerf that is not a whole number,
    // are never turned away by the bound.
    auto plan = Plan({Stock(1, 1000, 600, 1)}, Parameters(0, 4.2, TPozice(0, 0, 0, 0)));
    ASSERT_TRUE(plan->AddDilec(Part(400, 300.3)));
    // What is left right of it: 600 - 304.5 = 295.5 less the kerf.
    ASSERT_TRUE(plan->AddDilec(Part(200, 295.5 - 4.2)));
    ASSERT_TRUE(plan->AddDilec(Part(400 - 200 - 4.2, 295.5 - 4.2)));
    const TDeska &deska = *plan->AllDesky().front();
    ASSERT_EQ(deska.RadekCount(), 1);
    EXPECT_EQ(deska.GetRadek(0)->DilecCount(), 3);
}
