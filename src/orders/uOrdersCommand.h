// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel orders": lists orders, sheets, carcasses with their dimensions and
// banding totals and parts with their effective sizes, through the same
// datasets as the orders window; optionally as JSON.
#pragma once

#include "base/uCommandParser.h"

void DeclareOrders(TCommandParser &parser);
int RunOrders(TCommandContext &context);
