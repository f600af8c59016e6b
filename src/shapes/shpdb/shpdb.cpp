// SPDX-License-Identifier: GPL-3.0-or-later
#include "shpdb.h"

namespace {
bool g_started = false;
}

int SHPDB_Init()
{
    g_started = true;
    return 0;
}

int SHPDB_Done()
{
    g_started = false;
    return 0;
}
