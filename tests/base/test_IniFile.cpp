// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uIniFile.h"
#include "common/uTestDataFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Checks reading and writing of the ini file through TIniFile, which takes the content in when it
// is constructed and puts each change on disk at once. Most tests therefore write through one
// object and read the result through another. The sample holds the awkward entries: accented keys,
// paths used as keys, empty values and a semicolon inside a key.
const char kSample[] = "[Databases]\n"
                       "Kuchyně=C:\\Data\\Kuchyně 2024.sqlite\n"
                       "dílna=/home/jan/katalog.sqlite\n"
                       "\n"
                       "[Textures]\n"
                       "C:\\Textury\\=\n"
                       "/srv/textury/dub masiv/=\n"
                       "\n"
                       "[Doplnky]\n"
                       "Úchytka; nerez 128 mm =\n";

class IniFileTest : public ::testing::Test
{
protected:
    // Each test gets its own folder and a new copy of the sample, so changes do not carry over.
    void SetUp() override { data.WriteFile("Korvel.ini", kSample); }
    QString Path() const { return data.File("Korvel.ini"); }
    TTestDataFolder data;
};

} // namespace

// Case folding has to cover accented letters: KUCHYNĚ finds Kuchyně and DÍLNA finds dílna. Names
// are compared whole, so "Texture" does not find "Textures".
TEST_F(IniFileTest, SectionsAndKeysIgnoreCaseIncludingCzechLetters)
{
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("DATABASES", "KUCHYNĚ"), "C:\\Data\\Kuchyně 2024.sqlite");
    EXPECT_EQ(ini.ReadString("databases", "DÍLNA"), "/home/jan/katalog.sqlite");
    EXPECT_TRUE(ini.SectionExists("textures"));
    EXPECT_FALSE(ini.SectionExists("Texture"));
}

TEST_F(IniFileTest, KeysWithEmptyValuesAndRawCharactersKeepFileOrder)
{
    const TIniFile ini(Path());
    // Backslashes, slashes and spaces in a key are taken literally, with no escaping, and the keys
    // come back in file order.
    EXPECT_EQ(
        ini.ReadSection("Textures"), QStringList({"C:\\Textury\\", "/srv/textury/dub masiv/"}));
    EXPECT_TRUE(ini.ValueExists("Textures", "c:\\textury\\"));
    // A key that is present with an empty value gives the empty string. The default is for missing
    // keys.
    EXPECT_EQ(ini.ReadString("Textures", "C:\\Textury\\", "výchozí"), "");
    // The semicolon does not start a comment here, and the blank before the equals sign is not
    // part of the key.
    EXPECT_EQ(ini.ReadSection("Doplnky"), QStringList({"Úchytka; nerez 128 mm"}));
}

TEST_F(IniFileTest, MissingEntriesGiveTheDefault)
{
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadString("Zakazka", "Kontrola", "true"), "true");
    EXPECT_EQ(ini.ReadString("Databases", "Nic", "x"), "x");
    EXPECT_TRUE(ini.ReadSection("Nic").isEmpty());
}

TEST_F(IniFileTest, WritingReplacesInPlaceAndKeepsTheRest)
{
    // The key is found regardless of case, and the spelling already in the file is kept: writing
    // to KUCHYNĚ changes the value of Kuchyně without adding a second entry.
    TIniFile(Path()).WriteString("databases", "KUCHYNĚ", "D:\\Nová\\k.sqlite");
    const QByteArray text = data.ReadFile("Korvel.ini");
    const qsizetype replaced = text.indexOf("Kuchyně=D:\\Nová\\k.sqlite");
    // This must stop the test, because indexOf gives -1 for a missing text and the position check
    // below would then pass for the wrong reason.
    ASSERT_GE(replaced, 0) << text.constData();
    EXPECT_LT(replaced, text.indexOf("dílna=")) << "the entry stays where it was";
    EXPECT_FALSE(text.contains("KUCHYNĚ"));
    EXPECT_TRUE(text.contains("/srv/textury/dub masiv/="));
}

TEST_F(IniFileTest, EveryObjectReadsTheFileAfresh)
{
    // This object keeps the content from before the write and goes on answering from it. Code that
    // needs current values has to construct a new object.
    const TIniFile before(Path());
    TIniFile(Path()).WriteString("KorpusDilce", "DatabasePath", "/tmp/a.sqlite");
    EXPECT_EQ(before.ReadString("KorpusDilce", "DatabasePath"), "");
    EXPECT_EQ(TIniFile(Path()).ReadString("korpusdilce", "databasepath"), "/tmp/a.sqlite");
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection)
{
    TIniFile(Path()).DeleteKey("Databases", "DÍLNA");
    // The second temporary must start from the file as the first one left it, or it would write
    // the deleted key back.
    TIniFile(Path()).EraseSection("textures");
    const TIniFile ini(Path());
    EXPECT_EQ(ini.ReadSection("Databases"), QStringList({"Kuchyně"}));
    EXPECT_FALSE(ini.SectionExists("Textures"));
    EXPECT_TRUE(ini.SectionExists("Doplnky"));
}

TEST_F(IniFileTest, ReplaceSectionWritesTheGivenEntriesInOrder)
{
    // The old entries of the section are gone and the new ones stand in the order given, not
    // sorted. Other sections keep their entries.
    TIniFile(Path()).ReplaceSection("Textures", {{"/b/", ""}, {"/a/", ""}});
    EXPECT_EQ(TIniFile(Path()).ReadSection("Textures"), QStringList({"/b/", "/a/"}));
    EXPECT_EQ(TIniFile(Path()).ReadSection("Databases").size(), 2);
}

TEST(IniFile, DamagedLinesAreSkipped)
{
    TTestDataFolder data;
    // A header without its closing bracket opens no section, and lines with no key or no equals
    // sign are dropped. Reading picks up again at the next proper line, so both values after the
    // damage are found.
    data.WriteFile("Korvel.ini",
        QByteArray("[Zakazka\n\x01\x02garbage\n=nokey\n[Zakazka]\n"
                   "Kontrola=false\nrubbish without equals\n"
                   "[KorpusDilce]\nDatabasePath=/x.sqlite\n"));
    const TIniFile ini(data.File("Korvel.ini"));
    EXPECT_EQ(ini.ReadString("Zakazka", "Kontrola"), "false");
    EXPECT_EQ(ini.ReadString("KorpusDilce", "DatabasePath"), "/x.sqlite");
}

TEST(IniFile, OlderFileInWindowsCodePageIsRead)
{
    TTestDataFolder data;
    // The accented letters encoded this way are not valid UTF-8, so the reader has to recognise
    // the older encoding from the content alone.
    data.WriteFile("Korvel.ini", EncodeCp1250("[Databases]\nŽidle=C:\\Židle.mdb\n"));
    EXPECT_EQ(TIniFile(data.File("Korvel.ini")).ReadString("Databases", "židle"), "C:\\Židle.mdb");
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnWrite)
{
    TTestDataFolder data;
    const QString path = data.File("Korvel.ini");
    TIniFile ini(path);
    EXPECT_FALSE(ini.FileExisted());
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    ini.CreateIfMissing();
    EXPECT_TRUE(QFileInfo::exists(path));
    ini.WriteString("Zakazka", "Kontrola", "true");
    // A second object proves that the value is on disk and not just held in memory by the first.
    EXPECT_EQ(TIniFile(path).ReadString("Zakazka", "Kontrola"), "true");
}

TEST(IniFile, UnwritableFileRaisesCzechError)
{
    TTestDataFolder data;
    // A plain file stands where a folder would be needed, so the path cannot be created. This
    // fails for any user, while a read-only file could still be written by root.
    data.WriteFile("blocker", "x");
    TIniFile ini(data.File("blocker/Korvel.ini"));
    try {
        ini.WriteString("Zakazka", "Kontrola", "true");
        FAIL() << "writing below a plain file must fail";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().startsWith("Nelze zapsat konfigurační soubor")) << e.what();
    }
}
