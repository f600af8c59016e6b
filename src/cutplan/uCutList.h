// SPDX-License-Identifier: GPL-3.0-or-later
// The saw cut list of a plan: for every board the cuts in the order a panel saw
// makes them (trims, strip cuts, the part cuts of each strip, the stack cuts
// inside each column of parts), each with its position, the size of the piece
// it cuts off, its length and the parts it frees; counts and cutting metres per
// board and per plan, trims included. Written as HTML or CSV, windows-1250.
#pragma once

#include "uNarezovyPlan.h"

#include <QByteArray>
#include <QString>
#include <vector>

enum class TRezDruh {
    Samovani, // trim of a board edge
    Pas, // strip cut, across the whole trimmed board
    Dilec, // cut across a strip, between columns of parts
    Stoh, // cut inside a column, between stacked parts (and any deeper cut)
};

struct TRez
{
    TRezDruh Druh = TRezDruh::Samovani;
    bool AlongX = true; // the cut line runs along X (a cross cut), otherwise along Y
    double Poloha = 0; // the line's X or Y on the board
    // The piece the cut takes off: the trim width for a trim, otherwise the
    // distance from the previous cut line less one saw width, so a part's own size.
    double Rozmer = 0;
    double Delka = 0; // length of the cut
    int Radek = -1; // strip of the board, from 0; -1 for trims and strip cuts
    std::vector<const TDilec *> Uvolnene; // parts the cut frees
};

struct TDeskaRezy
{
    const TDeska *Deska = nullptr;
    std::vector<TRez> Rezy;
    // Parts that no straight cut through the whole piece frees; empty for the plans made here.
    std::vector<const TDilec *> Neoddelitelne;

    int Pocet() const { return int(Rezy.size()); }
    double DelkaCelkem() const; // mm
};

class TCutList
{
public:
    explicit TCutList(const TNarezovyPlan &plan);

    const std::vector<TDeskaRezy> &Desky() const { return m_desky; }
    int Pocet() const;
    double DelkaCelkem() const; // mm

    // "Seznam řezů": one table per board with its totals, the plan's totals last.
    QString Html(const QString &title) const;
    // Deska;Řez;Druh;Pás;Směr;Poloha (mm);Rozměr (mm);Délka řezu (mm);Délka řezu (m);Uvolní dílce
    // with a total line per board and one for the plan.
    QString Csv() const;
    // By the file's extension (.html, .htm or .csv), windows-1250; raises EKorvelError.
    void Write(const QString &fileName, const QString &title) const;
    static bool IsKnownFile(const QString &fileName);

private:
    std::vector<TDeskaRezy> m_desky;
};
