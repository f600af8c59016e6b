// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDeskaIndex.h"

#include <algorithm>
#include <limits>

namespace {

// An empty leaf takes nothing and opens nothing.
constexpr double kNone = -std::numeric_limits<double>::infinity();
// Unused leaves hold this start; it loses each std::min in Combine, so they cannot influence a
// parent.
constexpr double kNever = std::numeric_limits<double>::infinity();

} // namespace

void TDeskaIndex::Set(
    int index, double maxFreeArea, const TFreeCorners &corners, double nextRadekStart)
{
    while (index >= m_leaves)
        Grow();
    m_count = std::max(m_count, index + 1);
    // With 16 leaves board 5 sits at node 21, and its ancestors are nodes 10, 5, 2 and 1.
    int node = m_leaves + index;
    m_nodes[size_t(node)] = {maxFreeArea, corners, nextRadekStart};
    // Above a node that stays as it was nothing changes either.
    for (node /= 2; node >= 1 && Combine(node); node /= 2) { }
}

// Each bound is combined on its own, so an inner node may pair one board's area with another's
// start. Passing there only means the subtree is worth a look; the leaf decides.
bool TDeskaIndex::Combine(int node)
{
    const TNode &l = m_nodes[size_t(2 * node)];
    const TNode &r = m_nodes[size_t(2 * node + 1)];
    TNode &n = m_nodes[size_t(node)];
    const double maxFreeArea = std::max(l.maxFreeArea, r.maxFreeArea);
    const double minStart = std::min(l.minStart, r.minStart);
    const TFreeCorners corners = TFreeCorners::Union(l.corners, r.corners);
    if (maxFreeArea == n.maxFreeArea && minStart == n.minStart && corners == n.corners)
        return false;
    n = {maxFreeArea, corners, minStart};
    return true;
}

void TDeskaIndex::Grow()
{
    const int leaves = m_leaves ? 2 * m_leaves : 16;
    std::vector<TNode> nodes(size_t(2 * leaves), TNode{kNone, TFreeCorners(), kNever});
    for (int i = 0; i < m_count; ++i)
        nodes[size_t(leaves + i)] = m_nodes[size_t(m_leaves + i)];
    m_nodes = std::move(nodes);
    m_leaves = leaves;
    // Doubling moves the leaves to new positions, so the inner nodes are rebuilt, highest number
    // first, because a node needs both children ready.
    for (int node = leaves - 1; node >= 1; --node)
        Combine(node);
}

int TDeskaIndex::FirstCandidate(int from, const TQuery &query) const
{
    // Also ends the caller's loop when it resumes past the last board, and covers the empty tree,
    // which has no root to read.
    if (from >= m_count || from < 0)
        return -1;
    return Descend(1, 0, m_leaves - 1, from, query);
}

int TDeskaIndex::Descend(int node, int low, int high, int from, const TQuery &query) const
{
    if (high < from || low >= m_count)
        return -1;
    const TNode &n = m_nodes[size_t(node)];
    // The area is compared as the strip compares it: taken only when not above.
    const bool mayTake = !(query.area > n.maxFreeArea) && n.corners.Admits(query.fw, query.fh);
    // The smallest start stands for the subtree: if a strip cannot open there, it cannot at any
    // later start.
    if (!mayTake && (n.minStart == kNever || !query.opens(n.minStart)))
        return -1;
    if (low == high)
        return low;
    const int middle = (low + high) / 2;
    // Going left first yields the lowest index; the right half is searched when the left has no
    // candidate.
    const int left = Descend(2 * node, low, middle, from, query);
    return left >= 0 ? left : Descend(2 * node + 1, middle + 1, high, from, query);
}
