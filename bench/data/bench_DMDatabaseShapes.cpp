// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of an order of 200 carcasses x 15 parts with the banding
// totals the orders window shows: carcass rows with KorpusOlepeniDelka and part
// rows with DilecOlepeniDelka, over shapes stored in the part rows.
#include "data/uDMDatabase.h"
#include "data/uParametric.h"
#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "data/uTransaction.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shpdb.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace {

constexpr int kKorpusy = 200;
constexpr int kDilcu = 15;

// The carcass row as a window's dataset holds it.
class TBenchRow : public TParametricRow
{
public:
    explicit TBenchRow(QVariantMap values)
        : m_values(std::move(values))
    {
    }
    QVariant Value(const QString &field) const override { return m_values.value(field); }
    void SetValue(const QString &field, const QVariant &value) override
    {
        m_values.insert(field, value);
    }
    void SetCalcSuspended(bool) override { }
    bool IsBrowsing() const override { return true; }
    void Edit() override { }
    void Post() override { }
    void Cancel() override { }

private:
    QVariantMap m_values;
};

struct TPart
{
    const char *typ;
    int orientace;
    double delka, sirka, tloustka;
};

const TPart kParts[kDilcu] = {{"B", 33, 720, 560, 18}, {"B", 33, 720, 560, 18},
    {"D", 10, 560, 764, 18}, {"P", 12, 800, 560, 18}, {"Z", 17, 702, 780, 3},
    {"K", 12, 764, 540, 18}, {"K", 12, 764, 540, 18}, {"K", 12, 764, 540, 18},
    {"V", 33, 684, 540, 18}, {"O", 34, 560, 720, 18}, {"M", 33, 684, 540, 18},
    {"C", 20, 796, 716, 18}, {"C", 20, 796, 356, 18}, {"L", 10, 540, 200, 18},
    {"L", 0, 300, 100, 18}};

struct TOrder
{
    QTemporaryDir dir;
    std::unique_ptr<TDMDatabase> dm;
    std::vector<int> korpusIds;
    std::vector<TBenchRow> korpusy;
    std::vector<int> dilce;
};

int InsertKorpus(const QSqlDatabase &db, int index)
{
    return ExecSql(db,
        QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, idKorpus, DbKorpus, EvCislo, "
                       "Posun, SirkaPocetTyp, VyskaPocetTyp, HloubkaPocetTyp, SirkaPozice, "
                       "VyskaPozice, HloubkaPozice, HloubkaV1, SirkaAbsolut, HloubkaAbsolut) "
                       "VALUES (1, ?, 'Katalog', ?, 1, 'D', 'B', 'B', 0, 4, 2, 8, ?, 560)"),
        {index + 1, QStringLiteral("K%1").arg(index), 600 + index % 5 * 100})
        .lastInsertId()
        .toInt();
}

QVariantMap KorpusRow(const QSqlDatabase &db, int id)
{
    QSqlQuery row = ExecSql(
        db, QStringLiteral("SELECT * FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"), {id});
    row.next();
    QVariantMap values;
    for (int i = 0; i < row.record().count(); ++i)
        values.insert(row.record().fieldName(i), row.value(i));
    return values;
}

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
        shape->Record.BandMask = 0xF;
        for (int s = 0; s < 4; ++s) {
            shape->Record.SegBepId[s] = quint8(1 + (i + s) % 12);
            shape->Record.SegBepThickness[s] = 0.5f;
        }
        shape->UpdateStored();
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

TOrder &Order()
{
    static TOrder order = [] {
        TOrder o;
        qputenv("KORVEL_DATA_DIR", o.dir.path().toLocal8Bit());
        const QString katalog = o.dir.path() + QStringLiteral("/Data/Katalog.sqlite");
        EnsureCatalogueDatabase(katalog);
        o.dm = TDMDatabase::CreateForPath(katalog);
        const QSqlDatabase db = o.dm->ADOConnectionZakazka();
        {
            TTransaction transaction(db);
            ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')"));
            ExecSql(db,
                QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'L')"));
            for (int i = 1; i <= 12; ++i)
                ExecSql(db,
                    QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) "
                                   "VALUES (?, 0.5, 22)"),
                    {QStringLiteral("Hrana %1").arg(i)});
            for (int i = 0; i < kKorpusy; ++i) {
                const int id = InsertKorpus(db, i);
                o.korpusIds.push_back(id);
                for (const TPart &p : kParts)
                    o.dilce.push_back(ExecSql(db,
                        QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, "
                                       "DbKorpus, Typ, Orientace, Delka, Sirka, Tloustka, "
                                       "DelkaPosun, SirkaPosun, EvCislo, Uzivatelsky) "
                                       "VALUES (?, 'Katalog', ?, ?, ?, ?, ?, 1, 1, 'D', 0)"),
                        {id, QString::fromLatin1(p.typ), p.orientace, p.delka, p.sirka, p.tloustka})
                                          .lastInsertId()
                                          .toInt());
            }
            transaction.Commit();
        }
        for (const int id : o.korpusIds)
            o.korpusy.emplace_back(KorpusRow(db, id));
        StoreShapes(o);
        // The first display stores the carcasses' shifts; the runs measure the displays after it.
        for (TBenchRow &row : o.korpusy)
            o.dm->Parametric().KorpusCalcFields(row, true);
        return o;
    }();
    return order;
}

// Carcass rows: dimensions with their shifts, and the banding total.
void BM_OrderCarcassRowsWithBanding(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (size_t i = 0; i < order.korpusy.size(); ++i) {
            benchmark::DoNotOptimize(
                order.dm->Parametric().KorpusCalcFields(order.korpusy[i], true));
            benchmark::DoNotOptimize(order.dm->KorpusOlepeniDelka(order.korpusIds[i], true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassRowsWithBanding)->Unit(benchmark::kMillisecond);

// The banding totals of the carcass rows alone.
void BM_OrderCarcassBanding(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (const int id : order.korpusIds)
            benchmark::DoNotOptimize(order.dm->KorpusOlepeniDelka(id, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassBanding)->Unit(benchmark::kMillisecond);

// Part rows: effective sizes and the banding length.
void BM_OrderPartRowsWithBanding(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (const int id : order.dilce) {
            benchmark::DoNotOptimize(order.dm->Parametric().DilecCalcFields(id, true));
            benchmark::DoNotOptimize(order.dm->DilecOlepeniDelka(id, true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
BENCHMARK(BM_OrderPartRowsWithBanding)->Unit(benchmark::kMillisecond);

// One order part's shape read and synced, the step every measure starts with.
void BM_ZakazkaShape(benchmark::State &state)
{
    TOrder &order = Order();
    size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(order.dm->ZakazkaShape(order.dilce[i++ % order.dilce.size()]));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ZakazkaShape)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    SHPDB_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
