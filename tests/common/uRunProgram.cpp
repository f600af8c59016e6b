// SPDX-License-Identifier: GPL-3.0-or-later
#include "uRunProgram.h"

#include "uTestDataFolder.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

namespace {

QProcessEnvironment ProgramEnvironment(const QString &dataDir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!dataDir.isEmpty())
        env.insert(QStringLiteral("KORVEL_DATA_DIR"), dataDir);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

TProgramRun Finish(QProcess &process)
{
    if (!process.waitForFinished(120000))
        process.kill();
    process.waitForFinished();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TProgramRun RunProgram(const QString &program, const QStringList &arguments, const QString &dataDir)
{
    return RunTogether(program, arguments, dataDir, 1).front();
}

std::vector<TProgramRun> RunTogether(
    const QString &program, const QStringList &arguments, const QString &dataDir, int count)
{
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < count; ++i) {
        processes.push_back(std::make_unique<QProcess>());
        processes.back()->setProcessEnvironment(ProgramEnvironment(dataDir));
        processes.back()->start(BinaryPath(program), arguments);
    }
    std::vector<TProgramRun> runs;
    for (const auto &process : processes)
        runs.push_back(Finish(*process));
    return runs;
}
