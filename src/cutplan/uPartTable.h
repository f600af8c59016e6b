// SPDX-License-Identifier: GPL-3.0-or-later
// The candidate parts of a cutting plan: order parts and parts entered by hand.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

struct TPartRow
{
    int idZakazka = 0;
    int idZakazkaList = 0;
    int idZakazkaKorpus = 0; // 0 for a hand part
    int idZakazkaKorpusDilce = 0; // below 0 for a hand part
    QString DbPath; // null when the catalogue alias is unknown
    QString ZakazkaNazev;
    QString ZakazkaListNazev;
    QString Dekor;
    QString EvCisloKorpus;
    QString EvCisloDilce;
    double Sirka = 0; // effective width
    double Delka = 0; // effective length, the grain
    double Tloustka = 0;
    QString TypDilce;
    QByteArray Shape;
    int Pocitat = 1;
    bool Uzivatelsky = false;
};

using TPartTable = std::vector<TPartRow>;

// The carcass text of parts entered by hand.
QString HandPartCarcassText();

// Descending on "Tloustka;Delka;Sirka" for cross strips, "Tloustka;Sirka;Delka"
// for lengthwise strips; equal rows keep their order.
void SortPartTable(TPartTable &table, int typRezu);
