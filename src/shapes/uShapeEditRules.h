// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the corner, edge and hole dialogs without their widgets: which
// fields an operation enables, what a closed dialog answers, when it may
// close, where a new hole goes, and how a hole's corner and edge buttons read
// and write its record on a turned part.
#pragma once

#include "shpdbRecord.h"
#include "uShape.h"

#include <QPoint>
#include <QSize>
#include <QString>

// ---- Corner dialog ---------------------------------------------------------------

// Which of X, Y, A, B an entry of the corner list lets the user enter.
struct TCornerFields
{
    bool X = false, Y = false, A = false, B = false;
};

// Index of the list entry of a corner code; a code the list does not have opens as 0.
int CornerDialogIndex(int code);
// Code of list entry `index` (0 for an index outside the list).
uint8_t CornerDialogCode(int index);
TCornerFields CornerEnabledFields(int index);
// Label of field A: "Délka hrany :" for the 45-degree chamfer, else "Doplňující úsek :".
QString CornerFieldALabel(int index);
// Every enabled field holds a value > 0.
bool CornerValuesAccepted(int index, const TCornerParam &entered);
// What the dialog answers for entry `index`: the code, the enabled values, 0 for the others.
TCornerOpValue CornerDialogResult(int index, const TCornerParam &entered);
// "Ořezání rohu - horní levý roh" for eiCornerTL and so on.
QString CornerDialogCaption(int elementId);

// ---- Edge dialog -----------------------------------------------------------------

struct TEdgeFields
{
    bool P = false, SW = false, W = false, EW = false, SH = false, EH = false;
};

// Codes outside 0..6 open as 0; the list index is the code.
int EdgeDialogIndex(int code);
TEdgeFields EdgeEnabledFields(int code);
// The values shown once the fields of `code` are enabled: a disabled field
// shows 0; an enabled one that is not > 0 shows W 500, SH 100, EH 100, P/SW/EW 0.
TEdgeParam EdgeShownAfterEnabling(int code, const TEdgeParam &shown);
// What the dialog answers: a field that is disabled or not > 0 reads
// P 0, SW 0, W 500, EW 0, SH 100, EH 100.
TEdgeOpValue EdgeDialogResult(int code, const TEdgeParam &entered);
// "Výřez do hrany - horní hrana" for eiEdgeT and so on.
QString EdgeDialogCaption(int elementId);

// ---- Hole dialog -----------------------------------------------------------------

// Length and depth of a new hole: a third of the part's width and height, whole mm.
QSize NewHoleSize(float partWidth, float partHeight);
// The hole of that length and depth centred on the part (top-left, whole mm).
QPoint AutoHolePlacement(float partWidth, float partHeight, int length, int depth);
// Distance of the hole's lower edge from the part's lower edge, and back.
float DistanceFromLowerEdge(float partHeight, float y, float holeHeight);
float YFromLowerEdgeDistance(float partHeight, float distance, float holeHeight);
// "Vystředit bod": a hole that reaches past the right or lower edge is moved
// back so that it ends there.
QPointF PullHoleInside(QPointF topLeft, QSizeF hole, QSizeF part);

// The operation a hole's corner (eiCornerTL..BL) or edge (eiEdgeT..L) button
// edits, in the frame the user sees: on a turned part the button names a
// displayed element, which is another element of the record, and corner
// values swap their axes as the part's own corner buttons do.
TCornerOpValue DisplayedHoleCorner(const TShapeRecord &record, int elementId, bool turned);
void SetDisplayedHoleCorner(
    TShapeRecord &record, int elementId, bool turned, const TCornerOpValue &value);
TEdgeOpValue DisplayedHoleEdge(const TShapeRecord &record, int elementId, bool turned);
void SetDisplayedHoleEdge(
    TShapeRecord &record, int elementId, bool turned, const TEdgeOpValue &value);
// "Vynulovat": every corner and edge operation and its values of the record made 0.
void ClearOperations(TShapeRecord &record);
