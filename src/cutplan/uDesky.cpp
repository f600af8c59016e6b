// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDesky.h"

#include "uNarezovyPlan.h"

TDesky::TDesky(TNarezovyPlan &plan, const TSkladRow &row, bool turn)
    : m_plan(plan)
    , m_dekor(row.Dekor)
    , m_tloustka(row.Tloustka)
    , m_idSklad(row.idSklad)
    , m_pocet(row.Pocet)
    , m_sizeX(row.Sirka)
    , m_sizeY(row.Delka)
    , m_cena(row.Cena)
    , m_unicolor(row.Unicolor)
{
    if (turn && row.Unicolor)
        std::swap(m_sizeX, m_sizeY);
}

TDesky::~TDesky() = default;

TDeska *TDesky::GetDeska(int index) const
{
    return index >= 0 && index < DeskaCount() ? m_desky[size_t(index)].get() : nullptr;
}

bool TDesky::AddDilec(std::unique_ptr<TDilec> &dilec)
{
    for (const auto &deska : m_desky)
        if (deska->AddDilec(dilec))
            return true;
    // A stock row with Pocet 0 or less therefore never yields a board.
    if (DeskaCount() >= m_pocet)
        return false;
    return OpenDeska(dilec);
}

TDeska &TDesky::AppendDeska()
{
    auto deska = std::make_unique<TDeska>(*this, TPozice(0, 0, m_sizeX, m_sizeY));
    if (TPlanDrawing *drawing = m_plan.Drawing())
        deska->SetContainer(drawing->AddBoard(*deska));
    deska->SetNumber(m_plan.NextBoardNumber());
    m_desky.push_back(std::move(deska));
    return *m_desky.back();
}

bool TDesky::OpenDeska(std::unique_ptr<TDilec> &dilec)
{
    auto deska = std::make_unique<TDeska>(*this, TPozice(0, 0, m_sizeX, m_sizeY));
    TPlanDrawing *drawing = m_plan.Drawing();
    if (drawing)
        deska->SetContainer(drawing->AddBoard(*deska));
    TDilec *placed = dilec.get();
    if (!deska->AddDilec(dilec)) {
        if (drawing)
            drawing->RemoveBoard(deska->Container());
        return false;
    }
    deska->SetNumber(m_plan.NextBoardNumber());
    placed->Relabel(m_plan.Options().DetailniPopis);
    m_desky.push_back(std::move(deska));
    return true;
}
