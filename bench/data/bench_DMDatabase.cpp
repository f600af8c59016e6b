// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations of the data module on both engines: a 15-part catalogue
// carcass taken into an order sheet, 100 copies at once and one at a time.
#include "common/uBenchEngines.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

// Times the data module taking a catalogue carcass into an order sheet. The fixture fills a data
// folder of the given engine with one carcass, its 15 parts and an order with one empty sheet, and
// keeps the two keys the measured call needs. The benchmark builds the fixture before its timed
// loop and empties the order's carcass and part tables after each call, so each iteration starts
// from the same state.
struct TBenchData
{
    TBenchDataFolder folder;
    // Declared after folder, so the data module is destroyed before the folder it was opened from.
    std::unique_ptr<TDMDatabase> dm;
    int idKorpus = 0;
    int idZakazkaList = 0;

    explicit TBenchData(TEngine engine)
        : folder(engine)
    {
        dm = folder.OpenDataModule();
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
        // Paired with kinds by index: the loop reads entries 0 to 14 of both, so the two arrays
        // and the loop bound must change together.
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
        // Parts go before the carcasses, so no part row is left pointing at a deleted carcass.
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce"));
        ExecSql(dm->ADOConnectionZakazka(), QStringLiteral("DELETE FROM kd_ZakazkaKorpus"));
    }
};

void BM_ZakazkaKorpusAdd(benchmark::State &state, TEngine engine)
{
    TBenchData data(engine);
    const int count = int(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(data.dm->ZakazkaKorpusAdd(data.idZakazkaList, data.idKorpus,
            QStringLiteral("Buk"), count, 600.4, 720, 560, QStringLiteral("K1"), {}));
        // Clearing stays out of the timing but has to happen, or the tables would grow by count
        // carcasses with each iteration.
        state.PauseTiming();
        data.ClearOrder();
        state.ResumeTiming();
    }
    // A copy counts as 16 items, the carcass and its 15 parts, so a count of 100 gives 1,600 items
    // per iteration.
    state.SetItemsProcessed(state.iterations() * count * 16);
}

KORVEL_BENCH_ENGINES(
    BM_ZakazkaKorpusAdd, [](benchmark::internal::Benchmark *b) { b->Arg(100)->Arg(1); });

} // namespace

int main(int argc, char **argv)
{
    // Qt loads its SQL drivers as plugins, so the application object has to exist before a fixture
    // opens a database.
    QCoreApplication app(argc, argv);
    return RunEngineBenchmarks(argc, argv);
}
