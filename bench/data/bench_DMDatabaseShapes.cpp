// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of an order of 200 carcasses x 15 parts with the banding
// totals the orders window shows: carcass rows with KorpusOlepeniDelka and part
// rows with DilecOlepeniDelka, over shapes stored in the part rows.
#include "catalogue/uParametric.h"
#include "common/uBenchEngines.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shpdb.h"
#include "uBenchOrder.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlRecord>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace {

struct TOrder
{
    explicit TOrder(TEngine engine);

    TBenchDataFolder folder;
    std::unique_ptr<TDMDatabase> dm;
    std::vector<int> korpusIds;
    std::vector<TBenchRow> korpusy;
    std::vector<int> dilce;
};

// Every part's shape at its size, all four edges banded, every third part with a hole.
void StoreShapes(TOrder &order)
{
    TInstances holder;
    TShapes &set = *holder.Instance(holder.NewInstance());
    set.SetDatabasePath(order.dm->ZakazkaPath());
    set.SetColumnName(QStringLiteral("Shape"));
    set.SetIdColumnName(QStringLiteral("idZakazkaKorpusDilce"));
    set.SetTableName(QStringLiteral("kd_ZakazkaKorpusDilce"));
    for (size_t i = 0; i < order.dilce.size(); ++i) {
        TShape *shape = set.LoadShape(order.dilce[i], false);
        order.dm->ShapeRozmerSync(shape, order.dm->ADOConnectionZakazka(), true);
        shape->EditRecord([i](TShapeRecord &record) {
            record.BandMask = 0xF;
            for (int s = 0; s < 4; ++s) {
                record.SegBepId[s] = quint8(1 + (i + s) % 12);
                record.SegBepThickness[s] = 0.5f;
            }
        });
        if (i % 3 == 0) {
            TShapeRecord hole = FreshShapeRecord();
            hole.Width = 40;
            hole.Height = 60;
            hole.BandMask = 0xF;
            shape->AddHole(hole, 50, 50, 0, 0, 0);
        }
        shape->WriteToDatabase(true);
        set.Clear();
    }
}

TOrder::TOrder(TEngine engine)
    : folder(engine)
{
    dm = folder.OpenDataModule();
    const QSqlDatabase db = dm->ADOConnectionZakazka();
    {
        TTransaction transaction(db);
        InsertBenchSheet(db);
        for (int i = 1; i <= 12; ++i)
            ExecSql(db,
                QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) "
                               "VALUES (?, 0.5, 22)"),
                {QStringLiteral("Hrana %1").arg(i)});
        for (int i = 0; i < kKorpusy; ++i)
            korpusIds.push_back(InsertBenchKorpus(db, i, dm->KorpusAlias(), dilce));
        transaction.Commit();
    }
    for (const int id : korpusIds)
        korpusy.emplace_back(BenchKorpusRow(db, id));
    StoreShapes(*this);
    // The first display stores the carcasses' shifts; the runs measure the displays after it.
    for (TBenchRow &row : korpusy)
        dm->Parametric().KorpusCalcFields(row, true);
}

TOrder &Order(TEngine engine)
{
    TOrder &order = EngineFixture<TOrder>(engine);
    order.folder.Enter();
    return order;
}

// Carcass rows: dimensions with their shifts, and the banding total.
void BM_OrderCarcassRowsWithBanding(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (size_t i = 0; i < order.korpusy.size(); ++i) {
            benchmark::DoNotOptimize(
                order.dm->Parametric().KorpusCalcFields(order.korpusy[i], true));
            benchmark::DoNotOptimize(order.dm->KorpusOlepeniDelka(order.korpusIds[i], true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
KORVEL_BENCH_ENGINES(BM_OrderCarcassRowsWithBanding);

// The banding totals of the carcass rows alone.
void BM_OrderCarcassBanding(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (const int id : order.korpusIds)
            benchmark::DoNotOptimize(order.dm->KorpusOlepeniDelka(id, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
KORVEL_BENCH_ENGINES(BM_OrderCarcassBanding);

// Part rows: effective sizes and the banding length.
void BM_OrderPartRowsWithBanding(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    for (auto _ : state)
        for (const int id : order.dilce) {
            benchmark::DoNotOptimize(order.dm->Parametric().DilecCalcFields(id, true));
            benchmark::DoNotOptimize(order.dm->DilecOlepeniDelka(id, true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
KORVEL_BENCH_ENGINES(BM_OrderPartRowsWithBanding);

// One order part's shape read and synced, the step every measure starts with.
void BM_ZakazkaShape(benchmark::State &state, TEngine engine)
{
    TOrder &order = Order(engine);
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(order.dm->ZakazkaShape(order.dilce[i++ % order.dilce.size()]));
    state.SetItemsProcessed(state.iterations());
}
KORVEL_BENCH_ENGINES(
    BM_ZakazkaShape, [](benchmark::internal::Benchmark *b) { b->Unit(benchmark::kMicrosecond); });

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SHPDB_Init();
    return RunEngineBenchmarks(argc, argv);
}
