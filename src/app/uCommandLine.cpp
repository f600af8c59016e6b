// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCommandLine.h"

#include "cutplan/uCutplanCommand.h"
#include "uErrors.h"
#include "uInitCommand.h"
#include "uProcs.h"

#include <QCommandLineParser>
#include <cstdio>

namespace {

// Options every command understands.
void AddCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("data"),
                      QStringLiteral("Datová složka (jinak KORVEL_DATA_DIR)."),
                      QStringLiteral("složka")});
}

// Parses the command's arguments; false with a message on a bad option.
bool ParseCommand(QCommandLineParser &parser, TCommandContext &context)
{
    AddCommonOptions(parser);
    if (!parser.parse(QStringList{QStringLiteral("korvel")} + context.arguments)) {
        context.err << QStringLiteral("Chyba: %1").arg(parser.errorText()) << Qt::endl;
        return false;
    }
    if (parser.isSet(QStringLiteral("data")))
        qputenv("KORVEL_DATA_DIR", parser.value(QStringLiteral("data")).toLocal8Bit());
    return true;
}

int RunInit(TCommandContext &context)
{
    QCommandLineParser parser;
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Vytvoří ukázková data.")});
    if (!ParseCommand(parser, context))
        return 2;
    for (const QString &line : InitializeDataFolder(parser.isSet(QStringLiteral("demo"))))
        context.out << line << Qt::endl;
    return 0;
}

void PrintHelp(QTextStream &out)
{
    out << QStringLiteral("Použití: korvel [příkaz] [volby]") << Qt::endl
        << QStringLiteral("Bez příkazu se spustí okno programu.") << Qt::endl << Qt::endl
        << QStringLiteral("Příkazy:") << Qt::endl;
    for (const TCommand &command : Commands())
        out << QStringLiteral("  %1\n      %2")
                   .arg(QString::fromUtf8(command.usage), QString::fromUtf8(command.summary))
            << Qt::endl;
    out << Qt::endl
        << QStringLiteral("  --help       tato nápověda") << Qt::endl
        << QStringLiteral("  --version    verze programu") << Qt::endl;
}

} // namespace

const std::vector<TCommand> &Commands()
{
    static const std::vector<TCommand> commands = {
        {"init", "init [--demo] [--data SLOŽKA]",
         "Vytvoří datovou složku, Korvel.ini, databázi zakázek a šablonu katalogu; s --demo i "
         "ukázkový katalog a zakázku.",
         RunInit},
        {"cutplan",
         "cutplan [--parts SOUBOR] [--stock SOUBOR] [--order ID] [--sheet ID] [--saw MM] "
         "[--trim-top|--trim-right|--trim-bottom|--trim-left MM] [--cut pricne|podelne] "
         "[--remnant-percent P|--remnant-mm MM] [--json SOUBOR] [--save A|B] [--data SLOŽKA]",
         "Spočítá nářezové plány A a B z dílců zakázek nebo ze souboru dílců a vypíše souhrn.",
         RunCutplan},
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
    for (const TCommand &command : Commands()) {
        if (first != QLatin1String(command.name))
            continue;
        TCommandContext context{arguments.mid(1), out, err};
        try {
            return command.run(context);
        } catch (const std::exception &e) {
            err << QStringLiteral("Chyba: ") << ExceptionText(e) << Qt::endl;
            return 1;
        }
    }
    err << QStringLiteral("Neznámý příkaz „%1“. Nápovědu vypíše korvel --help.").arg(first)
        << Qt::endl;
    return 2;
}
