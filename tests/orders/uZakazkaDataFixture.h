// SPDX-License-Identifier: GPL-3.0-or-later
// The demo data (catalogue and order, as "korvel init --demo" makes them) in
// a temporary data folder, with the data module started from its settings.
#pragma once

#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"

#include <QSqlDatabase>
#include <QVariantList>

#include <gtest/gtest.h>
#include <memory>

// The demo catalogue and order in the current data folder: files on SQLite,
// server databases named in its Korvel.ini on PostgreSQL (these empty ones
// when given, else new ones of the cluster).
void InstallDemoData(
    TEngine engine, const QString &ordersUrl = {}, const QString &catalogueUrl = {});

class ZakazkaDataTest : public ::testing::Test
{
protected:
    // On PostgreSQL the demo catalogue and order go into server databases, as
    // the data module's own demo functions fill them.
    virtual TEngine Engine() const { return TEngine::Sqlite; }
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase Z() const { return dm->ADOConnectionZakazka(); }
    QVariant Value(const QString &sql, const QVariantList &binds = {}) const;
    void Exec(const QString &sql, const QVariantList &binds = {}) const;
    // Key of the demo order carcass or node with this designation.
    int KorpusId(const QString &evCislo) const;
    // Part keys of an order carcass in key order.
    std::vector<int> DilecIds(int idZakazkaKorpus) const;
    void AddPlan(int idZakazkaKorpusDilce) const;

    std::unique_ptr<TTestDataFolder> data;
    std::unique_ptr<TDMDatabase> dm;
};
