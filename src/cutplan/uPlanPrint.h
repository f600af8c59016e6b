// SPDX-License-Identifier: GPL-3.0-or-later
// The printed outputs of a cutting plan on any paged device (a printer, a PDF
// writer): the board drawings as one document with one page per board and the
// orientation per page, and the part labels on a 70 x 36 mm grid.
#pragma once

#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class TNarezovyPlan;
class TPlanShapes;
class TDilec;

struct TPlanPrintOptions
{
    int FontIndex = 0; // "2 mm", "3 mm", "5 mm", "10 mm", "15 mm"
    bool Colour = false;
    bool CheckOverlap = false;
    // Labels only: calibration in millimetres and the first cell of the first sheet.
    double LabelOffsetLeft = 0;
    double LabelOffsetTop = 0;
    int LabelStartCell = 0;
};

// The number the font chooser shows: 2, 3, 5, 10 or 15 mm.
int PlanFontMm(int fontIndex);

// "7 - (2)", and below it the part's size and decor: "700 x 500 Buk".
QString PartLabelText(const TDilec &dilec);

// One page per board in the outputs' order; answers the boards printed. Raises EKorvelError.
int PrintBoardPlans(const TNarezovyPlan &plan, const TPlanShapes &drawing,
    QPagedPaintDevice &device, const TPlanPrintOptions &options);

struct TLabelsResult
{
    int Printed = 0;
    int Pages = 0;
    // "sequence number (board)" of the parts that got no label.
    QStringList Skipped;
};

// The pictures go to a fresh folder under the temporary folder, named
// "Korvel_np_" + label number + ".bmp", and are removed afterwards.
TLabelsResult PrintLabels(TNarezovyPlan &plan, const TPlanShapes &drawing,
    QPagedPaintDevice &device, const TPlanPrintOptions &options);
