// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a plan back: stock taken out, remnants returned, one plan row per order part.
#include "base/uErrors.h"
#include "common/uServerStop.h"
#include "cutplan/uNarezovyPlan.h"
#include "cutplan/uPlanStore.h"
#include "db/uTransaction.h"
#include "uOrdersFixture.h"
#include "uPlanBuilders.h"

#include <QDateTime>
#include <QRegularExpression>

#include <latch>
#include <optional>
#include <thread>

namespace {

// Base of the save tests. It builds a plan from the fixture's own stock and turns the outcome of a
// save into a string, so a test can compare the exact reason of a refusal with one line.
class PlanSave : public OrdersFixture
{
protected:
    // The stock is read at the moment of the call, so AddStock has to come first. Later changes to
    // kd_Sklad are unknown to the plan, which the tests with a second seat rely on. `pila` is the
    // kerf, 3 mm unless a test says otherwise.
    std::unique_ptr<TNarezovyPlan> PlanFromDb(double pila = 3)
    {
        return Plan(LoadStock(Db()), Parameters(0, pila), false, Db());
    }

    // Saves through the plan store; the reason of a refusal, empty when saved.
    QString Save(const TNarezovyPlan &plan, TZbytekMode mode = TZbytekMode::Procenta,
        double limit = 5, QSqlDatabase db = {})
    {
        // An invalid `db`, the default, stands for the fixture's connection. Exceptions other than
        // EKorvelError are not caught here and fail the test.
        try {
            TPlanStore(db.isValid() ? db : Db()).Save(plan, mode, limit);
            return {};
        } catch (const EKorvelError &e) {
            // An empty message would make a refused save look like a successful one, because
            // callers read the empty string as "saved".
            EXPECT_FALSE(e.message().isEmpty());
            return e.message();
        }
    }
};

// The plan save on each engine.
class PlanSaveOn : public PlanSave, public ::testing::WithParamInterface<TEngine>
{
protected:
    // The engine comes from the test parameter, so the same body runs against each engine the
    // suite is instantiated with.
    TEngine Engine() const override { return GetParam(); }
};

} // namespace

KORVEL_ENGINES(PlanSaveOn);

TEST_P(PlanSaveOn, TakesBoardsAddsRemnantsAndWritesOrderPartsOnly)
{
    const int buk = AddStock(2000, 1000, 3, QStringLiteral("Buk"));
    // 1297 is what the cut leaves of the board: 2000 - (700 + 3). The remnant therefore has a row
    // waiting for it, and the decor must match regardless of case for that row to be found.
    const int remnant = AddStock(1297, 1000, 2, QStringLiteral("BUK")); // same decor, other case
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    // Key -1 marks a part entered by hand. With kerf the two parts need 503 + 403 = 906 of the
    // 1000 mm width, so they share one row and one board.
    ASSERT_TRUE(plan->AddDilec(Part(300, 400, QStringLiteral("Buk"), 18, -1)));
    ASSERT_EQ(plan->DeskyCount(), 1);
    // A second of slack on each side, so that a stored time with less precision than the clock
    // still falls between the two limits.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(Save(*plan), QString());
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);

    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 2);
    // The remnant raised the count of the existing row from 2 to 3. The row count below shows that
    // no second row was made for the other spelling.
    EXPECT_EQ(
        SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {remnant}).toInt(), 3);
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 2);

    QSqlQuery rows = ExecSql(Db(),
        "SELECT idZakazkaKorpusDilce, idSklad, CenaHruba, CenaCista, "
        "Datum, EvCislo FROM kd_NarezovyPlan");
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toInt(), 11);
    EXPECT_EQ(rows.value(1).toInt(), buk);
    // The gross price covers the whole board: 2 m² at 100 per m².
    EXPECT_DOUBLE_EQ(rows.value(2).toDouble(), 200);
    // The net price counts each part with its kerf, 503 x 703 and 403 x 303 mm, which gives
    // 0.475718 m² or about 47.57. The hand part belongs to the sum although it gets no row of its
    // own.
    EXPECT_DOUBLE_EQ(rows.value(3).toDouble(), (503.0 * 703 + 403.0 * 303) / 1000000 * 100);
    const QDateTime datum = DateTimeFromSql(rows.value(4));
    EXPECT_TRUE(datum >= before && datum <= after);
    // The number is computed again from the date read back, so the save has to derive both columns
    // from the same moment.
    EXPECT_EQ(rows.value(5).toString(), PlanNumber(datum));
    EXPECT_FALSE(rows.next()) << "a hand part got a plan row";
}

TEST_P(PlanSaveOn, NewRemnantRowHasRoundedSizeAndOneBoard)
{
    // Price 250 and the last argument, true, differ from the defaults, so the checks below show
    // that the remnant takes them over from its board.
    AddStock(2000, 1000, 1, QStringLiteral("Dub"), 18, 250, true);
    auto plan = PlanFromDb(3.333);
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Dub"), 18, 5)));
    ASSERT_EQ(Save(*plan, TZbytekMode::Milimetry), QString());
    // The board was the first row of the table and has id 1, so a higher id can belong to the
    // remnant alone.
    QSqlQuery row = ExecSql(Db(),
        "SELECT Delka, Sirka, Tloustka, Pocet, Dekor, Cena, Unicolor "
        "FROM kd_Sklad WHERE idSklad > 1");
    ASSERT_TRUE(row.next());
    // 2000 - 703.333 is 1296.667, stored with two decimals.
    EXPECT_DOUBLE_EQ(row.value(0).toDouble(), 1296.67); // 2000 - 703.333
    EXPECT_DOUBLE_EQ(row.value(1).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 18);
    EXPECT_EQ(row.value(3).toInt(), 1);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("Dub"));
    EXPECT_DOUBLE_EQ(row.value(5).toDouble(), 250);
    EXPECT_TRUE(row.value(6).toBool());
    // A used up board keeps its row with a count of zero; the row is not deleted.
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = 1").toInt(), 0);
}

TEST_F(PlanSave, RemnantUnderTheLimitIsNotStored)
{
    AddStock(1000, 1000, 1, QStringLiteral("Buk"));
    // Without kerf the remainder is exactly 1000 - 960 = 40 mm, or 4 %, just under the default
    // limit of 5. The strip beside the part, 500 mm wide, is not stored either, as the row count
    // shows.
    auto plan = PlanFromDb(0);
    ASSERT_TRUE(plan->AddDilec(Part(960, 500, QStringLiteral("Buk"), 18, 5)));
    ASSERT_EQ(Save(*plan), QString()); // 4 % left
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 1);
}

// One place where the save is made to fail. The trigger is written in SQLite's dialect and raises
// an error at that step.
struct TFailCase
{
    const char *name;
    const char *trigger;
};

// GoogleTest finds this overload by the argument's type and prints the case name in its messages
// instead of the bytes of two pointers.
void PrintTo(const TFailCase &c, std::ostream *os)
{
    *os << c.name;
}

class PlanSaveFailure : public PlanSave, public ::testing::WithParamInterface<TFailCase>
{
};

TEST_P(PlanSaveFailure, RollsEverythingBack)
{
    AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    AddStock(1297, 1000, 1, QStringLiteral("Buk"));
    // A plan row from before the save. With it, a rollback can be told from a cleanup that simply
    // empties the table.
    ExecSql(Db(), "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (99, 1)");
    auto plan = PlanFromDb();
    // Each part needs a board of its own: 2000 - 1203 leaves 797, too short for another 1200. The
    // stock has a single 1297 board, so at least three 2000 boards are cut and leave equal
    // remnants.
    for (int key = 1; key <= 4; ++key)
        ASSERT_TRUE(plan->AddDilec(Part(1200, 900, QStringLiteral("Buk"), 18, key)));
    ASSERT_EQ(plan->AllDesky().size(), 4u);
    const QStringList stock = Rows("kd_Sklad");
    const QStringList planRows = Rows("kd_NarezovyPlan");
    // The trigger comes last, because one of them blocks inserts into kd_Sklad and would stop
    // AddStock too. The snapshots above are already taken by then.
    ExecSql(Db(), QString::fromUtf8(GetParam().trigger));

    // Here it is enough that a reason was given. Its wording is left open, since the injected
    // error is not one a user would meet.
    EXPECT_NE(Save(*plan, TZbytekMode::Milimetry), QString());
    EXPECT_EQ(Rows("kd_Sklad"), stock);
    EXPECT_EQ(Rows("kd_NarezovyPlan"), planRows);
}

// The first case fails at key 3 of 1 to 4, in the middle of the plan rows. The last one lets
// boards be taken, which lowers Pocet, and fails when a returned remnant raises the count of a
// row.
INSTANTIATE_TEST_SUITE_P(Triggers, PlanSaveFailure,
    ::testing::Values(TFailCase{"third plan row",
                          "CREATE TRIGGER fail BEFORE INSERT ON kd_NarezovyPlan "
                          "WHEN NEW.idZakazkaKorpusDilce = 3 "
                          "BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        TFailCase{"new remnant row",
            "CREATE TRIGGER fail BEFORE INSERT ON kd_Sklad "
            "BEGIN SELECT RAISE(ABORT, 'injected'); END"},
        TFailCase{"stock update",
            "CREATE TRIGGER fail BEFORE UPDATE ON kd_Sklad "
            "WHEN NEW.Pocet > OLD.Pocet "
            "BEGIN SELECT RAISE(ABORT, 'injected'); END"}));

TEST_P(PlanSaveOn, StockTakenMeanwhileByAnotherSeatIsNotDrivenBelowZero)
{
    const int buk = AddStock(2000, 1000, 1, QStringLiteral("Buk"));
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    // The plan was computed with one board in stock and still counts on it. The save therefore has
    // to compare with the count in the database, not with the one the plan loaded.
    ExecSql(Db(), "UPDATE kd_Sklad SET Pocet = 0 WHERE idSklad = ?", {buk});
    EXPECT_EQ(Save(*plan),
        QStringLiteral("na skladě už není dost desek Buk, 18 mm (položka skladu "
                       "%1, plán jich potřebuje 1)")
            .arg(buk));
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 0);
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 0);
    // Still one stock row: the 1297 mm remnant of the refused cut was not left behind.
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 1);
}

TEST_F(PlanSave, PlanWithoutDatabaseIsNotSaved)
{
    auto plan = Plan({Stock(1, 1000, 1000)});
    ASSERT_TRUE(plan->AddDilec(Part(500, 500)));
    // The connection is registered but never opened. It has a driver and so counts as valid, which
    // makes Save pass it on instead of using the fixture's database.
    EXPECT_EQ(Save(*plan, TZbytekMode::Procenta, 5, QSqlDatabase::addDatabase("QSQLITE", "nic")),
        QStringLiteral("plán nemá otevřenou databázi zakázek"));
    // The handle above was a temporary and is gone by now; Qt warns when a connection is removed
    // while a handle to it still exists.
    QSqlDatabase::removeDatabase("nic");
}

// Two seats computed the same parts over the same stock; the later save must
// find the parts taken and change nothing.
TEST_P(PlanSaveOn, SecondSeatSavingTheSamePartsIsRefused)
{
    // Five boards are enough for both seats, so a refusal can come from the parts alone and not
    // from missing stock.
    const int buk = AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    TDatabaseConnection otherSeat(OrdersDatabasePath());
    // Both plans are computed before either is saved, so neither can know that the other will take
    // the parts.
    auto first = PlanFromDb();
    auto second =
        Plan(LoadStock(otherSeat.Database()), Parameters(0, 3), false, otherSeat.Database());
    for (auto *plan : {first.get(), second.get()}) {
        ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
        ASSERT_TRUE(plan->AddDilec(Part(300, 400, QStringLiteral("Buk"), 18, 12)));
    }
    ASSERT_EQ(Save(*first), QString());
    // Taken after the first save, so the comparison below covers exactly what the second one does.
    const QStringList stock = Rows("kd_Sklad");
    const QStringList planRows = Rows("kd_NarezovyPlan");
    const QString evCislo =
        SelectValue(Db(), "SELECT EvCislo FROM kd_NarezovyPlan LIMIT 1").toString();

    // Keys 11 and 12 are both taken; the message names 11 and the number of the plan that holds
    // it.
    EXPECT_EQ(Save(*second, TZbytekMode::Procenta, 5, otherSeat.Database()),
        QStringLiteral("dílec s klíčem 11 je už v uloženém nářezovém plánu %1").arg(evCislo));
    EXPECT_EQ(Rows("kd_Sklad"), stock);
    EXPECT_EQ(Rows("kd_NarezovyPlan"), planRows);
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 4);
}

// Two seats, each with its own connection, save plans for different parts over
// the last board at the same moment: one takes it, the other is told why.
TEST_P(PlanSaveOn, TwoSeatsSavingAtOnceTakeTheLastBoardOnce)
{
    const int buk = AddStock(2000, 1000, 1, QStringLiteral("Buk"));
    // Holds each thread until both have loaded the stock and computed their plans. Otherwise one
    // seat could finish saving before the other reads the stock, and the two would never compete
    // for the board.
    std::latch ready(2);
    QString reasons[2];
    const auto seat = [&](int i) {
        // Qt allows a database connection to be used only in the thread that created it, so the
        // connection is opened inside the thread.
        TDatabaseConnection connection(OrdersDatabasePath());
        const QSqlDatabase db = connection.Database();
        auto plan = Plan(LoadStock(db), Parameters(0, 3), false, db);
        // The keys 11 and 12 differ, so the stock is the one thing the seats compete for. EXPECT
        // is used because ASSERT would return before the latch and leave the other thread waiting
        // forever.
        EXPECT_TRUE(plan->AddDilec(Part(1900, 900, QStringLiteral("Buk"), 18, 11 + i)));
        ready.arrive_and_wait();
        // Each thread writes its own element and the test reads them after both joins, so no lock
        // is needed.
        reasons[i] = Save(*plan, TZbytekMode::Procenta, 5, db);
    };
    std::thread first(seat, 0), second(seat, 1);
    first.join();
    second.join();

    const QString refused = QStringLiteral("na skladě už není dost desek Buk, 18 mm (položka "
                                           "skladu %1, plán jich potřebuje 1)")
                                .arg(buk);
    // Either seat may win, so both outcomes are accepted, but exactly one reason must be empty.
    EXPECT_TRUE((reasons[0].isEmpty() && reasons[1] == refused)
        || (reasons[1].isEmpty() && reasons[0] == refused))
        << reasons[0].toStdString() << " / " << reasons[1].toStdString();
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 0);
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 1);
}

// More parts than one statement checks or writes: a part already planned far in
// the plan is still found, and once it is free every part gets its row.
TEST_P(PlanSaveOn, PlanOfManyPartsIsCheckedAndWrittenWhole)
{
    constexpr int kParts = 1200;
    const int buk = AddStock(2000, 1000, 20, QStringLiteral("Buk"));
    auto plan = PlanFromDb();
    // A board holds 9 x 19 = 171 parts of 103 mm with kerf, so 1200 parts need at least 8 boards;
    // seven would hold 1197. The 20 in stock are enough.
    for (int key = 1; key <= kParts; ++key)
        ASSERT_TRUE(plan->AddDilec(Part(100, 100, QStringLiteral("Buk"), 18, key)));
    // Key 1100 lies near the end of the plan, so a check that stopped after a first batch of keys
    // would miss it.
    ExecSql(Db(),
        "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo) "
        "VALUES (1100, 1, 'P7')");
    const QStringList stock = Rows("kd_Sklad");
    EXPECT_EQ(
        Save(*plan), QStringLiteral("dílec s klíčem 1100 je už v uloženém nářezovém plánu P7"));
    EXPECT_EQ(Rows("kd_Sklad"), stock);

    ExecSql(Db(), "DELETE FROM kd_NarezovyPlan");
    // The same plan object is saved again; the refusal before must not have used it up.
    ASSERT_EQ(Save(*plan), QString());
    // 1200 rows with 1200 distinct keys between 1 and 1200 mean that each key is there exactly
    // once. Equal lowest and highest idSklad mean that each row names the same stock item.
    QSqlQuery rows = ExecSql(Db(),
        "SELECT COUNT(*), COUNT(DISTINCT idZakazkaKorpusDilce), MIN(idZakazkaKorpusDilce), "
        "MAX(idZakazkaKorpusDilce), MIN(idSklad), MAX(idSklad) FROM kd_NarezovyPlan");
    ASSERT_TRUE(rows.next());
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(rows.value(column).toInt(), kParts);
    EXPECT_EQ(rows.value(2).toInt(), 1);
    EXPECT_EQ(rows.value(3).toInt(), kParts);
    EXPECT_EQ(rows.value(4).toInt(), buk);
    EXPECT_EQ(rows.value(5).toInt(), buk);
}

TEST_P(PlanSaveOn, PlanTableRefusesASecondRowForAPart)
{
    ExecSql(Db(), "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (7, 1)");
    try {
        // The stock id differs from the first row, so the repeated part key is what the table
        // objects to.
        ExecSql(Db(), "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (7, 2)");
        FAIL() << "a second plan row for part 7 was stored";
    } catch (const ESqlError &e) {
        EXPECT_TRUE(e.IsConstraint()) << e.what();
        // This reason comes from the database's own constraint and names neither key nor plan
        // number, unlike the refusal in SecondSeatSavingTheSamePartsIsRefused.
        EXPECT_EQ(PlanSaveReason(e),
            QStringLiteral("některý dílec plánu je už v uloženém nářezovém plánu"));
    }
}

// The server drops the seat's connection between the plan rows: nothing of the
// save stays, the reason is the lost connection, another seat finds the data as before.
class PlanSaveOnServer : public PlanSave
{
protected:
    // Fixed to PostgreSQL, because these tests end a server session or stop the server itself.
    TEngine Engine() const override { return TEngine::PostgreSql; }
};

TEST_F(PlanSaveOnServer, ConnectionLostInTheMiddleLeavesTheDataAsBefore)
{
    AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    // The trigger runs before each row. For the first it finds an empty table and lets the row in;
    // for the second it sees that row and ends its own session, inside the transaction.
    ExecSql(Db(),
        "CREATE FUNCTION drop_seat() RETURNS trigger AS $$ BEGIN "
        "IF (SELECT COUNT(*) FROM kd_NarezovyPlan) >= 1 THEN "
        "PERFORM pg_terminate_backend(pg_backend_pid()); END IF; RETURN NEW; END $$ "
        "LANGUAGE plpgsql");
    ExecSql(Db(),
        "CREATE TRIGGER drop_seat BEFORE INSERT ON kd_NarezovyPlan FOR EACH ROW "
        "EXECUTE FUNCTION drop_seat()");
    // The fixture's connection is the one that gets cut, so the data is read before and after
    // through another one.
    TDatabaseConnection otherSeat(OrdersDatabasePath());
    const QSqlDatabase other = otherSeat.Database();
    const auto rows = [&](const QString &table) { return TableRows(other, table); };
    const QStringList stock = rows("kd_Sklad");
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    ASSERT_TRUE(plan->AddDilec(Part(300, 400, QStringLiteral("Buk"), 18, 12)));
    EXPECT_EQ(Save(*plan),
        QStringLiteral("spojení s databázovým serverem se přerušilo; plán se neuložil a data "
                       "zůstala, jak byla"));
    EXPECT_EQ(rows("kd_Sklad"), stock);
    EXPECT_EQ(SelectValue(other, "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 0);
}

// The server stops while the save waits inside its transaction (after the
// board was taken, the remnant stored and a first plan row written) or while
// it commits: once the server is back the data is as before, the reason tells
// what is known, and the same seat saves the plan on its connection opened anew.
TEST_F(PlanSaveOnServer, ServerStoppedDuringTheSaveChangesNothingAndTheSeatSavesLater)
{
    TPostgresCluster &cluster = *TPostgresCluster::Shared();
    const int buk = AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    // This row must survive each failed save, and it counts in the final total of three plan rows.
    ExecSql(Db(),
        "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo) "
        "VALUES (99, ?, '1')",
        {buk});
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    ASSERT_TRUE(plan->AddDilec(Part(300, 400, QStringLiteral("Buk"), 18, 12)));
    const QStringList stock = Rows("kd_Sklad");
    const QStringList planRows = Rows("kd_NarezovyPlan");
    // The two moments need different texts. In a statement nothing has been committed yet. During
    // the commit the client cannot know whether the server finished it, so the advice relies on a
    // repeated save being refused if the plan is already stored.
    const struct
    {
        TWaitPoint point;
        const char *message;
        const char *advice;
    } cases[] = {
        {TWaitPoint::Statement,
            "spojení s databázovým serverem se přerušilo; plán se neuložil a data zůstala, jak "
            "byla",
            "Až bude databázový server opět dostupný, uložte plán znovu."},
        {TWaitPoint::Commit,
            "spojení s databázovým serverem se přerušilo právě při potvrzování plánu; nelze "
            "zjistit, zda se uložil",
            "Až bude databázový server opět dostupný, uložte plán znovu; byl-li už uložen, "
            "program to ohlásí."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.point == TWaitPoint::Statement ? "statement" : "commit");
        // Key 12 is the second part, so the row for key 11 has been written by the time the
        // trigger waits.
        CreateWaitingTrigger(
            Db(), "kd_NarezovyPlan", "INSERT", "NEW.idZakazkaKorpusDilce = 12", c.point);
        bool waited = false;
        // Keeps a copy of the exception past the catch block, for the checks that have to wait
        // until the server runs again.
        std::optional<ESqlError> failure;
        {
            TStopServerWhileWaiting stop(cluster, OrdersDatabasePath());
            try {
                // Called directly and not through Save, because the checks below need the
                // exception itself and not just its message.
                TPlanStore(Db()).Save(*plan, TZbytekMode::Procenta, 5);
            } catch (const ESqlError &e) {
                failure = e;
            }
            waited = stop.Join();
        }
        // Started before the first ASSERT. A failed one leaves the test at once, and the shared
        // cluster would stay stopped for the tests that follow.
        cluster.Start();
        ASSERT_TRUE(waited) << "the save never reached the waiting trigger";
        ASSERT_TRUE(failure.has_value()) << "the save went through without its server";
        EXPECT_TRUE(failure->IsConnectionLost()) << failure->what();
        EXPECT_EQ(failure->message(), QString::fromUtf8(c.message));
        EXPECT_EQ(PlanSaveAdvice(*failure), QString::fromUtf8(c.advice));
        EXPECT_EQ(Rows("kd_Sklad"), stock);
        EXPECT_EQ(Rows("kd_NarezovyPlan"), planRows);
        // The next round creates its own trigger of this name, and the last save below must not
        // wait at all.
        ExecSql(Db(), "DROP TRIGGER korvel_wait ON kd_NarezovyPlan");
    }

    EXPECT_EQ(Save(*plan), QString());
    // One board of five is gone after three attempts, so the two failed ones took none.
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 4);
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 3);
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 2) << "one remnant";
}

TEST_F(PlanSave, BusyDatabaseIsTheReason)
{
    AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    TDatabaseConnection otherSeat(OrdersDatabasePath());
    // Cuts SQLite's wait for a lock to 50 ms, so the refusal comes quickly.
    ExecSql(Db(), "PRAGMA busy_timeout = 50");
    const QStringList stock = Rows("kd_Sklad");
    {
        // An immediate transaction takes SQLite's write lock when it begins, without writing
        // anything. The lock is held until the end of this block.
        TTransaction writing(otherSeat.Database(), TTransaction::Immediate);
        EXPECT_EQ(Save(*plan),
            QStringLiteral("databázi zakázek právě zapisuje jiný program nebo pracoviště; "
                           "zkuste to za chvíli znovu"));
    }
    EXPECT_EQ(Rows("kd_Sklad"), stock);
    EXPECT_EQ(Save(*plan), QString()) << "saved once the other seat is done";
}

TEST_F(PlanSave, ReadOnlyDatabaseIsTheReason)
{
    AddStock(2000, 1000, 5, QStringLiteral("Buk"));
    auto plan = PlanFromDb();
    ASSERT_TRUE(plan->AddDilec(Part(700, 500, QStringLiteral("Buk"), 18, 11)));
    {
        QSqlDatabase readOnly = QSqlDatabase::addDatabase("QSQLITE", "jen-cteni");
        readOnly.setDatabaseName(OrdersDatabasePath());
        // Connect options take effect when the connection opens, so they have to be set before
        // open().
        readOnly.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(readOnly.open());
        EXPECT_EQ(Save(*plan, TZbytekMode::Procenta, 5, readOnly),
            QStringLiteral("do databáze zakázek nelze zapisovat (soubor nebo složka je jen pro "
                           "čtení)"));
        // The block ends the life of the handle, which must be gone before removeDatabase below.
        readOnly.close();
    }
    QSqlDatabase::removeDatabase("jen-cteni");
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 0);
}

// A part whose shape could not be read is laid as 0 x 0 but never written as cut,
// and a board holding nothing else is not taken from the stock.
TEST_F(PlanSave, DamagedShapesAreNotSavedAsCut)
{
    const int buk = AddStock(1000, 1000, 5, QStringLiteral("Buk"));
    auto plan = PlanFromDb(3);
    // Part() has no argument for the flag, so the description is copied, marked as damaged and
    // made into a new part.
    auto damaged = [](int key) {
        auto part = Part(0, 0, QStringLiteral("Buk"), 18, key);
        TDilecInfo info = part->Info();
        info.ShapeDamaged = true;
        return std::make_unique<TDilec>(info);
    };
    // 997 + 3 of kerf fills the board's 1000 mm in both directions, so the damaged part has to
    // open a second board.
    ASSERT_TRUE(plan->AddDilec(Part(997, 997, QStringLiteral("Buk"), 18, 1))); // fills it
    ASSERT_TRUE(plan->AddDilec(damaged(2))); // on a second board, alone
    ASSERT_EQ(plan->AllDesky().size(), 2u);
    ASSERT_EQ(plan->PoskozeneDilce().size(), 1u);
    EXPECT_EQ(plan->PoskozeneDilce()[0]->Key(), 2);

    ASSERT_EQ(Save(*plan), QString());
    EXPECT_EQ(SelectValue(Db(), "SELECT group_concat(idZakazkaKorpusDilce) FROM kd_NarezovyPlan")
                  .toString(),
        QStringLiteral("1"));
    // The plan has two boards but the stock falls by one, from 5 to 4.
    EXPECT_EQ(SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {buk}).toInt(), 4);
}

TEST(PlanNumber, DigitsWithoutSeparatorsOrLeadingZeros)
{
    // 2026, 1, 5, 9, 7 and 3 are joined as they are, with no padding. The length varies with the
    // time, so the number cannot be split back into a date.
    EXPECT_EQ(
        PlanNumber(QDateTime(QDate(2026, 1, 5), QTime(9, 7, 3))), QStringLiteral("202615973"));
    EXPECT_EQ(PlanNumber(QDateTime(QDate(2026, 12, 18), QTime(23, 59, 10))),
        QStringLiteral("20261218235910"));
}

class OlepeniListTest : public OrdersFixture
{
};

TEST_F(OlepeniListTest, RegistersOnFirstUseWithThePaletteColourOfItsPosition)
{
    // The widths run from 23 to 35 and differ for each row, so the check of 35 proves that the
    // 13th row was read.
    for (int i = 1; i <= 13; ++i)
        Insert("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES (?, ?, ?)",
            {QStringLiteral("ABS %1").arg(i), 2, 22 + i});
    TOlepeniList list(Db());
    // The last row is asked for first. Its colour must follow its position in the table and not
    // the order in which bandings are requested.
    const TOlepeni *thirteenth = list.Get(13);
    ASSERT_NE(thirteenth, nullptr);
    EXPECT_EQ(thirteenth->Barva, QStringLiteral("Zelená"));
    EXPECT_EQ(thirteenth->Popis, QStringLiteral("ABS 13"));
    EXPECT_DOUBLE_EQ(thirteenth->Sirka, 35);
    EXPECT_EQ(list.Get(2)->Barva, QStringLiteral("Modrá"));
    // The same pointer comes back although another banding was added in between, so callers may
    // keep it while the list grows.
    EXPECT_EQ(list.Get(13), thirteenth);
    EXPECT_EQ(list.Count(), 2);
    // An unknown id gives null and leaves no entry behind; the count stays at two.
    EXPECT_EQ(list.Get(77), nullptr);
    EXPECT_EQ(list.Count(), 2);
}
