// SPDX-License-Identifier: GPL-3.0-or-later
// Fresh catalogue and orders databases in a temporary data folder, with small
// builders for catalogue carcasses, orders and cutting-plan rows, and a dump of
// whole databases for before/after comparisons. The connections are the
// fixture's own unless a derived fixture opens them otherwise (the data module).
#pragma once

#include "base/uErrors.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "db/uSqlite.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>
#include <memory>

// A shape value with bytes text drivers would choke on.
QByteArray SampleShape();

// A text that must be stored literally.
inline const QString kHostile = QStringLiteral("'); DROP TABLE kd_Sklad;--");

// Runs `run` and expects an EKorvelError with exactly `message`.
template <class F> void ExpectMessage(F &&run, const QString &message)
{
    try {
        run();
        ADD_FAILURE() << "no exception";
    } catch (const EKorvelError &e) {
        EXPECT_EQ(e.message(), message);
    }
}

class RecordsTest : public ::testing::Test
{
protected:
    // The suites that run on both engines take it as their parameter (OnEngines).
    virtual TEngine Engine() const { return TEngine::Sqlite; }
    // The data folder and a fresh catalogue at `katalog`, then Open().
    void SetUp() override;
    void TearDown() override;
    // Makes the orders database and connects both.
    virtual void Open();
    virtual void Close();

    virtual QSqlDatabase K() const { return korpusConnection->Database(); }
    virtual QSqlDatabase Z() const { return zakazkaConnection->Database(); }

    static int Insert(const QSqlDatabase &db, const QString &table, const QVariantMap &values);
    static QVariant Value(
        const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {});
    static int Count(const QSqlDatabase &db, const QString &table, const QString &where = {},
        const QVariantList &binds = {});
    // Every row of every table (and the key counters) as text.
    static QString Dump(const QSqlDatabase &db);
    // Makes the n-th insert into the table fail from now on (counting rows already there).
    static void FailInsertAfter(const QSqlDatabase &db, const QString &table, int rows);
    // A row without its key and the listed columns, for comparing a copy with its source.
    static QVariantMap Row(const QSqlDatabase &db, const QString &table, const QString &key, int id,
        const QStringList &without);

    // A resizable base carcass: two sides (18 mm), a bottom, a back and a shelf;
    // parts give the width 545.7 + 2 × 18 = 581.7.
    int AddKorpus(const QSqlDatabase &db, const QString &evCislo = QStringLiteral("S60"));
    int AddDilec(const QSqlDatabase &db, const QString &evCislo, double delka, double sirka,
        double tloustka);
    int AddZakazka(const QString &nazev = QStringLiteral("Novákovi"));
    int AddList(int idZakazka, const QString &nazev = QStringLiteral("Kuchyně"));
    int AddZakazkaKorpus(int idZakazkaList, const QString &evCislo = QStringLiteral("K1"));
    int AddZakazkaDilec(int idZakazkaKorpus, const QVariantMap &values = {});
    void AddPlan(int idZakazkaKorpusDilce);

    std::unique_ptr<TTestDataFolder> data;
    QString katalog;
    std::unique_ptr<TDatabaseConnection> korpusConnection;
    std::unique_ptr<TDatabaseConnection> zakazkaConnection;
};
