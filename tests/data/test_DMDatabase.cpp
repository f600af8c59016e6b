// SPDX-License-Identifier: GPL-3.0-or-later
// Construction of the data module: where the catalogue comes from, the check
// setting, and each failure with its exception class and message.
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Runs once per engine through the TEngine parameter. SetUp makes a catalogue at katalog but no
// orders database, so a test can assert with OrdersDatabaseMade that constructing the module is
// what creates it. Settings go through the ini file, which a test writes before it calls
// CreateFromSettings.
class TModuleStart : public ::testing::TestWithParam<TEngine>
{
protected:
    TTestDataFolder data;
    QString katalog;

    void SetUp() override
    {
        if (GetParam() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            UseOrdersOn(GetParam());
        }
        katalog = CatalogueOn(GetParam(), data.File(QStringLiteral("Data/Katalog.sqlite")));
        ASSERT_TRUE(EnsureCatalogueDatabase(katalog));
    }
    void WriteIni(const QString &section, const QString &key, const QString &value)
    {
        TIniFile(IniFileName()).WriteString(section, key, value);
    }
    QString ReadIni(const QString &section, const QString &key)
    {
        return TIniFile(IniFileName()).ReadString(section, key);
    }
    // Whether the orders database holds its tables: a file made, or a server
    // database filled.
    bool OrdersDatabaseMade() const
    {
        // SQLite by default creates a missing file when it is opened, so this branch looks for the
        // file instead of connecting. Connecting could make the answer true by asking.
        if (GetParam() == TEngine::Sqlite)
            return QFileInfo::exists(OrdersDatabasePath());
        TDatabaseConnection orders(OrdersDatabasePath());
        // PostgreSQL folds unquoted table names to lower case, so kd_Zakazka may be listed as
        // kd_zakazka; the comparison has to ignore case.
        return orders.Database().tables().contains(
            QStringLiteral("kd_Zakazka"), Qt::CaseInsensitive);
    }
    // A location on the engine where no database is.
    QString MissingDatabase() const
    {
        const QString file = data.File(QStringLiteral("Data/Chybi.sqlite"));
        if (GetParam() == TEngine::Sqlite)
            return file;
        // The process id keeps the name apart from that of another test run on the same server.
        return TPostgresCluster::Shared()->Url(
            QStringLiteral("chybi_") + QString::number(::getpid()));
    }
};

KORVEL_ENGINES(TModuleStart);

// E is named by the caller and F is deduced. The test fails when nothing is thrown, when another
// std::exception arrives, or when the text differs. A class derived from E is accepted too, since
// it is caught by reference to the base.
template <class E, class F> void ExpectFailure(F &&create, const char *message)
{
    try {
        create();
        ADD_FAILURE() << "no exception";
    } catch (const E &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8(message));
    } catch (const std::exception &e) {
        ADD_FAILURE() << "other exception: " << e.what();
    }
}

// A user interface whose file dialog itself fails.
class TFailingDialogUi : public TScriptedUserInterface
{
public:
    // Throws where a cancelled dialog would return, so the module has to tell a failed choice from
    // one the user declined.
    QString AskOpenFileName(const QString &, const QString &, const QString &) override
    {
        throw EKorvelError(QStringLiteral("dialog"));
    }
};

} // namespace

TEST_P(TModuleStart, OpensCatalogueFromSettingsAndCreatesOrdersDatabase)
{
    WriteIni(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"),
        QDir::toNativeSeparators(katalog));
    // Without this check, the later EXPECT_TRUE could pass on a database that was there before the
    // module.
    ASSERT_FALSE(OrdersDatabaseMade());
    auto dm = TDMDatabase::CreateFromSettings();
    EXPECT_EQ(dm->KorpusPath(), katalog);
    EXPECT_EQ(dm->ZakazkaPath(), OrdersDatabasePath());
    EXPECT_TRUE(OrdersDatabaseMade());
    EXPECT_TRUE(QFileInfo::exists(TemplateDatabasePath()));
    EXPECT_TRUE(dm->ADOConnectionKorpus().isOpen());
    EXPECT_TRUE(dm->ADOConnectionZakazka().isOpen());
    // The alias matches the base name of the Katalog.sqlite passed to CatalogueOn in SetUp, on
    // both engines.
    EXPECT_EQ(dm->KorpusAlias(), QStringLiteral("Katalog"));
    // The path came from the settings, so the user must not have been asked.
    EXPECT_TRUE(data.Ui().Texts(TKind::OpenFile).isEmpty());
}

TEST_P(TModuleStart, ReadsKontrolaOnlyAtStartUp)
{
    // A missing key counts as true, while a stored value has to spell "true" in some mix of case.
    // The Czech "ano" is therefore false.
    const struct
    {
        const char *value; // nullptr: key missing
        bool expected;
    } cases[] = {{nullptr, true}, {"true", true}, {"TRUE", true}, {"True", true}, {"false", false},
        {"ano", false}, {"", false}};
    for (const auto &c : cases) {
        TIniFile ini(IniFileName());
        // Removes what the previous round stored, so that the nullptr row really meets a missing
        // key.
        ini.DeleteKey(QStringLiteral("Zakazka"), QStringLiteral("Kontrola"));
        if (c.value)
            ini.WriteString(
                QStringLiteral("Zakazka"), QStringLiteral("Kontrola"), QString::fromUtf8(c.value));
        ini.WriteString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"), katalog);
        EXPECT_EQ(TDMDatabase::CreateFromSettings()->Kontrola(), c.expected)
            << (c.value ? c.value : "(missing)");
        // CreateForPath starts with the check off whatever the ini holds, even in the rounds where
        // CreateFromSettings has just answered true.
        EXPECT_FALSE(TDMDatabase::CreateForPath(katalog)->Kontrola());
    }
}

TEST_P(TModuleStart, AsksForCatalogueAndRemembersTheChoice)
{
    // The answer must be queued before construction, because CreateFromSettings opens the dialog
    // itself when the ini holds no path.
    data.Ui().QueueFileName(katalog);
    auto dm = TDMDatabase::CreateFromSettings();
    EXPECT_EQ(dm->KorpusPath(), katalog);
    EXPECT_EQ(
        data.Ui().Texts(TKind::OpenFile), QStringList{QStringLiteral("Otevřít databázi korpusů")});
    // The path may be stored with native separators, so it is converted back before it is compared
    // with katalog.
    EXPECT_EQ(QDir::fromNativeSeparators(
                  ReadIni(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"))),
        katalog);
}

TEST_P(TModuleStart, OpeningAnotherPathKeepsTheStartUpChoice)
{
    const QString other = CatalogueOn(GetParam(), data.File(QStringLiteral("Data/Jiny.sqlite")));
    ASSERT_TRUE(EnsureCatalogueDatabase(other));
    WriteIni(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"), katalog);
    auto dm = TDMDatabase::CreateForPath(other);
    EXPECT_EQ(dm->KorpusPath(), other);
    // Opening by explicit path must not overwrite the remembered catalogue, or the next start
    // would open the other one.
    EXPECT_EQ(ReadIni(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath")), katalog);
    EXPECT_TRUE(QFileInfo::exists(IniFileName()));
}

TEST_P(TModuleStart, CancelledChoiceRaisesNoDatabase)
{
    // No file name is queued, so the choice yields nothing. A missing setting and an empty path
    // given directly must end in the same exception and text.
    ExpectFailure<EDatabaseException>(
        [] { TDMDatabase::CreateFromSettings(); }, "Není vybraná databáze korpusů.");
    ExpectFailure<EDatabaseException>(
        [] { TDMDatabase::CreateForPath(QString()); }, "Není vybraná databáze korpusů.");
    EXPECT_TRUE(QFileInfo(IniFileName()).isFile()); // made empty when missing
}

TEST_P(TModuleStart, FailingDialogRaisesOpenException)
{
    SetUserInterface(std::make_unique<TFailingDialogUi>());
    // The dialog's own EKorvelError must not come through: the caller sees the open exception with
    // the module's message instead of "dialog".
    ExpectFailure<EDatabaseOpenException>(
        [] { TDMDatabase::CreateForPath(QString()); }, "Neprovedl se výběr databáze korpusů.");
}

TEST_P(TModuleStart, UnreadableSettingsRaiseIniException)
{
    // The file has to go first, since mkpath cannot make a folder where a file stands. A folder
    // fails to open as a file for any user, whereas root would ignore removed read permission.
    QFile::remove(IniFileName());
    QDir().mkpath(IniFileName()); // a folder where the file should be
    ExpectFailure<EIniFileException>([] { TDMDatabase::CreateFromSettings(); },
        "Nepodařilo se přečíst data ze souboru [Korvel.ini].");
}

TEST_P(TModuleStart, BadCatalogueRaisesConnectException)
{
    // A database, but not a catalogue.
    const QString empty = CatalogueOn(GetParam(), data.File(QStringLiteral("Data/Prazdna.sqlite")));
    // Fills the database with the orders tables, so connecting succeeds and only the check for
    // catalogue content can refuse it.
    EnsureOrdersDatabase(empty);
    QStringList bad{MissingDatabase(), empty};
    // Only SQLite has a file to damage. The 4096 bytes of 'x' lack the header an SQLite file
    // starts with.
    if (GetParam() == TEngine::Sqlite) {
        data.WriteFile(QStringLiteral("Data/Poskozena.sqlite"), QByteArray(4096, 'x'));
        bad << data.File(QStringLiteral("Data/Poskozena.sqlite"));
    }
    for (const QString &path : std::as_const(bad))
        ExpectFailure<EDatabaseConnectException>([&] { TDMDatabase::CreateForPath(path); },
            "Nepodařilo se připojit k databázi korpusů.");
}

TEST_P(TModuleStart, BadOrdersDatabaseRaisesConnectException)
{
    // A server database has no file to spoil, so here the failure comes from an address where no
    // database exists.
    if (GetParam() == TEngine::PostgreSql) {
        TSettings().SetOrdersDatabaseUrl(MissingDatabase());
        ExpectFailure<EDatabaseConnectException>([&] { TDMDatabase::CreateForPath(katalog); },
            "Nepodařilo se připojit k databázi zakázek.");
        return;
    }
    data.WriteFile(QStringLiteral("Data/Zakazky.sqlite"), QByteArray("not a database at all"));
    ExpectFailure<EDatabaseConnectException>(
        [&] { TDMDatabase::CreateForPath(katalog); }, "Nepodařilo se připojit k databázi zakázek.");
    // The damaged file is left for the user to inspect, not replaced.
    EXPECT_EQ(
        data.ReadFile(QStringLiteral("Data/Zakazky.sqlite")), QByteArray("not a database at all"));
}

TEST_P(TModuleStart, KontrolaTellsItsSubscriberOfChangesOnly)
{
    auto dm = TDMDatabase::CreateForPath(katalog);
    QList<bool> told;
    dm->SetOnKontrolaChange([&](bool value) { told << value; });
    // The module starts at false, so this call changes nothing and is not told. The calls false,
    // true, true, false thus report just true and then false.
    dm->SetKontrola(false);
    dm->SetKontrola(true);
    dm->SetKontrola(true);
    dm->SetKontrola(false);
    EXPECT_EQ(told, (QList<bool>{true, false}));
    // An empty function ends the subscription. The value still changes afterwards, but told stays
    // at two entries.
    dm->SetOnKontrolaChange({});
    dm->SetKontrola(true);
    EXPECT_TRUE(dm->Kontrola());
    EXPECT_EQ(told.size(), 2);
}

TEST_P(TModuleStart, GlobalModuleIsReplacedAndHandedBack)
{
    auto first = TDMDatabase::CreateForPath(katalog);
    // The raw address is kept because first is empty after the move; it serves only to compare
    // identity.
    TDMDatabase *raw = first.get();
    EXPECT_EQ(SetDMDatabase(std::move(first)), nullptr);
    EXPECT_EQ(DMDatabase(), raw);
    // SetDMDatabase hands back the module it replaces. Holding it in old keeps its memory in use,
    // so the new module cannot get the same address and the EXPECT_NE below is meaningful.
    auto old = SetDMDatabase(TDMDatabase::CreateForPath(katalog));
    EXPECT_EQ(old.get(), raw);
    EXPECT_NE(DMDatabase(), raw);
    // Empties the global pointer again, which the first SetDMDatabase of this test relies on when
    // it runs for the next engine in the same process.
    SetDMDatabase(nullptr);
    EXPECT_EQ(DMDatabase(), nullptr);
}
