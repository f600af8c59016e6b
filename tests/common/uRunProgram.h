// SPDX-License-Identifier: GPL-3.0-or-later
// Runs one of the program's executables as a script would, offscreen.
#pragma once

#include <QString>
#include <QStringList>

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
