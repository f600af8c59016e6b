// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmark entry of the shape benchmarks that draw without widgets: offscreen
// unless a platform is named.
#include <benchmark/benchmark.h>
#include <QGuiApplication>

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
