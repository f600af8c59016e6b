// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDesky.h"

#include "uNarezovyPlan.h"

// Distributes parts over the boards of one stock row, opening boards as needed. A part is offered
// to open boards in opening order, with the index skipping those that cannot take it; if none does
// and stock remains, a new board is tried and kept only when it accepts the part. Boards report
// each change back through DeskaChanged, which keeps the index in step with the board list.
// Layouts made elsewhere enter through AppendDeska instead.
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
    if (AddToOpenDesky(dilec))
        return true;
    // A stock row with Pocet 0 or less therefore never yields a board.
    if (DeskaCount() >= m_pocet)
        return false;
    return OpenDeska(dilec);
}

TDeska &TDesky::AppendDeska()
{
    // Earlier boards must be indexed first: setting the new one would raise the index's count past
    // them, and they would not be caught up later.
    IndexNewDesky();
    auto deska = std::make_unique<TDeska>(*this, TPozice(0, 0, m_sizeX, m_sizeY));
    if (TPlanDrawing *drawing = m_plan.Drawing())
        deska->SetContainer(drawing->AddBoard(*deska));
    deska->SetNumber(m_plan.NextBoardNumber());
    // Before the push the count equals the position the board is about to get.
    deska->SetIndex(DeskaCount());
    m_desky.push_back(std::move(deska));
    DeskaChanged(*m_desky.back());
    return *m_desky.back();
}

// The first board in opening order that takes the part; boards whose bounds
// show that they would reject it are not asked.
bool TDesky::AddToOpenDesky(std::unique_ptr<TDilec> &dilec)
{
    IndexNewDesky();
    if (m_desky.empty())
        return false;
    const double k = m_plan.HalfKerf();
    // Every board of the group has the same rectangle, so any of them can tell.
    const TDeska &any = *m_desky.front();
    const TDilec &part = *dilec;
    const TDeskaIndex::TQuery query{2 * k + part.Sirka(), 2 * k + part.Delka(),
        part.FootprintArea(k),
        [&any, &part](double start) { return any.RadekOpensAt(start, part); }};
    // A candidate may still refuse, since the bounds ignore exact positions; the search then
    // resumes behind it. The query refers to the part, so the loop must end once a board has taken
    // it.
    for (int i = m_index.FirstCandidate(0, query); i >= 0; i = m_index.FirstCandidate(i + 1, query))
        if (m_desky[size_t(i)]->AddDilec(dilec))
            return true;
    return false;
}

void TDesky::IndexNewDesky()
{
    for (int i = m_index.Count(); i < DeskaCount(); ++i) {
        m_desky[size_t(i)]->SetIndex(i);
        DeskaChanged(*m_desky[size_t(i)]);
    }
}

void TDesky::DeskaChanged(const TDeska &deska)
{
    // A board still on trial in OpenDeska has index -1 and no slot yet; its strips' reports are
    // dropped here.
    if (deska.Index() >= 0)
        m_index.Set(deska.Index(), deska.MaxFreeArea(), deska.Corners(), deska.NextRadekStart());
}

bool TDesky::OpenDeska(std::unique_ptr<TDilec> &dilec)
{
    auto deska = std::make_unique<TDeska>(*this, TPozice(0, 0, m_sizeX, m_sizeY));
    TPlanDrawing *drawing = m_plan.Drawing();
    if (drawing)
        deska->SetContainer(drawing->AddBoard(*deska));
    // Kept because a successful AddDilec empties dilec, while the part still needs its label
    // renewed.
    TDilec *placed = dilec.get();
    if (!deska->AddDilec(dilec)) {
        if (drawing)
            drawing->RemoveBoard(deska->Container());
        return false;
    }
    // Numbered only after success, so a rejected trial uses up no board number.
    deska->SetNumber(m_plan.NextBoardNumber());
    // The label made during placing showed the board number before it was assigned.
    placed->Relabel(m_plan.Options().DetailniPopis);
    deska->SetIndex(DeskaCount());
    m_desky.push_back(std::move(deska));
    DeskaChanged(*m_desky.back());
    return true;
}
