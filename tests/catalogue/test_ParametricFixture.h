// SPDX-License-Identifier: GPL-3.0-or-later
// Real catalogue and orders databases (SQLite files or server databases) with
// small builders for carcasses and their parts, and a carcass row standing in
// for a window's dataset.
#pragma once

#include "catalogue/uParametric.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QStringList>
#include <QVariantMap>

#include <memory>

TDilecParametry TestPart(const char *typ, int orientace, double delka, double sirka,
    double tloustka = 18.0, bool posun = true);
TKorpusParametry TestCarcass(const char *sirkaTyp = "D", const char *vyskaTyp = "B",
    const char *hloubkaTyp = "B", TSpoj dno = {}, TSpoj puda = {}, TSpoj zada = {});
// A carcass of 800 x 720 x 560 made of two 18 mm sides, bottom and top
// between them and a 3 mm back.
std::vector<TDilecParametry> StandardParts();

class ParametricDb : public ::testing::Test
{
protected:
    // The suites that run on both engines take it as their parameter (OnEngines).
    virtual TEngine Engine() const { return TEngine::Sqlite; }
    void SetUp() override;

    QSqlDatabase Db(bool zakazka) const;
    // The catalogue's file, or its server database's URL.
    QString KatalogPath() const { return m_katalogPath; }
    // Registers the catalogue under an alias in Korvel.ini.
    void RegisterKatalog(const QString &alias);

    // A carcass in the chosen table set; order carcasses go to one order sheet.
    int AddKorpus(bool zakazka, const TKorpusParametry &k, int idKorpus = 0,
        const QString &dbKorpus = QString(), const QString &evCislo = QStringLiteral("K1"));
    int AddDilec(bool zakazka, int idKorpus, const TDilecParametry &d);
    int AddKorpusWithParts(
        bool zakazka, const TKorpusParametry &k, const std::vector<TDilecParametry> &parts);
    void Exec(bool zakazka, const QString &sql, const QVariantList &binds = {});
    QVariant Select(bool zakazka, const QString &sql, const QVariantList &binds = {});
    TKorpusPosun StoredPosun(bool zakazka, int id);
    void StorePosun(bool zakazka, int id, const TKorpusPosun &p);

    TTestDataFolder m_data;
    QString m_katalogPath;
    std::unique_ptr<TDatabaseConnection> m_katalog;
    std::unique_ptr<TDatabaseConnection> m_zakazky;
    std::unique_ptr<TParametric> m_parametric;
    int m_idZakazkaList = 0;
};

// The fixture on each engine.
class ParametricDbOn : public OnEngines<ParametricDb>
{
};

// The messages Qt's drivers print while the object lives (one at a time).
class TDriverWarnings
{
public:
    TDriverWarnings();
    ~TDriverWarnings();
    TDriverWarnings(const TDriverWarnings &) = delete;
    TDriverWarnings &operator=(const TDriverWarnings &) = delete;
    const QStringList &Texts() const;

private:
    QtMessageHandler m_previous;
};

// A carcass row read from the database, editing and posting by key.
class TTestKorpusRow : public TParametricRow
{
public:
    TTestKorpusRow(QSqlDatabase db, bool zakazka, int id);

    QVariant Value(const QString &field) const override { return m_values.value(field); }
    void SetValue(const QString &field, const QVariant &value) override;
    void SetCalcSuspended(bool suspended) override { m_suspended = suspended; }
    bool IsBrowsing() const override { return !m_editing; }
    void Edit() override;
    void Post() override;
    void Cancel() override;

    bool Suspended() const { return m_suspended; }
    int SetsWhileSuspended() const { return m_setsSuspended; }
    int SetsWhileActive() const { return m_setsActive; }
    int Posts() const { return m_posts; }
    int Cancels() const { return m_cancels; }

private:
    QSqlDatabase m_db;
    bool m_zakazka;
    int m_id;
    QVariantMap m_values;
    QVariantMap m_before;
    bool m_editing = false;
    bool m_suspended = false;
    int m_setsSuspended = 0;
    int m_setsActive = 0;
    int m_posts = 0;
    int m_cancels = 0;
};
