// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCommandLine.h"

#include "base/uErrors.h"
#include "base/uTexts.h"
#include "cutplan/uCutplanCommand.h"
#include "db/uMigration.h"
#include "orders/uCsvCommand.h"
#include "orders/uImportCommand.h"
#include "orders/uOrdersCommand.h"
#include "orders/uReportCommand.h"
#include "uInitCommand.h"

#include <cstdio>
#include <memory>

namespace {

void DeclareInit(TCommandParser &parser)
{
    parser.AddOption("demo", "Vytvoří ukázková data.");
    parser.AddOption(
        "server", "Databáze zakázek na serveru PostgreSQL (heslo v ~/.pgpass).", "URL");
}

int RunInit(TCommandContext &context)
{
    for (const QString &line :
        InitializeDataFolder(context.options.IsSet("demo"), context.options.Value("server")))
        context.out << line << Qt::endl;
    return 0;
}

void DeclareMigrate(TCommandParser &parser)
{
    parser.AddOption("to", "Převede databázi zakázek a katalogy na server PostgreSQL.", "URL");
    parser.AddOption(
        "back", "Zkopíruje databáze zpět do souborů SQLite ve složce (záloha).", "SLOŽKA");
}

int RunMigrate(TCommandContext &context)
{
    const bool to = context.options.IsSet("to");
    if (to == context.options.IsSet("back"))
        throw EUsageError(QStringLiteral("Zadejte právě jednu z voleb --to a --back."));
    const QStringList lines = to ? MigrateToServer(context.options.Value("to"))
                                 : CopyToFolder(context.options.Value("back"));
    for (const QString &line : lines)
        context.out << line << Qt::endl;
    return 0;
}

// The command's parser with its options declared.
std::unique_ptr<TCommandParser> ParserOf(const TCommand &command)
{
    auto parser = std::make_unique<TCommandParser>(
        QString::fromUtf8(command.name), QString::fromUtf8(command.summary));
    command.declare(*parser);
    return parser;
}

void PrintHelp(QTextStream &out)
{
    out << QStringLiteral("Použití: korvel [příkaz] [volby]") << Qt::endl
        << QStringLiteral("Bez příkazu se spustí okno programu.") << Qt::endl
        << Qt::endl
        << QStringLiteral("Příkazy:") << Qt::endl;
    for (const TCommand &command : Commands())
        out << QStringLiteral("  %1\n      %2")
                   .arg(ParserOf(command)->Usage(), QString::fromUtf8(command.summary))
            << Qt::endl;
    out << Qt::endl
        << QStringLiteral("  --help       tato nápověda") << Qt::endl
        << QStringLiteral("  --version    verze programu") << Qt::endl
        << QStringLiteral("Nápovědu k příkazu vypíše korvel PŘÍKAZ --help.") << Qt::endl;
}

int RunParsed(
    const TCommand &command, const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const std::unique_ptr<TCommandParser> owner = ParserOf(command);
    TCommandParser &parser = *owner;
    switch (parser.Parse(arguments, out, err)) {
    case TCommandParser::TResult::HelpShown:
        return 0;
    case TCommandParser::TResult::BadUsage:
        return 2;
    case TCommandParser::TResult::Run:
        break;
    }
    TCommandContext context{parser, out, err};
    try {
        return command.run(context);
    } catch (const EUsageError &e) {
        parser.PrintError(err, e.message());
        return 2;
    } catch (const std::exception &e) {
        err << QStringLiteral("Chyba: ") << ExceptionText(e) << Qt::endl;
        return 1;
    }
}

} // namespace

const std::vector<TCommand> &Commands()
{
    static const std::vector<TCommand> commands = {
        {"init",
            "Vytvoří datovou složku, Korvel.ini, databázi zakázek a šablonu katalogu; s --demo i "
            "ukázkový katalog a zakázku.",
            DeclareInit, RunInit},
        {"cutplan",
            "Spočítá nářezové plány A a B z dílců zakázek nebo ze souboru dílců a vypíše souhrn.",
            DeclareCutplan, RunCutplan},
        {"orders",
            "Vypíše zakázky, zakázkové listy, korpusy s rozměry a olepením a dílce s jejich "
            "skutečnými rozměry.",
            DeclareOrders, RunOrders},
        {"import",
            "Naimportuje soubor z Kuchyně pro ArCon nebo z CABINET do zakázkového listu, vše "
            "najednou nebo nic.",
            DeclareImport, RunImport},
        {"report",
            "Sestava zakázky nebo zakázkového listu: stránka HTML s obrázky dílců, PDF přes "
            "korvel-print, bez voleb tisk jako z okna zakázek.",
            DeclareReport, RunReport},
        {"csv", "Export dílců zakázky nebo zakázkového listu do souboru CSV (windows-1250, CR LF).",
            DeclareCsv, RunCsv},
        {"migrate",
            "Převede data na server PostgreSQL (--to URL) nebo je zkopíruje zpět do souborů "
            "(--back SLOŽKA); Korvel.ini se přepne až po ověření kopie.",
            DeclareMigrate, RunMigrate},
    };
    return commands;
}

int RunCommandLine(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString first = arguments.value(0);
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        PrintHelp(out);
        return 0;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v")) {
        out << ApplicationTitle() << QStringLiteral(" (") << QStringLiteral(KORVEL_VERSION)
            << QStringLiteral(")") << Qt::endl;
        return 0;
    }
    for (const TCommand &command : Commands())
        if (first == QLatin1String(command.name))
            return RunParsed(command, arguments.mid(1), out, err);
    err << QStringLiteral("Neznámý příkaz „%1“. Nápovědu vypíše korvel --help.").arg(first)
        << Qt::endl;
    return 2;
}
