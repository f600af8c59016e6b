// SPDX-License-Identifier: GPL-3.0-or-later
// The corner and edge operations a part's rectangle may carry: their entries in
// the edit dialogs, their names in reports and exports, which parameters the
// user enters, and the texts the exports write for them.
#pragma once

#include "shpdbRecord.h"

#include <QString>
#include <vector>

struct TCornerOpInfo
{
    TCornerOp Code;
    QString DialogEntry;
    QString ReportName; // empty: the reports have no name for it
    bool EntersX, EntersY, EntersA, EntersB;
};

struct TEdgeOpInfo
{
    TEdgeOp Code;
    QString DialogEntry;
    QString ReportName;
    bool EntersP; // SW, W, EW, SH and EH are entered for every cut
};

// In the order of the dialog lists.
const std::vector<TCornerOpInfo> &CornerOpCatalogue();
const std::vector<TEdgeOpInfo> &EdgeOpCatalogue();
// Null for a code the program does not use.
const TCornerOpInfo *FindCornerOp(int code);
const TEdgeOpInfo *FindEdgeOp(int code);

// Values the user does not enter are stored as these.
TCornerParam DefaultCornerParam(); // all 0
TEdgeParam DefaultEdgeParam(); // P 0, SW 0, W 500, EW 0, SH 100, EH 100
// Keeps the entered values of `param` and resets the others to their defaults.
TCornerParam EnteredCornerParam(int code, const TCornerParam &param);
TEdgeParam EnteredEdgeParam(int code, const TEdgeParam &param);

// Report names and parameter texts as the exports write them; a code without
// a report name gives "Neznámý" and an empty parameter text. Numbers are the
// record's 32-bit values widened, in the general 15-digit format.
QString CornerOpName(int code);
QString CornerOpParams(int code, const TCornerParam &param);
QString EdgeOpName(int code);
QString EdgeOpParams(int code, const TEdgeParam &param);
