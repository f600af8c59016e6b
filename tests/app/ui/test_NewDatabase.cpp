// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShellFixture.h"

#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "data/uDMDatabase.h"
#include "db/uSqlite.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Drives the creation of a new catalogue database through the main window and checks what it
// leaves in the ini file, on disk, in the database menu and on the status panel. The dialogs are
// scripted: a file name or a yes/no answer is queued before the action runs and used up while it
// runs, and the texts shown are read back afterwards by kind. The parameterised test goes through
// the menu action and covers the naming rules. The others call CreateDatabase directly and cover a
// missing template, a declined replacement, a cancelled dialog and a catalogue that is already
// open.
QStringList DatabaseMenu(TFRMMain &main)
{
    QStringList items;
    for (QAction *item : main.findChild<QMenu *>(QStringLiteral("mnDatabaze"))->actions())
        items << item->data().toString();
    return items;
}

struct TNewDatabaseCase
{
    const char *name;
    const char *typed; // relative to the data folder
    const char *created; // the file that must then exist, empty when refused
    const char *error; // the message shown, empty when none
};

void PrintTo(const TNewDatabaseCase &c, std::ostream *out)
{
    *out << c.typed;
}

class TNewDatabaseTest : public TShellTest, public ::testing::WithParamInterface<TNewDatabaseCase>
{
};

} // namespace

TEST_P(TNewDatabaseTest, NameRules)
{
    // Both files are snapshotted before the action, so that a refusal can be shown to have left
    // the ini file byte for byte as it was and the orders database can be compared in either
    // outcome.
    const TNewDatabaseCase &c = GetParam();
    const QByteArray iniBefore = Data().ReadFile(QStringLiteral("Korvel.ini"));
    const QByteArray ordersBefore = Data().ReadFile(QStringLiteral("Data/Zakazky.sqlite"));
    Ui().QueueFileName(Data().File(QString::fromUtf8(c.typed)));
    Main().findChild<QAction *>(QStringLiteral("aSouborDatabaseNovy"))->trigger();

    // Joining turns the list into one string, so an empty expectation means no message at all, and
    // a second message would show up after a bar and fail the comparison.
    EXPECT_EQ(Ui().Texts(TKind::Error).join('|'), QString::fromUtf8(c.error));
    const QString created = QString::fromUtf8(c.created);
    if (created.isEmpty()) {
        // Refused before anything was registered or copied.
        EXPECT_EQ(Data().ReadFile(QStringLiteral("Korvel.ini")), iniBefore);
        // For the name Data/zakazky.SQLITE this relies on a case-sensitive file system:
        // Data/Zakazky.sqlite does exist, but under a different spelling.
        EXPECT_FALSE(QFileInfo::exists(Data().File(QString::fromUtf8(c.typed))));
        // The catalogue opened by the fixture is still the current one after a refusal.
        EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Katalog (SQLite)"));
    } else {
        const QString file = Data().File(created);
        EXPECT_TRUE(QFileInfo(file).isFile());
        // Comparing QFileInfo objects compares the files they refer to, so a different spelling of
        // the same path does not fail the test.
        EXPECT_EQ(QFileInfo(DMDatabase()->KorpusPath()), QFileInfo(file));
        // completeBaseName drops just the last suffix, so Data/Nová kuchyně.sqlite is shown as
        // "Nová kuchyně (SQLite)" and has the alias "Nová kuchyně" in the menu.
        EXPECT_EQ(Main().StatusPanelText(1), QFileInfo(file).completeBaseName() + " (SQLite)");
        EXPECT_TRUE(DatabaseMenu(Main()).contains(QFileInfo(file).completeBaseName()));
    }
    EXPECT_EQ(Data().ReadFile(QStringLiteral("Data/Zakazky.sqlite")), ordersBefore);
}

// The extension is recognised in any case, so Dílna.SQLite gets no second one. The orders database
// is protected regardless of case, also when the extension has yet to be added: ZAKAZKY is refused
// like zakazky.SQLITE. An alias is the bare file name, so jinde/KATALOG.sqlite clashes with the
// registered Katalog although it lies in another folder. The first field becomes part of the test
// name and has to stay plain ASCII letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(FrmMain, TNewDatabaseTest,
    ::testing::Values(
        TNewDatabaseCase{"ExtensionAppended", "Data/Nová kuchyně", "Data/Nová kuchyně.sqlite", ""},
        TNewDatabaseCase{"ExtensionInOtherCaseKept", "Data/Dílna.SQLite", "Data/Dílna.SQLite", ""},
        TNewDatabaseCase{"OrdersDatabaseRefused", "Data/zakazky.SQLITE", "",
            "Soubor je chráněn, nelze ho přepsat!"},
        TNewDatabaseCase{"OrdersDatabaseWithoutExtensionRefused", "Data/ZAKAZKY", "",
            "Soubor je chráněn, nelze ho přepsat!"},
        TNewDatabaseCase{"AliasClashRefused", "jinde/KATALOG.sqlite", "",
            "Stejný název souboru již existuje v kolekci aliasů!"}),
    [](const ::testing::TestParamInfo<TNewDatabaseCase> &info) { return info.param.name; });

// The alias is registered before the template is copied and is not taken back when the copy fails.
// The menu therefore lists "Bez šablony" while no such file exists, and the window stays on the
// old catalogue.
TEST_F(TShellTest, MissingTemplateLeavesTheAliasRegistered)
{
    ASSERT_TRUE(QFile::remove(TemplateDatabasePath()));
    Ui().QueueFileName(Data().File(QStringLiteral("Data/Bez šablony")));
    Main().CreateDatabase();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Nepodařila se vytvořit nová databáze!"});
    EXPECT_EQ(DatabaseMenu(Main()), (QStringList{"Katalog", "Bez šablony"}));
    EXPECT_FALSE(QFileInfo::exists(Data().File(QStringLiteral("Data/Bez šablony.sqlite"))));
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Katalog (SQLite)"));
}

TEST_F(TShellTest, ReplacingAnExistingFileIsAskedAndNoKeepsIt)
{
    const QString file = Data().File(QStringLiteral("Data/Stará.sqlite"));
    Data().WriteFile(QStringLiteral("Data/Stará.sqlite"), "stará data");
    Ui().QueueFileName(file);
    // Declining the replacement ends in the same error message as a failed copy, so the message
    // alone does not tell the two apart.
    Ui().QueueYesNo(false);
    Main().CreateDatabase();
    EXPECT_EQ(Ui().Texts(TKind::Question).size(), 1);
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Nepodařila se vytvořit nová databáze!"});
    EXPECT_EQ(Data().ReadFile(QStringLiteral("Data/Stará.sqlite")), QByteArray("stará data"));
}

TEST_F(TShellTest, CancelledSaveDialogChangesNothing)
{
    const QByteArray before = Data().ReadFile(QStringLiteral("Korvel.ini"));
    // No file name has been queued, which the scripted dialog treats as a cancel. Its title is
    // recorded all the same, proving that the dialog was reached.
    Main().CreateDatabase();
    EXPECT_EQ(Ui().Texts(TKind::SaveFile), QStringList{"Vytvořit novou databázi"});
    EXPECT_EQ(Data().ReadFile(QStringLiteral("Korvel.ini")), before);
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty());
}

TEST_F(TShellTest, OpenCatalogueUnderAnotherAliasIsNotReplaced)
{
    // The open catalogue is registered anew as "Hlavní", so its file name Katalog no longer
    // matches an alias. Without this the alias clash would refuse the name first and the
    // protection of the open file would go untested.
    TIniFile ini(IniFileName());
    ini.EraseSection(QStringLiteral("Databases"));
    ini.WriteString(QStringLiteral("Databases"), QStringLiteral("Hlavní"), m_catalogue);
    // This row marks the present content. It would be gone if the template were copied over the
    // open file.
    ExecSql(DMDatabase()->ADOConnectionKorpus(),
        QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('X', 'police')"));
    Ui().QueueFileName(m_catalogue);
    // A yes is waiting, so keeping the file cannot be the result of a declined question. The
    // checks below show that the question is not even asked.
    Ui().QueueYesNo(true);
    Main().CreateDatabase();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Soubor je chráněn, nelze ho přepsat!"});
    EXPECT_TRUE(Ui().Texts(TKind::Question).isEmpty());
    EXPECT_EQ(SelectValue(DMDatabase()->ADOConnectionKorpus(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_DilceTyp WHERE Kod = 'X'"))
                  .toInt(),
        1);
    // A refused file is not registered either: Katalog does not come back as a second alias.
    EXPECT_EQ(GetDatabaseAliases(), QStringList{"Hlavní"});
}
