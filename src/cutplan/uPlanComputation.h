// SPDX-License-Identifier: GPL-3.0-or-later
// One computation: the part table sorted and laid twice, plan A with the
// boards as stored and plan B with grainless boards turned.
#pragma once

#include "uNarezovyPlan.h"
#include "uPartTable.h"
#include "uPlanC.h"
#include "uPlanLowerBound.h"

#include <functional>
#include <memory>

struct TPlanPair
{
    std::unique_ptr<TNarezovyPlan> A;
    std::unique_ptr<TNarezovyPlan> B;
    std::unique_ptr<TNarezovyPlan> C; // only when asked for
    std::vector<TDeskyBound> bounds; // boards needed at least, per decor and thickness
};

struct TComputationInput
{
    std::vector<TSkladRow> stock;
    std::shared_ptr<const TPlanParameters> parameters;
    std::shared_ptr<TPlanOptions> options;
    QSqlDatabase connection; // the orders database; may be invalid
    TPlanDrawing *drawing = nullptr; // none: geometry only
    TPartSizeProvider *sizes = nullptr; // none: the sizes of the part table
    // The texture file of a decor; none: no textures.
    std::function<QString(const QString &)> textureFile;
    const TPlanCSettings *planC = nullptr; // set: plan C is computed as well
    // Told after every part laid (parts done, parts to lay); none: silent.
    std::function<void(int, int)> progress;
};

// Destroys the previous plans and builds the new ones into `plans`, so that an
// error half-way leaves both plans as far as they got. Sorts `table`.
void ComputePlans(TPlanPair &plans, TPartTable &table, const TComputationInput &input);
// "Celková výtěžnost 87,5%"
QString PlanCaption(const TNarezovyPlan &plan);
