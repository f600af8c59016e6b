// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel csv (--order ID | --sheet ID) --out FILE": the CSV export without a window.
#pragma once

#include "base/uCommandParser.h"

void DeclareCsv(TCommandParser &parser);
int RunCsv(TCommandContext &context);
