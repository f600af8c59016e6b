// SPDX-License-Identifier: GPL-3.0-or-later
#include "uModuleInit.h"

#include "shapes/uTextures.h"

void InitializeModules()
{
    CreateTextureCollection();
}

void FinalizeModules()
{
    FreeTextureCollection();
}
