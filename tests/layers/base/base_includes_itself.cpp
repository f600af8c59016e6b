// SPDX-License-Identifier: GPL-3.0-or-later
// The bottom layer sees itself only.
#include "base/uErrors.h"
#include "base_own.h"

#include <QString>
