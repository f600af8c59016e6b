// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one of the program's executables as a script would, offscreen.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

struct TProgramRun
{
    int exitCode = -1; // -1 when it crashed or did not finish
    QString out;
    QString err;
};

// `program` is the executable's name in the build's bin folder; a non-empty
// `dataDir` becomes KORVEL_DATA_DIR.
TProgramRun RunProgram(
    const QString &program, const QStringList &arguments, const QString &dataDir = QString());

// Starts `count` runs of the same command at once (the same data folder) and
// waits for all of them.
std::vector<TProgramRun> RunTogether(
    const QString &program, const QStringList &arguments, const QString &dataDir, int count = 2);
