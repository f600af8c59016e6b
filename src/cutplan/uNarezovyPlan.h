// SPDX-License-Identifier: GPL-3.0-or-later
// One computed cutting plan: a greedy strip packer over the board stock. Parts
// keep their grain (Delka along Y); only grainless boards are ever turned, and
// only in the plan made to turn them.
#pragma once

#include "uDesky.h"
#include "uOlepeniList.h"
#include "uPlanDrawing.h"
#include "uPozice.h"

#include <memory>
#include <QSqlDatabase>
#include <vector>

// The computation parameters, shared by both plans of one computation.
struct TPlanParameters
{
    int TypRezu = 0; // 0 cross strips ("Příčné"), 1 lengthwise strips ("Podélné")
    double SirkaPily = 3; // saw kerf
    TPozice Samovani; // trims read as widths: X1 left, Y1 top, X2 right, Y2 bottom
};

// The window's options the plans read while placing.
struct TPlanOptions
{
    bool DetailniPopis = false;
    bool Texturovat = false;
};

class TNarezovyPlan
{
public:
    // `connection` is the orders database the edge bandings are read from; it may
    // be invalid for a plan over stock that came from elsewhere. TPlanStore saves.
    TNarezovyPlan(std::vector<TSkladRow> stock, std::shared_ptr<const TPlanParameters> parameters,
        std::shared_ptr<TPlanOptions> options, bool otocitUnicolor, QSqlDatabase connection = {},
        TPlanDrawing *drawing = nullptr);
    ~TNarezovyPlan();
    TNarezovyPlan(const TNarezovyPlan &) = delete;
    TNarezovyPlan &operator=(const TNarezovyPlan &) = delete;

    // True when placed; a part that found no board is kept in the unplaced list.
    bool AddDilec(std::unique_ptr<TDilec> dilec);
    // A group and an unplaced part of a layout made elsewhere (plan C).
    TDesky &AppendDesky(const TSkladRow &row, bool turn);
    void AppendNezarazeny(std::unique_ptr<TDilec> dilec);

    int DeskyCount() const { return int(m_desky.size()); }
    TDesky *GetDesky(int index) const;
    int NezarazeneCount() const { return int(m_nezarazene.size()); }
    TDilec *GetNezarazeny(int index) const;
    // All boards of all groups, in group and opening order.
    std::vector<TDeska *> AllDesky() const;
    // The parts, placed or not, whose stored shape could not be read, in the order added.
    std::vector<const TDilec *> PoskozeneDilce() const;

    double Vyteznost() const;
    // The first group of every decor, decors compared without regard to case.
    std::vector<TDesky *> DekorList() const;
    // The groups of that decor (any case) with distinct thicknesses, the first of each.
    std::vector<TDesky *> DeskyForDekor(const QString &dekor) const;
    void RelabelAll(bool detailed);
    void RetextureAll(bool on);

    double HalfKerf() const { return m_parameters->SirkaPily / 2; }
    int TypRezu() const { return m_parameters->TypRezu; }
    const TPozice &Samovani() const { return m_parameters->Samovani; }
    bool OtocitUnicolor() const { return m_otocitUnicolor; }
    TPlanDrawing *Drawing() const { return m_drawing; }
    const TPlanOptions &Options() const { return *m_options; }
    TOlepeniList &Olepeni() { return *m_olepeni; }
    QSqlDatabase Connection() const { return m_connection; }
    int NextBoardNumber() { return ++m_boardCounter; }
    int BoardCounter() const { return m_boardCounter; }

private:
    bool PlaceInGroups(std::unique_ptr<TDilec> &dilec);
    bool PlaceInNewGroup(std::unique_ptr<TDilec> &dilec);
    bool HasGroupFor(int idSklad) const;

    std::vector<TSkladRow> m_stock;
    std::shared_ptr<const TPlanParameters> m_parameters;
    std::shared_ptr<TPlanOptions> m_options;
    bool m_otocitUnicolor;
    QSqlDatabase m_connection;
    TPlanDrawing *m_drawing;
    std::vector<std::unique_ptr<TDesky>> m_desky;
    std::vector<std::unique_ptr<TDilec>> m_nezarazene;
    std::vector<const TDilec *> m_poskozene;
    std::unique_ptr<TOlepeniList> m_olepeni;
    int m_boardCounter = 0;
};
