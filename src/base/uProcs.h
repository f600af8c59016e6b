// SPDX-License-Identifier: GPL-3.0-or-later
// The shared utilities by topic, for units written before the split; new code
// includes the topic header it needs.
#pragma once

#include "uNumbers.h"
#include "uPaths.h"
#include "uPrinting.h"
#include "uSettings.h"
#include "uTexts.h"
