// SPDX-License-Identifier: GPL-3.0-or-later
// One stock item in use: the boards opened from one stock row.
#pragma once

#include "uDeska.h"
#include "uDeskaIndex.h"

#include <memory>
#include <QString>
#include <vector>

class TNarezovyPlan;

// One row of the board stock.
struct TSkladRow
{
    int idSklad = 0;
    double Sirka = 0;
    double Delka = 0;
    double Tloustka = 0;
    int Pocet = 0;
    QString Dekor;
    double Cena = 0;
    bool Unicolor = false;
};

class TDesky
{
public:
    // Grainless boards of a turning plan are laid with length and width swapped.
    TDesky(TNarezovyPlan &plan, const TSkladRow &row, bool turn);
    ~TDesky();
    TDesky(const TDesky &) = delete;
    TDesky &operator=(const TDesky &) = delete;

    TNarezovyPlan &Plan() const { return m_plan; }
    const QString &Dekor() const { return m_dekor; }
    double Tloustka() const { return m_tloustka; }
    int idSklad() const { return m_idSklad; }
    int Pocet() const { return m_pocet; }
    double SizeX() const { return m_sizeX; }
    double SizeY() const { return m_sizeY; }
    double Cena() const { return m_cena; }
    void SetCena(double cena) { m_cena = cena; }
    bool Unicolor() const { return m_unicolor; }

    int DeskaCount() const { return int(m_desky.size()); }
    TDeska *GetDeska(int index) const;

    bool AddDilec(std::unique_ptr<TDilec> &dilec);
    // A new numbered board for a layout made elsewhere; it may stay empty no longer
    // than until its strips are added.
    TDeska &AppendDeska();
    // Called by a board when it took a part.
    void DeskaChanged(const TDeska &deska);

private:
    bool OpenDeska(std::unique_ptr<TDilec> &dilec);
    bool AddToOpenDesky(std::unique_ptr<TDilec> &dilec);
    // Boards appended without this group's knowledge join the index.
    void IndexNewDesky();

    TNarezovyPlan &m_plan;
    std::vector<std::unique_ptr<TDeska>> m_desky;
    TDeskaIndex m_index;
    QString m_dekor;
    double m_tloustka;
    int m_idSklad;
    int m_pocet;
    double m_sizeX;
    double m_sizeY;
    double m_cena;
    bool m_unicolor;
};
