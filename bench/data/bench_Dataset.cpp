// SPDX-License-Identifier: GPL-3.0-or-later
// Datasets over an orders database of 200 carcasses with 15 parts each.
#include "common/uBenchEngines.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include <memory>

namespace {

// Times a query dataset as it opens, sorts, refreshes, feeds a grid model and follows a master,
// over one sheet of carcasses and their parts. The fixture fills the database and hands out its
// connection, and the benchmarks of an engine reach it through EngineFixture. AllParts makes a new
// dataset on each call, so a sort order or position set by one benchmark does not carry over to
// another, while the stored rows are shared and only read.
constexpr int kCarcasses = 200;
constexpr int kParts = 15;

class TOrdersFixture
{
public:
    explicit TOrdersFixture(TEngine engine)
    {
        const QString location =
            BenchDatabase(engine, m_dir.filePath(QStringLiteral("Zakazky.sqlite")));
        EnsureOrdersDatabase(location);
        m_connection = std::make_unique<TDatabaseConnection>(location);
        QSqlDatabase db = m_connection->Database();
        // One transaction spans all 3,202 inserts, so they are committed together instead of each
        // on its own.
        TTransaction transaction(db);
        ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Z')"));
        // The literal 1 is the key of the order just inserted, which relies on a new database
        // numbering its rows from 1. The carcasses below refer to this sheet as 1 in the same way.
        ExecSql(
            db, QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'L')"));
        static const char *const decors[] = {"Buk", "Dub", "Třešeň", "Ořech", "Javor", "bílá"};
        for (int carcass = 1; carcass <= kCarcasses; ++carcass) {
            ExecSql(db,
                QStringLiteral(
                    "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (1, ?)"),
                {QStringLiteral("K%1").arg(carcass)});
            // The loop number doubles as the carcass key, so the carcasses must receive keys 1 to
            // 200 in insertion order. For carcass 1, part 2 becomes D2 with Delka 320, Sirka 201
            // and decor index 3, Ořech.
            for (int part = 0; part < kParts; ++part)
                ExecSql(db,
                    QStringLiteral(
                        "INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, Typ, EvCislo, "
                        "Delka, Sirka, Tloustka, Dekor, Popis) VALUES (?, 'B', ?, ?, ?, 18, ?, ?)"),
                    {carcass, QStringLiteral("D%1").arg(part), 300 + part * 10, 200 + carcass,
                        QString::fromUtf8(decors[(carcass + part) % 6]), QStringLiteral("popis")});
        }
        transaction.Commit();
    }

    QSqlDatabase Db() const { return m_connection->Database(); }

    std::unique_ptr<TQueryDataset> AllParts() const
    {
        auto parts = std::make_unique<TQueryDataset>(Db(),
            QStringLiteral("select *, (SELECT COUNT(*) FROM kd_NarezovyPlan WHERE "
                           "kd_NarezovyPlan.idZakazkaKorpusDilce = "
                           "kd_ZakazkaKorpusDilce.idZakazkaKorpusDilce) AS NP "
                           "from kd_ZakazkaKorpusDilce"));
        // NP is computed by the select and is no column of the part table, so the table and its
        // key are named separately.
        parts->SetUpdateTable(
            QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("idZakazkaKorpusDilce"));
        return parts;
    }

private:
    // Declared before the connection, so the connection is destroyed before the folder holding the
    // database file is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<TDatabaseConnection> m_connection;
};

TOrdersFixture &Fixture(TEngine engine)
{
    return EngineFixture<TOrdersFixture>(engine);
}

void BM_OpenThousandsOfParts(benchmark::State &state, TEngine engine)
{
    auto parts = Fixture(engine).AllParts();
    for (auto _ : state) {
        parts->Close();
        parts->Open();
    }
    state.counters["rows"] = parts->RecordCount();
}
KORVEL_BENCH_ENGINES(BM_OpenThousandsOfParts);

void BM_SortPartsByDecorAndNumber(benchmark::State &state, TEngine engine)
{
    auto parts = Fixture(engine).AllParts();
    parts->Open();
    // Turning the direction each time makes every SetSort ask for an order the rows do not have
    // yet.
    bool descending = false;
    for (auto _ : state) {
        parts->SetSort(
            descending ? QStringLiteral("Dekor DESC, EvCislo") : QStringLiteral("Dekor, EvCislo"));
        descending = !descending;
    }
}
KORVEL_BENCH_ENGINES(BM_SortPartsByDecorAndNumber);

void BM_RefreshKeepingTheKey(benchmark::State &state, TEngine engine)
{
    auto parts = Fixture(engine).AllParts();
    parts->SetSort(QStringLiteral("EvCislo"));
    parts->Open();
    // Halfway through the 3,000 rows, so the refresh has a current row well away from either end.
    // The dataset has to be open before a row can be chosen.
    parts->SetRecNo(1500);
    for (auto _ : state)
        parts->Refresh();
}
KORVEL_BENCH_ENGINES(BM_RefreshKeepingTheKey);

void BM_GridReadsEveryCell(benchmark::State &state, TEngine engine)
{
    auto parts = Fixture(engine).AllParts();
    parts->Open();
    TDatasetModel model(parts.get());
    for (auto _ : state)
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                benchmark::DoNotOptimize(model.data(model.index(row, column)));
}
KORVEL_BENCH_ENGINES(BM_GridReadsEveryCell);

// Walking the carcass list reopens its part list for every carcass.
void BM_MasterDetailWalk(benchmark::State &state, TEngine engine)
{
    TQueryDataset carcasses(Fixture(engine).Db(),
        QStringLiteral("select * from kd_ZakazkaKorpus where idZakazkaList = :id"));
    carcasses.SetParam(QStringLiteral("id"), 1);
    TQueryDataset parts(Fixture(engine).Db(),
        QStringLiteral(
            "select * from kd_ZakazkaKorpusDilce where idZakazkaKorpus = :idZakazkaKorpus"));
    // The detail's parameter takes its value from the carcass the master stands on, so one walk
    // goes through 200 lists of 15 parts.
    parts.SetMaster(
        &carcasses, QStringLiteral("idZakazkaKorpus"), QStringLiteral("idZakazkaKorpus"));
    parts.SetSort(QStringLiteral("EvCislo"));
    carcasses.Open();
    parts.Open();
    for (auto _ : state)
        for (carcasses.First(); !carcasses.Eof(); carcasses.Next())
            benchmark::DoNotOptimize(parts.RecordCount());
}
KORVEL_BENCH_ENGINES(BM_MasterDetailWalk);

} // namespace
