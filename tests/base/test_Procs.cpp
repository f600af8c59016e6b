// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "base/uSettings.h"
#include "base/uTexts.h"
#include "common/uTestDataFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using TKind = TScriptedUserInterface::TKind;

// Covers the small helpers the program is built on: splitting text, HTML cells, print pixels,
// folders, database aliases, accessories, textures, copying files, printing and the error box.
// Tests that touch files work in a TTestDataFolder of their own, which also supplies the scripted
// answers and records the messages shown. Expected paths are built from that folder, and the ini
// file is written before the function that reads it is called.
TEST(SplitText, Cases)
{
    // A separator at the very end closes the last field and opens no empty one, so "a;b;" has two
    // fields. Leading and doubled separators do give empty fields. The separator is matched as a
    // whole string: "<>" splits, a lone "<" would not.
    const struct
    {
        const char *text;
        const char *separator;
        QStringList expected;
    } cases[] = {
        {"a;b;c", ";", {"a", "b", "c"}},
        {"a;;b", ";", {"a", "", "b"}},
        {"a;b;", ";", {"a", "b"}},
        {";a", ";", {"", "a"}},
        {"", ";", {}},
        {"jedna, dva, tři", ", ", {"jedna", "dva", "tři"}},
        {"x<>y<><>z", "<>", {"x", "y", "", "z"}},
        {"bez", ";", {"bez"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitText(c.text, c.separator), c.expected) << c.text;
}

TEST(SplitFields, Cases)
{
    const struct
    {
        const char *text;
        // Candidates in order of preference, not a set: the first one that occurs in the text
        // splits the whole line. With ";," the text "a,b;c" splits at the semicolon and keeps its
        // comma, while "a,b" falls back to the comma.
        const char *separators;
        // A null character turns quoting off. Otherwise a quote opens a quoted field just at the
        // field's start, after optional blanks, so a"b stays as it is. A missing closing quote
        // lets the field run to the end of the line, and text after a closing quote is added to
        // the field.
        QChar quote;
        QStringList expected;
    } cases[] = {
        {"1;ABS bílá;0,5;22", ";", QChar(), {"1", "ABS bílá", "0,5", "22"}},
        {"a;;b", ";", QChar(), {"a", "", "b"}},
        {"a;b;", ";", QChar(), {"a", "b"}},
        {"a,b;c", ";,", QChar(), {"a,b", "c"}},
        {"a,b", ";,", QChar(), {"a", "b"}},
        {"\"x;y\";z", ";", QChar('"'), {"x;y", "z"}},
        {"", ";", QChar(), {}},
        // quoted fields anywhere on the line, two quotes standing for one
        {"1;\"Buk; lesk\";18", ";", QChar('"'), {"1", "Buk; lesk", "18"}},
        {"\"Dub \"\"rustik\"\"\";2", ";", QChar('"'), {"Dub \"rustik\"", "2"}},
        {"\"\"\"\";\"\";x", ";", QChar('"'), {"\"", "", "x"}},
        {"a;  \"b;c\"  ;d", ";", QChar('"'), {"a", "b;c", "d"}},
        {"\"b;c\"x;d", ";", QChar('"'), {"b;cx", "d"}},
        {"\"neukončené;pole", ";", QChar('"'), {"neukončené;pole"}},
        {"a\"b;c", ";", QChar('"'), {"a\"b", "c"}},
        {"\"x\";", ";", QChar('"'), {"x"}},
        // without a quote character quotes are plain text
        {"\"x;y\";z", ";", QChar(), {"\"x", "y\"", "z"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitFields(c.text, c.separators, c.quote), c.expected) << c.text;
}

TEST(HtmlCellText, EmptyBlanksAndTheEmptyDateMask)
{
    EXPECT_EQ(HtmlCellText(""), "&nbsp");
    EXPECT_EQ(HtmlCellText("   "), "&nbsp");
    // A date mask with nothing filled in, blanks and dots alone, counts as empty. Other text is
    // returned unchanged, with its outer blanks.
    EXPECT_EQ(HtmlCellText("  .  .    "), "&nbsp");
    EXPECT_EQ(HtmlCellText("0"), "0");
    EXPECT_EQ(HtmlCellText(" Buk "), " Buk ");
}

TEST(MmToPixels, RoundsHalvesToEven)
{
    // The second argument is dots per inch, so 25.4 mm, one inch, gives exactly that many pixels.
    EXPECT_EQ(MmToPixels(25.4, 600), 600);
    EXPECT_EQ(MmToPixels(10, 300), 118); // 118.11
    EXPECT_EQ(MmToPixels(0.127, 100), 0); // exactly 0.5
    EXPECT_EQ(MmToPixels(0.381, 100), 2); // exactly 1.5
}

TEST(Folders, DataFolderFromEnvironmentIsCreatedWithSlash)
{
    TTestDataFolder data;
    const QString nested = data.Path() + "nová složka/korvel";
    // Neither of the two nested folders exists yet. GetDataFolder has to create both, and the file
    // locations below follow from its result.
    qputenv("KORVEL_DATA_DIR", nested.toUtf8());
    EXPECT_EQ(GetDataFolder(), nested + "/");
    EXPECT_TRUE(QFileInfo(nested).isDir());
    EXPECT_EQ(OrdersDatabasePath(), nested + "/Data/Zakazky.sqlite");
    EXPECT_EQ(TemplateDatabasePath(), nested + "/Model.sqlite");
    EXPECT_EQ(IniFileName(), nested + "/Korvel.ini");
}

TEST(Folders, TemporaryFolderIsPrivate)
{
    const QString temp = GetTempFolder();
    ASSERT_FALSE(temp.isEmpty());
    EXPECT_TRUE(temp.endsWith('/'));
    const QFileInfo info(temp);
    EXPECT_TRUE(info.isDir());
    // The mask covers both permissions, so granting either one to other users fails the check.
    EXPECT_FALSE(info.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther));
}

// Starts each test with three registered aliases, one of them with an empty path. The counts of
// four further down are these three plus one newly added.
class AliasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        data.WriteFile("Korvel.ini",
            "[Databases]\n"
            "Kuchyně=/data/Kuchyně.sqlite\n"
            "Dílna 2=/data/dilna.sqlite\n"
            "prázdná=\n");
    }
    TTestDataFolder data;
};

TEST_F(AliasTest, PathByAliasIgnoresCase)
{
    EXPECT_EQ(GetDatabasePath("KUCHYNĚ"), "/data/Kuchyně.sqlite");
    EXPECT_EQ(GetDatabasePath("dílna 2"), "/data/dilna.sqlite");
    EXPECT_EQ(GetDatabasePath("neznámý"), "");
}

TEST_F(AliasTest, AliasByPathIgnoresCase)
{
    // The path is compared without regard to case, and the alias comes back as it is spelled in
    // the file.
    EXPECT_EQ(GetDatabaseAlias("/DATA/kuchyně.sqlite"), "Kuchyně");
    EXPECT_EQ(GetDatabaseAlias("/data/jiná.sqlite"), "");
}

TEST_F(AliasTest, AliasesInFileOrder)
{
    EXPECT_EQ(GetDatabaseAliases(), QStringList({"Kuchyně", "Dílna 2", "prázdná"}));
}

TEST_F(AliasTest, AddingUsesTheFileNameWithoutExtensionAndOverwrites)
{
    // The alias Kuchyně exists already, so its path is replaced and the number of aliases does not
    // grow. The next call loses just the last suffix and adds "Nový katalog.v2" as the fourth.
    AddDatabaseAlias("/jinde/Kuchyně.sqlite");
    AddDatabaseAlias("/data/Nový katalog.v2.sqlite");
    EXPECT_EQ(GetDatabasePath("Kuchyně"), "/jinde/Kuchyně.sqlite");
    EXPECT_EQ(GetDatabasePath("Nový katalog.v2"), "/data/Nový katalog.v2.sqlite");
    EXPECT_EQ(GetDatabaseAliases().size(), 4);
}

TEST(Aliases, MissingFileGivesEmptyResults)
{
    TTestDataFolder data;
    EXPECT_TRUE(GetDatabaseAliases().isEmpty());
    EXPECT_EQ(GetDatabasePath("x"), "");
    EXPECT_FALSE(IsDoplnek("Úchytka", ""));
    EXPECT_EQ(FindTextureFile("Buk"), "");
    // Lookups must not create the ini file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(data.File("Korvel.ini")));
}

TEST(IsDoplnek, NameAndDescriptionRules)
{
    TTestDataFolder data;
    // An entry is a name alone or a name and a description separated by a semicolon. Pant has no
    // description and matches whatever description is passed, while Úchytka needs its own. Both
    // parts are compared without outer blanks and case. The entry "a;b;c" is not matched by the
    // name a with the description b.
    data.WriteFile("Korvel.ini",
        "[Doplnky]\n"
        "Úchytka; Nerez 128 mm=\n"
        "Pant=\n"
        "a;b;c=\n");
    const struct
    {
        const char *name;
        const char *description;
        bool expected;
    } cases[] = {
        {"  ÚCHYTKA ", "nerez 128 MM  ", true},
        {"Úchytka", "nerez 96 mm", false},
        {"Úchytka", "", false},
        {"pant", "cokoliv", true},
        {"PANT ", "", true},
        {"a", "b", false},
        {"Noha", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsDoplnek(c.name, c.description), c.expected) << c.name << "/" << c.description;
}

class TextureTest : public ::testing::Test
{
protected:
    // The content is no real picture, as the search goes by file name.
    void Touch(const QString &relative) { data.WriteFile(relative, "x"); }
    // Writes each folder as a key with an empty value. The order of the list is the order in the
    // file, which decides the winner when several folders hold the same texture. An earlier ini
    // file is overwritten.
    void Configure(const QStringList &folders)
    {
        QString ini = "[Textures]\n";
        for (const QString &f : folders)
            ini += data.Path() + f + "=\n";
        data.WriteFile("Korvel.ini", ini.toUtf8());
    }
    TTestDataFolder data;
};

TEST_F(TextureTest, LaterFolderWinsAndJpgBeforeBmpInOneFolder)
{
    Touch("t1/Buk.jpg");
    Touch("t2/Buk.bmp");
    Touch("t3/Dub.bmp");
    Touch("t3/Dub.jpg");
    Configure({"t1/", "t2/", "t3/"});
    // The folder counts before the format: t2 comes later than t1, so its bmp wins over the jpg.
    // The jpg is preferred when both lie in one folder, as with Dub.
    EXPECT_EQ(FindTextureFile("Buk"), data.Path() + "t2/Buk.bmp");
    EXPECT_EQ(FindTextureFile("Dub"), data.Path() + "t3/Dub.jpg");
    EXPECT_EQ(FindTextureFile("Jasan"), "");
}

TEST_F(TextureTest, SubfoldersAtEveryDepthAndNameCaseIgnored)
{
    Touch("t/a/b/Třešeň.JPEG");
    Touch("t/z/Olše.bmp");
    // The first folder is given without its closing slash and the second does not exist. The one
    // must still work and the other must be passed over without an error.
    Configure({"t", "chybí/"});
    EXPECT_EQ(FindTextureFile("třešeň"), data.Path() + "t/a/b/Třešeň.JPEG");
    EXPECT_EQ(FindTextureFile("Olše"), data.Path() + "t/z/Olše.bmp");
    // The starting folder comes first, then each subfolder is followed to its depth before the
    // next one, and each path ends with a slash.
    EXPECT_EQ(ListFolders(data.Path() + "t"),
        QStringList({data.Path() + "t/", data.Path() + "t/a/", data.Path() + "t/a/b/",
            data.Path() + "t/z/"}));
    EXPECT_EQ(ListImageFiles(data.Path() + "t").size(), 2);
}

TEST_F(TextureTest, LinkBackUpTheTreeIsWalkedOnce)
{
    Touch("t/a/Buk.bmp");
    // The link inside t/a points back to t/a, so following it blindly would go on through
    // zpet/zpet without end. The folder and its picture must be listed once, under the real path
    // and not the one through the link.
    ASSERT_TRUE(QFile::link(data.Path() + "t/a", data.Path() + "t/a/zpet"));
    Configure({"t/"});
    EXPECT_EQ(
        ListFolders(data.Path() + "t"), QStringList({data.Path() + "t/", data.Path() + "t/a/"}));
    EXPECT_EQ(ListImageFiles(data.Path() + "t"), QStringList({data.Path() + "t/a/Buk.bmp"}));
    EXPECT_EQ(FindTextureFile("Buk"), data.Path() + "t/a/Buk.bmp");
}

TEST_F(TextureTest, FolderNamedLikeAPictureIsNoPicture)
{
    // In a search by name alone this folder would win over the bmp, since jpg is preferred.
    QDir().mkpath(data.Path() + "t/Buk.jpg");
    Touch("t/Buk.bmp");
    Configure({"t/"});
    EXPECT_EQ(FindTextureFile("Buk"), data.Path() + "t/Buk.bmp");
}

TEST(ShellCopyFile, AsksBeforeReplacing)
{
    TTestDataFolder data;
    data.WriteFile("a.sqlite", "new");
    data.WriteFile("b.sqlite", "old");
    // No answer has been queued, and the question then counts as declined: the copy reports false
    // and the target stays as it was.
    EXPECT_FALSE(ShellCopyFile(data.File("a.sqlite"), data.File("b.sqlite"), false));
    EXPECT_EQ(data.ReadFile("b.sqlite"), "old");
    ASSERT_EQ(data.Ui().Texts(TKind::Question).size(), 1);
    EXPECT_TRUE(data.Ui().Texts(TKind::Question)[0].contains("již existuje"));

    data.Ui().QueueYesNo(true);
    EXPECT_TRUE(ShellCopyFile(data.File("a.sqlite"), data.File("b.sqlite"), false));
    EXPECT_EQ(data.ReadFile("b.sqlite"), "new");

    data.WriteFile("a.sqlite", "newer");
    EXPECT_TRUE(ShellCopyFile(data.File("a.sqlite"), data.File("b.sqlite"), true));
    EXPECT_EQ(data.ReadFile("b.sqlite"), "newer");
    EXPECT_EQ(data.Ui().Texts(TKind::Question).size(), 2) << "overwrite flag asks nothing";

    // The target folder does not exist and is created by the copy. A missing source gives false,
    // even with the overwrite flag set.
    EXPECT_TRUE(ShellCopyFile(data.File("a.sqlite"), data.File("nová/c.sqlite"), false));
    EXPECT_FALSE(ShellCopyFile(data.File("chybí.sqlite"), data.File("d.sqlite"), true));
}

TEST(ShellCopyFile, FileCopiedOntoItselfIsKept)
{
    TTestDataFolder data;
    data.WriteFile("Model.sqlite", "šablona");
    // Removing the target before copying would destroy the source here, as both are one file. The
    // folder listing below also shows that no temporary file is left behind.
    EXPECT_TRUE(ShellCopyFile(data.File("Model.sqlite"), data.File("Model.sqlite"), true));
    EXPECT_EQ(data.ReadFile("Model.sqlite"), QByteArray("šablona"));
    EXPECT_EQ(QDir(data.Path()).entryList(QDir::Files), QStringList({"Model.sqlite"}));
}

TEST(PrintHtml, WritesWindows1250AndStartsTheProgramDetached)
{
    TTestDataFolder data;
    const QString marker = data.File("started");
    const QString program = data.File("fake-print");
    // This script stands in for the print program. It does nothing but create the marker file,
    // which shows that it was started.
    data.WriteFile("fake-print", ("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    // The script was written as a plain file and cannot be started without the execute permission.
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    const QString page = "<html><meta charset=\"windows-1250\">\rŽluťoučký kůň – 5 €\r😀</html>";
    PrintHtmlWith(data.File("Korvel.html"), page, program);

    const QByteArray bytes = data.ReadFile("Korvel.html");
    EXPECT_EQ(bytes, EncodeCp1250(page));
    EXPECT_TRUE(bytes.contains("\x8Elu\x9Do"));
    EXPECT_TRUE(bytes.contains("\x96 5 \x80\r?</html>")) << "bare CR kept, emoji becomes ?";
    // The program runs detached, so the marker may appear after the call has returned. The loop
    // waits for at most 100 times 20 ms, about two seconds.
    for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(PrintHtml, FailuresAreRaised)
{
    TTestDataFolder data;
    // The two failures are separate: here the page can be written but the program is missing,
    // below the program is named but the page cannot be written because a plain file stands in
    // place of its folder.
    EXPECT_THROW(
        PrintHtmlWith(data.File("Korvel.html"), "x", data.File("no-such-program")), EKorvelError);
    data.WriteFile("file", "x");
    EXPECT_THROW(PrintHtmlWith(data.File("file/Korvel.html"), "x", "/bin/true"), EKorvelError);
}

TEST(StandardErrorBox, ExceptionIsShownAndWorkGoesOn)
{
    TTestDataFolder data;
    // The return type has to be spelled out, since a lambda that just throws would be deduced as
    // void. A thrown value that is not an exception object gets the general message.
    EXPECT_FALSE(RunShowingErrors([]() -> bool { throw EKorvelError("Nepodařilo se uložit."); }));
    EXPECT_FALSE(RunShowingErrors([]() -> bool { throw 42; }));
    EXPECT_TRUE(RunShowingErrors([] { return true; }));
    EXPECT_EQ(
        data.Ui().Texts(TKind::Error), QStringList({"Nepodařilo se uložit.", "Neznámá chyba."}));
}

TEST_F(AliasTest, OrdersDatabaseIsNeverRegisteredAsACatalogue)
{
    const QString orders = OrdersDatabasePath();
    QDir().mkpath(data.File("Data"));
    // The file has to exist so that the link made next leads to something real.
    QFile(orders).open(QIODevice::WriteOnly);
    // Also when named through a link or with a detour in the path.
    ASSERT_TRUE(QFile::link(orders, data.File("odkaz.sqlite")));
    for (const QString &path :
        {orders, data.File("Data/../Data/Zakazky.sqlite"), data.File("odkaz.sqlite")}) {
        SCOPED_TRACE(path.toStdString());
        // The inner handler checks the message and throws again, so the outer check still sees the
        // exception and its type.
        EXPECT_THROW(
            {
                try {
                    AddDatabaseAlias(path);
                } catch (const EKorvelError &e) {
                    EXPECT_EQ(
                        e.message(), "Databázi zakázek nelze zaregistrovat jako databázi korpusů.");
                    throw;
                }
            },
            EKorvelError);
    }
    // None of the three refused attempts has left an entry behind.
    EXPECT_EQ(GetDatabaseAliases(), QStringList({"Kuchyně", "Dílna 2", "prázdná"}));
    // A catalogue next to it is fine.
    AddDatabaseAlias(data.File("Data/Zakazky2.sqlite"));
    // Zakazky2 merely begins like the orders database, so it is accepted as the fourth alias.
    EXPECT_EQ(GetDatabaseAliases().size(), 4);
}
