// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFreeCorners.h"

#include "uPozice.h"

#include <algorithm>
#include <cmath>

namespace {

bool WiderFirst(const TFreeCorners::TCorner &a, const TFreeCorners::TCorner &b)
{
    return a.w != b.w ? a.w > b.w : a.h > b.h;
}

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
    thread_local std::vector<const TPozice *> byTop;
    byTop.assign(parts.begin(), parts.end());
    std::sort(byTop.begin(), byTop.end(),
        [](const TPozice *a, const TPozice *b) { return a->Y1() < b->Y1(); });
    // The strip adds the footprint to the corner it tries; a few ulps of the
    // coordinates cover the difference to the sizes here.
    const double slack = 1e-9
        * (1 + std::abs(rect.X1()) + std::abs(rect.X2()) + std::abs(rect.Y1())
            + std::abs(rect.Y2()));
    thread_local std::vector<TCorner> corners;
    corners.clear();
    for (const TPozice *p : parts) {
        AddStaircase(corners, rect, p->X2(), p->Y1(), byTop, slack);
        AddStaircase(corners, rect, p->X1(), p->Y2(), byTop, slack);
    }
    std::sort(corners.begin(), corners.end(), WiderFirst);
    TFreeCorners result;
    result.Assign(corners.data(), int(corners.size()));
    return result;
}

TFreeCorners TFreeCorners::Union(const TFreeCorners &a, const TFreeCorners &b)
{
    std::array<TCorner, 2 * kMax> merged;
    std::merge(a.m_corners.begin(), a.m_corners.begin() + a.m_count, b.m_corners.begin(),
        b.m_corners.begin() + b.m_count, merged.begin(), WiderFirst);
    TFreeCorners result;
    result.Assign(merged.data(), a.m_count + b.m_count);
    return result;
}

bool TFreeCorners::Admits(double fw, double fh) const
{
    for (int i = 0; i < m_count; ++i)
        if (m_corners[size_t(i)].w >= fw && m_corners[size_t(i)].h >= fh)
            return true;
    return false;
}

bool TFreeCorners::operator==(const TFreeCorners &other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i)
        if (m_corners[size_t(i)].w != other.m_corners[size_t(i)].w
            || m_corners[size_t(i)].h != other.m_corners[size_t(i)].h)
            return false;
    return true;
}

void TFreeCorners::Assign(const TCorner *corners, int count)
{
    // Sorted widest first: a corner counts only when higher than every wider one.
    thread_local std::vector<TCorner> many;
    std::array<TCorner, 2 * kMax> few;
    TCorner *front =
        count <= int(few.size()) ? few.data() : (many.resize(size_t(count)), many.data());
    int size = 0;
    for (int i = 0; i < count; ++i)
        if (size == 0 || corners[i].h > front[size - 1].h)
            front[size++] = corners[i];
    // Neighbouring corners fold into one as wide as the first and as high as the second.
    while (size > kMax) {
        int kept = 0;
        for (int i = 0; i < size; i += 2)
            front[kept++] = i + 1 < size ? TCorner{front[i].w, front[i + 1].h} : front[i];
        size = kept;
    }
    m_count = size;
    std::copy(front, front + size, m_corners.begin());
}
