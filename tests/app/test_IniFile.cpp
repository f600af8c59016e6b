// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uIniFile.h"
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>

TEST(IniFile, Placeholder)
{
    TTestDataFolder data;
    TIniFile ini(data.File("Korvel.ini"));
    EXPECT_FALSE(ini.FileExisted());
}
