// SPDX-License-Identifier: GPL-3.0-or-later
// Plan C: per decor and thickness the fewest boards, then the lowest price,
// in three-stage guillotine layouts (strips across the board, stacks along a
// strip, parts in a stack's depth), the largest remnant on the last board of
// each stock item. Held in the same model as plans A and B, so every output
// works on it. Where plan A or B is better for a group, that group is taken
// over from it as it stands, so plan C is never worse than either.
#pragma once

#include "uDilec.h"
#include "uNarezovyPlan.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

struct TPlanCSettings
{
    double timeLimit = 2; // seconds for the whole plan, shared out by parts per group
    int threads = 0; // 0: the machine's cores; the result depends on the count
    const std::atomic<bool> *cancel = nullptr; // set: return the best found so far
    // The clock ends a search only after this many time limits, on a machine far
    // slower than the one the work allowance was measured on.
    double safetyFactor = 4;
    // Runs the search, which touches no plan, drawing or database; none: in place.
    // The window runs it beside its event loop, so that Storno can be pressed.
    std::function<void(const std::function<void()> &)> runSearch;
};

struct TPlanCInput
{
    std::vector<TSkladRow> stock;
    std::shared_ptr<const TPlanParameters> parameters;
    std::shared_ptr<TPlanOptions> options;
    QSqlDatabase connection;
    TPlanDrawing *drawing = nullptr;
};

// `parts` in placing order; `a` and `b` are the plans of the same parts.
std::unique_ptr<TNarezovyPlan> ComputePlanC(const std::vector<TDilecInfo> &parts,
    const TPlanCInput &input, const TNarezovyPlan &a, const TNarezovyPlan &b,
    const TPlanCSettings &settings);
