// SPDX-License-Identifier: GPL-3.0-or-later
// A search for few boards in three-stage guillotine layouts with trimming:
// strips across the board, stacks side by side along a strip, parts stacked
// in a stack's depth (a part narrower than its stack is trimmed). It works in
// one frame only: a strip runs along W, strips follow each other along H.
//
// Determinism: the time limit is turned into a fixed allowance of work units
// (counted placement probes), never read from a clock while searching. Each of
// `threads` chains is a sequence of randomised constructions with its own
// seed and its own allowance; the chains share nothing and the best result
// wins, ties to the lower chain. So one input, budget and thread count give
// one result, whatever the thread timing or the machine's speed. Only a
// cancellation, or the safety clock at several times the limit on a machine
// far slower than expected, ends the search early with the best result so far.
#pragma once

#include <atomic>
#include <vector>

struct TOptItem
{
    double w = 0; // footprint along the strip
    double h = 0; // footprint across the strip
};

struct TOptBin
{
    double W = 0; // usable length of a strip
    double H = 0; // usable depth for the strips
    int stock = 0; // index of the stock count this bin draws from
    double price = 0;
};

struct TOptStack
{
    double width = 0;
    std::vector<int> items; // from the strip's edge on
};

struct TOptStrip
{
    double height = 0;
    std::vector<TOptStack> stacks; // along the strip
};

struct TOptBoard
{
    int bin = 0;
    std::vector<TOptStrip> strips;
    double UsedHeight() const;
};

struct TOptProblem
{
    std::vector<TOptItem> items;
    std::vector<TOptBin> bins;
    std::vector<int> counts; // boards in stock per stock index
};

struct TOptSolution
{
    std::vector<TOptBoard> boards;
    std::vector<int> unplaced; // items no board takes
};

struct TOptSettings
{
    double timeLimit = 2; // seconds on a machine like the one it was measured on
    int threads = 0; // 0: the machine's cores
    const std::atomic<bool> *cancel = nullptr;
    double safetyFactor = 4; // the clock stops a search after this many time limits
};

// Fewer unplaced items, then fewer boards, then a lower price, then more free
// depth left on the last board.
struct TOptScore
{
    int unplaced = 0;
    int boards = 0;
    double price = 0;
    double lastFree = 0;
    bool operator<(const TOptScore &other) const;
};

TOptScore ScoreOf(const TOptProblem &problem, const TOptSolution &solution);

class TPlanOptimizer
{
public:
    explicit TPlanOptimizer(TOptProblem problem);

    // The best layout found; the boards of each stock come with the one of
    // least used depth last.
    TOptSolution Run(const TOptSettings &settings) const;
    // Work units a second of the time limit stands for.
    static constexpr double kUnitsPerSecond = 1.0e8;

private:
    TOptProblem m_problem;
    int m_lowerBound = 0;
};
