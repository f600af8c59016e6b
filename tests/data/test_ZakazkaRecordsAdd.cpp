// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue carcasses and parts taken into orders (from the open catalogue or
// one registered under an alias), nodes, free parts and the single-statement
// updates of order rows.
#include "base/uIniFile.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "common/uServerStop.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "uZakazkaRecordsFixture.h"

#include <QFile>
#include <QSqlQuery>

// Fixture with one carcass in the catalogue and one empty sheet in the orders, the source and the
// target of the adds below.
class ZakazkaAddTest : public ZakazkaRecordsOn
{
protected:
    void SetUp() override
    {
        ZakazkaRecordsTest::SetUp();
        // A skip inside the base SetUp() returns from that function alone. Without this check the
        // inserts below would run on databases that may not have been opened.
        if (IsSkipped())
            return;
        korpus = AddKorpus(K());
        list = AddList(AddZakazka());
    }
    // Reads one column of an order carcass. A column name cannot be bound as a parameter, so it is
    // put into the SQL text; pass literals here, not data.
    QVariant Carcass(int id, const char *column)
    {
        return Value(Z(),
            QStringLiteral("SELECT %1 FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?")
                .arg(QLatin1String(column)),
            {id});
    }
    int korpus = 0;
    int list = 0;
};

KORVEL_ENGINES(ZakazkaAddTest);

// The orders (and the catalogue) on the server only.
class ZakazkaAddOnServer : public ZakazkaAddTest
{
protected:
    // Fixes the engine instead of taking it from a test parameter, so tests on this fixture use
    // TEST_F.
    TEngine Engine() const override { return TEngine::PostgreSql; }
};

TEST_P(ZakazkaAddTest, ComputedWidthIsPlainFromTheParts)
{
    // The width is a sum of decimal fractions held in doubles, hence the tolerance. The next test
    // relies on this 581.7 for its expected shift.
    EXPECT_NEAR(parametric->KorpusSirkaCalc(korpus, false), 581.7, 1e-9);
}

TEST_P(ZakazkaAddTest, WantedDimensionsStoreShiftsAndFixedValues)
{
    const double vyska = parametric->KorpusVyskaCalc(korpus, false);
    const double hloubka = parametric->KorpusHloubkaCalc(korpus, false);
    // Gives the catalogue carcass its own height shift and fixed value. The call below asks for
    // exactly the computed height plus 3, so these two must be taken over as they are.
    ExecSql(K(),
        QStringLiteral(
            "UPDATE kd_Korpus SET VyskaRelativ = 3, VyskaAbsolut = 723 WHERE idKorpus = ?"),
        {korpus});
    // Each dimension takes another path: the width differs from the catalogue, the height matches
    // it, and the depth has a fraction that rounds up.
    const int id = records->ZakazkaKorpusAdd(list, korpus, QStringLiteral("Buk"), 1, 600.4,
        vyska + 3, hloubka + 100.6, QStringLiteral("K1"), QString());
    // Both widths are cut to whole numbers before subtracting: 600 - 581 = 19. Cutting the plain
    // difference of 18.7 would give 18.
    EXPECT_EQ(Carcass(id, "SirkaRelativ").toInt(), 19);
    EXPECT_EQ(Carcass(id, "SirkaAbsolut").toInt(), 600);
    EXPECT_EQ(
        Carcass(id, "VyskaRelativ").toInt(), 3); // computed + shift = wanted: catalogue values
    EXPECT_EQ(Carcass(id, "VyskaAbsolut").toInt(), 723);
    // The shift comes from truncated values but the fixed value is rounded, so the two can
    // disagree by one. With a computed depth of 560 the wanted 660.6 gives a shift of 660 - 560 =
    // 100 and a fixed value of 661.
    EXPECT_EQ(Carcass(id, "HloubkaRelativ").toInt(), int(hloubka + 100.6) - int(hloubka));
    EXPECT_EQ(Carcass(id, "HloubkaAbsolut").toInt(), RoundToIntHalfEven(hloubka + 100.6));
    // Typ takes the catalogue carcass's name, while EvCislo takes the name given in the call.
    EXPECT_EQ(Carcass(id, "Typ").toString(), QStringLiteral("S60"));
    EXPECT_EQ(Carcass(id, "EvCislo").toString(), QStringLiteral("K1"));
    // The call passed a null alias, which means the open catalogue; its name is what gets stored
    // as the source.
    EXPECT_EQ(Carcass(id, "DbKorpus").toString(), QStringLiteral("Katalog"));
    EXPECT_EQ(Carcass(id, "idKorpus").toInt(), korpus);
    EXPECT_EQ(Carcass(id, "Popis").toString(), QStringLiteral("Spodní skříňka"));
    EXPECT_EQ(Carcass(id, "SirkaPocetTyp").toString(), QStringLiteral("D"));
    EXPECT_EQ(Carcass(id, "Posun").toInt(), 1);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_P(ZakazkaAddTest, CountCopiesCarcassWithAllPartsAndReturnsTheLast)
{
    // Quotes and semicolons in the decor break any statement that splices the text in instead of
    // binding it.
    const QString dekor = QStringLiteral("Třešeň \"; ") + kHostile;
    const int last =
        records->ZakazkaKorpusAdd(list, korpus, dekor, 3, 600, 720, 560, kHostile, QString());
    QSqlQuery q = ExecSql(Z(),
        QStringLiteral(
            "SELECT idZakazkaKorpus, EvCislo FROM kd_ZakazkaKorpus ORDER BY idZakazkaKorpus"));
    std::vector<int> ids;
    while (q.next()) {
        ids.push_back(q.value(0).toInt());
        EXPECT_EQ(q.value(1).toString(), kHostile);
    }
    ASSERT_EQ(ids.size(), 3u);
    // With a count above one, the caller gets the key of the last carcass written, which is the
    // highest.
    EXPECT_EQ(last, ids.back());
    for (int id : ids) {
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                      QStringLiteral("idZakazkaKorpus = ?"), {id}),
            5);
        // All five parts of each copy take the decor from the call. Uzivatelsky is 0 for parts
        // that came with a carcass; a part added by itself gets 1.
        EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                      QStringLiteral("idZakazkaKorpus = ? AND Dekor = ? AND Uzivatelsky = 0 AND "
                                     "DbKorpus = 'Katalog'"),
                      {id, dekor}),
            5);
    }
    // Parts keep the catalogue's order, sizes, position and shape.
    QSqlQuery parts = ExecSql(Z(),
        QStringLiteral("SELECT EvCislo, Typ, Orientace, Delka, TezisteX, OtoceniZ, Shape, idDilce"
                       " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"
                       " ORDER BY idZakazkaKorpusDilce"),
        {last});
    ASSERT_TRUE(parts.next());
    EXPECT_EQ(parts.value(0).toString(), QStringLiteral("Bok levý"));
    EXPECT_EQ(parts.value(1).toString(), QStringLiteral("B"));
    EXPECT_EQ(parts.value(2).toInt(), 33);
    // Compared without a tolerance: sizes are copied as stored, not calculated again.
    EXPECT_EQ(parts.value(3).toDouble(), 720.0);
    EXPECT_EQ(parts.value(4).toDouble(), 1.5);
    EXPECT_EQ(parts.value(5).toDouble(), 90.0);
    EXPECT_EQ(parts.value(6).toByteArray(), SampleShape());
    EXPECT_EQ(parts.value(7).toInt(), 7);
    ASSERT_TRUE(parts.next());
    // The second part has no shape, and it must arrive as null, not as an empty value.
    EXPECT_TRUE(parts.value(6).isNull());
    ASSERT_TRUE(parts.next());
    EXPECT_EQ(parts.value(3).toDouble(), 545.7);
    // After texts with quotes and semicolons were written, an unrelated table must still exist.
    EXPECT_TRUE(Z().tables().contains(QStringLiteral("kd_Sklad"), Qt::CaseInsensitive));
}

TEST_P(ZakazkaAddTest, CountZeroAndMissingSourcesWriteNothing)
{
    const QString before = Dump(Z());
    // A count of zero is not an error: the call returns -1 and writes nothing.
    EXPECT_EQ(records->ZakazkaKorpusAdd(list, korpus, {}, 0, 600, 720, 560, {}, {}), -1);
    // A catalogue carcass without parts. It exists, yet adding it is refused, with a different
    // message from the one for an unknown key.
    const int prazdny =
        Insert(K(), QStringLiteral("kd_Korpus"), {{"EvCislo", QStringLiteral("Prázdný")}});
    ExpectMessage([&] { records->ZakazkaKorpusAdd(list, prazdny, {}, 2, 600, 720, 560, {}, {}); },
        QStringLiteral("Neexistují žádný dílce ke korpusu s id [%1]!").arg(prazdny));
    ExpectMessage([&] { records->ZakazkaKorpusAdd(list, 777, {}, 2, 600, 720, 560, {}, {}); },
        QStringLiteral("Korpus s id [777] v databázi neexistuje!"));
    // No order carcass exists in this test, so the target key 1 is missing too; the message is
    // still about the catalogue part.
    ExpectMessage([&] { records->ZakazkaDilecAdd(1, 888, 0, 0, 0, "L", 1, {}, {}); },
        QStringLiteral("Dílec s id [888] v databázi neexistuje!"));
    EXPECT_EQ(records->ZakazkaDilecFreeAdd(1, 0, 1, 2, 3, "L", {}, {}, {}, {}), -1);
    EXPECT_EQ(Dump(Z()), before);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

// The server stops while the new carcass's first part is written (its carcass
// row is written by then) or while the add commits: once the server is back the
// order is as before, the message tells what is known, and the same records
// object adds the carcass over its connections opened anew.
TEST_F(ZakazkaAddOnServer, ServerStoppedInTheMiddleLeavesTheOrderAsBeforeAndTheNextAddWorks)
{
    // An existing carcass with a part makes the dump meaningful, and its key lets the trigger tell
    // the new carcass's parts from old ones.
    const int existing = AddZakazkaKorpus(list);
    AddZakazkaDilec(existing);
    const QString before = Dump(Z());
    const struct
    {
        TWaitPoint point;
        const char *message;
    } cases[] = {
        {TWaitPoint::Statement,
            "Spojení s databázovým serverem se přerušilo; rozpracovaná akce se neuložila. Až "
            "bude server opět dostupný, zopakujte ji."},
        {TWaitPoint::Commit,
            "Spojení s databázovým serverem se přerušilo právě při potvrzování změn; nelze "
            "zjistit, zda se uložily. Až bude server opět dostupný, zkontrolujte data, než akci "
            "zopakujete."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.point == TWaitPoint::Statement ? "statement" : "commit");
        // The condition on the key makes just the parts of carcasses added later wait. In the
        // second round this runs on a connection that the first round has cut off, so it also
        // relies on reconnecting.
        CreateWaitingTrigger(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("INSERT"),
            QStringLiteral("NEW.idZakazkaKorpus > %1").arg(existing), c.point);
        bool waited = false;
        QString message;
        bool lost = false;
        {
            // Lives in its own block, so it is gone before the server is started again below.
            TStopServerWhileWaiting stop(*TPostgresCluster::Shared(), OrdersDatabasePath());
            try {
                records->ZakazkaKorpusAdd(list, korpus, {}, 2, 600, 720, 560, {}, {});
                ADD_FAILURE() << "the carcass was added without its server";
            } catch (const EKorvelError &e) {
                message = e.message();
                // The message is compared separately. The type and its flag are what calling code
                // can use to tell a lost connection from a refused statement.
                const auto *sql = dynamic_cast<const ESqlError *>(&e);
                lost = sql && sql->IsConnectionLost();
            }
            // Tells whether the operation got as far as the trigger. Without this the error could
            // have come from an earlier point, and the test would not cover the intended moment.
            waited = stop.Join();
        }
        // Comes before the assertions, so that a failed one does not leave the shared server
        // stopped for the tests that follow.
        TPostgresCluster::Shared()->Start();
        ASSERT_TRUE(waited) << "the operation never reached the waiting trigger";
        EXPECT_TRUE(lost) << message.toStdString();
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        {
            // A separate connection looks at the data, so the result does not depend on how the
            // interrupted one recovers. Dropping the trigger lets the next round create its own
            // and keeps the final add from waiting.
            TDatabaseConnection anotherSeat(OrdersDatabasePath());
            ExecSql(anotherSeat.Database(), "DROP TRIGGER korvel_wait ON kd_ZakazkaKorpusDilce");
            EXPECT_EQ(Dump(anotherSeat.Database()), before);
        }
        EXPECT_EQ(data->Ui().BusyDepth(), 0);
    }

    // Uses the same records object as the interrupted calls; reading through Z() below shows that
    // the fixture's connection works again too.
    const int id = records->ZakazkaKorpusAdd(list, korpus, {}, 1, 600, 720, 560, {}, {});
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {id}),
        5);
    EXPECT_EQ(Carcass(id, "SirkaAbsolut").toInt(), 600);
}

TEST_P(ZakazkaAddTest, FailureInTheMiddleLeavesTheOrderAsBefore)
{
    AddZakazkaDilec(AddZakazkaKorpus(list));
    // One part exists already, so two inserts reach the limit of 3 and the next one fails, inside
    // the first of the two carcasses.
    FailInsertAfter(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), 3); // third insert of the run
    const QString before = Dump(Z());
    EXPECT_THROW(
        records->ZakazkaKorpusAdd(list, korpus, {}, 2, 600, 720, 560, {}, {}), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
    // This goes into the catalogue, so the earlier dump of the orders is still the right one to
    // compare with.
    const int dilec = AddDilec(K(), QStringLiteral("P"), 500, 300, 18);
    // Three copies would make four rows, so the last is refused and the two before it must go as
    // well. The free parts on the next line fail in the same way.
    EXPECT_THROW(records->ZakazkaDilecAdd(1, dilec, 0, 0, 0, "L", 3, {}, {}), EKorvelError);
    EXPECT_THROW(records->ZakazkaDilecFreeAdd(1, 3, 1, 2, 3, "L", {}, {}, {}, {}), EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_P(ZakazkaAddTest, OtherCatalogueByAliasAndAMissingOne)
{
    const QString other = data->File(QStringLiteral("Data/Dílna Brno.sqlite"));
    ASSERT_TRUE(EnsureCatalogueDatabase(other));
    int otherKorpus = 0;
    {
        TDatabaseConnection connection(other);
        otherKorpus = AddKorpus(connection.Database(), QStringLiteral("Z Brna"));
        // A second carcass with another name, so that the stored Typ shows which catalogue and
        // which row were read.
        AddKorpus(connection.Database(), QStringLiteral("Druhý"));
    }
    // The alias is the file name without its folder and extension.
    AddDatabaseAlias(other);
    const QString alias = QStringLiteral("Dílna Brno");
    // Counts on the new catalogue handing out consecutive keys, so the second carcass is
    // otherKorpus + 1.
    const int id = records->ZakazkaKorpusAdd(list, otherKorpus + 1, {}, 1, 0, 0, 0, {}, alias);
    EXPECT_EQ(Carcass(id, "Typ").toString(), QStringLiteral("Druhý"));
    EXPECT_EQ(Carcass(id, "DbKorpus").toString(), alias);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("DbKorpus = ?"),
                  {alias}),
        5);

    const QString before = Dump(Z());
    // The alias stays registered while its file is gone. That must give a connection error, unlike
    // the unregistered name further down, which has a message of its own.
    ASSERT_TRUE(QFile::remove(other));
    ExpectMessage([&] { records->ZakazkaKorpusAdd(list, 1, {}, 1, 0, 0, 0, {}, alias); },
        QStringLiteral("Nepodařilo se připojit k databázi korpusů [Dílna Brno]."));
    ExpectMessage([&] { records->ZakazkaDilecAdd(id, 1, 0, 0, 0, "L", 1, alias, {}); },
        QStringLiteral("Nepodařilo se připojit k databázi korpusů [Dílna Brno]."));
    ExpectMessage(
        [&] { records->ZakazkaKorpusAdd(list, 1, {}, 1, 0, 0, 0, {}, QStringLiteral("Nikde")); },
        QStringLiteral("Databáze korpusů [Nikde] není zaregistrovaná."));
    EXPECT_EQ(Dump(Z()), before);
}

TEST_P(ZakazkaAddTest, CataloguePartIntoOrderCarcassTakesGivenOrCatalogueSizes)
{
    const int zk = AddZakazkaKorpus(list);
    const int dilec = AddDilec(K(), QStringLiteral("Police"), 500, 300, 18);
    // Sizes above zero replace the catalogue's, others fall back to it: length 650.5 is kept,
    // while 0 and -1 become the catalogue's 300 and 18.
    const int last = records->ZakazkaDilecAdd(zk, dilec, 650.5, 0, -1, "L", 2, {}, kHostile);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {zk}),
        2);
    QSqlQuery q = ExecSql(Z(),
        QStringLiteral("SELECT Delka, Sirka, Tloustka, Typ, Uzivatelsky, DbKorpus, idDilce, Dekor,"
                       " Orientace, Shape, DelkaPosun, SirkaPosun, EvCislo, Material, TezisteX"
                       " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?"),
        {last});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDouble(), 650.5);
    EXPECT_EQ(q.value(1).toDouble(), 300.0);
    EXPECT_EQ(q.value(2).toDouble(), 18.0);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("L"));
    // A part added by itself is marked as the user's, although it still records its catalogue and
    // source key.
    EXPECT_EQ(q.value(4).toInt(), 1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("Katalog"));
    EXPECT_EQ(q.value(6).toInt(), dilec);
    EXPECT_EQ(q.value(7).toString(), kHostile);
    // Orientation and shape are null here, and the position below is zero: a single part has no
    // place inside a carcass yet.
    EXPECT_TRUE(q.value(8).isNull());
    EXPECT_TRUE(q.value(9).isNull());
    EXPECT_EQ(q.value(10).toInt(), 1);
    EXPECT_EQ(q.value(11).toInt(), 0);
    EXPECT_EQ(q.value(12).toString(), QStringLiteral("Police"));
    EXPECT_EQ(q.value(13).toString(), QStringLiteral("DTD"));
    EXPECT_EQ(q.value(14).toDouble(), 0.0);
    // As with carcasses, a count of zero returns -1.
    EXPECT_EQ(records->ZakazkaDilecAdd(zk, dilec, 0, 0, 0, "L", 0, {}, {}), -1);
}

TEST_P(ZakazkaAddTest, FreePartsAreUserPartsWithoutSource)
{
    const int zk = AddZakazkaKorpus(list);
    const int last = records->ZakazkaDilecFreeAdd(zk, 2, 400, 200, 16, "x", kHostile,
        QStringLiteral("MDF"), QStringLiteral("Popis; ' \""), QStringLiteral("Olše"));
    // Checks all columns in one condition, so the count of 2 also proves that both copies are
    // identical. A null idDilce sets free parts apart from catalogue ones, which are marked as the
    // user's too.
    EXPECT_EQ(
        Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
            QStringLiteral(
                "idZakazkaKorpus = ? AND idDilce IS NULL AND Uzivatelsky = 1 AND DelkaPosun = 0"
                " AND SirkaPosun = 0 AND EvCislo = ? AND Popis = ? AND Dekor = 'Olše'"
                " AND Delka = 400 AND Sirka = 200 AND Tloustka = 16 AND Typ = 'x'"
                " AND Orientace IS NULL AND Shape IS NULL AND OtoceniY = 0"),
            {zk, kHostile, QStringLiteral("Popis; ' \"")}),
        2);
    // The returned key is that of the last part written.
    EXPECT_EQ(last,
        Value(Z(), QStringLiteral("SELECT MAX(idZakazkaKorpusDilce) FROM kd_ZakazkaKorpusDilce"))
            .toInt());
}

// A node is reused when the sheet and all three texts match regardless of case. The checks change
// one thing at a time: the case, the flag, the last text and the sheet.
TEST_P(ZakazkaAddTest, NodeIsReusedIgnoringCaseOnlyWhenAsked)
{
    const int first = records->ZakazkaUzelAdd(
        list, QStringLiteral("Třešeň"), QStringLiteral("Police"), kHostile, true);
    // The letters Ř, Š and Ň matter here: SQLite's built-in case folding covers ASCII only, so it
    // would not find this match.
    EXPECT_EQ(records->ZakazkaUzelAdd(
                  list, QStringLiteral("TŘEŠEŇ"), QStringLiteral("police"), kHostile, true),
        first);
    // With the flag off a new node is made even though a matching one exists.
    const int second = records->ZakazkaUzelAdd(
        list, QStringLiteral("TŘEŠEŇ"), QStringLiteral("police"), kHostile, false);
    EXPECT_NE(second, first);
    EXPECT_NE(records->ZakazkaUzelAdd(list, QStringLiteral("Třešeň"), QStringLiteral("Police"),
                  QStringLiteral("jiný"), true),
        first);
    EXPECT_NE(records->ZakazkaUzelAdd(
                  AddList(1), QStringLiteral("Třešeň"), QStringLiteral("Police"), kHostile, true),
        first);
    // A node has no catalogue behind it, so its source stays null.
    EXPECT_TRUE(Carcass(first, "DbKorpus").isNull());
    EXPECT_EQ(Carcass(first, "Popis").toString(), kHostile);
}

TEST_P(ZakazkaAddTest, UpdatesStoreTextsLiterally)
{
    const int zk = AddZakazkaKorpus(list);
    const int a = AddZakazkaDilec(zk, {{"Dekor", QStringLiteral("TŘEŠEŇ")}});
    const int b = AddZakazkaDilec(zk, {{"Dekor", QStringLiteral("Buk")}});
    // The second argument is the new decor and the third the one it replaces. Parts with the old
    // decor are found regardless of case, so "třešeň" matches the stored "TŘEŠEŇ" and the part in
    // Buk is left alone.
    records->ZakazkaKorpusUpdate(
        zk, kHostile, QStringLiteral("třešeň"), QStringLiteral("K'1"), QStringLiteral("a;b"));
    const auto dekor = [&](int id) {
        return Value(Z(),
            QStringLiteral(
                "SELECT Dekor FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?"),
            {id})
            .toString();
    };
    EXPECT_EQ(dekor(a), kHostile);
    EXPECT_EQ(dekor(b), QStringLiteral("Buk"));
    EXPECT_EQ(Carcass(zk, "EvCislo").toString(), QStringLiteral("K'1"));
    EXPECT_EQ(Carcass(zk, "Popis").toString(), QStringLiteral("a;b"));

    records->ZakazkaDilecUpdate(b, QStringLiteral("Dub"), 600.5, 300.25, 19);
    EXPECT_EQ(
        Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
            QStringLiteral(
                "idZakazkaKorpusDilce = ? AND Dekor = 'Dub' AND Delka = 600.5 AND Sirka = 300.25"
                " AND Tloustka = 19"),
            {b}),
        1);
    // Changes the decor of one part by its key; the other part keeps the value from the update
    // before.
    records->ZakazkaDilecDekorUpdate(a, QStringLiteral("Olše"));
    EXPECT_EQ(dekor(a), QStringLiteral("Olše"));
    EXPECT_EQ(dekor(b), QStringLiteral("Dub"));
}

TEST_P(ZakazkaAddTest, ZakazkaKorpusUpdateIsAllOrNothing)
{
    const int zk = AddZakazkaKorpus(list, QStringLiteral("K1"));
    AddZakazkaDilec(zk);
    // The update writes both the carcass row and its parts. Refusing the parts shows whether the
    // new name K2 is undone along with them. The part has the default decor Buk, the one being
    // replaced, so the trigger does fire.
    CreateRefusingTrigger(Z(), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("ne"));
    const QString before = Dump(Z());
    EXPECT_THROW(records->ZakazkaKorpusUpdate(zk, QStringLiteral("Dub"), QStringLiteral("Buk"),
                     QStringLiteral("K2"), QString()),
        EKorvelError);
    EXPECT_EQ(Dump(Z()), before);
}

TEST_P(ZakazkaAddTest, MissingTextsMatchLikeEmptyOnes)
{
    // A text the caller never filled in (null) and an empty one mean the same: no value.
    for (const QString &none : {QString(), QStringLiteral("")}) {
        const int node = records->ZakazkaUzelAdd(list, QStringLiteral("Police"), none, none, true);
        // Whichever form created the node, it has to be found by the null form here and by the
        // empty form below.
        EXPECT_EQ(
            records->ZakazkaUzelAdd(list, QStringLiteral("POLICE"), QString(), QString(), true),
            node);
        EXPECT_EQ(records->ZakazkaUzelAdd(
                      list, QStringLiteral("police"), QStringLiteral(""), QStringLiteral(""), true),
            node);
        // Removes the node, so that the second round creates its own instead of finding this one.
        ExecSql(
            Z(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"), {node});

        const int zk = AddZakazkaKorpus(list);
        // Two parts without a decor, one null and one empty, and a third with the default Buk as
        // the control.
        const int bez = AddZakazkaDilec(zk, {{"Dekor", QVariant()}});
        const int prazdny = AddZakazkaDilec(zk, {{"Dekor", QStringLiteral("")}});
        const int buk = AddZakazkaDilec(zk);
        // Replacing "no decor" must reach both the null and the empty part, whichever form is
        // passed. A plain SQL equality would miss the null one.
        records->ZakazkaKorpusUpdate(
            zk, QStringLiteral("Dub"), none, QStringLiteral("K1"), QString());
        const auto dekor = [&](int id) {
            return Value(Z(),
                QStringLiteral(
                    "SELECT Dekor FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?"),
                {id})
                .toString();
        };
        EXPECT_EQ(dekor(bez), QStringLiteral("Dub")) << "null: " << none.isNull();
        EXPECT_EQ(dekor(prazdny), QStringLiteral("Dub")) << "null: " << none.isNull();
        EXPECT_EQ(dekor(buk), QStringLiteral("Buk"));
    }
}
