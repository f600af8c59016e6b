// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCommandParser.h"

#include <algorithm>

namespace {

// Parses the arguments of one headless command and builds its usage line, help and error texts
// from the same declarations. The constructor declares the common data option, the command adds
// its own options and arguments, and only then may Parse run, because it checks the input against
// what is declared by that time. m_options and m_arguments keep the declarations for the printed
// texts, while m_parser holds the parsed state that IsSet and Value read afterwards. Bad usage
// found by Parse is printed and returned as a result; CommandKeyOption throws instead.
const char *const kHelp = "help";
const char *const kHelpText = "Vypíše tuto nápovědu.";
const char *const kData = "data";

} // namespace

// The data option has to be the first one declared, since Listed takes the front of m_options to
// be the common option.
TCommandParser::TCommandParser(const QString &command, const QString &summary)
    : m_command(command)
    , m_summary(summary)
{
    // QCommandLineParser's errors come through Qt's translations (uTranslations).
    AddOption(kData, "Datová složka (jinak KORVEL_DATA_DIR).", "složka");
}

void TCommandParser::AddOption(const char *name, const char *text, const char *value)
{
    Declare({QString::fromUtf8(name), QString::fromUtf8(text),
        value ? QString::fromUtf8(value) : QString()});
}

void TCommandParser::AddArgument(const char *name, const char *text)
{
    m_arguments.push_back({QString::fromUtf8(name), QString::fromUtf8(text), {}});
}

// Records the option twice: in m_options for the printed texts and in m_parser for the parsing. An
// empty value name makes it a switch that takes no value.
void TCommandParser::Declare(const TOption &option)
{
    m_options.push_back(option);
    m_parser.addOption(option.value.isEmpty()
            ? QCommandLineOption(option.name, option.text)
            : QCommandLineOption(option.name, option.text, option.value));
}

TCommandParser::TResult TCommandParser::Parse(
    const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Help goes straight to m_parser and not through Declare, so it stays out of m_options and the
    // usage line; Help() adds its row by hand.
    m_parser.addOption(QCommandLineOption(
        {QStringLiteral("h"), QString::fromUtf8(kHelp)}, QString::fromUtf8(kHelpText)));
    // QCommandLineParser skips the first element as the program name. Without it the command's
    // first real argument would be lost.
    if (!m_parser.parse(QStringList{QStringLiteral("korvel")} + arguments)) {
        PrintError(err, m_parser.errorText());
        return TResult::BadUsage;
    }
    // Tested before the arguments are counted, so that --help works without the required ones.
    if (IsSet(kHelp)) {
        for (const QString &line : Help())
            out << line << Qt::endl;
        return TResult::HelpShown;
    }
    const QStringList given = m_parser.positionalArguments();
    // With one declared argument and two given, index 1 names the first surplus one.
    if (given.size() > qsizetype(m_arguments.size())) {
        PrintError(err,
            QStringLiteral("nečekaný argument „%1“.").arg(given.at(qsizetype(m_arguments.size()))));
        return TResult::BadUsage;
    }
    // The number given is also the index of the first missing argument: one given of two reports
    // m_arguments[1].
    if (given.size() < qsizetype(m_arguments.size())) {
        PrintError(
            err, QStringLiteral("chybí argument %1.").arg(m_arguments[size_t(given.size())].name));
        return TResult::BadUsage;
    }
    // GetDataFolder reads this variable at each call, so Parse must run before anything asks for
    // the data folder.
    if (IsSet(kData))
        qputenv("KORVEL_DATA_DIR", Value(kData).toLocal8Bit());
    return TResult::Run;
}

bool TCommandParser::IsSet(const char *name) const
{
    return m_parser.isSet(QString::fromUtf8(name));
}

QString TCommandParser::Value(const char *name) const
{
    return m_parser.value(QString::fromUtf8(name));
}

std::vector<TCommandParser::TOption> TCommandParser::Listed() const
{
    // The common --data goes last, after the command's own options.
    std::vector<TOption> options(m_options.begin() + 1, m_options.end());
    options.push_back(m_options.front());
    return options;
}

// The value "složka" of the option "data" gives "--data SLOŽKA"; a switch gives just its name.
QString TCommandParser::Label(const TOption &option)
{
    return option.value.isEmpty()
        ? QStringLiteral("--%1").arg(option.name)
        : QStringLiteral("--%1 %2").arg(option.name, option.value.toUpper());
}

QString TCommandParser::Usage() const
{
    QString usage = m_command;
    for (const TOption &option : Listed())
        usage += QStringLiteral(" [%1]").arg(Label(option));
    for (const TOption &argument : m_arguments)
        usage += QStringLiteral(" %1").arg(argument.name);
    return usage;
}

QStringList TCommandParser::Help() const
{
    QStringList lines{QStringLiteral("Použití: korvel %1").arg(Usage()), m_summary, QString(),
        QStringLiteral("Volby:")};
    std::vector<TOption> options = Listed();
    options.push_back({QString::fromUtf8(kHelp), QString::fromUtf8(kHelpText), {}});
    // The longest label sets the column: beside "--data SLOŽKA" (13 characters), "--help" (6) gets
    // 7 spaces of padding.
    qsizetype width = 0;
    for (const TOption &option : options)
        width = std::max(width, Label(option).size());
    for (const TOption &option : options)
        lines << QStringLiteral("  %1  %2").arg(Label(option).leftJustified(width), option.text);
    if (!m_arguments.empty())
        lines << QString() << QStringLiteral("Argumenty:");
    for (const TOption &argument : m_arguments)
        lines << QStringLiteral("  %1  %2").arg(argument.name.leftJustified(width), argument.text);
    return lines;
}

void TCommandParser::PrintError(QTextStream &err, const QString &text) const
{
    err << QStringLiteral("Chyba: %1").arg(text) << Qt::endl
        << QStringLiteral("Nápovědu vypíše korvel %1 --help.").arg(m_command) << Qt::endl;
}

// Absent can be told from given because 0 is never a valid key. " 12 " gives 12, while "0", "abc"
// and a number too large for int all throw.
int CommandKeyOption(const TCommandParser &options, const char *name)
{
    if (!options.IsSet(name))
        return 0;
    const QString text = options.Value(name).trimmed();
    bool ok = false;
    const int key = text.toInt(&ok);
    if (!ok || key < 1)
        throw EUsageError(QStringLiteral("Volba --%1: hodnota „%2“ není klíč (celé číslo od 1).")
                              .arg(QString::fromUtf8(name), options.Value(name)));
    return key;
}
