// SPDX-License-Identifier: GPL-3.0-or-later
// The two database engines the data-layer suites run on: a fixture takes the
// engine as its test parameter and gets its databases from UseEngine().
#pragma once

#include "common/uPostgresCluster.h"
#include "pgcluster/uEngine.h"

#include <QSqlDatabase>
#include <QString>

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tuple>

// On PostgreSQL: a new server database for the orders, named in the Korvel.ini
// of the current data folder; empty on SQLite (the file in the data folder).
// Skips the running test when there is no server.
QString UseOrdersOn(TEngine engine);
// The catalogue's location: `file` on SQLite, a new server database on PostgreSQL.
QString CatalogueOn(TEngine engine, const QString &file);

// A trigger that refuses every row of `event` ("BEFORE UPDATE", "BEFORE INSERT")
// on `table` with `message`; with `when` (a condition over NEW/OLD) only those rows.
void CreateRefusingTrigger(const QSqlDatabase &db, const QString &name, const QString &event,
    const QString &table, const QString &message, const QString &when = {});
// Removes a trigger CreateRefusingTrigger made.
void DropRefusingTrigger(const QSqlDatabase &db, const QString &name, const QString &table);

// A fixture with a virtual Engine() run once per engine: TEST_P through a named
// alias of OnEngines<Fixture> and KORVEL_ENGINES(alias).
template <class Fixture>
class OnEngines : public Fixture, public ::testing::WithParamInterface<TEngine>
{
protected:
    TEngine Engine() const override { return this->GetParam(); }
};

#define KORVEL_ENGINES(Suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                       \
        ::testing::Values(TEngine::Sqlite, TEngine::PostgreSql),                                   \
        [](const ::testing::TestParamInfo<TEngine> &info) { return EngineLabel(info.param); })

// A fixture run on each engine for each case of a table: the parameter is
// (engine, case), instantiated with KORVEL_ENGINES_AND_CASES(alias, cases...).
template <class Fixture, class Case>
class OnEnginesWithCases : public Fixture,
                           public ::testing::WithParamInterface<std::tuple<TEngine, Case>>
{
protected:
    TEngine Engine() const override { return std::get<0>(this->GetParam()); }
    const Case &TheCase() const { return std::get<1>(this->GetParam()); }
};

#define KORVEL_ENGINES_AND_CASES(Suite, ...)                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                       \
        ::testing::Combine(::testing::Values(TEngine::Sqlite, TEngine::PostgreSql),                \
            ::testing::Values(__VA_ARGS__)),                                                       \
        [](const auto &info) {                                                                     \
            std::ostringstream name;                                                               \
            name << std::get<0>(info.param) << "_" << info.index;                                  \
            return name.str();                                                                     \
        })

// The same with each instance named "<engine>_<case name>" by caseName(case, index).
#define KORVEL_ENGINES_WITH(Suite, cases, caseName)                                                \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite,                                                       \
        ::testing::Combine(::testing::Values(TEngine::Sqlite, TEngine::PostgreSql), cases),        \
        [](const auto &info) {                                                                     \
            return (std::get<0>(info.param) == TEngine::Sqlite ? std::string("Sqlite_")            \
                                                               : std::string("PostgreSql_"))       \
                + caseName(std::get<1>(info.param), info.index);                                   \
        })
