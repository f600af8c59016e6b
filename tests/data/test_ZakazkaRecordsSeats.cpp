// SPDX-License-Identifier: GPL-3.0-or-later
// Two seats on one orders database, each with connections of its own: a write
// into (or a copy of) a sheet, carcass or part that the other seat deletes at
// the same moment comes wholly before the delete or fails with its message and
// writes nothing. The races are made certain: one seat holds the write lock
// over its half until the other seat's connection waits for it.
#include "base/uPaths.h"
#include "catalogue/uKorpusRecords.h"
#include "db/uSqlDialect.h"
#include "db/uTransaction.h"
#include "uZakazkaRecordsFixture.h"

#include <QSqlDriver>

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

// One seat: connections of its own to the fixture's databases and its own record operations.
struct TSeat
{
    explicit TSeat(const QString &katalog)
        : korpus(katalog)
        , zakazka(OrdersDatabasePath())
        , parametric(korpus.Database(), zakazka.Database())
        , records(zakazka.Database(), parametric,
              TOpenCatalogue{korpus.Database(), DefaultDatabaseAlias(katalog)})
    {
    }
    TDatabaseConnection korpus;
    TDatabaseConnection zakazka;
    TParametric parametric;
    TZakazkaRecords records;
};

bool OnServer(const QSqlDatabase &db)
{
    return &TSqlDialect::Of(db) == &PostgreSqlDialect();
}

int NoteBusy(void *waiting, int calls)
{
    static_cast<std::atomic<bool> *>(waiting)->store(true);
    if (calls > 20000)
        return 0;
    sqlite3_sleep(1);
    return 1;
}

// Tells when a seat's connection waits for the other seat's write lock: on
// SQLite its busy handler runs, on the server its backend waits for a lock.
class TLockWait
{
public:
    // On the waiting seat's thread, before it writes.
    void Watch(QSqlDatabase db)
    {
        if (OnServer(db)) {
            m_pid = SelectValue(db, QStringLiteral("SELECT pg_backend_pid()")).toInt();
            return;
        }
        const QVariant handle = db.driver()->handle();
        ASSERT_STREQ(handle.typeName(), "sqlite3*");
        sqlite3_busy_handler(*static_cast<sqlite3 *const *>(handle.data()), NoteBusy, &m_busy);
    }
    bool Waiting(const QSqlDatabase &probe) const
    {
        if (m_pid == 0)
            return m_busy;
        return SelectValue(probe,
                   QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity"
                                  " WHERE pid = ? AND wait_event_type = 'Lock'"),
                   {int(m_pid)})
                   .toInt()
            > 0;
    }

private:
    std::atomic<bool> m_busy{false};
    std::atomic<int> m_pid{0};
};

struct TTree
{
    int zakazka, list, korpus, dilec; // the order the seats fight over
    int jinyList, jinyKorpus, jinyDilec; // another order's
    int katalogKorpus, katalogDilec; // catalogue rows taken into the order
};

class ZakazkaSeatsTest : public ZakazkaRecordsTest
{
protected:
    void SetUp() override
    {
        ZakazkaRecordsTest::SetUp();
        if (IsSkipped())
            return;
        t.zakazka = AddZakazka();
        t.list = AddList(t.zakazka);
        t.korpus = AddZakazkaKorpus(t.list);
        t.dilec = AddZakazkaDilec(t.korpus);
        AddZakazkaDilec(t.korpus, {{"EvCislo", QStringLiteral("Dno")}});
        t.jinyList = AddList(AddZakazka(QStringLiteral("Jiná")));
        t.jinyKorpus = AddZakazkaKorpus(t.jinyList, QStringLiteral("J1"));
        t.jinyDilec = AddZakazkaDilec(t.jinyKorpus);
        t.katalogKorpus = AddKorpus(K());
        t.katalogDilec = AddDilec(K(), QStringLiteral("Police"), 500, 300, 18);
    }

    // `holder` runs on the fixture's connections inside a transaction that
    // holds the write lock; meanwhile `waiter` runs on a seat of its own in a
    // thread. The holder commits once the waiter waits for the lock (or is
    // through without waiting), then the waiter goes on. Answers the waiter's
    // error message, empty when it succeeded.
    QString Race(
        const std::function<void()> &holder, const std::function<void(TZakazkaRecords &)> &waiter)
    {
        TLockWait wait;
        std::atomic<bool> watching{false};
        std::atomic<bool> done{false};
        QString message;
        TDatabaseConnection probe(OrdersDatabasePath());
        TTransaction hold(Z(), TTransaction::Immediate);
        holder();
        std::thread seat([&] {
            try {
                TSeat other(katalog);
                wait.Watch(other.zakazka.Database());
                watching = true;
                waiter(other.records);
            } catch (const std::exception &e) {
                message = ExceptionText(e);
            }
            done = true;
        });
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool waited = false;
        while (!done && !waited && std::chrono::steady_clock::now() < limit) {
            waited = watching && wait.Waiting(probe.Database());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Through without waiting, it wrote beside the holder's uncommitted half.
        EXPECT_TRUE(waited) << "the other seat did not wait for the write lock";
        hold.Commit();
        seat.join();
        return message;
    }

    // Rows whose sheet, carcass or order is gone.
    int Orphans()
    {
        return Count(Z(), QStringLiteral("kd_ZakazkaList"),
                   QStringLiteral("idZakazka NOT IN (SELECT idZakazka FROM kd_Zakazka)"))
            + Count(Z(), QStringLiteral("kd_ZakazkaKorpus"),
                QStringLiteral("idZakazkaList NOT IN (SELECT idZakazkaList FROM kd_ZakazkaList)"))
            + Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                QStringLiteral(
                    "idZakazkaKorpus NOT IN (SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus)"));
    }

    TTree t{};
};

QString Gone(const char *what, int id)
{
    const QString name = QString::fromUtf8(what);
    return QStringLiteral("%1 s klíčem %2 již neexistuje, smazal %3 zřejmě jiný uživatel.")
        .arg(name)
        .arg(id)
        .arg(name == QStringLiteral("Zakázka") ? QStringLiteral("ji") : QStringLiteral("jej"));
}

// A seat deletes; the other seat's write, begun meanwhile, must give way.
struct TDeleteFirst
{
    const char *name;
    std::function<void(TZakazkaRecords &, const TTree &)> remove;
    std::function<void(TZakazkaRecords &, const TTree &)> write;
    const char *what; // the row the message names
    int TTree::*row;
};

const TDeleteFirst kDeleteFirst[] = {
    {"SheetIntoADeletedOrder",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDelete(t.zakazka); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaListInsert(t.zakazka, [&] {
                ExecSql(r.Connection(),
                    QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)"),
                    {t.zakazka, QStringLiteral("Nový list")});
            });
        },
        "Zakázka", &TTree::zakazka},
    {"CatalogueCarcassIntoADeletedSheet",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaListDelete(t.list); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaKorpusAdd(t.list, t.katalogKorpus, QStringLiteral("Buk"), 2, 600, 720, 560,
                QStringLiteral("K9"), QString());
        },
        "Zakázkový list", &TTree::list},
    {"CatalogueCarcassIntoASheetOfADeletedOrder",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDelete(t.zakazka); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaKorpusAdd(t.list, t.katalogKorpus, {}, 1, 0, 0, 0, {}, {});
        },
        "Zakázkový list", &TTree::list},
    {"NodeIntoADeletedSheet",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaListDelete(t.list); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaUzelAdd(t.list, QStringLiteral("U1"), {}, {}, true);
        },
        "Zakázkový list", &TTree::list},
    {"CopyOfADeletedSheet", [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaListDelete(t.list); },
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaListCopy(t.list); }, "Zakázkový list",
        &TTree::list},
    {"CarcassCopiedIntoADeletedSheet",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaListDelete(t.jinyList); },
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusCopy(t.korpus, t.jinyList); },
        "Zakázkový list", &TTree::jinyList},
    {"CopyOfADeletedCarcass",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusDelete(t.korpus); },
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusCopy(t.korpus, t.jinyList); },
        "Korpus nebo uzel", &TTree::korpus},
    {"CataloguePartIntoADeletedCarcass",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusDelete(t.korpus); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaDilecAdd(t.korpus, t.katalogDilec, 0, 0, 0, QStringLiteral("L"), 2, {}, {});
        },
        "Korpus nebo uzel", &TTree::korpus},
    {"FreePartsIntoADeletedCarcass",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusDelete(t.korpus); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaDilecFreeAdd(
                t.korpus, 3, 400, 200, 18, QStringLiteral("P"), kHostile, {}, {}, {});
        },
        "Korpus nebo uzel", &TTree::korpus},
    {"PartCopiedIntoADeletedCarcass",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusDelete(t.jinyKorpus); },
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDilecCopy(t.dilec, t.jinyKorpus); },
        "Korpus nebo uzel", &TTree::jinyKorpus},
    {"CopyOfADeletedPart",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDilecDelete(t.dilec); },
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDilecCopy(t.dilec, t.korpus); }, "Dílec",
        &TTree::dilec},
    {"DeletedCarcassRenamed",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDelete(t.zakazka); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaKorpusUpdate(
                t.korpus, QStringLiteral("Dub"), QStringLiteral("Buk"), QStringLiteral("K2"), {});
        },
        "Korpus nebo uzel", &TTree::korpus},
    {"DeletedPartResized",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaDilecDelete(t.dilec); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaDilecUpdate(t.dilec, QStringLiteral("Dub"), 700, 500, 18);
        },
        "Dílec", &TTree::dilec},
    {"DeletedPartGivenADecor",
        [](TZakazkaRecords &r, const TTree &t) { r.ZakazkaKorpusDelete(t.korpus); },
        [](TZakazkaRecords &r, const TTree &t) {
            r.ZakazkaDilecDekorUpdate(t.dilec, QStringLiteral("Dub"));
        },
        "Dílec", &TTree::dilec},
};

class ZakazkaSeats : public OnEngines<ZakazkaSeatsTest>
{
};

class ZakazkaSeatsDeleteFirst : public ZakazkaSeatsTest,
                                public ::testing::WithParamInterface<std::tuple<TEngine, int>>
{
protected:
    TEngine Engine() const override { return std::get<0>(GetParam()); }
    const TDeleteFirst &Case() const { return kDeleteFirst[std::get<1>(GetParam())]; }
};

} // namespace

KORVEL_ENGINES(ZakazkaSeats);

TEST_P(ZakazkaSeatsDeleteFirst, WriteBegunDuringTheDeleteFailsAndWritesNothing)
{
    const TDeleteFirst &c = Case();
    QString afterDelete;
    const QString message = Race(
        [&] {
            c.remove(*records, t);
            afterDelete = Dump(Z());
        },
        [&](TZakazkaRecords &other) { c.write(other, t); });
    EXPECT_EQ(message, Gone(c.what, t.*c.row));
    EXPECT_EQ(Dump(Z()), afterDelete);
    EXPECT_EQ(Orphans(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ZakazkaSeatsDeleteFirst,
    ::testing::Combine(::testing::Values(TEngine::Sqlite, TEngine::PostgreSql),
        ::testing::Range(0, int(std::size(kDeleteFirst)))),
    [](const ::testing::TestParamInfo<std::tuple<TEngine, int>> &info) {
        std::ostringstream name;
        name << std::get<0>(info.param) << '_' << kDeleteFirst[std::get<1>(info.param)].name;
        return name.str();
    });

// An import-like run of several writes into a sheet holds the lock; the other
// seat's delete of the sheet waits and then takes the new rows with it.
TEST_P(ZakazkaSeats, DeleteBegunDuringAnImportWaitsAndLeavesNoOrphans)
{
    const QString message = Race(
        [&] {
            records->ZakazkaKorpusAdd(t.list, t.katalogKorpus, {}, 2, 0, 0, 0, {}, {});
            const int uzel = records->ZakazkaUzelAdd(t.list, QStringLiteral("U1"), {}, {}, true);
            records->ZakazkaDilecFreeAdd(
                uzel, 2, 400, 200, 18, QStringLiteral("P"), {}, {}, {}, {});
            records->ZakazkaListCopy(t.list);
        },
        [&](TZakazkaRecords &other) { other.ZakazkaDelete(t.zakazka); });
    EXPECT_EQ(message, QString());
    EXPECT_EQ(
        Count(Z(), QStringLiteral("kd_ZakazkaList"), QStringLiteral("idZakazka = ?"), {t.zakazka}),
        0);
    EXPECT_EQ(Orphans(), 0);
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce")), 1); // the other order's part
}

TEST_P(ZakazkaSeats, DeleteBegunDuringACopyIntoItsCarcassWaitsAndLeavesNoOrphans)
{
    const QString message = Race([&] { records->ZakazkaDilecCopy(t.jinyDilec, t.korpus); },
        [&](TZakazkaRecords &other) { other.ZakazkaKorpusDelete(t.korpus); });
    EXPECT_EQ(message, QString());
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"),
                  QStringLiteral("idZakazkaKorpus = ?"), {t.korpus}),
        0);
    EXPECT_EQ(Orphans(), 0);
}

// The catalogue rows are another seat's to delete; what is gone is named and nothing is written.
TEST_P(ZakazkaSeats, CatalogueRowsAnotherSeatDeletedAreNotTaken)
{
    TSeat other(katalog);
    const QString before = Dump(Z());
    TKorpusRecords(K()).KorpusDelete(t.katalogKorpus);
    ExecSql(K(), QStringLiteral("DELETE FROM kd_Dilce WHERE idDilce = ?"), {t.katalogDilec});
    ExpectMessage(
        [&] { other.records.ZakazkaKorpusAdd(t.list, t.katalogKorpus, {}, 1, 0, 0, 0, {}, {}); },
        QStringLiteral("Korpus s id [%1] v databázi neexistuje!").arg(t.katalogKorpus));
    ExpectMessage(
        [&] {
            other.records.ZakazkaDilecAdd(
                t.korpus, t.katalogDilec, 0, 0, 0, QStringLiteral("L"), 1, {}, {});
        },
        QStringLiteral("Dílec s id [%1] v databázi neexistuje!").arg(t.katalogDilec));
    EXPECT_EQ(Dump(Z()), before);
}
