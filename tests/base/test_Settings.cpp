// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uTestDataFolder.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Splits at the line feed and trims, so a carriage return left by CRLF endings goes too and
// "Kontrola=false\r" compares equal to "Kontrola=false". Blank lines are dropped. Spaces at the
// ends of a line therefore cannot be checked through this helper.
QStringList Lines(const QByteArray &bytes)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(bytes).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

} // namespace

TEST(Settings, DefaultFileIsTheProgramsIni)
{
    // Has to stand before the first TSettings: the default file name is expected to lead into this
    // folder.
    TTestDataFolder data;
    EXPECT_EQ(TSettings().FileName(), IniFileName());
    // A setter on a temporary is enough, as there is no separate save call; the file must exist
    // once the statement is done.
    TSettings().SetKontrola(false);
    EXPECT_TRUE(QFileInfo::exists(data.File(QStringLiteral("Korvel.ini"))));
}

TEST(Settings, RoundTripWritesTheProfileFormat)
{
    TTestDataFolder data;
    // The path holds backslashes, a space, a semicolon and a letter outside ASCII, characters an
    // INI reader may take for escapes or the start of a comment.
    const QString katalog = QStringLiteral("C:\\Data\\Kuchyně; 2024.sqlite");
    {
        // The writing object lives in its own block, so the values checked below must come from
        // the file and not from its memory.
        TSettings settings;
        settings.SetKorpusDatabasePath(katalog);
        settings.SetKontrola(false);
        settings.SetDatabases({{QStringLiteral("Kuchyně"), katalog},
            {QStringLiteral("Dílna"), QStringLiteral("/home/jan/\"dílna\".sqlite")},
            {QStringLiteral("Uvozovky"), QStringLiteral("\"C:\\Program Files\\k=1.sqlite\"")}});
        // The first argument lists the entries to take out, here none; the second lists those to
        // add. One folder lacks its closing separator and the other has it.
        settings.ReplaceTextureFolders(
            {}, {QStringLiteral("C:\\Textury"), QStringLiteral("/srv/dub/")});
        settings.ReplaceDoplnky({}, {QStringLiteral("Úchytka;nerez 128 mm")});
    }
    const TSettings read;
    EXPECT_TRUE(read.FileExisted());
    EXPECT_EQ(read.KorpusDatabasePath(), katalog);
    EXPECT_FALSE(read.Kontrola());
    EXPECT_EQ(read.DatabaseAliases(), (QStringList{"Kuchyně", "Dílna", "Uvozovky"}));
    // Values are raw: quotes and equals signs stay as written.
    EXPECT_EQ(read.DatabasePath(QStringLiteral("uvozovky")), "\"C:\\Program Files\\k=1.sqlite\"");
    // Aliases are matched without regard to case beyond ASCII as well: Ě has to find ě.
    EXPECT_EQ(read.DatabasePath(QStringLiteral("KUCHYNĚ")), katalog);
    EXPECT_EQ(read.DatabasePath(QStringLiteral("dílna")), "/home/jan/\"dílna\".sqlite");
    // A separator is appended just where none ends the path, so "/srv/dub/" stays as given. The
    // system's own separator is used: where that is a slash, the first entry reads "C:\Textury/".
    EXPECT_EQ(read.TextureFolders(),
        (QStringList{QStringLiteral("C:\\Textury") + QDir::separator(), "/srv/dub/"}));
    EXPECT_EQ(read.Doplnky(), QStringList{"Úchytka;nerez 128 mm"});

    // What other programs and older versions read: plain lines, list entries with empty values.
    const QStringList lines = Lines(data.ReadFile(QStringLiteral("Korvel.ini")));
    // Whole lines are compared, wherever they stand in the file, so neither the order of sections
    // nor that of keys is fixed here.
    for (const QString &line :
        {QStringLiteral("[KorpusDilce]"), QStringLiteral("DatabasePath=") + katalog,
            QStringLiteral("[Zakazka]"), QStringLiteral("Kontrola=false"),
            QStringLiteral("[Databases]"), QStringLiteral("Kuchyně=") + katalog,
            QStringLiteral("[Textures]"), QStringLiteral("/srv/dub/="), QStringLiteral("[Doplnky]"),
            QStringLiteral("Úchytka;nerez 128 mm=")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();
}

TEST(Settings, PrinterAndPaperRoundTripInTheirOwnSection)
{
    TTestDataFolder data;
    // Made before anything is written, so it shows the values for missing keys.
    const TSettings empty;
    EXPECT_TRUE(empty.PrinterName().isEmpty());
    EXPECT_TRUE(empty.PaperSize().isEmpty());
    {
        TSettings settings;
        // Written first so that the two later writes have a foreign section to preserve.
        settings.SetKontrola(false);
        // The value has an equals sign of its own, so a line must be split at the first one: the
        // key is Tiskarna and the rest, " = " included, is the name.
        settings.SetPrinterName(QStringLiteral("Dílna HP = barevná"));
        settings.SetPaperSize(QStringLiteral("A5"));
    }
    const TSettings read;
    EXPECT_EQ(read.PrinterName(), "Dílna HP = barevná");
    EXPECT_EQ(read.PaperSize(), "A5");
    EXPECT_FALSE(read.Kontrola()) << "other sections stay";
    const QStringList lines = Lines(data.ReadFile(QStringLiteral("Korvel.ini")));
    for (const QString &line : {QStringLiteral("[Tisk]"),
             QStringLiteral("Tiskarna=Dílna HP = barevná"), QStringLiteral("Papir=A5")})
        EXPECT_TRUE(lines.contains(line)) << line.toStdString();

    // An empty name is a choice of its own and must replace the stored printer, while the paper
    // size in the same section stays A5.
    TSettings().SetPrinterName(QString());
    EXPECT_TRUE(TSettings().PrinterName().isEmpty()) << "the PDF file chosen as the printer";
    EXPECT_EQ(TSettings().PaperSize(), "A5");
}

TEST(Settings, MissingFileReadsDefaultsAndStaysMissing)
{
    TTestDataFolder data;
    const TSettings settings;
    EXPECT_FALSE(settings.FileExisted());
    EXPECT_TRUE(settings.KorpusDatabasePath().isEmpty());
    // Kontrola is the exception among these defaults: with no file it reads as true, not as an
    // empty value.
    EXPECT_TRUE(settings.Kontrola());
    EXPECT_TRUE(settings.DatabaseAliases().isEmpty());
    EXPECT_TRUE(settings.Databases().isEmpty());
    EXPECT_TRUE(settings.DatabasePath(QStringLiteral("Kuchyně")).isEmpty());
    EXPECT_TRUE(settings.TextureFolders().isEmpty());
    EXPECT_TRUE(settings.Doplnky().isEmpty());
    // Checked after the getters have run, so it also proves that reading does not create the file.
    EXPECT_FALSE(QFileInfo::exists(IniFileName()));
}

TEST(Settings, KontrolaIsTrueOnlyForTrueInAnyCaseOrWhenMissing)
{
    struct Case
    {
        const char *file;
        bool expected;
    };
    // A missing key gives true, even where its section exists with other keys. A key that is
    // present counts by its text, so "1" and "ano" read as false just like "false".
    const Case cases[] = {
        {"", true},
        {"[Zakazka]\n", true},
        {"[Zakazka]\nJinak=false\n", true},
        {"[Zakazka]\nKontrola=true\n", true},
        {"[zakazka]\nKONTROLA=True\n", true},
        {"[Zakazka]\nKontrola=TRUE\n", true},
        {"[Zakazka]\nKontrola=false\n", false},
        {"[Zakazka]\nKontrola=\n", false}, // present but empty: the raw value, not the default
        {"[Zakazka]\nKontrola=1\n", false},
        {"[Zakazka]\nKontrola=ano\n", false},
    };
    for (const Case &c : cases) {
        // A new folder for each case keeps the previous case's file from being read.
        TTestDataFolder data;
        data.WriteFile(QStringLiteral("Korvel.ini"), c.file);
        EXPECT_EQ(TSettings().Kontrola(), c.expected) << c.file;
    }
}

TEST(Settings, ListEntriesAreKeysWithEmptyValuesAndKeepOtherWritersEntries)
{
    TTestDataFolder data;
    data.WriteFile(
        QStringLiteral("Korvel.ini"), "[Textures]\n/a/=\n/b/=\n[Doplnky]\nPant=\nÚchytka=\n");
    // Holds the lists as they were at this moment; the entries added below by other instances are
    // unknown to it.
    const TSettings opened;
    const QStringList textures = opened.TextureFolders();
    const QStringList doplnky = opened.Doplnky();
    EXPECT_EQ(textures, (QStringList{"/a/", "/b/"}));
    // Another instance adds entries while this one edits its lists.
    TSettings().ReplaceTextureFolders({}, {QStringLiteral("/jiny/")});
    TSettings().ReplaceDoplnky({}, {QStringLiteral("Noha")});

    // Takes out the entries this caller had read and adds its new ones, leaving the rest. From
    // /a/, /b/, /jiny/ the first two go and /jiny/ stays; " /c " is trimmed and given a separator,
    // the blank and null strings are dropped, and /a/ comes back at the end.
    TSettings().ReplaceTextureFolders(
        textures, {QStringLiteral(" /c "), QStringLiteral("  "), QStringLiteral("/a/"), QString()});
    // Fittings are trimmed at the ends too, but get no separator, and the spaces around the inner
    // semicolon survive.
    TSettings().ReplaceDoplnky(doplnky, {QStringLiteral(" Pant ; 110° "), QString()});
    const TSettings read;
    EXPECT_EQ(read.TextureFolders(),
        (QStringList{"/jiny/", QStringLiteral("/c") + QDir::separator(), "/a/"}));
    EXPECT_EQ(read.Doplnky(), (QStringList{"Noha", "Pant ; 110°"}));
    const QStringList lines = Lines(data.ReadFile(QStringLiteral("Korvel.ini")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Pant ; 110°=")));
    // A blank entry that slipped through would be written as a lone equals sign.
    EXPECT_FALSE(lines.contains(QStringLiteral("=")));
}

TEST(Settings, DatabasesAreReplacedWholeAndAliasesIgnoreCase)
{
    TTestDataFolder data;
    data.WriteFile(QStringLiteral("Korvel.ini"),
        "[Databases]\nKuchyně=/k.sqlite\nStará=/s.sqlite\n[Zakazka]\nKontrola=false\n");
    // The alias exists in another case, so its value is replaced in place: the spelling "Kuchyně"
    // and its position before "Stará" are kept and no second entry appears.
    TSettings().SetDatabasePath(QStringLiteral("KUCHYNĚ"), QStringLiteral("/nova.sqlite"));
    EXPECT_EQ(TSettings().Databases(),
        (TSettings::TEntries{{"Kuchyně", "/nova.sqlite"}, {"Stará", "/s.sqlite"}}));
    // Unlike SetDatabasePath, this drops the aliases that are not in the new list.
    TSettings().SetDatabases({{QStringLiteral("Dílna"), QStringLiteral("/d.sqlite")}});
    const TSettings read;
    EXPECT_EQ(read.Databases(), (TSettings::TEntries{{"Dílna", "/d.sqlite"}}));
    EXPECT_TRUE(read.DatabasePath(QStringLiteral("Stará")).isEmpty());
    EXPECT_FALSE(read.Kontrola()); // other sections untouched
}

TEST(Settings, EachObjectReadsTheFileWhenMade)
{
    TTestDataFolder data;
    const TSettings before;
    TSettings().SetKorpusDatabasePath(QStringLiteral("/a.sqlite"));
    // The older object keeps what it read when it was made; a caller who needs current values has
    // to make a new one.
    EXPECT_TRUE(before.KorpusDatabasePath().isEmpty());
    EXPECT_EQ(TSettings().KorpusDatabasePath(), "/a.sqlite");
}

TEST(Settings, UnwritableFileRaisesAndChangesNothing)
{
    TTestDataFolder data;
    // A plain file stands where the path below needs a folder, so the INI file cannot be created
    // there, whatever rights the user has.
    data.WriteFile(QStringLiteral("blocker"), "x");
    TSettings settings(data.File(QStringLiteral("blocker/Korvel.ini")));
    EXPECT_THROW(settings.SetKontrola(true), EKorvelError);
    EXPECT_THROW(
        settings.SetDatabases({{QStringLiteral("A"), QStringLiteral("/a")}}), EKorvelError);
    EXPECT_THROW(settings.ReplaceDoplnky({}, {QStringLiteral("Pant")}), EKorvelError);
    // The failed writes must not have replaced or emptied the file that stood in the way.
    EXPECT_EQ(data.ReadFile(QStringLiteral("blocker")), "x");
}
