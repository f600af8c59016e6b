// SPDX-License-Identifier: GPL-3.0-or-later
// `korvel migrate`: the data folder to a PostgreSQL server and back into files;
// `korvel init --server`: a new data folder with its orders and demo on the server.
#include "common/uPostgresCluster.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"

#include "base/uSettings.h"
#include "db/uMigration.h"
#include "db/uServerConnection.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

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

namespace {

bool HasTables(const QString &url)
{
    const TDatabaseConnection connection(url);
    return !connection.Database().tables(QSql::Tables).isEmpty();
}

// The lines of `korvel orders`, sorted: parts of one name may come in another
// order on the other engine, each line names its part's key.
QStringList Listing(const QString &folder)
{
    const TProgramRun listed = RunProgram("korvel", {"orders"}, folder);
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    QStringList lines = listed.out.split('\n');
    lines.sort();
    return lines;
}

// The listing of the demo from a data folder on files, for comparison.
QStringList DemoListingFromFiles()
{
    TTestDataFolder reference;
    EXPECT_EQ(RunProgram("korvel", {"init", "--demo"}, reference.Path()).exitCode, 0);
    const QStringList lines = Listing(reference.Path());
    EXPECT_TRUE(lines.join('\n').contains("Kuchyň Novákovi")) << lines.join('\n').toStdString();
    return lines;
}

} // namespace

// The demo catalogue goes beside the orders, into the database named as its
// alias (made by init); the demo order's parts are read from there, as they
// are read from the file on a data folder of files.
TEST(InitServerCommand, PutsTheOrdersTheDemoCatalogueAndTheDemoOrderOnTheServer)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    const QStringList expected = DemoListingFromFiles();
    TTestDataFolder data;
    const QString orders = cluster->NewDatabase();
    const QString demo = SameServerDatabase(orders, QStringLiteral("Demo"));
    const TProgramRun init =
        RunProgram("korvel", {"init", "--server", orders, "--demo"}, data.Path());
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
    EXPECT_TRUE(init.out.contains("Vytvořen ukázkový katalog: " + ServerDisplayName(demo)))
        << init.out.toStdString();
    // One line on the orders database, naming it without its connection parameters.
    const QRegularExpression ordersLine(QStringLiteral("^(Vytvořena|Ponechána) databáze zakázek"),
        QRegularExpression::MultilineOption);
    EXPECT_EQ(init.out.count(ordersLine), 1) << init.out.toStdString();
    EXPECT_TRUE(init.out.contains(
        "Vytvořena databáze zakázek na serveru: " + ServerDisplayName(orders) + "\n"))
        << init.out.toStdString();
    EXPECT_TRUE(data.ReadFile("Korvel.ini").contains("DatabaseUrl=" + orders.toUtf8()));
    const TSettings settings(data.File("Korvel.ini"));
    EXPECT_EQ(settings.DatabasePath("Demo"), demo);
    EXPECT_EQ(settings.KorpusDatabasePath(), demo);
    EXPECT_FALSE(QFileInfo::exists(data.File("Data/Zakazky.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(data.File("Data/Demo.sqlite")));
    EXPECT_EQ(QDir(data.File("Data")).entryList(QDir::Files), QStringList());
    ASSERT_TRUE(HasTables(demo));
    EXPECT_EQ(Listing(data.Path()), expected);

    // Once more: the tables, the demo catalogue and the demo order are kept.
    const TProgramRun again =
        RunProgram("korvel", {"init", "--server", orders, "--demo"}, data.Path());
    EXPECT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains("Ukázkový katalog již existuje: " + ServerDisplayName(demo)))
        << again.out.toStdString();
    EXPECT_TRUE(again.out.contains("ukázková zakázka nevložena")) << again.out.toStdString();
    EXPECT_EQ(Listing(data.Path()), expected);
    // Without --server the demo stays beside the orders of Korvel.ini.
    const TProgramRun plain = RunProgram("korvel", {"init", "--demo"}, data.Path());
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_TRUE(plain.out.contains(
        "Ponechána databáze zakázek na serveru: " + ServerDisplayName(orders) + "\n"))
        << plain.out.toStdString();
    EXPECT_EQ(TSettings(data.File("Korvel.ini")).DatabasePath("Demo"), demo);
    EXPECT_FALSE(QFileInfo::exists(data.File("Data/Demo.sqlite")));
    EXPECT_EQ(Listing(data.Path()), expected);
}

TEST(InitServerCommand, TwoRunsAtOnceInsertTheDemoOnce)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    const QStringList expected = DemoListingFromFiles();
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE(trial);
        const QString orders = cluster->NewDatabase(QStringLiteral("korvel_zakazky"));
        TDatabaseConnection admin(cluster->Url(QStringLiteral("postgres")));
        ExecSql(admin.Database(), QStringLiteral("DROP DATABASE IF EXISTS \"Demo\" WITH (FORCE)"));
        TTestDataFolder data;
        for (const TProgramRun &run :
            RunTogether("korvel", {"init", "--server", orders, "--demo"}, data.Path()))
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(Listing(data.Path()), expected);
    }
}

// upper() of a database whose LC_CTYPE is C knows ASCII only: neither init nor
// migrate writes anything there, nor anywhere else, and both say what to do.
TEST(ServerCommands, DatabaseWithoutCzechCaseFunctionsIsRefusedBeforeAnythingIsWritten)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    const struct
    {
        const char *name;
        bool migrate;
        bool ordersAscii; // else the demo catalogue's database
    } cases[] = {
        {"init, orders", false, true},
        {"init, catalogue", false, false},
        {"migrate, orders", true, true},
        {"migrate, catalogue", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TTestDataFolder data;
        if (c.migrate) {
            ASSERT_EQ(RunProgram("korvel", {"init", "--demo"}, data.Path()).exitCode, 0);
        }
        const QByteArray ini = data.ReadFile("Korvel.ini");
        const QString orders = cluster->NewDatabase(
            QStringLiteral("korvel_zakazky"), c.ordersAscii ? QStringLiteral("C") : QString());
        const QString demo = cluster->NewDatabase(
            QStringLiteral("Demo"), c.ordersAscii ? QString() : QStringLiteral("C"));
        const TProgramRun run = RunProgram("korvel",
            c.migrate ? QStringList{"migrate", "--to", orders}
                      : QStringList{"init", "--server", orders, "--demo"},
            data.Path());
        EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
        const QString refused = c.ordersAscii ? orders : demo;
        EXPECT_TRUE(run.err.contains(
            QStringLiteral("Databáze %1 na serveru má národní prostředí (LC_CTYPE) C,")
                .arg(ServerDisplayName(refused))))
            << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("createdb --locale=cs_CZ.UTF-8")) << run.err.toStdString();
        EXPECT_FALSE(HasTables(orders));
        EXPECT_FALSE(HasTables(demo));
        EXPECT_EQ(data.ReadFile("Korvel.ini"), ini);
        EXPECT_EQ(QFileInfo::exists(data.File("Korvel.ini")), c.migrate);
    }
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
