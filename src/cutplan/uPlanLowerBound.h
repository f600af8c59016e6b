// SPDX-License-Identifier: GPL-3.0-or-later
// How many boards a set of parts needs at least, whatever the layout.
#pragma once

#include <vector>

struct TBoundItem
{
    double w = 0; // footprint along X
    double h = 0; // footprint along Y
};

struct TBoundBoard
{
    double W = 0; // usable size along X
    double H = 0; // usable size along Y
    int count = 0;
    bool turnable = false; // a grainless board may be laid either way
    double side = 0; // a turnable board's longest usable side in either way
};

struct TBoardBound
{
    int continuous = 0; // the part area over the largest boards' area
    int strong = 0; // also counting parts that cannot lie side by side
};

// Parts that fit no board are the caller's to leave out.
TBoardBound BoardLowerBound(
    const std::vector<TBoundItem> &items, const std::vector<TBoundBoard> &boards);

#include "uDesky.h"
#include "uDilec.h"
#include "uNarezovyPlan.h"

// The parts of one decor and thickness (both compared exactly, as placing does).
struct TPartGroup
{
    QString Dekor;
    double Tloustka = 0;
    std::vector<int> parts; // indexes into the parts, in their order
};

std::vector<TPartGroup> PartGroups(const std::vector<TDilecInfo> &parts);
// False for a size no layout can lay (negative or undefined).
bool PlaceableSize(const TDilecInfo &part);

// The bound of boards for one decor and thickness group.
struct TDeskyBound
{
    QString Dekor;
    double Tloustka = 0;
    TBoardBound bound;
};

// Per group of the parts, over the stock rows of that decor and thickness,
// kerf and trims counted; parts that fit no board are left out.
std::vector<TDeskyBound> PlanLowerBounds(const std::vector<TDilecInfo> &parts,
    const std::vector<TSkladRow> &stock, const TPlanParameters &parameters);
