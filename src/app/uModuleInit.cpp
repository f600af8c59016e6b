// SPDX-License-Identifier: GPL-3.0-or-later
#include "uModuleInit.h"

#include "cutplan/uDilec.h"
#include "shapes/uTextures.h"

void InitializeModules()
{
    CreateTextureCollection();
    ResetDilecSequence();
}

void FinalizeModules()
{
    FreeTextureCollection();
}
