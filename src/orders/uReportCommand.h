// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel report (--order ID | --sheet ID) [--html FILE] [--pdf FILE]": the order
// or sheet report as a page with its pictures, as PDF through the print program,
// or (neither option) handed to the print program as the window does.
#pragma once

#include "base/uCommandParser.h"

#include <memory>

class TDMDatabase;

void DeclareReport(TCommandParser &parser);
int RunReport(TCommandContext &context);

// The data module of a headless command on an existing orders database;
// raises EKorvelError when there is none yet.
std::unique_ptr<TDMDatabase> OpenOrdersForCommand();
// A file option's value; EUsageError when it is set but empty.
QString FileOption(const TCommandParser &options, const char *name);
// The page as PDF through the print program, which writes into a temporary
// file beside the target; the target is replaced only on success.
void WritePdf(const QString &pagePath, const QString &pdfPath);
