// SPDX-License-Identifier: GPL-3.0-or-later
// Look-ups of the data module: finished orders, edge bandings and their palette,
// the decor list, and the change signals.
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "base/uTexts.h"
#include "data/uDMChanges.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "test_DMDatabaseFixture.h"

#include <memory>
#include <QDir>
#include <QObject>

using TKind = TScriptedUserInterface::TKind;

KORVEL_ENGINES(DMDatabaseOn);

// A carcass is finished when it has at least one part and its parts are all in the plan. A sheet
// or an order is finished when nothing unfinished lies beneath it, so an empty one counts as
// finished while an empty carcass does not.
TEST_P(DMDatabaseOn, HotovaNeedsEveryPartOfEveryCarcassInThePlan)
{
    const int zakazka = AddZakazka();
    const int list = AddList(zakazka);
    const int bezDilcu = AddZakazkaKorpus(list, QStringLiteral("Uzel"));
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(bezDilcu));

    const int prazdnyList = AddList(AddZakazka(QStringLiteral("Bez korpusů")));
    EXPECT_TRUE(dm->ZakazkaListHotova(prazdnyList));
    EXPECT_TRUE(dm->ZakazkaHotova(AddZakazka(QStringLiteral("Bez listů"))));

    const int korpus = AddZakazkaKorpus(list);
    const int a = AddZakazkaDilec(korpus);
    const int b = AddZakazkaDilec(korpus);
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(korpus));
    // A database from before the unique index may hold a part twice.
    ExecSql(Z(), QStringLiteral("DROP INDEX ux_kd_NarezovyPlan_idZakazkaKorpusDilce"));
    AddPlan(a);
    AddPlan(a); // placed by two plans: still one part
    // The plan now has two rows and the carcass two parts, yet b is not placed. Comparing the
    // plain row count with the part count would give 2 = 2 and a wrong true, so distinct parts
    // have to be counted.
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(korpus));
    AddPlan(b);
    EXPECT_TRUE(dm->ZakazkaKorpusHotova(korpus));
    // The sheet still holds the carcass without parts.
    EXPECT_FALSE(dm->ZakazkaListHotova(list));
    EXPECT_FALSE(dm->ZakazkaHotova(zakazka));
    // With the carcass without parts gone, only the fully planned one is left, and the sheet and
    // the order both turn finished.
    ExecSql(
        Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"), {bezDilcu});
    EXPECT_TRUE(dm->ZakazkaListHotova(list));
    EXPECT_TRUE(dm->ZakazkaHotova(zakazka));
    // An unknown key answers false, just as a carcass without parts does.
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(999));
}

TEST_P(DMDatabaseOn, HotovaAnswersFalseOnDatabaseError)
{
    const int korpus = AddZakazkaKorpus(AddList(AddZakazka()));
    AddPlan(AddZakazkaDilec(korpus));
    // Shows the carcass is finished beforehand, so the false below can come only from the dropped
    // table. The error is turned into "not finished" and does not reach the caller as an
    // exception.
    ASSERT_TRUE(dm->ZakazkaKorpusHotova(korpus));
    ExecSql(Z(), QStringLiteral("DROP TABLE kd_NarezovyPlan"));
    EXPECT_FALSE(dm->ZakazkaKorpusHotova(korpus));
    EXPECT_FALSE(dm->ZakazkaListHotova(1));
    EXPECT_FALSE(dm->ZakazkaHotova(1));
}

TEST_P(DMDatabaseOn, OlepeniInfoOfMissingKeyIsEmpty)
{
    const int id = Insert(Z(), QStringLiteral("kd_Olepeni"),
        {{"Popis", QStringLiteral("ABS 2 mm ořech")}, {"Tloustka", 2.0}, {"Sirka", 22.5}});
    const TOlepeniInfo info = dm->OlepeniInfo(id);
    EXPECT_EQ(info.Popis, QStringLiteral("ABS 2 mm ořech"));
    EXPECT_EQ(info.Tloustka, 2.0);
    EXPECT_EQ(info.Sirka, 22.5);
    // A key with no row gives a record with empty text and zero sizes, so callers need not catch
    // anything.
    const TOlepeniInfo missing = dm->OlepeniInfo(id + 1);
    EXPECT_TRUE(missing.Popis.isEmpty());
    EXPECT_EQ(missing.Tloustka, 0.0);
    EXPECT_EQ(missing.Sirka, 0.0);
}

TEST_P(DMDatabaseOn, ThirteenBandingsWrapToZelena)
{
    // Fourteen rows less the deleted one leave thirteen, one more than the palette has colours.
    // The expected lines below rely on the keys running from 1 to 14.
    for (int i = 1; i <= 14; ++i)
        Insert(Z(), QStringLiteral("kd_Olepeni"),
            {{"Popis", QStringLiteral("Hrana %1").arg(i)}, {"Tloustka", 0.5}, {"Sirka", 22}});
    ExecSql(Z(), QStringLiteral("DELETE FROM kd_Olepeni WHERE IdOlepeni = 2")); // a gap in the keys

    QStringList lines{QStringLiteral("předchozí")};
    // The list is appended to, not cleared: the line put there first must survive at index 0.
    dm->OlepeniBarvyList(&lines);
    ASSERT_EQ(lines.size(), 14); // thirteen bandings after the one already there
    EXPECT_EQ(lines[0], QStringLiteral("předchozí"));
    EXPECT_EQ(lines[1], QStringLiteral("Zelená;1;Hrana 1;0,5;22"));
    // The colour follows the position in the list and not the key. Key 3 is second after the gap,
    // so it takes the second colour, Modrá.
    EXPECT_EQ(lines[2], QStringLiteral("Modrá;3;Hrana 3;0,5;22"));
    EXPECT_EQ(lines[12], QStringLiteral("Fuchsie;13;Hrana 13;0,5;22"));
    // Key 14 stands at position 12 counted from zero, and 12 mod 12 = 0 brings back the first
    // colour.
    EXPECT_EQ(lines[13], QStringLiteral("Zelená;14;Hrana 14;0,5;22"));
    // The thickness is written with a decimal comma, 0,5, so the semicolon stays free as separator
    // and a line splits into exactly five fields.
    EXPECT_EQ(SplitFields(lines[5], QStringLiteral(";")).size(), 5);

    std::vector<std::pair<int, quint32>> registered;
    dm->OlepeniBarvyRegister(
        [&](int id, const TOlepeniBarva &barva) { registered.emplace_back(id, barva.ColorRef()); });
    ASSERT_EQ(registered.size(), 13u);
    EXPECT_EQ(registered[0], std::make_pair(1, quint32(0x008000)));
    // Only blue shows the byte order here: the green 0x008000 and the magenta 0xFF00FF read the
    // same from either end, while blue would be 0x0000FF with red on top.
    EXPECT_EQ(registered[1], std::make_pair(3, quint32(0xFF0000))); // blue as 0x00BBGGRR
    EXPECT_EQ(registered[11], std::make_pair(13, quint32(0xFF00FF)));
    EXPECT_EQ(registered[12], std::make_pair(14, quint32(0x008000)));
    // An empty callback and a null list are both accepted and must simply do nothing.
    dm->OlepeniBarvyRegister({});
    dm->OlepeniBarvyList(nullptr);
}

TEST(OlepeniBarvy, PaletteHasTwelveNamedColours)
{
    // Positions count from zero and wrap after twelve: 12 gives the first colour again, and 25 -
    // 24 = 1 gives the second, Modrá.
    const struct
    {
        int position;
        const char *name;
        int r, g, b;
    } cases[] = {{0, "Zelená", 0, 128, 0}, {4, "Čirka modrá", 0, 128, 128},
        {6, "Zelená peněžní", 192, 220, 192}, {8, "Modrá obloha", 166, 202, 240},
        {11, "Fuchsie", 255, 0, 255}, {12, "Zelená", 0, 128, 0}, {25, "Modrá", 0, 0, 255}};
    for (const auto &c : cases) {
        const TOlepeniBarva &barva = OlepeniBarva(c.position);
        EXPECT_EQ(barva.Nazev(), QString::fromUtf8(c.name)) << c.position;
        EXPECT_EQ(barva.Color(), QColor(c.r, c.g, c.b)) << c.position;
    }
}

TEST_P(DMDatabaseOn, DekorListJoinsStockPartsAndTextures)
{
    Insert(Z(), QStringLiteral("kd_Sklad"), {{"Dekor", QStringLiteral("Třešeň")}});
    Insert(Z(), QStringLiteral("kd_Sklad"), {{"Dekor", QStringLiteral("Buk")}});
    // A stock row with no decor set must not add an entry to the list.
    Insert(Z(), QStringLiteral("kd_Sklad"), {{"Delka", 2800}});
    AddZakazkaDilec(1, {{"Dekor", QStringLiteral("Buk")}});
    // Differs from "Buk" only in case and stays an entry of its own, while the "Buk" of the stock
    // and the "Buk" of the part above merge into one.
    AddZakazkaDilec(1, {{"Dekor", QStringLiteral("buk")}});
    AddZakazkaDilec(1, {{"Dekor", QString("")}});
    data->WriteFile(QStringLiteral("tex/Olše.jpg"), "x");
    // Covers three rules at once: subfolders are searched, the extension matches in upper case,
    // and only the last suffix is cut, leaving "Dub.světlý".
    data->WriteFile(QStringLiteral("tex/sub/Dub.světlý.BMP"), "x");
    data->WriteFile(QStringLiteral("tex/readme.txt"), "x");
    // The texture folder is stored as the key of the entry, with nothing as its value.
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("Textures"), data->File(QStringLiteral("tex/")), QString());
    // The order is alphabetical across the three sources, not grouped by where a decor came from.
    EXPECT_EQ(dm->DekorList(),
        (QStringList{QStringLiteral("Buk"), QStringLiteral("buk"), QStringLiteral("Dub.světlý"),
            QStringLiteral("Olše"), QStringLiteral("Třešeň")}));
}

TEST_P(DMDatabaseOn, RefreshSignalsReachTheConnectedWindowsWhileTheyLive)
{
    std::vector<int> reopened; // which window's list
    // Held by pointer so that it can be destroyed in mid-test, while window2 lives on to the end.
    auto window1 = std::make_unique<QObject>();
    QObject window2;
    TDMChanges &changes = dm->Changes();
    // The window is passed as the context object, so Qt drops the connection when it is destroyed.
    // Without it the lambda would go on being called after the window is gone.
    QObject::connect(&changes, &TDMChanges::KorpusChanged, window1.get(), [&] {
        reopened.push_back(1);
        EXPECT_EQ(data->Ui().BusyDepth(), 1); // hourglass while reopening
    });
    QObject::connect(
        &changes, &TDMChanges::KorpusChanged, &window2, [&] { reopened.push_back(2); });
    QObject::connect(
        &changes, &TDMChanges::KorpusDilecChanged, window1.get(), [&] { reopened.push_back(3); });

    dm->KorpusRefresh();
    // Both lambdas run within the refresh call, in the order they were connected.
    EXPECT_EQ(reopened, (std::vector<int>{1, 2}));
    reopened.clear();
    dm->ZakazkaRefresh(); // no window
    dm->SkladRefresh();
    dm->OlepeniRefresh();
    EXPECT_TRUE(reopened.empty());
    dm->KorpusDilecRefresh();
    EXPECT_EQ(reopened, (std::vector<int>{3}));
    reopened.clear();
    window1.reset(); // a destroyed window is never called
    dm->KorpusRefresh();
    dm->KorpusDilecRefresh();
    // Only window2 answers the first refresh. The second has no receiver left, as its single
    // connection belonged to window1.
    EXPECT_EQ(reopened, (std::vector<int>{2}));
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_P(DMDatabaseOn, RecordOperationsRefreshTheListsTheyChange)
{
    enum { Dilec, Korpus, KorpusDilec, DilceTyp };
    const std::vector<std::pair<int, void (TDMChanges::*)()>> signalsOf = {
        {Dilec, &TDMChanges::DilecChanged}, {Korpus, &TDMChanges::KorpusChanged},
        {KorpusDilec, &TDMChanges::KorpusDilecChanged}, {DilceTyp, &TDMChanges::DilceTypChanged}};
    std::vector<int> lists;
    QObject window;
    // The mark is captured by value because the loop variable is gone by the time a signal
    // arrives; lists is shared by reference and records the order of the signals.
    for (const auto &[list, changed] : signalsOf)
        QObject::connect(
            &dm->Changes(), changed, &window, [&lists, list] { lists.push_back(list); });
    const int korpus = AddKorpus(K());
    dm->KorpusDilecDelete(
        Value(K(), QStringLiteral("SELECT MIN(idKorpusDilce) FROM kd_KorpusDilce")).toInt());
    // Order matters here as well as content. Deleting a carcass part refreshes carcasses, part
    // types and then carcass parts, while the copy below leaves the part types alone.
    EXPECT_EQ(lists, (std::vector<int>{Korpus, DilceTyp, KorpusDilec}));
    lists.clear();
    dm->KorpusCopy(korpus);
    EXPECT_EQ(lists, (std::vector<int>{Korpus, KorpusDilec}));
    lists.clear();
    dm->DilecCopy(AddDilec(K(), QStringLiteral("D1"), 1, 2, 3));
    EXPECT_EQ(lists, (std::vector<int>{Dilec}));
}

TEST_P(DMDatabaseOn, OpeningAnOlderOrdersDatabaseAddsThePlanUniqueIndex)
{
    const QString index = QStringLiteral("ux_kd_NarezovyPlan_idZakazkaKorpusDilce");
    const QString exists = TSqlDialect::Of(Z()).CountIndexes();
    // Dropping the index puts the database into the state of one made before the index was
    // introduced.
    ExecSql(Z(), QStringLiteral("DROP INDEX ") + index);
    ASSERT_EQ(SelectValue(Z(), exists, {index}).toInt(), 0);
    // Closes the old module first. A bare assignment would build the new module while the old one
    // still held its connections.
    dm.reset();
    dm = TDMDatabase::CreateForPath(katalog);
    EXPECT_EQ(SelectValue(Z(), exists, {index}).toInt(), 1);
}
