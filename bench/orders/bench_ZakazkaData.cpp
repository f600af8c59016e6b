// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's datasets over one sheet of 200 carcasses x 15 parts:
// opening it with every calculated field of the carcass list, and scrolling
// through every carcass with its part list open (every part's fields).
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSchema.h"
#include "db/uTransaction.h"
#include "orders/uZakazkaData.h"
#include "uBenchOrders.h"

#include <benchmark/benchmark.h>
#include <QTemporaryDir>

#include <memory>

namespace {

// Reads every calculated field of every row, as a grid showing them all would.
double ReadCalcFields(TDataset &dataset)
{
    double sum = 0;
    for (const TDatasetField *field : dataset.Fields())
        if (field->IsCalculated())
            for (int row = 0; row < dataset.RecordCount(); ++row)
                sum += dataset.RowValue(row, *field).toDouble();
    return sum;
}

void BM_OpenOrderWithEveryCalculatedField(benchmark::State &state, TEngine engine)
{
    for (auto _ : state) {
        TZakazkaData data(Orders(engine).Dm());
        data.Open();
        benchmark::DoNotOptimize(ReadCalcFields(data.qZakazkaKorpus()));
        if (data.qZakazkaKorpus().RecordCount() != kKorpusy)
            state.SkipWithError("the sheet lost its carcasses");
    }
    state.counters["carcasses"] = kKorpusy;
}
KORVEL_BENCH_ENGINES(BM_OpenOrderWithEveryCalculatedField);

void BM_ScrollThroughEveryCarcassAndPart(benchmark::State &state, TEngine engine)
{
    TZakazkaData data(Orders(engine).Dm());
    data.Open();
    data.OpenDilce();
    ReadCalcFields(data.qZakazkaKorpus());
    for (auto _ : state) {
        TDataset &korpusy = data.qZakazkaKorpus();
        int parts = 0;
        for (korpusy.First(); !korpusy.Eof(); korpusy.Next()) {
            benchmark::DoNotOptimize(ReadCalcFields(data.qZakazkaKorpusDilce()));
            parts += data.qZakazkaKorpusDilce().RecordCount();
        }
        if (parts != kKorpusy * kDilcu)
            state.SkipWithError("parts missing");
    }
    state.counters["parts"] = kKorpusy * kDilcu;
}
KORVEL_BENCH_ENGINES(BM_ScrollThroughEveryCarcassAndPart);

} // namespace
