// SPDX-License-Identifier: GPL-3.0-or-later
// The reads and writes of the parametric operations on one connection and one
// table set, prepared once. Internal to uParametric.
#pragma once

#include "uParametricRules.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <optional>
#include <vector>

// A carcass with its standard parts (kinds B, D, P, Z: the only ones the
// dimension rules read).
struct TKorpusSDilci
{
    TKorpusParametry Korpus;
    std::vector<TDilecParametry> Dilce;
};

// A part row joined with its carcass and the counts and thicknesses of the
// carcass's parts.
struct TDilecVKorpusu
{
    int IdKorpus = 0;
    TDilecParametry Dilec;
    TKorpusParametry Korpus;
    TKorpusTloustky Tloustky;
};

class TParametricStatements
{
public:
    // Prepares every statement; raises EKorvelError when the database refuses one.
    TParametricStatements(const QSqlDatabase &db, bool zakazka);

    // Each read is one statement: every statement outside a transaction pays
    // for taking and dropping the file's read lock.
    // The carcass's rule fields and parts; nothing when there is no such carcass.
    std::optional<TKorpusSDilci> Korpus(int idKorpus);
    // The standard parts of a carcass, also without its carcass row.
    std::vector<TDilecParametry> Dilce(int idKorpus);
    std::optional<TDilecVKorpusu> Dilec(int idDilec);
    void RelativUpdate(int idKorpus, int dW, int dH, int dD);

private:
    QSqlQuery m_korpus;
    QSqlQuery m_dilce;
    QSqlQuery m_dilec;
    QSqlQuery m_relativ;
};
