// SPDX-License-Identifier: GPL-3.0-or-later
// A core unit with core includes only.
#include "cutplan/uDilec.h"
#include "shapes/uShape.h"

#include <QString>
