// SPDX-License-Identifier: GPL-3.0-or-later
// The two executables as a user or a script runs them.
#include "app/uCodepage.h"
#include "app/uIniFile.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"
#include "data/uSqlite.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

int Count(const QString &database, const QString &table)
{
    TSqliteConnection connection(database);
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
    for (const QString &file : {folder + "/Korvel.ini", folder + "/Model.sqlite",
                                folder + "/Data/Zakazky.sqlite", demo})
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
}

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
    const TProgramRun run = RunProgram("korvel-print", {"--pdf", data.File("out.pdf"), data.File("Korvel.html")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    QProcess text;
    text.start(pdftotext, {"-enc", "UTF-8", data.File("out.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Příliš žluťoučký kůň úpěl ďábelské ódy.")) << content.toStdString();
    EXPECT_TRUE(content.contains("Zakázka Novákovi"));
}

TEST(KorvelPrint, MissingPageFailsWithMessage)
{
    TTestDataFolder data;
    const TProgramRun run = RunProgram("korvel-print", {"--pdf", data.File("out.pdf"), data.File("chybí.html")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("nelze přečíst")) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(data.File("out.pdf")));
}
