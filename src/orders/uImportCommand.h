// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel import arcon|cabinet --sheet ID FILE [--dry-run]": a kitchen-planner
// file into an order sheet, all or nothing, with the import's report.
#pragma once

#include "base/uCommandParser.h"

void DeclareImport(TCommandParser &parser);
int RunImport(TCommandContext &context);
