// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanLowerBound.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

constexpr double kEps = 1e-7;

int CeilDiv(double a, double b)
{
    if (a <= kEps || b <= 0)
        return 0;
    return int(std::ceil(a / b - 1e-9));
}

// The fewest of the largest boards whose area holds `area`.
int ContinuousBound(double area, std::vector<TBoundBoard> boards, int needed)
{
    std::sort(boards.begin(), boards.end(),
        [](const TBoundBoard &a, const TBoundBoard &b) { return a.W * a.H > b.W * b.H; });
    int count = 0;
    double held = 0;
    for (const TBoundBoard &board : boards)
        for (int i = 0; i < board.count && count < needed; ++i) {
            if (held >= area - kEps && count > 0)
                return count;
            held += board.W * board.H;
            ++count;
        }
    return count;
}

} // namespace

TBoardBound BoardLowerBound(
    const std::vector<TBoundItem> &items, const std::vector<TBoundBoard> &boards)
{
    TBoardBound bound;
    if (items.empty() || boards.empty())
        return bound;
    double area = 0;
    for (const TBoundItem &it : items)
        area += it.w * it.h;
    bound.continuous = ContinuousBound(area, boards, int(items.size()));
    // One board every other one fits in: a grainless board may lie either way.
    double W = 0;
    double H = 0;
    for (const TBoundBoard &board : boards) {
        const double side = std::max({board.W, board.H, board.side});
        W = std::max(W, board.turnable ? side : board.W);
        H = std::max(H, board.turnable ? side : board.H);
    }
    const bool square =
        std::any_of(boards.begin(), boards.end(), [](const TBoundBoard &b) { return b.turnable; });
    if (square)
        W = H = std::max(W, H);
    // Parts wider than half the board never lie side by side, nor do taller ones above another.
    double wideDepth = 0;
    double tallLength = 0;
    int big = 0;
    double bigFree = 0;
    double smallArea = 0;
    for (const TBoundItem &it : items) {
        const bool wide = it.w > W / 2 + kEps;
        const bool tall = it.h > H / 2 + kEps;
        if (wide)
            wideDepth += it.h;
        if (tall)
            tallLength += it.w;
        if (wide && tall) {
            ++big;
            bigFree += W * H - it.w * it.h;
        } else {
            smallArea += it.w * it.h;
        }
    }
    const int bigBound = big + CeilDiv(smallArea - bigFree, W * H);
    bound.strong =
        std::max({bound.continuous, CeilDiv(wideDepth, H), CeilDiv(tallLength, W), bigBound, 1});
    return bound;
}

std::vector<TPartGroup> PartGroups(const std::vector<TDilecInfo> &parts)
{
    std::vector<TPartGroup> groups;
    for (size_t i = 0; i < parts.size(); ++i) {
        auto same = std::find_if(groups.begin(), groups.end(), [&](const TPartGroup &g) {
            return g.Dekor == parts[i].Dekor && g.Tloustka == parts[i].Tloustka;
        });
        if (same == groups.end()) {
            groups.push_back({parts[i].Dekor, parts[i].Tloustka, {}});
            same = groups.end() - 1;
        }
        same->parts.push_back(int(i));
    }
    return groups;
}

bool PlaceableSize(const TDilecInfo &part)
{
    return std::isfinite(part.Sirka) && std::isfinite(part.Delka) && part.Sirka >= 0
        && part.Delka >= 0;
}

std::vector<TDeskyBound> PlanLowerBounds(const std::vector<TDilecInfo> &parts,
    const std::vector<TSkladRow> &stock, const TPlanParameters &parameters)
{
    const TPozice &m = parameters.Samovani;
    const double kerf = parameters.SirkaPily;
    std::vector<TDeskyBound> result;
    for (const TPartGroup &group : PartGroups(parts)) {
        std::vector<TBoundBoard> boards;
        for (const TSkladRow &row : stock) {
            if (row.Dekor != group.Dekor || row.Tloustka != group.Tloustka || row.Pocet <= 0)
                continue;
            TBoundBoard board{row.Sirka - m.X1() - m.X2(), row.Delka - m.Y1() - m.Y2(),
                std::min(row.Pocet, int(group.parts.size())), row.Unicolor, 0};
            const double turnedW = row.Delka - m.X1() - m.X2();
            const double turnedH = row.Sirka - m.Y1() - m.Y2();
            if (row.Unicolor) {
                board.side = std::max(turnedW, turnedH);
                if (turnedW * turnedH > board.W * board.H)
                    std::tie(board.W, board.H) = std::pair(turnedW, turnedH);
            }
            boards.push_back(board);
        }
        std::vector<TBoundItem> items;
        for (int i : group.parts) {
            const TDilecInfo &part = parts[size_t(i)];
            if (!PlaceableSize(part))
                continue;
            const TBoundItem item{part.Sirka + kerf, part.Delka + kerf};
            const bool fits = std::any_of(boards.begin(), boards.end(), [&](const TBoundBoard &b) {
                const bool straight = item.w <= b.W + kEps && item.h <= b.H + kEps;
                const bool turned = b.turnable && item.w <= b.H + kEps && item.h <= b.W + kEps;
                return straight || turned;
            });
            if (fits)
                items.push_back(item);
        }
        result.push_back({group.Dekor, group.Tloustka, BoardLowerBound(items, boards)});
    }
    return result;
}
