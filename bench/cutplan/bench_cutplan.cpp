// SPDX-License-Identifier: GPL-3.0-or-later
// Time and peak heap of computing plans A and B for furniture-like parts.
#include "catalogue/uParametric.h"
#include "cutplan/uPlanCompare.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanShapes.h"
#include "cutplan/uPlanView.h"
#include "shapes/shpdb/shpdb.h"
#include "uFurnitureParts.h"
#include "uStoredShapeOrders.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <new>
#include <QCoreApplication>

namespace {

// Every operator new of the process is counted; the model allocates through it
// (its strings are shared with the part table, not copied).
std::atomic<int64_t> g_inUse{0};
std::atomic<int64_t> g_peak{0};
std::atomic<int64_t> g_allocations{0};

void *Allocate(std::size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const int64_t now = g_inUse += int64_t(malloc_usable_size(p));
    int64_t peak = g_peak;
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) { }
    ++g_allocations;
    return p;
}

void Release(void *p)
{
    if (!p)
        return;
    g_inUse -= int64_t(malloc_usable_size(p));
    std::free(p);
}

// Heap taken by one computation at its peak, above what was in use before it.
int64_t PeakHeapOf(TPlanPair &plans, TPartTable table, const TComputationInput &input)
{
    plans.A.reset();
    plans.B.reset();
    const int64_t before = g_inUse;
    g_peak = before;
    g_allocations = 0;
    ComputePlans(plans, table, input);
    return g_peak - before;
}

std::shared_ptr<const TPlanParameters> BenchParameters(int typRezu)
{
    auto parameters = std::make_shared<TPlanParameters>();
    parameters->TypRezu = typRezu;
    parameters->SirkaPily = 4;
    parameters->Samovani = TPozice(10, 10, 10, 10);
    return parameters;
}

void Report(benchmark::State &state, TPlanPair &plans, const TPartTable &parts,
    const TComputationInput &input)
{
    const double peak = double(PeakHeapOf(plans, parts, input));
    state.counters["peakHeapMB"] = peak / (1024 * 1024);
    state.counters["heapPerPartB"] = peak / double(parts.size());
    // The parts and their boards, strips and texts; probing a place allocates nothing.
    state.counters["allocsPerPart"] = double(g_allocations) / double(parts.size());
    // Each plan with its own figures: boards, yield and the parts it could not place.
    state.counters["boardsA"] = double(plans.A->AllDesky().size());
    state.counters["boardsB"] = double(plans.B->AllDesky().size());
    state.counters["yieldA"] = plans.A->Vyteznost();
    state.counters["yieldB"] = plans.B->Vyteznost();
    state.counters["unplacedA"] = plans.A->NezarazeneCount();
    state.counters["unplacedB"] = plans.B->NezarazeneCount();
}

void ComputeBothPlans(benchmark::State &state, int typRezu)
{
    const TPartTable parts = FurnitureParts(int(state.range(0)), true);
    TComputationInput input;
    input.stock = FurnitureStock();
    input.parameters = BenchParameters(typRezu);
    TPlanPair plans;
    for (auto _ : state) {
        TPartTable table = parts;
        ComputePlans(plans, table, input);
        benchmark::DoNotOptimize(plans.A.get());
    }
    Report(state, plans, parts, input);
}

// One database per part count, made on first use and kept for the run; freed
// by main while the SQL driver is still there.
std::map<int, std::unique_ptr<TStoredShapeOrders>> g_storedShapeOrders;

TStoredShapeOrders &StoredShapeOrders(int count)
{
    auto &orders = g_storedShapeOrders[count];
    if (!orders)
        orders = MakeStoredShapeOrders(count);
    return *orders;
}

// Order parts laid at their stored shapes' sizes (each shape read, synced and
// measured), with or without the boards' drawings.
void ComputeWithStoredShapes(benchmark::State &state, bool drawn, bool window = false)
{
    TStoredShapeOrders &orders = StoredShapeOrders(int(state.range(0)));
    const QSqlDatabase db = orders.orders->Database();
    TParametric parametric(QSqlDatabase(), db);
    TShapeSizeProvider sizes(db, orders.Path(), parametric);
    TInstances holder;
    TPlanShapes drawing(holder, orders.Path());
    TComputationInput input;
    input.stock = FurnitureStock();
    input.parameters = BenchParameters(0);
    input.connection = db;
    input.sizes = &sizes;
    input.drawing = drawn ? &drawing : nullptr;
    TPlanPair plans;
    for (auto _ : state) {
        TPartTable table = orders.table;
        ComputePlans(plans, table, input);
        // What the window shows after computing: the chooser's comparison, the
        // board tree and the unplaced parts of plan A.
        if (window) {
            benchmark::DoNotOptimize(ComparePlans(PlanChoices(plans), TZbytekMode::Procenta, 5));
            benchmark::DoNotOptimize(BuildBoardTree(*plans.A));
            benchmark::DoNotOptimize(UnplacedRows(*plans.A));
        }
        benchmark::DoNotOptimize(plans.A.get());
    }
    Report(state, plans, orders.table, input);
    if (drawn)
        state.counters["containers"] = double(holder.Count());
    plans.A.reset();
    plans.B.reset();
}

void BM_HandPartsCross(benchmark::State &state)
{
    ComputeBothPlans(state, 0);
}

void BM_HandPartsLengthwise(benchmark::State &state)
{
    ComputeBothPlans(state, 1);
}

// Order parts are measured with their stored shapes below: without a shape
// layer they would be laid exactly as hand parts are.

void BM_StoredShapesCross(benchmark::State &state)
{
    ComputeWithStoredShapes(state, false);
}

void BM_StoredShapesDrawnCross(benchmark::State &state)
{
    ComputeWithStoredShapes(state, true);
}

// The cutting-plan window's computation: both plans drawn, compared and the board tree built.
void BM_WindowComputation(benchmark::State &state)
{
    ComputeWithStoredShapes(state, true, true);
}

} // namespace

void *operator new(std::size_t size)
{
    return Allocate(size);
}
void *operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void *p) noexcept
{
    Release(p);
}
void operator delete[](void *p) noexcept
{
    Release(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    Release(p);
}
void operator delete[](void *p, std::size_t) noexcept
{
    Release(p);
}

// Up to 100,000 parts, so that the growth with the order's size shows.
BENCHMARK(BM_HandPartsCross)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandPartsLengthwise)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredShapesCross)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoredShapesDrawnCross)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_WindowComputation)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SHPDB_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_storedShapeOrders.clear();
    SHPDB_Done();
    return 0;
}
