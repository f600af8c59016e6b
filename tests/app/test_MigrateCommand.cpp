// SPDX-License-Identifier: GPL-3.0-or-later
// `korvel migrate`: the data folder to a PostgreSQL server and back into files;
// `korvel init --server`: a new data folder with its orders on the server.
#include "common/uPostgresCluster.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>
#include <QFileInfo>

TEST(MigrateCommand, MovesTheDemoToTheServerAndBacksItUp)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    TTestDataFolder data;
    ASSERT_EQ(RunProgram("korvel", {"init", "--demo"}, data.Path()).exitCode, 0);
    const QString orders = cluster->NewDatabase(QStringLiteral("korvel_zakazky"));
    cluster->NewDatabase(QStringLiteral("Demo"));

    const TProgramRun to = RunProgram("korvel", {"migrate", "--to", orders}, data.Path());
    EXPECT_EQ(to.exitCode, 0) << to.err.toStdString();
    EXPECT_TRUE(to.out.contains("Korvel.ini nyní ukazuje na server.")) << to.out.toStdString();
    EXPECT_TRUE(data.ReadFile("Korvel.ini").contains("DatabaseUrl=" + orders.toUtf8()));

    const TProgramRun listed = RunProgram("korvel", {"orders"}, data.Path());
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("Kuchyň Novákovi")) << listed.out.toStdString();

    const TProgramRun back =
        RunProgram("korvel", {"migrate", "--back", data.File("Zaloha")}, data.Path());
    EXPECT_EQ(back.exitCode, 0) << back.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(data.File("Zaloha/Zakazky.sqlite")));
    EXPECT_TRUE(QFileInfo::exists(data.File("Zaloha/Demo.sqlite")));
}

TEST(MigrateCommand, WantsExactlyOneDirection)
{
    TTestDataFolder data;
    EXPECT_EQ(RunProgram("korvel", {"migrate"}, data.Path()).exitCode, 2);
    EXPECT_EQ(
        RunProgram("korvel", {"migrate", "--to", "postgresql://x@y/z", "--back", "b"}, data.Path())
            .exitCode,
        2);
    const TProgramRun wrong =
        RunProgram("korvel", {"migrate", "--to", "postgresql://x:tajne@y/z"}, data.Path());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_TRUE(wrong.err.contains("~/.pgpass")) << wrong.err.toStdString();
}

TEST(InitServerCommand, PutsTheOrdersAndTheDemoOrderOnTheServer)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    TTestDataFolder data;
    const QString orders = cluster->NewDatabase();
    const TProgramRun init =
        RunProgram("korvel", {"init", "--server", orders, "--demo"}, data.Path());
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(data.ReadFile("Korvel.ini").contains("DatabaseUrl=" + orders.toUtf8()));
    EXPECT_FALSE(QFileInfo::exists(data.File("Data/Zakazky.sqlite")));
    const TProgramRun listed = RunProgram("korvel", {"orders"}, data.Path());
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_TRUE(listed.out.contains("Kuchyň Novákovi")) << listed.out.toStdString();
    // Once more: the tables and the demo order are kept.
    EXPECT_EQ(
        RunProgram("korvel", {"init", "--server", orders, "--demo"}, data.Path()).exitCode, 0);
    EXPECT_EQ(RunProgram("korvel", {"orders"}, data.Path()).out, listed.out);
}

TEST(InitServerCommand, PasswordOrNoServerLeavesNoConfiguration)
{
    TTestDataFolder data;
    const TProgramRun password = RunProgram(
        "korvel", {"init", "--server", "postgresql://dilna:tajne@server/korvel"}, data.Path());
    EXPECT_EQ(password.exitCode, 1);
    EXPECT_TRUE(password.err.contains("~/.pgpass")) << password.err.toStdString();
    const TProgramRun unreachable = RunProgram("korvel",
        {"init", "--server",
            "postgresql://dilna@localhost/korvel?host=/nonexistent&connect_timeout=2"},
        data.Path());
    EXPECT_EQ(unreachable.exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(data.File("Korvel.ini")));
}
