// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of one order of 200 carcasses x 15 parts, as the orders
// window evaluates them for every row it shows.
#include "catalogue/uParametric.h"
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

struct TOrder
{
    QTemporaryDir dir;
    std::unique_ptr<TDatabaseConnection> katalog;
    std::unique_ptr<TDatabaseConnection> zakazky;
    std::unique_ptr<TParametric> parametric;
    std::vector<TBenchRow> korpusy;
    std::vector<int> dilce;
};

TOrder &Order()
{
    static TOrder order = [] {
        TOrder o;
        const QString katalog = o.dir.filePath(QStringLiteral("Kuchyne.sqlite"));
        const QString zakazky = o.dir.filePath(QStringLiteral("Zakazky.sqlite"));
        EnsureCatalogueDatabase(katalog);
        EnsureOrdersDatabase(zakazky);
        o.katalog = std::make_unique<TDatabaseConnection>(katalog);
        o.zakazky = std::make_unique<TDatabaseConnection>(zakazky);
        QSqlDatabase db = o.zakazky->Database();
        TTransaction transaction(db);
        InsertBenchSheet(db);
        std::vector<int> korpusIds;
        for (int i = 0; i < kKorpusy; ++i)
            korpusIds.push_back(InsertBenchKorpus(db, i, QStringLiteral("Kuchyne"), o.dilce));
        transaction.Commit();
        for (const int id : korpusIds)
            o.korpusy.emplace_back(BenchKorpusRow(db, id));
        o.parametric = std::make_unique<TParametric>(o.katalog->Database(), db);
        return o;
    }();
    return order;
}

void BM_OrderCarcassRows(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassRows)->Unit(benchmark::kMillisecond);

void BM_OrderPartRows(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (int id : order.dilce)
            benchmark::DoNotOptimize(order.parametric->DilecCalcFields(id, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
BENCHMARK(BM_OrderPartRows)->Unit(benchmark::kMillisecond);

// The first display after the parts changed: every row stores its new shifts.
void BM_OrderCarcassRowsStoringShifts(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state) {
        state.PauseTiming();
        for (TBenchRow &row : order.korpusy)
            row.SetValue(QStringLiteral("SirkaRelativ"), -1);
        state.ResumeTiming();
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    }
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassRowsStoringShifts)->Unit(benchmark::kMillisecond);

// The two single-measure calls a caller makes when it asks for them one by one.
void BM_OrderPartRowsSeparately(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (int id : order.dilce) {
            benchmark::DoNotOptimize(order.parametric->DilecSirkaCalc(id, true));
            benchmark::DoNotOptimize(order.parametric->DilecDelkaCalc(id, true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
BENCHMARK(BM_OrderPartRowsSeparately)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
