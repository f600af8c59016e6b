// SPDX-License-Identifier: GPL-3.0-or-later
#include "uModuleInit.h"

// The texture collection and the board counter register here as their units
// arrive; until then there is nothing process-wide to make.
void InitializeModules() {}

void FinalizeModules() {}
