// SPDX-License-Identifier: GPL-3.0-or-later
// Where a catalogue part is used: carcass parts of its catalogue and order parts
// made from it that still carry its old sizes, and carrying new sizes over.
#pragma once

#include "db/uStatements.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

// One row of the where-used list of a catalogue part.
struct TDilecPouziti
{
    bool Use = false;
    QString Pouziti; // "Číselník korpusů", or order name " / " sheet name
    QString EvCislo; // of the carcass holding the part
    QString Popis; // of that carcass
    QString Typ; // the part's kind in the carcass
    int Id = -1; // idKorpusDilce (catalogue) or idZakazkaKorpusDilce (order)
    bool Katalog = false; // true for a part of a catalogue carcass
};
using TDilecPouzitiList = std::vector<TDilecPouziti>;

QString DilecPouzitiKatalogText(); // "Číselník korpusů"

class TDilecPouzitiOps
{
public:
    // `korpusPath` is the catalogue's file: order rows name it by its alias.
    TDilecPouzitiOps(QSqlDatabase korpus, QSqlDatabase zakazka, QString korpusPath);
    TDilecPouzitiOps(const TDilecPouzitiOps &) = delete;
    TDilecPouzitiOps &operator=(const TDilecPouzitiOps &) = delete;

    // Where-used of a catalogue part with the given old sizes (compared exactly).
    // Raises EKorvelError on a database error; an empty list means used nowhere.
    TDilecPouzitiList Find(int idDilce, double delka, double sirka, double tloustka);
    // Writes the new sizes into every ticked row; the first error is shown and ends
    // the walk with false (rows already written stay written).
    bool Apply(const TDilecPouzitiList &list, double delka, double sirka, double tloustka);
    void ReleaseStatements() { m_statements.Clear(); }

private:
    QSqlDatabase m_korpus;
    QSqlDatabase m_zakazka;
    QString m_korpusPath;
    TStatements m_statements;
};
