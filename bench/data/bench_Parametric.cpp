// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of one order of 200 carcasses x 15 parts, as the orders
// window evaluates them for every row it shows.
#include "data/uParametric.h"
#include "data/uSchema.h"
#include "data/uSqlite.h"
#include "data/uTransaction.h"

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

struct TOrder
{
    QTemporaryDir dir;
    std::unique_ptr<TSqliteConnection> katalog;
    std::unique_ptr<TSqliteConnection> zakazky;
    std::unique_ptr<TParametric> parametric;
    std::vector<TBenchRow> korpusy;
    std::vector<int> dilce;
};

void InsertKorpus(QSqlDatabase &db, TOrder &order, int index)
{
    // Fixed width and depth: every evaluation derives the shifts (stored on the
    // first run, unchanged afterwards, as when a window scrolls).
    const int sirka = 600 + index % 5 * 100;
    QSqlQuery k = ExecSql(db,
        QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, idKorpus, DbKorpus, EvCislo, "
                       "Posun, SirkaPocetTyp, VyskaPocetTyp, HloubkaPocetTyp, SirkaPozice, "
                       "VyskaPozice, HloubkaPozice, HloubkaV1, SirkaAbsolut, HloubkaAbsolut) "
                       "VALUES (1, ?, 'Kuchyne', ?, 1, 'D', 'B', 'B', 0, 4, 2, 8, ?, 560)"),
        {index + 1, QStringLiteral("K%1").arg(index), sirka});
    const int id = k.lastInsertId().toInt();
    const struct
    {
        const char *typ;
        int orientace;
        double delka, sirka, tloustka;
    } parts[kDilcu] = {{"B", 33, 720, 560, 18}, {"B", 33, 720, 560, 18}, {"D", 10, 560, 764, 18},
        {"P", 12, 800, 560, 18}, {"Z", 17, 702, 780, 3}, {"K", 12, 764, 540, 18},
        {"K", 12, 764, 540, 18}, {"K", 12, 764, 540, 18}, {"V", 33, 684, 540, 18},
        {"O", 34, 560, 720, 18}, {"M", 33, 684, 540, 18}, {"C", 20, 796, 716, 18},
        {"C", 20, 796, 356, 18}, {"L", 10, 540, 200, 18}, {"L", 0, 300, 100, 18}};
    for (const auto &p : parts) {
        QSqlQuery d = ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, DbKorpus, Typ, "
                           "Orientace, Delka, Sirka, Tloustka, DelkaPosun, SirkaPosun, EvCislo, "
                           "Uzivatelsky) VALUES (?, 'Kuchyne', ?, ?, ?, ?, ?, 1, 1, 'D', 0)"),
            {id, QString::fromLatin1(p.typ), p.orientace, p.delka, p.sirka, p.tloustka});
        order.dilce.push_back(d.lastInsertId().toInt());
    }
    QSqlQuery row = ExecSql(db,
        QStringLiteral("SELECT * FROM kd_ZakazkaKorpus WHERE "
                       "idZakazkaKorpus = ?"),
        {id});
    row.next();
    QVariantMap values;
    for (int i = 0; i < row.record().count(); ++i)
        values.insert(row.record().fieldName(i), row.value(i));
    order.korpusy.emplace_back(values);
}

TOrder &Order()
{
    static TOrder order = [] {
        TOrder o;
        const QString katalog = o.dir.filePath(QStringLiteral("Kuchyne.sqlite"));
        const QString zakazky = o.dir.filePath(QStringLiteral("Zakazky.sqlite"));
        EnsureCatalogueDatabase(katalog);
        EnsureOrdersDatabase(zakazky);
        o.katalog = std::make_unique<TSqliteConnection>(katalog);
        o.zakazky = std::make_unique<TSqliteConnection>(zakazky);
        QSqlDatabase db = o.zakazky->Database();
        TTransaction transaction(db);
        ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')"));
        ExecSql(
            db, QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'L')"));
        for (int i = 0; i < kKorpusy; ++i)
            InsertKorpus(db, o, i);
        transaction.Commit();
        o.parametric = std::make_unique<TParametric>(o.katalog->Database(), db);
        return o;
    }();
    return order;
}

void BM_OrderCarcassRows(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassRows)->Unit(benchmark::kMillisecond);

void BM_OrderPartRows(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (int id : order.dilce)
            benchmark::DoNotOptimize(order.parametric->DilecCalcFields(id, true));
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
BENCHMARK(BM_OrderPartRows)->Unit(benchmark::kMillisecond);

// The first display after the parts changed: every row stores its new shifts.
void BM_OrderCarcassRowsStoringShifts(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state) {
        state.PauseTiming();
        for (TBenchRow &row : order.korpusy)
            row.SetValue(QStringLiteral("SirkaRelativ"), -1);
        state.ResumeTiming();
        for (TBenchRow &row : order.korpusy)
            benchmark::DoNotOptimize(order.parametric->KorpusCalcFields(row, true));
    }
    state.SetItemsProcessed(state.iterations() * kKorpusy);
}
BENCHMARK(BM_OrderCarcassRowsStoringShifts)->Unit(benchmark::kMillisecond);

// The two single-measure calls a caller makes when it asks for them one by one.
void BM_OrderPartRowsSeparately(benchmark::State &state)
{
    TOrder &order = Order();
    for (auto _ : state)
        for (int id : order.dilce) {
            benchmark::DoNotOptimize(order.parametric->DilecSirkaCalc(id, true));
            benchmark::DoNotOptimize(order.parametric->DilecDelkaCalc(id, true));
        }
    state.SetItemsProcessed(state.iterations() * kKorpusy * kDilcu);
}
BENCHMARK(BM_OrderPartRowsSeparately)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
