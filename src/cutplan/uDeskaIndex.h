// SPDX-License-Identifier: GPL-3.0-or-later
// The boards of one stock item with two bounds each, so that a part is offered
// only to boards that might take it, still in opening order: the largest free
// area of the board's strips and where its next strip would begin. Both bounds
// are exact: a board that fails them rejects the part anyway.
#pragma once

#include "uFreeCorners.h"

#include <functional>
#include <vector>

class TDeskaIndex
{
public:
    // Sets board `index`'s bounds; boards are added at the end.
    void Set(int index, double maxFreeArea, const TFreeCorners &corners, double nextRadekStart);
    int Count() const { return m_count; }

    // What a board is asked to take: a footprint, its area, and whether a new
    // strip for it opens at a start (true for every start up to some value).
    struct TQuery
    {
        double fw;
        double fh;
        double area;
        std::function<bool(double start)> opens;
    };
    // The first board from `from` on whose strips may hold the footprint, or
    // whose next strip may open; -1 when none.
    int FirstCandidate(int from, const TQuery &query) const;

private:
    struct TNode
    {
        double maxFreeArea;
        TFreeCorners corners;
        double minStart;
    };
    void Grow();
    int Descend(int node, int low, int high, int from, const TQuery &query) const;
    // False when the node stayed as it was.
    bool Combine(int node);

    std::vector<TNode> m_nodes; // a complete binary tree, leaves from m_leaves on
    int m_leaves = 0;
    int m_count = 0;
};
