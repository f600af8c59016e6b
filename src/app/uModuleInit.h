// SPDX-License-Identifier: GPL-3.0-or-later
// Process-wide objects made before the shape library starts and released after
// it stops: the texture collection and the cutting plan's board counter.
#pragma once

void InitializeModules();
void FinalizeModules();
