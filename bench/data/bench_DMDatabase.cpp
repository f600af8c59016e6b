// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations of the data module on real SQLite files: a 15-part catalogue
// carcass taken into an order sheet, 100 copies at once and one at a time. With
// KORVEL_BENCH_SERVER (a server URL with %1 for the database name, e.g.
// postgresql://korvel@localhost/%1?host=/tmp/pg) the same on PostgreSQL, side by side.
#include "base/uSettings.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

QString FreshServerDatabase(const QString &server, const QString &name)
{
    TDatabaseConnection admin(server.arg(QStringLiteral("postgres")));
    ExecSql(admin.Database(), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    ExecSql(admin.Database(), QStringLiteral("CREATE DATABASE %1").arg(name));
    return server.arg(name);
}

struct TBenchData
{
    QTemporaryDir dir;
    std::unique_ptr<TDMDatabase> dm;
    int idKorpus = 0;
    int idZakazkaList = 0;

    // Empty server template: the SQLite files of a temporary data folder.
    explicit TBenchData(const QString &server = {})
    {
        qputenv("KORVEL_DATA_DIR", dir.path().toLocal8Bit());
        QString katalog = dir.path() + QStringLiteral("/Data/Katalog.sqlite");
        if (!server.isEmpty()) {
            katalog = FreshServerDatabase(server, QStringLiteral("bench_katalog"));
            TSettings settings;
            settings.CreateIfMissing();
            settings.SetOrdersDatabaseUrl(
                FreshServerDatabase(server, QStringLiteral("bench_zakazky")));
        }
        EnsureCatalogueDatabase(katalog);
        dm = TDMDatabase::CreateForPath(katalog);
        const QSqlDatabase k = dm->ADOConnectionKorpus();
        idKorpus =
            InsertedKey(ExecSql(k,
                            QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis, Posun,"
                                           " SirkaPocetTyp, SirkaPozice, SirkaRelativ)"
                                           " VALUES ('S60', 'Spodní skříňka', 1, 'D', 0, 0)")),
                k);
        const QByteArray shape(600, 's');
        const char *kinds[] = {
            "B", "B", "D", "P", "Z", "L", "L", "L", "L", "F", "F", "L", "L", "L", "L"};
        const int orientations[] = {33, 33, 12, 12, 17, 12, 12, 12, 12, 20, 20, 12, 12, 12, 12};
        for (int i = 0; i < 15; ++i)
            ExecSql(k,
                QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, idDilce, Typ, Orientace,"
                               " EvCislo, Delka, Sirka, Tloustka, DelkaPosun, SirkaPosun,"
                               " Material, Popis, Shape) VALUES (?, ?, ?, ?, ?, 564, 560, 18, 1,"
                               " 1, 'DTD', 'Dílec', ?)"),
                {idKorpus, i + 1, QString::fromLatin1(kinds[i]), orientations[i],
                    QStringLiteral("Dílec %1").arg(i), shape});
        const QSqlDatabase z = dm->ADOConnectionZakazka();
        const int zakazka = InsertedKey(
            ExecSql(z, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')")), z);
        idZakazkaList =
            InsertedKey(ExecSql(z,
                            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev)"
                                           " VALUES (?, 'List')"),
                            {zakazka}),
                z);
    }
    void ClearOrder()
    {
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce"));
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
    }
};

void BM_ZakazkaKorpusAdd(benchmark::State &state, const QString &server)
{
    TBenchData data(server);
    const int count = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.dm->ZakazkaKorpusAdd(data.idZakazkaList, data.idKorpus,
            QStringLiteral("Buk"), count, 600.4, 720, 560, QStringLiteral("K1"), {}));
        state.PauseTiming();
        data.ClearOrder();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count * 16);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_ZakazkaKorpusAdd/Sqlite", BM_ZakazkaKorpusAdd, QString())
        ->Arg(100)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    const QString server = qEnvironmentVariable("KORVEL_BENCH_SERVER");
    if (!server.isEmpty())
        benchmark::RegisterBenchmark("BM_ZakazkaKorpusAdd/PostgreSql", BM_ZakazkaKorpusAdd, server)
            ->Arg(100)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
