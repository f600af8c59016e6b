// SPDX-License-Identifier: GPL-3.0-or-later
// The one option parser of the headless commands: each command declares its
// options here, and its usage line, its --help and the Czech errors for bad
// options (exit code 2) all come from that one declaration.
#pragma once

#include "uErrors.h"

#include <QCommandLineParser>
#include <QStringList>
#include <QTextStream>
#include <vector>

// A bad option value or a combination of options that cannot go together: the
// command ends with exit code 2.
class EUsageError : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};

class TCommandParser
{
public:
    enum class TResult { Run, HelpShown, BadUsage };

    // `command` is the command's name ("init"), `summary` what it does.
    TCommandParser(const QString &command, const QString &summary);

    // An option with a value when `value` names it, else a switch.
    void AddOption(const char *name, const char *text, const char *value = nullptr);
    // A required argument after the options, in declaration order ("SOUBOR").
    void AddArgument(const char *name, const char *text);
    // Parses the command's arguments (without its name). Prints the help or the
    // error itself; applies --data for the rest of the run.
    TResult Parse(const QStringList &arguments, QTextStream &out, QTextStream &err);

    bool IsSet(const char *name) const;
    QString Value(const char *name) const;
    // The declared arguments' values, in order.
    QStringList Arguments() const { return m_parser.positionalArguments(); }
    const QCommandLineParser &Parser() const { return m_parser; }

    // "init [--demo] [--data SLOŽKA]"
    QString Usage() const;
    QStringList Help() const;
    // The Czech error line and the hint where help is, as the commands print them.
    void PrintError(QTextStream &err, const QString &text) const;

private:
    struct TOption
    {
        QString name;
        QString text;
        QString value;
    };

    void Declare(const TOption &option);
    std::vector<TOption> Listed() const;
    static QString Label(const TOption &option);

    QString m_command;
    QString m_summary;
    std::vector<TOption> m_options;
    std::vector<TOption> m_arguments;
    QCommandLineParser m_parser;
};

// A key option: a whole number from 1 up; absent gives 0; anything else is an EUsageError.
int CommandKeyOption(const TCommandParser &options, const char *name);

struct TCommandContext
{
    const TCommandParser &options; // parsed already
    QTextStream &out;
    QTextStream &err;
};
