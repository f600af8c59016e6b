// SPDX-License-Identifier: GPL-3.0-or-later
// How the shape panel opens the shape edit dialogs. The corner and edge
// dialogs only edit values (the caller writes them into the outline or hole
// it edits); the hole dialog changes the real part shape itself on OK; the
// detail window shows a panel of its own that the caller prepares and reads
// back.
#pragma once

#include "shapes/uShape.h"

#include <functional>

class QWidget;
class THole;
class TShpdbPanel;

// The corner dialog for corner `elementId` (eiCornerTL..eiCornerBL, which
// names the corner in the caption and picks the pictures). Opens with `value`;
// on OK answers true with the chosen code and X, Y, A, B in `value`, a field
// the code does not enter read as 0. Storno answers false and leaves `value`.
bool EditCorner(QWidget *parent, ElementId elementId, TCornerOpValue &value);

// The edge dialog for edge `elementId` (eiEdgeT..eiEdgeL). On OK answers true
// with the chosen code and P, SW, W, EW, SH, EH in `value`; a field that is
// disabled or not > 0 reads P 0, SW 0, W 500, EW 0, SH 100, EH 100.
bool EditSide(QWidget *parent, ElementId elementId, TEdgeOpValue &value);

// The hole dialog for `hole` of `shape`, or for a new hole when `hole` is null.
// `panel` is the panel that shows the part: its OnInstanceInit, its events and
// its wheel routing serve the preview. The preview never writes to the
// database. On OK the hole is changed (or added) on `shape` itself and the
// answer is true; Storno leaves `shape`, its holes and the database untouched.
bool EditHole(QWidget *parent, TShpdbPanel &panel, TShape &shape, THole *hole);

// What the caller does with the detail window's panel.
struct TShapeDetailRequest
{
    // Before the window is shown: configure the detail panel (editable,
    // events, container copy).
    std::function<void(TShpdbPanel &detail)> Prepare;
    // After the window closed, before it is freed: read the detail panel back.
    std::function<void(TShpdbPanel &detail)> Finish;
    // The window looks for the single visible shape and makes it current.
    bool SearchShape = true;
};

// The detail window ("Zobrazení detailu"), maximised and modal; its panel has
// no detail button.
void ShowShapeDetail(QWidget *parent, const TShapeDetailRequest &request);
