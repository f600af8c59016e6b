// SPDX-License-Identifier: GPL-3.0-or-later
// What the cutting-plan window shows of a plan, as plain data: the plans to
// choose from, the board tree by decor and thickness with every stock item's
// boards, the details and prices of one board, and the parts in the order
// every output walks them.
#pragma once

#include "uPlanComputation.h"

#include <QString>
#include <QStringList>
#include <vector>

class TDeska;
class TDesky;
class TDilec;

struct TPlanChoice
{
    QString Name; // "A", "B"
    TNarezovyPlan *Plan = nullptr;
};

// The plans of a computation in chooser order; absent plans are left out.
std::vector<TPlanChoice> PlanChoices(const TPlanPair &plans);
// The chooser's line: "Celková výtěžnost 87,5%" for A and B as ever,
// "Plán C - Celková výtěžnost 88,1%" for the plan added beside them.
QString PlanChoiceCaption(const TPlanChoice &choice);

struct TBoardTreeNode
{
    QString Caption;
    TDeska *Deska = nullptr; // board nodes only
    std::vector<TBoardTreeNode> Children;
};

// "Deska 3 (2070 x 2800 mm) - počet dílců : 5"
QString BoardCaption(const TDeska &deska);
// Decor roots (case-insensitive, first spelling), "Tloušťka 18 mm" below them and
// the boards of every group of that decor and thickness, in group and opening order.
std::vector<TBoardTreeNode> BuildBoardTree(const TNarezovyPlan &plan);

// The board details the window shows, in the units it shows them.
struct TBoardDetails
{
    double Delka = 0; // extent along Y
    double Sirka = 0; // extent along X
    int PocetDilcu = 0;
    double Plocha = 0; // m2
    double PlochaDilcu = 0; // m2
    double Vyteznost = 0; // percent
    double Cena = 0; // per m2, the group's
    double CenaHruba = 0;
    double CenaCista = 0;
};
TBoardDetails BoardDetails(const TDeska &deska);
// A price as the window shows it: rounded to 2 decimals, halves to the even
// neighbour, shortest form in the locale's format ("1438,26"); the value itself stays.
QString PriceText(double cena);
// The details as the window's fields show them, in field order: lengths, part count,
// areas and yield as they are, the three prices through PriceText.
QStringList BoardDetailTexts(const TBoardDetails &details);
// Sets the price of the board's stock item in its own plan and answers the new details.
TBoardDetails SetBoardPrice(TDeska &deska, double cena);

// One placed part with where it lies.
struct TPlacedPart
{
    const TDesky *Desky = nullptr;
    const TDeska *Deska = nullptr;
    const TDilec *Dilec = nullptr;
};
// Groups in creation order, boards in opening order, strips in opening order,
// parts in placing order.
std::vector<TPlacedPart> PlacedParts(const TNarezovyPlan &plan);
// The boards in the same order.
std::vector<const TDeska *> PlanBoards(const TNarezovyPlan &plan);

// The unplaced parts and the parts whose shape could not be read, with the reason.
struct TUnplacedRow
{
    double Delka = 0;
    double Sirka = 0;
    double Tloustka = 0;
    QString Dekor;
    QString Duvod; // empty: no board of that decor and thickness in stock
};
std::vector<TUnplacedRow> UnplacedRows(const TNarezovyPlan &plan);
