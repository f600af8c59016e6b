// SPDX-License-Identifier: GPL-3.0-or-later
#include "uBenchEngines.h"

#include "base/uErrors.h"
#include "base/uSettings.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "pgcluster/uPostgresCluster.h"

#include <QFile>
#include <QFileInfo>

#include <iostream>
#include <string>
#include <vector>

namespace {

struct TEngineBenchmark
{
    std::string name;
    TEngineBody body;
    TBenchmarkSetup setup;
};

std::vector<TEngineBenchmark> &Registered()
{
    static std::vector<TEngineBenchmark> benchmarks;
    return benchmarks;
}

std::vector<std::shared_ptr<void>> &Fixtures()
{
    static std::vector<std::shared_ptr<void>> fixtures;
    return fixtures;
}

struct TServer
{
    QString url; // with %1 for the database; empty without a server
    QString reason; // why there is none
};

TServer FindServer()
{
    const QString chosen = qEnvironmentVariable("KORVEL_BENCH_SERVER");
    if (chosen.isEmpty()) {
        TPostgresCluster *cluster = TPostgresCluster::Shared();
        if (!cluster)
            return {{}, TPostgresCluster::Unavailable()};
        return {cluster->UrlTemplate(), {}};
    }
    if (!chosen.contains(QLatin1String("%1")))
        return {{}, QStringLiteral("KORVEL_BENCH_SERVER has no %1 for the database name")};
    try {
        TDatabaseConnection probe(chosen.arg(QStringLiteral("postgres")));
    } catch (const EKorvelError &e) {
        return {{}, QStringLiteral("KORVEL_BENCH_SERVER: %1").arg(e.message())};
    }
    return {chosen, {}};
}

const TServer &Server()
{
    static const TServer server = FindServer();
    return server;
}

// A database error ends the benchmark with its message instead of the process.
void RunBody(benchmark::State &state, TEngineBody body, TEngine engine)
{
    try {
        body(state, engine);
    } catch (const EKorvelError &e) {
        state.SkipWithError(e.message().toStdString().c_str());
    }
}

void Register(const TEngineBenchmark &benchmark, TEngine engine)
{
    benchmark::internal::Benchmark *registered = benchmark::RegisterBenchmark(
        (benchmark.name + '/' + EngineLabel(engine)).c_str(), RunBody, benchmark.body, engine);
    registered->Unit(benchmark::kMillisecond);
    if (benchmark.setup)
        benchmark.setup(registered);
}

void RegisterEngineBenchmarks()
{
    const bool onServer = !Server().url.isEmpty();
    if (!onServer)
        std::cerr << "PostgreSQL benchmarks not registered: " << Server().reason.toStdString()
                  << '\n';
    for (const TEngineBenchmark &benchmark : Registered()) {
        Register(benchmark, TEngine::Sqlite);
        if (onServer)
            Register(benchmark, TEngine::PostgreSql);
    }
}

} // namespace

int RegisterOnEngines(const char *name, TEngineBody body, TBenchmarkSetup setup)
{
    Registered().push_back({name, body, std::move(setup)});
    return int(Registered().size());
}

int RunEngineBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RegisterEngineBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Fixtures().clear();
    return 0;
}

void KeepUntilTheEnd(std::shared_ptr<void> fixture)
{
    Fixtures().push_back(std::move(fixture));
}

QString BenchDatabase(TEngine engine, const QString &file)
{
    if (engine == TEngine::Sqlite)
        return file;
    return NewServerDatabase(
        Server().url, QStringLiteral("bench_%1").arg(QFileInfo(file).completeBaseName()));
}

TBenchDataFolder::TBenchDataFolder(TEngine engine)
    : m_engine(engine)
{
    Enter();
    if (engine == TEngine::Sqlite)
        return;
    TSettings settings;
    settings.CreateIfMissing();
    settings.SetOrdersDatabaseUrl(
        BenchDatabase(engine, File(QStringLiteral("Data/Zakazky.sqlite"))));
}

std::unique_ptr<TDMDatabase> TBenchDataFolder::OpenDataModule() const
{
    const QString katalog = BenchDatabase(m_engine, File(QStringLiteral("Data/Katalog.sqlite")));
    EnsureCatalogueDatabase(katalog);
    return TDMDatabase::CreateForPath(katalog);
}

void TBenchDataFolder::Enter() const
{
    qputenv("KORVEL_DATA_DIR", QFile::encodeName(m_dir.path()));
}
