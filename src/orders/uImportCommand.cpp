// SPDX-License-Identifier: GPL-3.0-or-later
#include "uImportCommand.h"

#include "base/uErrors.h"
#include "data/uDMDatabase.h"
#include "uKitchenImport.h"
#include "uReportCommand.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Imports a kitchen planner's CSV into one order sheet from the command line. RunImport checks its
// input before it opens the orders database: the format word, then the sheet key, then that the
// path is a regular file. Bad usage and a missing file leave as exceptions, while a failed import
// comes back in the report and becomes exit code 1.
TKitchenFormat FormatArgument(const QString &text)
{
    if (text.compare(QLatin1String("arcon"), Qt::CaseInsensitive) == 0)
        return TKitchenFormat::ArCon;
    if (text.compare(QLatin1String("cabinet"), Qt::CaseInsensitive) == 0)
        return TKitchenFormat::Cabinet;
    throw EUsageError(QStringLiteral("neznámý druh souboru „%1“; znám arcon a cabinet.").arg(text));
}

} // namespace

void DeclareImport(TCommandParser &parser)
{
    parser.AddOption("sheet", "Zakázkový list, do kterého se importuje (povinné).", "id");
    parser.AddOption("dry-run", "Jen vypíše, co by import vytvořil; nic nezapíše.");
    parser.AddArgument("DRUH", "arcon (Kuchyně pro ArCon) nebo cabinet (CABINET)");
    parser.AddArgument("SOUBOR", "soubor CSV z kuchyňského programu");
}

int RunImport(TCommandContext &context)
{
    const QStringList arguments = context.options.Arguments();
    const TKitchenFormat format = FormatArgument(arguments.at(0));
    const int idZakazkaList = CommandKeyOption(context.options, "sheet");
    if (idZakazkaList == 0)
        throw EUsageError(QStringLiteral("chybí volba --sheet s klíčem zakázkového listu."));
    const QString fileName = arguments.at(1);
    if (!QFileInfo(fileName).isFile())
        throw EKorvelError(
            QStringLiteral("Soubor %1 neexistuje.").arg(QDir::toNativeSeparators(fileName)));
    // An import needs the order that holds the sheet; it creates no database.
    const std::unique_ptr<TDMDatabase> dm = OpenOrdersForCommand();
    // The import borrows the data module by reference, so dm has to outlive this statement.
    const TKitchenImportReport report =
        TKitchenImport(*dm).Run(format, idZakazkaList, fileName, context.options.IsSet("dry-run"));
    for (const QString &line : report.Lines())
        context.out << line << Qt::endl;
    // Only a set failure changes the exit code: a file with nothing to import prints its closing
    // message and still returns 0. The failure text appears in the report lines and again on the
    // error stream.
    if (report.Failed()) {
        context.err << QStringLiteral("Chyba: ") << report.failure << Qt::endl;
        return 1;
    }
    return 0;
}
