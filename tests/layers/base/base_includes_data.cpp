// SPDX-License-Identifier: GPL-3.0-or-later
// The bottom layer reaching up.
#include "data/uDMDatabase.h"
