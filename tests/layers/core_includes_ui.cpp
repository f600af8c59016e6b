// SPDX-License-Identifier: GPL-3.0-or-later
// A core unit that reaches for a window folder.
#include "orders/ui/uFrmZakazka.h"
