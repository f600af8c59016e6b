// SPDX-License-Identifier: GPL-3.0-or-later
// A core unit that reaches for the widgets.
#include "widgets/uDBGrid.h"
