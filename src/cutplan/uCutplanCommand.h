// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel cutplan": computes plans A and B without a window, prints a Czech
// summary, optionally writes them as JSON and saves one of them.
#pragma once

#include "base/uCommandParser.h"

void DeclareCutplan(TCommandParser &parser);
int RunCutplan(TCommandContext &context);
