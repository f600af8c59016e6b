// SPDX-License-Identifier: GPL-3.0-or-later
// The headless commands of the program ("korvel init", ...). The command
// table lives in one place, uCommandLine.cpp.
#pragma once

#include <QStringList>
#include <QTextStream>
#include <vector>

struct TCommandContext
{
    QStringList arguments; // the command's own arguments, without its name
    QTextStream &out;
    QTextStream &err;
};

struct TCommand
{
    const char *name;
    const char *usage;
    const char *summary;
    int (*run)(TCommandContext &context);
};

const std::vector<TCommand> &Commands();
// `arguments` are the program's arguments without the program name; answers the exit code.
int RunCommandLine(const QStringList &arguments);
