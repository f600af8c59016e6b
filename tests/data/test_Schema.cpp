// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uTestDataFolder.h"
#include "data/uSchema.h"

#include <gtest/gtest.h>

TEST(Schema, CreatesOrdersDatabaseOnce)
{
    TTestDataFolder data;
    EXPECT_TRUE(EnsureOrdersDatabase(data.File("Data/Zakazky.sqlite")));
    EXPECT_FALSE(EnsureOrdersDatabase(data.File("Data/Zakazky.sqlite")));
}
