// SPDX-License-Identifier: GPL-3.0-or-later
// The order report and the CSV export of the 3,000-part benchmark order:
// the page without pictures, the pictures alone, and the CSV file.
#include "uBenchOrders.h"

#include "orders/uCsvExport.h"
#include "orders/uZakazkaReport.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OrderReportWithoutPictures(benchmark::State &state, TEngine engine)
{
    QTemporaryDir folder;
    TZakazkaReportOptions options;
    options.pageFolder = folder.path();
    options.pictures = false;
    TDMDatabase &dm = Orders(engine).Dm(); // built outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(TZakazkaReport(dm, {1, 0}).Build(options).size());
    state.counters["parts"] = kKorpusy * kDilcu;
}
KORVEL_BENCH_ENGINES(BM_OrderReportWithoutPictures);

void BM_OrderReportWithPictures(benchmark::State &state, TEngine engine)
{
    QTemporaryDir folder;
    TZakazkaReportOptions options;
    options.pageFolder = folder.path();
    TDMDatabase &dm = Orders(engine).Dm(); // built outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(TZakazkaReport(dm, {1, 0}).Build(options).size());
    state.counters["parts"] = kKorpusy * kDilcu;
}
KORVEL_BENCH_ENGINES(
    BM_OrderReportWithPictures, [](benchmark::internal::Benchmark *b) { b->Iterations(1); });

void BM_OrderCsv(benchmark::State &state, TEngine engine)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("z.csv"));
    TDMDatabase &dm = Orders(engine).Dm();
    for (auto _ : state) {
        const TCsvResult result = ExportZakazkaCsv(dm, {1, 0}, file);
        if (result.parts != kKorpusy * kDilcu)
            state.SkipWithError("parts missing");
    }
    state.counters["parts"] = kKorpusy * kDilcu;
}
KORVEL_BENCH_ENGINES(BM_OrderCsv);

} // namespace
