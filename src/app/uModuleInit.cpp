// SPDX-License-Identifier: GPL-3.0-or-later
#include "uModuleInit.h"

#include "cutplan/uDilec.h"

// The texture collection registers here when its unit arrives.
void InitializeModules()
{
    ResetDilecSequence();
}

void FinalizeModules() {}
