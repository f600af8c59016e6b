// SPDX-License-Identifier: GPL-3.0-or-later
// The computed plans as text for people (a Czech summary) and as JSON.
#pragma once

#include "uNarezovyPlan.h"
#include "uPlanLowerBound.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <vector>

class QIODevice;

// Yield, boards per decor and thickness, and the unplaced parts of one plan.
QStringList PlanSummary(const TNarezovyPlan &plan, const QString &title);
// Per decor and thickness: how many boards the parts need at least.
QStringList BoundsSummary(const std::vector<TDeskyBound> &bounds);
// Per decor and thickness: the continuous and the stronger bound of boards.
QJsonArray BoundsToJson(const std::vector<TDeskyBound> &bounds);
// Yield, groups with their boards, strips and parts, and the unplaced parts.
QJsonObject PlanToJson(const TNarezovyPlan &plan);

struct TNamedPlan
{
    QString name; // "A", "B", "C"
    const TNarezovyPlan *plan;
};
// {"plans": [...]} with each plan as PlanToJson gives it and its name, and with
// "lowerBounds" as BoundsToJson gives them when `bounds` is set; the same text
// QJsonDocument writes, streamed to `device`; false when it could not be written.
bool WritePlansJson(QIODevice &device, const std::vector<TNamedPlan> &plans,
    const std::vector<TDeskyBound> *bounds = nullptr);
