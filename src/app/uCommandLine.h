// SPDX-License-Identifier: GPL-3.0-or-later
// The headless commands of the program ("korvel init", ...). The command
// table lives in one place, uCommandLine.cpp.
#pragma once

#include "base/uCommandParser.h"

#include <QStringList>
#include <vector>

struct TCommand
{
    const char *name;
    const char *summary;
    void (*declare)(TCommandParser &parser); // the command's own options
    int (*run)(TCommandContext &context);
};

const std::vector<TCommand> &Commands();
// `arguments` are the program's arguments without the program name; answers the exit code.
int RunCommandLine(const QStringList &arguments);
