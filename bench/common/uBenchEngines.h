// SPDX-License-Identifier: GPL-3.0-or-later
// Data-layer benchmarks on both engines from one body each: Name/Sqlite on
// files in a temporary folder, Name/PostgreSql on a server, the one
// KORVEL_BENCH_SERVER names (a URL with %1 for the database, e.g.
// postgresql://korvel@localhost/%1?host=/run/postgresql) or else a throwaway
// cluster of this process. Without a server only the SQLite ones are
// registered, and one line on stderr tells why. Bench databases on a server
// are named bench_<name> and replaced when there.
#pragma once

#include "pgcluster/uEngine.h"

#include <benchmark/benchmark.h>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class TDMDatabase;

using TEngineBody = void (*)(benchmark::State &, TEngine);
using TBenchmarkSetup = std::function<void(benchmark::internal::Benchmark *)>;

// Registers `body` on both engines when RunEngineBenchmarks starts, in
// milliseconds unless `setup` (arguments, unit, iterations) says otherwise.
int RegisterOnEngines(const char *name, TEngineBody body, TBenchmarkSetup setup = {});

#define KORVEL_BENCH_ENGINES(body, ...)                                                            \
    [[maybe_unused]] const int body##OnEngines =                                                   \
        RegisterOnEngines(#body, body __VA_OPT__(, ) __VA_ARGS__)

// Registers the engine benchmarks, runs what the command line asks for and
// frees the fixtures while the SQL drivers are still loaded; the exit code.
int RunEngineBenchmarks(int argc, char **argv);

// A database of a benchmark: `file` on SQLite (not made here), a new empty
// server database named after the file's base name on PostgreSQL.
QString BenchDatabase(TEngine engine, const QString &file);

// A data folder of its own, its orders database on the engine: Data/Zakazky.sqlite,
// or a new server database named in the folder's Korvel.ini.
class TBenchDataFolder
{
public:
    explicit TBenchDataFolder(TEngine engine);
    // Makes it the program's data folder (KORVEL_DATA_DIR); each fixture enters its own.
    void Enter() const;
    QString File(const QString &relative) const { return m_dir.filePath(relative); }
    // The data module over a new empty catalogue on the folder's engine and its orders.
    std::unique_ptr<TDMDatabase> OpenDataModule() const;

private:
    TEngine m_engine;
    QTemporaryDir m_dir;
};

// Keeps a fixture until RunEngineBenchmarks frees it.
void KeepUntilTheEnd(std::shared_ptr<void> fixture);

// The engine's fixture of type T, made from the engine at the first call.
template <class T> T &EngineFixture(TEngine engine)
{
    static T *made[2] = {};
    T *&fixture = made[engine == TEngine::Sqlite ? 0 : 1];
    if (!fixture) {
        auto owned = std::make_shared<T>(engine);
        fixture = owned.get();
        KeepUntilTheEnd(std::move(owned));
    }
    return *fixture;
}
