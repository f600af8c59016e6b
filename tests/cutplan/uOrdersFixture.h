// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh orders database in a temporary data folder, with row builders.
#pragma once

#include "base/uPaths.h"
#include "common/uEngines.h"
#include "common/uServerStop.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <memory>
#include <QSqlQuery>
#include <QSqlRecord>

class OrdersFixture : public ::testing::Test
{
protected:
    // The suites that run on both engines take it as their parameter.
    virtual TEngine Engine() const { return TEngine::Sqlite; }

    void SetUp() override
    {
        if (Engine() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            UseOrdersOn(Engine());
        }
        EnsureOrdersDatabase(OrdersDatabasePath());
        m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    }

    QSqlDatabase Db() const { return m_orders->Database(); }

    int Insert(const QString &sql, const QVariantList &binds)
    {
        return InsertedKey(ExecSql(Db(), sql, binds), Db());
    }

    int AddStock(double delka, double sirka, int pocet, const QString &dekor, double tloustka = 18,
        double cena = 100, bool unicolor = false)
    {
        return Insert(QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor, "
                                     "Cena, Unicolor) VALUES (?, ?, ?, ?, ?, ?, ?)"),
            {delka, sirka, tloustka, pocet, dekor, cena, unicolor});
    }

    // Every row of a table as text, to compare before and after.
    QStringList Rows(const QString &table) const { return RowsOf(Db(), table); }

    static QStringList RowsOf(const QSqlDatabase &db, const QString &table)
    {
        return TableRows(db, table);
    }

    TTestDataFolder m_data;
    std::unique_ptr<TDatabaseConnection> m_orders;
};
