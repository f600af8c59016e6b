// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of one order of 200 carcasses x 15 parts, as the orders
// window evaluates them for every row it shows.
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "common/uBenchEngines.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uBenchOrder.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace {

// Times the calculated fields of carcass and part rows directly on TParametric, without the data
// module. The fixture creates a catalogue and an orders database, inserts the order in one
// transaction, then reads the carcass rows into memory and keeps the part keys. Carcass benchmarks
// pass those rows by reference and part benchmarks pass keys. The rows belong to the engine's
// shared fixture, so values written into them last from one iteration to the next.
struct TOrder
{
    explicit TOrder(TEngine engine)
    {
        const QString katalog =
            BenchDatabase(engine, dir.filePath(QStringLiteral("Kuchyne.sqlite")));
        const QString zakazky =
            BenchDatabase(engine, dir.filePath(QStringLiteral("Zakazky.sqlite")));
        EnsureCatalogueDatabase(katalog);
        EnsureOrdersDatabase(zakazky);
        // The qualifier is needed because the local location strings have the same names as the
        // connection members and hide them.
        this->katalog = std::make_unique<TDatabaseConnection>(katalog);
        this->zakazky = std::make_unique<TDatabaseConnection>(zakazky);
        QSqlDatabase db = this->zakazky->Database();
        TTransaction transaction(db);
        InsertBenchSheet(db);
        std::vector<int> korpusIds;
        for (int i = 0; i < kKorpusy; ++i)
            korpusIds.push_back(InsertBenchKorpus(db, i, DefaultDatabaseAlias(katalog), dilce));
        transaction.Commit();
        // Reading the rows back from the table gives them every column, including those the insert
        // left out.
        for (const int id : korpusIds)
            korpusy.emplace_back(BenchKorpusRow(db, id));
        parametric = std::make_unique<TParametric>(this->katalog->Database(), db);
    }

    // Members are destroyed in reverse order: the evaluator first, then the connections it was
    // given, and the folder with their files after them.
    QTemporaryDir dir;
    std::unique_ptr<TDatabaseConnection> katalog;
    std::unique_ptr<TDatabaseConnection> zakazky;
    std::unique_ptr<TParametric> parametric;
    std::vector<TBenchRow> korpusy;
    std::vector<int> dilce;
};

TOrder &Order(TEngine engine)
{
    return EngineFixture<TOrder>(engine);
}

void BM_OrderCarcassRows(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
KORVEL_BENCH_ENGINES(BM_OrderCarcassRows);

void BM_OrderPartRows(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (int id : order.dilce)
            benchmark::DoNotOptimize(order.parametric->DilecCalcFields(id, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
KORVEL_BENCH_ENGINES(BM_OrderPartRows);

// The first display after the parts changed: every row stores its new shifts.
void BM_OrderCarcassRowsStoringShifts(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state) {
        state.PauseTiming();
        // Puts a changed width shift into the in-memory row, outside the timing and without SQL.
        // Without this reset only the first pass would find new shifts to store, and later ones
        // would measure the plain display.
        for (TBenchRow &row : order.korpusy)
            row.SetValue(QStringLiteral("SirkaRelativ"), -1);
        state.ResumeTiming();
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    }
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
KORVEL_BENCH_ENGINES(BM_OrderCarcassRowsStoringShifts);

// The two single-measure calls a caller makes when it asks for them one by one.
void BM_OrderPartRowsSeparately(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (int id : order.dilce) {
            // Both calls concern the same part and count as one item, so a pass reports 3,000
            // items for 6,000 calls and its rate compares directly with BM_OrderPartRows.
            benchmark::DoNotOptimize(order.parametric->DilecSirkaCalc(id, true));
            benchmark::DoNotOptimize(order.parametric->DilecDelkaCalc(id, true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
KORVEL_BENCH_ENGINES(BM_OrderPartRowsSeparately);

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the benchmarks, whose fixtures open databases through Qt's SQL plugins.
    QCoreApplication app(argc, argv);
    return RunEngineBenchmarks(argc, argv);
}
