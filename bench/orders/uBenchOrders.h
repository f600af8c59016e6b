// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark order of the orders subsystem: one sheet of 200 carcasses x 15
// parts in a fresh data folder, made once per engine.
#pragma once

#include "../data/uBenchOrder.h"
#include "common/uBenchEngines.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uTransaction.h"

#include <memory>

class TBenchOrders
{
public:
    explicit TBenchOrders(TEngine engine)
        : m_folder(engine)
    {
        m_dm = m_folder.OpenDataModule();
        const QSqlDatabase db = m_dm->ADOConnectionZakazka();
        TTransaction transaction(db);
        InsertBenchSheet(db);
        std::vector<int> parts;
        for (int i = 0; i < kKorpusy; ++i)
            InsertBenchKorpus(db, i, m_dm->KorpusAlias(), parts);
        transaction.Commit();
    }
    TDMDatabase &Dm() const { return *m_dm; }
    const TBenchDataFolder &Folder() const { return m_folder; }

private:
    TBenchDataFolder m_folder;
    std::unique_ptr<TDMDatabase> m_dm;
};

// The engine's order, its data folder the program's.
inline TBenchOrders &Orders(TEngine engine)
{
    TBenchOrders &orders = EngineFixture<TBenchOrders>(engine);
    orders.Folder().Enter();
    return orders;
}
