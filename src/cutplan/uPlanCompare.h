// SPDX-License-Identifier: GPL-3.0-or-later
// The plans of one computation side by side (boards per decor and thickness,
// yield, gross and net price, unplaced parts, remnants), and the banding
// metres of a plan per banding to order tape.
#pragma once

#include "uDeska.h"
#include "uPlanView.h"

#include <QString>
#include <QStringList>
#include <vector>

class TPlanShapes;

struct TPlanComparisonRow
{
    QString Caption;
    QStringList Values; // one per plan, in chooser order
};

// Rows: "Desek <decor> <t> mm" per decor and thickness in any plan, then
// "Výtěžnost (%)", "Hrubá cena", "Čistá cena", "Nezařazené dílce", "Zbytky".
// With `bounds` a board count reads "14 desek, nejméně 13 potřeba" where its
// group has a bound.
std::vector<TPlanComparisonRow> ComparePlans(const std::vector<TPlanChoice> &plans,
    TZbytekMode mode, double limit, const std::vector<TDeskyBound> *bounds = nullptr);
// "14 desek, nejméně 13 potřeba"; "1 deska, nejméně 1 potřeba"
QString BoardsWithBoundText(int boards, int bound);
// The comparison as text lines, the plans' names as the heading.
QStringList ComparisonLines(const std::vector<TPlanChoice> &plans, TZbytekMode mode, double limit);

struct TBandingMetres
{
    int IdOlepeni = 0;
    QString Popis;
    double Metry = 0; // rounded to 2 decimals
};
// Banded length of the placed parts' drawn shapes per banding, in registration order.
std::vector<TBandingMetres> BandingMetres(TNarezovyPlan &plan, const TPlanShapes &drawing);

// Label sheet calibration remembered in Korvel.ini.
struct TLabelSettings
{
    double OffsetLeft = 0;
    double OffsetTop = 0;
    int StartCell = 0;
};
TLabelSettings ReadLabelSettings();
// Raises EKorvelError when Korvel.ini cannot be written.
void WriteLabelSettings(const TLabelSettings &settings);
