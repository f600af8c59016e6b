// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCsvCommand.h"

#include "data/uDMDatabase.h"
#include "uCsvExport.h"
#include "uReportCommand.h"
#include "uZakazkaReportScope.h"

// Runs the CSV export from the command line: DeclareCsv names the options, and RunCsv reads them,
// opens the order data, writes the file and prints one line with the result.
void DeclareCsv(TCommandParser &parser)
{
    parser.AddOption("order", "Exportuje všechny zakázkové listy zakázky s tímto klíčem.", "id");
    parser.AddOption("sheet", "Exportuje jen zakázkový list s tímto klíčem.", "id");
    parser.AddOption("out", "Soubor CSV, který se zapíše (existující se nahradí).", "soubor");
}

int RunCsv(TCommandContext &context)
{
    const TReportScope scope = ReportScopeOptions(context.options);
    const QString out = FileOption(context.options, "out");
    // Tested before the database is opened, so a call without a file name fails early.
    if (out.isEmpty())
        throw EUsageError(QStringLiteral("Chybí volba --out SOUBOR."));
    const std::unique_ptr<TDMDatabase> dm = OpenOrdersForCommand();
    const TCsvResult result = ExportZakazkaCsv(*dm, scope, out);
    (result.parts == 0 ? context.err : context.out) << CsvResultText(result, out) << Qt::endl;
    // An export without parts is reported on the error stream but still returns 0.
    return 0;
}
