// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDMChanges.h"

#include "base/uUserInterface.h"

// Emits the signal behind the given member pointer while TBusyScope lives.
void TDMChanges::Announce(void (TDMChanges::*changed)())
{
    TBusyScope busy;
    emit(this->*changed)();
}
