// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a computed cutting plan of an order of 300 parts over the stock, on
// both engines: boards taken, remnants returned, a plan row per part. The
// stock and the plan rows are put back between the saves.
#include "common/uBenchEngines.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanStore.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uFurnitureParts.h"
#include "uStoredShapeOrders.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

namespace {

constexpr int kOrderParts = 300;

class TPlanToSave
{
public:
    explicit TPlanToSave(TEngine engine)
        : m_orders(engine)
    {
        EnsureOrdersDatabase(m_orders.Path());
        m_orders.orders = std::make_unique<TDatabaseConnection>(m_orders.Path());
        InsertOrderParts(Db(), FurnitureParts(kOrderParts, false));
        for (const TSkladRow &row : FurnitureStock())
            ExecSql(Db(),
                QStringLiteral("INSERT INTO kd_Sklad (Sirka, Delka, Tloustka, Cena, Dekor, "
                               "Unicolor, Pocet) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {row.Sirka, row.Delka, row.Tloustka, row.Cena, row.Dekor, row.Unicolor, row.Pocet});
        m_stock = LoadStock(Db());
        // The parts at the sizes of their rows: the save does not read shapes.
        TComputationInput input;
        input.stock = m_stock;
        auto parameters = std::make_shared<TPlanParameters>();
        parameters->SirkaPily = 4;
        parameters->Samovani = TPozice(10, 10, 10, 10);
        input.parameters = parameters;
        input.connection = Db();
        TPartTable table = LoadOrderParts(Db());
        ComputePlans(m_plans, table, input);
    }

    QSqlDatabase Db() const { return m_orders.orders->Database(); }
    const TNarezovyPlan &Plan() const { return *m_plans.A; }

    // The stock as it was before the first save, no plan rows.
    void PutBack() const
    {
        TTransaction transaction(Db());
        ExecSql(Db(), QStringLiteral("DELETE FROM kd_NarezovyPlan"));
        ExecSql(Db(), QStringLiteral("DELETE FROM kd_Sklad WHERE idSklad > ?"),
            {m_stock.back().idSklad});
        for (const TSkladRow &row : m_stock)
            ExecSql(Db(), QStringLiteral("UPDATE kd_Sklad SET Pocet = ? WHERE idSklad = ?"),
                {row.Pocet, row.idSklad});
        transaction.Commit();
    }

private:
    TStoredShapeOrders m_orders;
    std::vector<TSkladRow> m_stock;
    TPlanPair m_plans;
};

void BM_SavePlan(benchmark::State &state, TEngine engine)
{
    const TPlanToSave &plan = EngineFixture<TPlanToSave>(engine);
    for (auto _ : state) {
        TPlanStore(plan.Db()).Save(plan.Plan(), TZbytekMode::Procenta, 5);
        state.PauseTiming();
        plan.PutBack();
        state.ResumeTiming();
    }
    state.counters["parts"] = kOrderParts;
    state.counters["boards"] = double(plan.Plan().AllDesky().size());
}
KORVEL_BENCH_ENGINES(BM_SavePlan);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return RunEngineBenchmarks(argc, argv);
}
