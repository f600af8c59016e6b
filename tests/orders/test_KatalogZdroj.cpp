// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue sources of the add dialogs: which database a name means, the
// carcass list with dimensions from its own catalogue, the part list with
// its kinds, and the reference sizes of an order part's catalogue part.
#include "uKatalogFixture.h"

#include "app/uInitCommand.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "catalogue/uParametric.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uDilceKatalog.h"
#include "orders/uKatalogZdroj.h"
#include "orders/uKorpusKatalog.h"

#include <QDir>
#include <QFile>

namespace {

TScriptedUserInterface &Scripted(TTestDataFolder &data)
{
    return data.Ui();
}

TEST(KatalogVolba, WhichDatabaseANameMeans)
{
    struct Case
    {
        const char *name;
        const char *registered;
        const char *open;
        bool otevreny;
        const char *path;
    };
    const Case cases[] = {
        {"", "", "/d/Data/Demo.sqlite", true, ""},
        {"Demo", "/d/Data/Demo.sqlite", "/d/Data/Demo.sqlite", true, "/d/Data/Demo.sqlite"},
        // Paths compare without regard to case.
        {"Jiny", "/d/DATA/demo.sqlite", "/d/Data/Demo.sqlite", true, "/d/DATA/demo.sqlite"},
        {"Druhy", "/d/Data/Druhy.sqlite", "/d/Data/Demo.sqlite", false, "/d/Data/Druhy.sqlite"},
        // The open catalogue never registered: order rows carry its default alias.
        {"Demo", "", "/d/Data/Demo.sqlite", true, ""},
        {"demo", "", "/d/Data/Demo.sqlite", true, ""},
        {"Nikde", "", "/d/Data/Demo.sqlite", false, ""},
    };
    for (const Case &c : cases) {
        const TKatalogVolba volba = KatalogVolba(c.name, c.registered, c.open);
        EXPECT_EQ(volba.Otevreny, c.otevreny) << c.name << " " << c.registered;
        EXPECT_EQ(volba.Path, QString(c.path)) << c.name << " " << c.registered;
    }
}

// The catalogue sources with both catalogues on each engine.
class KatalogZdroj : public OnEngines<KatalogTest>
{
};

KORVEL_ENGINES(KatalogZdroj);

TEST_P(KatalogZdroj, DatabaseListEntryOfAnOrderCarcassCatalogue)
{
    const QStringList aliases = GetDatabaseAliases();
    ASSERT_TRUE(aliases.contains("Druhy"));
    ASSERT_TRUE(aliases.contains("Demo"));
    EXPECT_EQ(KatalogSeznamIndex("", aliases, dm->KorpusPath()), 0);
    EXPECT_EQ(KatalogSeznamIndex("Demo", aliases, dm->KorpusPath()), 0);
    EXPECT_EQ(KatalogSeznamIndex("Druhy", aliases, dm->KorpusPath()), aliases.indexOf("Druhy") + 1);
    EXPECT_EQ(KatalogSeznamIndex("druhy", aliases, dm->KorpusPath()), aliases.indexOf("Druhy") + 1);
    EXPECT_EQ(KatalogSeznamIndex("Nikde", aliases, dm->KorpusPath()), -1);
}

TEST_P(KatalogZdroj, CarcassListOfTheOpenCatalogueFollowsTheConverter)
{
    TKorpusKatalog katalog(*dm);
    ASSERT_TRUE(katalog.Load(QString()));
    TQueryDataset &korpusy = katalog.Korpusy();
    EXPECT_EQ(korpusy.RecordCount(), 3);
    EXPECT_FALSE(katalog.PrevodnikEmpty());
    EXPECT_EQ(katalog.ArconEvCisla(), QStringList({"K_HD60", "K_SD60", "K_VD60"}));
    ASSERT_TRUE(korpusy.Locate("EvCislo", "SD-600"));
    EXPECT_EQ(katalog.EvCisloText(), "K_SD60");
    EXPECT_DOUBLE_EQ(korpusy.AsFloat("Sirka"), 600);
    // A carcass the converter does not map gets an empty number.
    ExecSql(dm->ADOConnectionKorpus(), "DELETE FROM kd_Prevodnik WHERE KorpusEvCislo = 'SD-600'");
    ASSERT_TRUE(katalog.Load(QString()));
    ASSERT_TRUE(korpusy.Locate("EvCislo", "SD-600"));
    EXPECT_EQ(katalog.EvCisloText(), "");
    // Typing a mapped ArCon number moves to its carcass.
    EXPECT_TRUE(katalog.LocateArcon("K_HD60"));
    EXPECT_EQ(korpusy.AsString("EvCislo"), "HD-600");
    EXPECT_FALSE(katalog.LocateArcon("k_vd60")); // exactly
    EXPECT_EQ(korpusy.AsString("EvCislo"), "HD-600");
    EXPECT_EQ(katalog.CurrentIdKorpus(), korpusy.AsInteger("idKorpus"));
}

TEST_P(KatalogZdroj, CarcassOfAnotherCatalogueIsMeasuredAndShiftedThere)
{
    // A fixed width of 900 on the second catalogue's SK-800.
    DruhyExec("UPDATE kd_Korpus SET Posun = 1, SirkaAbsolut = 900, SirkaRelativ = 0"
              " WHERE idKorpus = 1");
    const QVariant openBefore =
        KorpusValue("SELECT SirkaRelativ FROM kd_Korpus WHERE idKorpus = 1");
    TKorpusKatalog katalog(*dm);
    ASSERT_TRUE(katalog.Load("Druhy"));
    TQueryDataset &korpusy = katalog.Korpusy();
    EXPECT_TRUE(katalog.PrevodnikEmpty());
    EXPECT_TRUE(katalog.ArconEvCisla().isEmpty());
    ASSERT_TRUE(korpusy.LocateKey(1));
    EXPECT_EQ(katalog.EvCisloText(), "SK-800"); // no converter: its own number
    EXPECT_DOUBLE_EQ(korpusy.AsFloat("Sirka"), 900);
    EXPECT_EQ(korpusy.AsInteger("SirkaRelativ"), 100);
    // Stored in the catalogue the list reads, never in the open one.
    EXPECT_EQ(DruhyValue("SELECT SirkaRelativ FROM kd_Korpus WHERE idKorpus = 1").toInt(), 100);
    EXPECT_EQ(KorpusValue("SELECT SirkaRelativ FROM kd_Korpus WHERE idKorpus = 1"), openBefore);
    ASSERT_TRUE(korpusy.Locate("EvCislo", "HD-600"));
    EXPECT_DOUBLE_EQ(korpusy.AsFloat("Sirka"), 600);
}

TEST_P(KatalogZdroj, MissingCatalogueIsShownAndLeavesTheListClosed)
{
    // A missing file is told before connecting; a missing server database by
    // the failed connection.
    const bool file = Engine() == TEngine::Sqlite;
    const QString missing =
        file ? DatabaseFolder() + "Chybi.sqlite" : TPostgresCluster::Shared()->Url("chybi_katalog");
    TSettings().SetDatabasePath("Chybi", missing);
    TKorpusKatalog korpusy(*dm);
    TDilceKatalog dilce(*dm, TDilceKatalogMode::SOrientaci);
    Scripted(*data).Clear();
    EXPECT_FALSE(korpusy.Load("Chybi"));
    EXPECT_FALSE(dilce.Load("Chybi"));
    EXPECT_FALSE(korpusy.IsOpen());
    EXPECT_FALSE(dilce.IsOpen());
    EXPECT_EQ(korpusy.CurrentIdKorpus(), 0);
    EXPECT_EQ(dilce.CurrentIdDilce(), 0);
    const QString message = file
        ? QString("Soubor %1 neexistuje! Ve volbách změňte cesty k aliasům.")
              .arg(QDir::toNativeSeparators(missing))
        : QString("Nepodařilo se připojit k databázi korpusů [Chybi].");
    EXPECT_EQ(Scripted(*data).Texts(file ? TScriptedUserInterface::TKind::Warning
                                         : TScriptedUserInterface::TKind::Error),
        QStringList({message, message}));
    if (file)
        EXPECT_FALSE(QFile::exists(missing));
    // The open catalogue loads again afterwards.
    EXPECT_TRUE(korpusy.Load(QString()));
    EXPECT_EQ(korpusy.Korpusy().RecordCount(), 3);
}

// What a list shows in database order is in SQLite's order on a server too,
// whatever its collation: capitals before small letters, accents after "z".
TEST_P(KatalogZdroj, ListsOfTheChosenCatalogueKeepTheOrderOfTheFiles)
{
    for (const char *kod : {"ž", "c", "Č", "H", "a", "C"})
        DruhyExec(
            "INSERT INTO kd_DilceTyp (Kod, Popis) VALUES (?, 'druh')", {QString::fromUtf8(kod)});
    for (const char *arcon : {"b_1", "D_1", "Č_1", "a_1", "B_1"})
        DruhyExec("INSERT INTO kd_Prevodnik (ArconEvCislo, KorpusEvCislo) VALUES (?, 'SK-800')",
            {QString::fromUtf8(arcon)});
    TDilceKatalog dilce(*dm, TDilceKatalogMode::BezOrientace);
    ASSERT_TRUE(dilce.Load("Druhy"));
    QStringList kody;
    for (const TDilceTypPolozka &typ : dilce.Typy())
        kody << typ.Kod;
    EXPECT_EQ(kody, QStringList({"C", "H", "L", "S", "X", "a", "c", "Č", "ž"}));
    TKorpusKatalog korpusy(*dm);
    ASSERT_TRUE(korpusy.Load("Druhy"));
    EXPECT_EQ(korpusy.ArconEvCisla(), QStringList({"B_1", "D_1", "a_1", "b_1", "Č_1"}));
}

TEST_P(KatalogZdroj, PartListsAndKindsOfTheChosenCatalogue)
{
    TDilceKatalog bez(*dm, TDilceKatalogMode::BezOrientace);
    ASSERT_TRUE(bez.Load(QString()));
    EXPECT_TRUE(bez.Dilce().IsEmpty()); // every demo part carries an orientation
    QStringList kody;
    for (const TDilceTypPolozka &typ : bez.Typy())
        kody << typ.Kod;
    EXPECT_EQ(kody, QStringList({"L", "S"}));

    ASSERT_TRUE(bez.Load("Druhy"));
    ASSERT_EQ(bez.Dilce().RecordCount(), 1);
    EXPECT_EQ(bez.CurrentIdDilce(), listaId); // its orientation is null
    EXPECT_EQ(bez.CurrentEvCislo(), "Lišta 800");
    kody.clear();
    for (const TDilceTypPolozka &typ : bez.Typy())
        kody << typ.Kod;
    EXPECT_EQ(kody, QStringList({"L", "S", "X"}));
    for (const QString &structural : DilceTypStrukturalni())
        EXPECT_FALSE(kody.contains(structural));

    TDilceKatalog s(*dm, TDilceKatalogMode::SOrientaci);
    ASSERT_TRUE(s.Load("Druhy"));
    EXPECT_FALSE(s.Dilce().Locate("idDilce", listaId));
    EXPECT_EQ(s.Dilce().RecordCount(),
        DruhyValue("SELECT COUNT(*) FROM kd_Dilce WHERE Orientace > 0").toInt());
}

// Resizing an order part reads its catalogue part from the catalogue the part
// names. The open catalogue is usually picked at start-up and never registered:
// its default alias must still lead to it.
TEST_P(KatalogZdroj, ReferenceSizesOfAPartFromTheOpenUnregisteredCatalogue)
{
    const QString jiny = DemoCatalogue("Jiny");
    {
        TDatabaseConnection connection(jiny);
        ExecSql(
            connection.Database(), "UPDATE kd_Dilce SET Delka = 777 WHERE EvCislo = 'Police SD'");
    }
    dm.reset();
    dm = TDMDatabase::CreateForPath(jiny);
    ASSERT_TRUE(GetDatabasePath("Jiny").isEmpty());
    const int idDilce =
        KorpusValue("SELECT idDilce FROM kd_Dilce WHERE EvCislo = 'Police SD'").toInt();
    const int carcass = dm->ZakazkaKorpusAdd(ListId(), 1, "Buk", 1, 600, 720, 563, "A", "");
    const QVariant dbKorpus =
        Value("SELECT DbKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?", {carcass});
    ASSERT_EQ(dbKorpus, "Jiny");
    const TKatalogDilecRozmery rozmery = KatalogDilecRozmery(*dm, dbKorpus.toString(), idDilce);
    EXPECT_EQ(rozmery.Delka, 777);
    EXPECT_EQ(rozmery.Sirka, 530);
    EXPECT_EQ(rozmery.Tloustka, 18);
    // The second catalogue through its own connection; a missing row gives zeros.
    EXPECT_EQ(KatalogDilecRozmery(*dm, "Druhy", listaId).Delka, 800);
    EXPECT_EQ(KatalogDilecRozmery(*dm, "Druhy", 99999).Delka, 0);
    EXPECT_THROW(KatalogDilecRozmery(*dm, "Nikde", idDilce), EKorvelError);
}

} // namespace
