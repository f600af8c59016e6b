// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDeskaRadek.h"

#include "uDeska.h"
#include "uNarezovyPlan.h"

#include <algorithm>

// Packs parts into one strip of a board by trying places next to the parts already there. A part
// first passes a cheap test on free area and free corners; then each placed part in turn proposes
// one place, either directly after it or in a gap between the parts that start at its far edge.
// The proposed place is checked against the strip and all its parts before the part is taken over.
// Taking a part refreshes the used area and the corners and then informs the board, whose bounds
// depend on them. The plan's TypRezu picks the direction: 0 works along X, other values along Y.
TDeskaRadek::TDeskaRadek(TDeska &deska, const TPozice &rect)
    : m_deska(deska)
    , m_rect(rect)
{
}

const TNarezovyPlan &TDeskaRadek::Plan() const
{
    return m_deska.Plan();
}

TDilec *TDeskaRadek::GetDilec(int index) const
{
    return index >= 0 && index < DilecCount() ? m_dilce[size_t(index)].get() : nullptr;
}

bool TDeskaRadek::AddDilec(std::unique_ptr<TDilec> &dilec)
{
    const double k = Plan().HalfKerf();
    // A part needs its kerf too: 600 wide with a half kerf of 2 asks for 604.
    const double fw = 2 * k + dilec->Sirka();
    const double fh = 2 * k + dilec->Delka();
    if (dilec->FootprintArea(k) > FreeArea() || !m_corners.Admits(fw, fh))
        return false;
    // Parts are added while trying, so walk by index over the parts placed so far.
    const size_t count = m_dilce.size();
    // Earlier placed parts get the first say. With no parts yet the loop does nothing, so an empty
    // strip refuses and must be started with AddFirst.
    for (size_t i = 0; i < count; ++i)
        if (TryAfter(*m_dilce[i], dilec, fw, fh))
            return true;
    return false;
}

// Nothing is checked here; the caller must have sized the strip for the part.
void TDeskaRadek::AddFirst(std::unique_ptr<TDilec> &dilec)
{
    Append(dilec, m_rect.X1(), m_rect.Y1());
}

bool TDeskaRadek::TryAfter(const TDilec &p, std::unique_ptr<TDilec> &dilec, double fw, double fh)
{
    std::vector<const TDilec *> &neighbours = Neighbours(p);
    if (neighbours.empty()) {
        if (Plan().TypRezu() == 0)
            return TryPosition(dilec, p.Outer().X2(), p.Outer().Y1());
        return TryPosition(dilec, p.Outer().X1(), p.Outer().Y2());
    }
    // Only the first gap large enough is tried; if that place fails, p offers no other.
    for (TPozice &gap : GapsAfter(neighbours)) {
        CutBack(gap);
        if (gap.Width() >= fw && gap.Height() >= fh)
            return TryPosition(dilec, gap.X1(), gap.Y1());
    }
    return false;
}

std::vector<const TDilec *> &TDeskaRadek::Neighbours(const TDilec &p) const
{
    const bool cross = Plan().TypRezu() == 0;
    thread_local std::vector<const TDilec *> result;
    result.clear();
    for (const auto &q : m_dilce) {
        // Exact comparison of doubles works because a part placed after p receives p's edge
        // unchanged as its own start. The other axis is not compared, so a part that merely starts
        // on the same line counts as well.
        const bool touches =
            cross ? q->Outer().X1() == p.Outer().X2() : q->Outer().Y1() == p.Outer().Y2();
        if (touches)
            result.push_back(q.get());
    }
    return result;
}

std::vector<TPozice> &TDeskaRadek::GapsAfter(std::vector<const TDilec *> &neighbours) const
{
    const bool cross = Plan().TypRezu() == 0;
    // A stable insertion sort: the few neighbours need no buffer, as stable_sort takes.
    const auto before = [cross](const TDilec *a, const TDilec *b) {
        return cross ? a->Outer().Y1() < b->Outer().Y1() : a->Outer().X1() < b->Outer().X1();
    };
    for (size_t i = 1; i < neighbours.size(); ++i)
        for (size_t j = i; j > 0 && before(neighbours[j], neighbours[j - 1]); --j)
            std::swap(neighbours[j], neighbours[j - 1]);
    thread_local std::vector<TPozice> gaps;
    gaps.clear();
    // In a cross strip with Y from 0 to 1000, neighbours at 0-300 and 500-800 give the gaps
    // 300-500 and, below the last one, 800-1000. Space before the first neighbour is not offered.
    for (size_t i = 0; i + 1 < neighbours.size(); ++i) {
        const TPozice &a = neighbours[i]->Outer();
        const TPozice &b = neighbours[i + 1]->Outer();
        if (cross && a.Y2() < b.Y1())
            gaps.emplace_back(a.X1(), a.Y2(), m_rect.X2(), b.Y1());
        else if (!cross && a.X2() < b.X1())
            gaps.emplace_back(a.X2(), a.Y1(), b.X1(), m_rect.Y2());
    }
    const TPozice &z = neighbours.back()->Outer();
    if (cross && z.Y2() < m_rect.Y2())
        gaps.emplace_back(z.X1(), z.Y2(), m_rect.X2(), m_rect.Y2());
    else if (!cross && z.X2() < m_rect.X2())
        gaps.emplace_back(z.X2(), z.Y1(), m_rect.X2(), m_rect.Y2());
    return gaps;
}

// Shortens the gap to where the first obstacle begins: one from X 604 to 2800 that meets a part
// starting at 1200 ends at 1200. Later parts are tested against the shortened gap.
void TDeskaRadek::CutBack(TPozice &gap) const
{
    const bool cross = Plan().TypRezu() == 0;
    for (const auto &q : m_dilce) {
        if (!q->Outer().Overlaps(gap))
            continue;
        if (cross)
            gap.SetX2(q->Outer().X1());
        else
            gap.SetY2(q->Outer().Y1());
    }
}

// The deciding check, as the place after a part without neighbours arrives here unmeasured. On
// failure the caller still owns the part.
bool TDeskaRadek::TryPosition(std::unique_ptr<TDilec> &dilec, double x, double y)
{
    const TPozice outer = dilec->OuterAt(x, y, Plan().HalfKerf());
    if (!m_rect.Contains(outer) || !IsFree(outer))
        return false;
    Append(dilec, x, y);
    return true;
}

bool TDeskaRadek::IsFree(const TPozice &outer) const
{
    return std::none_of(m_dilce.begin(), m_dilce.end(),
        [&outer](const auto &q) { return q->Outer().Overlaps(outer); });
}

void TDeskaRadek::Append(std::unique_ptr<TDilec> &dilec, double x, double y)
{
    // Taken before the move, which leaves dilec null.
    TDilec &placed = *dilec;
    m_dilce.push_back(std::move(dilec));
    placed.PlaceAt(*this, x, y);
    m_usedArea += placed.Outer().Area();
    thread_local std::vector<const TPozice *> outers;
    outers.clear();
    for (const auto &q : m_dilce)
        outers.push_back(&q->Outer());
    m_corners = TFreeCorners::OfRadek(m_rect, outers);
    // Must come last, so that the board reads the new area and corners.
    m_deska.UpdateBounds();
}
