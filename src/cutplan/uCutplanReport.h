// SPDX-License-Identifier: GPL-3.0-or-later
// The computed plans as text for people (a Czech summary) and as JSON.
#pragma once

#include "uNarezovyPlan.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

// Yield, boards per decor and thickness, and the unplaced parts of one plan.
QStringList PlanSummary(const TNarezovyPlan &plan, const QString &title);
// Yield, groups with their boards, strips and parts, and the unplaced parts.
QJsonObject PlanToJson(const TNarezovyPlan &plan);

struct TNamedPlan
{
    QString name; // "A", "B"
    const TNarezovyPlan *plan;
};
// {"plans": [...]} with each plan as PlanToJson gives it and its name, the same
// text QJsonDocument writes, streamed to `device`; false when it could not be written.
bool WritePlansJson(QIODevice &device, const std::vector<TNamedPlan> &plans);
