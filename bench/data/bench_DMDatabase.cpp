// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations of the data module on real SQLite files: a 15-part catalogue
// carcass taken into an order sheet, 100 copies at once and one at a time.
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

struct TBenchData
{
    QTemporaryDir dir;
    std::unique_ptr<TDMDatabase> dm;
    int idKorpus = 0;
    int idZakazkaList = 0;

    TBenchData()
    {
        qputenv("KORVEL_DATA_DIR", dir.path().toLocal8Bit());
        const QString katalog = dir.path() + QStringLiteral("/Data/Katalog.sqlite");
        EnsureCatalogueDatabase(katalog);
        dm = TDMDatabase::CreateForPath(katalog);
        const QSqlDatabase k = dm->ADOConnectionKorpus();
        idKorpus = ExecSql(k,
            QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis, Posun,"
                           " SirkaPocetTyp, SirkaPozice, SirkaRelativ)"
                           " VALUES ('S60', 'Spodní skříňka', 1, 'D', 0, 0)"))
                       .lastInsertId()
                       .toInt();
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
        const int zakazka =
            ExecSql(z, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')"))
                .lastInsertId()
                .toInt();
        idZakazkaList = ExecSql(z,
            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev)"
                           " VALUES (?, 'List')"),
            {zakazka})
                            .lastInsertId()
                            .toInt();
    }
    void ClearOrder()
    {
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce"));
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
    }
};

void BM_ZakazkaKorpusAdd(benchmark::State &state)
{
    TBenchData data;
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

BENCHMARK(BM_ZakazkaKorpusAdd)->Arg(100)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
