// SPDX-License-Identifier: GPL-3.0-or-later
// The reads and writes of the parametric operations on one connection and one
// table set, prepared once. Internal to uParametric.
#pragma once

#include "uParametricRules.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>
#include <vector>

// A part row joined with its carcass.
struct TDilecVKorpusu
{
    int IdKorpus = 0;
    TDilecParametry Dilec;
    TKorpusParametry Korpus;
};

class TParametricStatements
{
public:
    // Prepares every statement; raises EKorvelError when the database refuses one.
    TParametricStatements(const QSqlDatabase &db, bool zakazka);

    // The carcass's rule fields; nothing when there is no such carcass.
    std::optional<TKorpusParametry> Korpus(int idKorpus);
    std::vector<TDilecParametry> Dilce(int idKorpus);
    std::optional<TDilecVKorpusu> Dilec(int idDilec);
    void RelativUpdate(int idKorpus, int dW, int dH, int dD);

private:
    QSqlQuery m_korpus;
    QSqlQuery m_dilce;
    QSqlQuery m_dilec;
    QSqlQuery m_relativ;
};
