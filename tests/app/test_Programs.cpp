// SPDX-License-Identifier: GPL-3.0-or-later
// The two executables as a user or a script runs them.
#include "base/uCodepage.h"
#include "base/uIniFile.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

int Count(const QString &database, const QString &table)
{
    TDatabaseConnection connection(database);
    return SelectValue(connection.Database(), "SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

TEST(KorvelInit, DemoCreatesEverythingOnceAndRegistersTheCatalogue)
{
    TTestDataFolder data;
    const QString folder = data.Path() + "čerstvá složka";
    const TProgramRun first = RunProgram("korvel", {"init", "--demo", "--data", folder});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains("Vytvořena databáze zakázek")) << first.out.toStdString();
    EXPECT_TRUE(first.out.contains("Vytvořen ukázkový katalog"));

    const QString demo = folder + "/Data/Demo.sqlite";
    for (const QString &file :
        {folder + "/Korvel.ini", folder + "/Model.sqlite", folder + "/Data/Zakazky.sqlite", demo})
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    const TIniFile ini(folder + "/Korvel.ini");
    EXPECT_EQ(ini.ReadString("KorpusDilce", "DatabasePath"), demo);
    EXPECT_EQ(ini.ReadString("Databases", "Demo"), demo);

    const TProgramRun second = RunProgram("korvel", {"init", "--demo"}, folder);
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    EXPECT_TRUE(second.out.contains("Ponechána databáze zakázek"));
    EXPECT_EQ(Count(folder + "/Data/Zakazky.sqlite", "kd_Zakazka"), 1);
    EXPECT_EQ(Count(demo, "kd_Korpus"), 3);
    EXPECT_EQ(Count(folder + "/Model.sqlite", "kd_Korpus"), 0) << "the template stays empty";
}

TEST(KorvelInit, WithoutDemoLeavesTheDatabasesEmpty)
{
    TTestDataFolder data;
    const TProgramRun run = RunProgram("korvel", {"init"}, data.Path());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Count(data.File("Data/Zakazky.sqlite"), "kd_Sklad"), 0);
    EXPECT_EQ(Count(data.File("Model.sqlite"), "kd_DilceTyp"), 7);
    EXPECT_FALSE(QFileInfo::exists(data.File("Data/Demo.sqlite")));
}

TEST(KorvelInit, UncreatableFolderFailsWithCzechMessage)
{
    TTestDataFolder data;
    data.WriteFile("soubor", "x");
    const TProgramRun run = RunProgram("korvel", {"init", "--data", data.File("soubor/korvel")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("Datovou složku")) << run.err.toStdString();
}

TEST(KorvelCommandLine, HelpVersionAndUnknownCommand)
{
    const TProgramRun help = RunProgram("korvel", {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("init [--demo]"));
    const TProgramRun version = RunProgram("korvel", {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.contains("brunfeld : Korvel 4.1 CZ"));
    const TProgramRun unknown = RunProgram("korvel", {"vyrob"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains("Neznámý příkaz „vyrob“"));
    const TProgramRun badOption = RunProgram("korvel", {"init", "--nesmysl"});
    EXPECT_EQ(badOption.exitCode, 2);
    EXPECT_TRUE(badOption.err.contains("Neznámá volba 'nesmysl'")) << badOption.err.toStdString();
}

struct THelpCase
{
    const char *command;
    QStringList options;
};

void PrintTo(const THelpCase &c, std::ostream *os)
{
    *os << c.command;
}

class KorvelCommandHelp : public ::testing::TestWithParam<THelpCase>
{
};

// Each command's --help, and the program's, list every option of the command.
TEST_P(KorvelCommandHelp, ListsEveryOption)
{
    const THelpCase &c = GetParam();
    const TProgramRun own = RunProgram("korvel", {c.command, "--help"});
    ASSERT_EQ(own.exitCode, 0) << own.err.toStdString();
    EXPECT_TRUE(own.out.startsWith(QStringLiteral("Použití: korvel %1 ").arg(c.command)))
        << own.out.toStdString();
    const TProgramRun program = RunProgram("korvel", {"--help"});
    ASSERT_EQ(program.exitCode, 0);
    for (const QString &option : c.options + QStringList{"--data"}) {
        EXPECT_TRUE(own.out.contains(option + " ")) << option.toStdString();
        EXPECT_TRUE(program.out.contains("[" + option)) << option.toStdString();
    }
    EXPECT_TRUE(own.out.contains("--help"));
}

INSTANTIATE_TEST_SUITE_P(Commands, KorvelCommandHelp,
    ::testing::Values(THelpCase{"init", {"--demo"}},
        THelpCase{"cutplan",
            {"--parts", "--stock", "--order", "--sheet", "--saw", "--trim-top", "--trim-right",
                "--trim-bottom", "--trim-left", "--cut", "--remnant-percent", "--remnant-mm",
                "--json", "--save", "--dxf", "--plan", "--time-limit"}}),
    [](const auto &info) { return std::string(info.param.command); });

struct TUsageCase
{
    QStringList arguments;
    const char *message;
};

void PrintTo(const TUsageCase &c, std::ostream *os)
{
    *os << c.arguments.join(' ').toStdString();
}

class KorvelBadUsage : public ::testing::TestWithParam<TUsageCase>
{
};

// A bad option ends with a Czech message, a pointer to the help and exit code 2.
TEST_P(KorvelBadUsage, IsRefusedInCzechWithExitCode2)
{
    const TUsageCase &c = GetParam();
    TTestDataFolder data;
    const TProgramRun run = RunProgram("korvel", c.arguments, data.Path());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("Nápovědu vypíše korvel %1 --help.").arg(c.arguments.first())))
        << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    EXPECT_FALSE(QFileInfo::exists(data.File("Korvel.ini"))) << "nothing is done";
}

INSTANTIATE_TEST_SUITE_P(Options, KorvelBadUsage,
    ::testing::Values(TUsageCase{{"cutplan", "--help-me"}, "Chyba: Neznámá volba 'help-me'."},
        TUsageCase{{"init", "--demo", "--data"}, "Chyba: Chybějící hodnota po '--data'."},
        TUsageCase{{"cutplan", "--saw"}, "Chyba: Chybějící hodnota po '--saw'."},
        TUsageCase{{"init", "--demo=ano"}, "Chyba: Neočekávaná hodnota po '--demo'."},
        TUsageCase{{"init", "navíc"}, "Chyba: nečekaný argument „navíc“."},
        TUsageCase{{"cutplan", "--save", "D"}, "Chyba: Volba --save: uložit lze plán A, B nebo C"},
        TUsageCase{
            {"cutplan", "--order", "1,5"}, "Chyba: Volba --order: hodnota „1,5“ není klíč."}));

TEST(KorvelPrint, PdfHoldsTheCzechTextOfThePage)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    ASSERT_FALSE(pdftotext.isEmpty()) << "poppler-utils is installed by the set-up script";
    TTestDataFolder data;
    const QString page = "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                         "charset=windows-1250\"><title>Kusovník</title></head>\r<body>"
                         "<h1>Zakázka Novákovi</h1>\r<p>Příliš žluťoučký kůň úpěl ďábelské ódy."
                         "</p><table><tr><td>Bok</td><td>720</td></tr></table></body></html>";
    data.WriteFile("Korvel.html", EncodeCp1250(page));
    const TProgramRun run =
        RunProgram("korvel-print", {"--pdf", data.File("out.pdf"), data.File("Korvel.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QProcess text;
    text.start(pdftotext, {"-enc", "UTF-8", data.File("out.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Příliš žluťoučký kůň úpěl ďábelské ódy."))
        << content.toStdString();
    EXPECT_TRUE(content.contains("Zakázka Novákovi"));
}

TEST(KorvelPrint, MissingPageFailsWithMessage)
{
    TTestDataFolder data;
    const TProgramRun run =
        RunProgram("korvel-print", {"--pdf", data.File("out.pdf"), data.File("chybí.html")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("nelze přečíst")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data.File("out.pdf")));
}
