// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFreeCorners.h"

#include "uPozice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMax = 8;

// The free rectangles with their top-left corner at (x, y): a staircase, as the
// parts lower and to the right bound the width from the height they begin at.
void AddStaircase(std::vector<TFreeCorners::TCorner> &out, const TPozice &rect, double x, double y,
    const std::vector<const TPozice *> &byTop, double slack)
{
    if (x < rect.X1() || y < rect.Y1() || x > rect.X2() || y > rect.Y2())
        return;
    double limitX = rect.X2();
    for (const TPozice *q : byTop) {
        // Only a part reaching right of x and below y can overlap such a rectangle.
        if (!(q->X2() > x && q->Y2() > y))
            continue;
        if (q->X1() >= limitX)
            continue;
        // Up to the top of q the width is not bounded by q.
        const double limitY = std::min(q->Y1(), rect.Y2());
        if (limitY >= y)
            out.push_back({limitX - x + slack, limitY - y + slack});
        // Lower than q's top nothing starting at x is free any more.
        if (q->X1() < x)
            return;
        limitX = q->X1();
    }
    out.push_back({limitX - x + slack, rect.Y2() - y + slack});
}

} // namespace

TFreeCorners TFreeCorners::OfRadek(const TPozice &rect, const std::vector<const TPozice *> &parts)
{
    std::vector<const TPozice *> byTop = parts;
    std::sort(byTop.begin(), byTop.end(),
        [](const TPozice *a, const TPozice *b) { return a->Y1() < b->Y1(); });
    // The strip adds the footprint to the corner it tries; a few ulps of the
    // coordinates cover the difference to the sizes here.
    const double slack = 1e-9
        * (1 + std::abs(rect.X1()) + std::abs(rect.X2()) + std::abs(rect.Y1())
            + std::abs(rect.Y2()));
    TFreeCorners result;
    for (const TPozice *p : parts) {
        AddStaircase(result.m_corners, rect, p->X2(), p->Y1(), byTop, slack);
        AddStaircase(result.m_corners, rect, p->X1(), p->Y2(), byTop, slack);
    }
    result.Normalize();
    return result;
}

TFreeCorners TFreeCorners::Union(const TFreeCorners &a, const TFreeCorners &b)
{
    TFreeCorners result;
    result.m_corners = a.m_corners;
    result.m_corners.insert(result.m_corners.end(), b.m_corners.begin(), b.m_corners.end());
    result.Normalize();
    return result;
}

bool TFreeCorners::Admits(double fw, double fh) const
{
    for (const TCorner &c : m_corners)
        if (c.w >= fw && c.h >= fh)
            return true;
    return false;
}

void TFreeCorners::Normalize()
{
    std::sort(m_corners.begin(), m_corners.end(), [](const TCorner &a, const TCorner &b) {
        return a.w != b.w ? a.w > b.w : a.h > b.h;
    });
    std::vector<TCorner> front;
    for (const TCorner &c : m_corners)
        if (front.empty() || c.h > front.back().h)
            front.push_back(c);
    // Neighbouring corners fold into one as wide as the first and as high as the last.
    while (front.size() > kMax) {
        std::vector<TCorner> folded;
        for (size_t i = 0; i < front.size(); i += 2)
            folded.push_back(i + 1 < front.size()
                    ? TCorner{front[i].w, front[i + 1].h}
                    : front[i]);
        front = std::move(folded);
    }
    m_corners = std::move(front);
}
