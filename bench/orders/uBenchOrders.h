// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmark order of the orders subsystem: one sheet of 200 carcasses x 15
// parts in a fresh data folder, made once per executable.
#pragma once

#include "../data/uBenchOrder.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uTransaction.h"

#include <QTemporaryDir>

#include <memory>

class TBenchOrders
{
public:
    TBenchOrders()
    {
        qputenv("KORVEL_DATA_DIR", m_dir.path().toLocal8Bit());
        const QString catalogue = m_dir.filePath(QStringLiteral("Katalog.sqlite"));
        EnsureCatalogueDatabase(catalogue);
        m_dm = TDMDatabase::CreateForPath(catalogue);
        const QSqlDatabase db = m_dm->ADOConnectionZakazka();
        TTransaction transaction(db);
        InsertBenchSheet(db);
        std::vector<int> parts;
        for (int i = 0; i < kKorpusy; ++i)
            InsertBenchKorpus(db, i, QStringLiteral("Katalog"), parts);
        transaction.Commit();
    }
    TDMDatabase &Dm() const { return *m_dm; }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TDMDatabase> m_dm;
};

inline TBenchOrders &Orders()
{
    static TBenchOrders orders;
    return orders;
}
