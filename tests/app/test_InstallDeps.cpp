// SPDX-License-Identifier: GPL-3.0-or-later
// The dependency script on a machine that already has everything: the suite
// runs after it, so every package and the Czech locale are present here.
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// A command that must not run: it leaves its name in the log and fails.
void WriteTrap(const TTestDataFolder &data, const char *name)
{
    data.WriteFile(QString::fromUtf8(name),
        "#!/bin/sh\necho " + QByteArray(name) + " >> \"$TRAP_LOG\"\nexit 97\n");
    QFile::setPermissions(
        data.File(QString::fromUtf8(name)), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

TEST(InstallDeps, EverythingPresentNeedsNeitherNetworkNorSudo)
{
    TTestDataFolder data;
    for (const char *name : {"apt-get", "sudo", "locale-gen", "tee"})
        WriteTrap(data, name);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", data.Path() + ":" + env.value("PATH"));
    env.insert("TRAP_LOG", data.File("trap.log"));
    QProcess script;
    script.setProcessEnvironment(env);
    script.start("bash", {QStringLiteral(KORVEL_SOURCE_DIR "/scripts/install-deps.sh")});
    ASSERT_TRUE(script.waitForFinished(60000));
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    EXPECT_EQ(data.ReadFile("trap.log"), QByteArray()) << "ran although nothing was missing";
    EXPECT_EQ(script.readAllStandardOutput(), QByteArray());
}
