// SPDX-License-Identifier: GPL-3.0-or-later
// The shape library: shaped outlines kept in numbered instances, stored in a
// database column, measured, drawn and exported.
//
// Conventions of every function:
//  - The answer is a TShpdbResult code (shpdbRecord.h), 0 = success. After a
//    failure SHPDB_GetLastErrorString gives a Czech reason for that instance.
//  - nCID is an instance id from SHPDB_InitInstance. idShape is a stored shape
//    id (> 0) from SHPDB_StoreShape. idHole is a hole id (> 0) from
//    SHPDB_AddStoredShapeHole; where a function takes "idHole or -1", -1 means
//    the outline itself.
//  - Lengths and positions are millimetres (float), angles degrees, pixels
//    integers of the device set by SHPDB_SetDrawParams. Booleans are int 0/1.
//  - Colours are Windows colour values 0x00BBGGRR; 0xFF0000nn is system colour
//    nn, 0x1FFFFFFF no colour.
//  - A database record id is given as its decimal text ("42").
//  - Shape coordinates ("record frame"): X right, Y down, (0, 0) the record
//    rectangle's top-left. Layout coordinates: the shape turned by its angle
//    (0 or 90) and moved to its position (the top-left of its laid-out extents).
//  - Outline segments are numbered 1..32 per outline (part or hole) and keep
//    their number when operations elsewhere change; a plain rectangle has
//    1 top, 2 right, 3 bottom, 4 left. shpdbRecord.h gives the exact geometry
//    of every corner and edge operation and the numbers of every element.
//  - Drawing passes: layout rectangles and arrows drawn before
//    SHPDB_DrawStoredShapes and the texts after it form one pass; the next
//    rectangle or arrow (or a pass without any) starts a new one. Zoom-to-fit
//    and the DXF export take the items of the current pass.
//  - Wrong ids, null pointers and damaged values give a code, never a crash.
//  - Single-threaded: call from one thread only.
#pragma once

#include "shpdbRecord.h"

#include <cstddef>
#include <QString>

class QImage;
class QPaintDevice;
class QPainter;

// The device context of SHPDB_SetDrawParams: a paint device the library opens
// its own painter on for every drawing call (a QImage back buffer; not a widget
// outside its paint event), or a painter the caller keeps open (a printer page).
// The library keeps the pointer: set another one (or null) before the device or
// painter goes away. Null detaches the device.
class TShpdbDC
{
public:
    TShpdbDC() = default;
    TShpdbDC(std::nullptr_t) { }
    TShpdbDC(QPaintDevice *device)
        : m_device(device)
    {
    }
    TShpdbDC(QPainter *painter)
        : m_painter(painter)
    {
    }
    QPaintDevice *Device() const { return m_device; }
    QPainter *Painter() const { return m_painter; }
    bool IsNull() const { return !m_device && !m_painter; }

private:
    QPaintDevice *m_device = nullptr;
    QPainter *m_painter = nullptr;
};

// The seven flags of SHPDB_DrawStoredShapesEx, in this order.
struct TShpdbDrawFlags
{
    int DrawRect = 1;
    int DrawDims = 1;
    int DrawCornerDims = 1;
    int DrawFaceText = 1;
    int DrawHoleText = 1;
    int DrawTexture = 1;
    int DrawBeplast = 1;
};

// What SHPDB_DrawStoredShapesEx draws. Mode 0: the canvas is cleared and shape
// IdShape drawn alone; mode 4: hole IdHole of shape IdShape drawn emphasised
// over what is there. The remaining values are kept 0.
struct TShpdbDrawSpec
{
    int Mode = 0;
    int IdShape = -1;
    int IdHole = -1;
    int Reserved[6] = {};
};

// ---- Life and database -----------------------------------------------------

// Starts the library once per run, before any instance is made. Repeated calls keep the instances.
int SHPDB_Init();
// Stops the library at the end of the run and releases every instance left.
int SHPDB_Done();
// Makes an instance; *nCID receives its id (-1 on failure).
int SHPDB_InitInstance(int *nCID);
// Releases an instance with its shapes and its database connection.
int SHPDB_DoneInstance(int nCID);
// Binds the instance to an existing SQLite database file (3 when it cannot be opened).
int SHPDB_SetDatabase(int nCID, const QString &path);
// Table, key column and shape column for reading and writing; each must be a
// plain identifier (letters, digits, _), else 1 and the previous ones stay.
int SHPDB_SetSQLParams(
    int nCID, const QString &table, const QString &idColumn, const QString &shapeColumn);

// ---- Records ---------------------------------------------------------------

// Reads the row's shape: *record gets the outline, *holeCount the number of
// holes, kept as the instance's last read shape for SHPDB_GetReadShapeHole.
// An empty column gives 6 ("no shape yet"), a damaged or foreign value 28,
// a missing row 1; *record is left untouched then.
int SHPDB_ReadShape(int nCID, const QString &recordId, TShapeRecord *record, int *holeCount);
// Hole `index` (from 0) of the last read shape: its record, position (top-left
// in the part's record frame) and angle.
int SHPDB_GetReadShapeHole(
    int nCID, int index, TShapeRecord *record, float *x, float *y, float *angle);
// Writes a record alone (angle 0, no holes) into the row.
int SHPDB_WriteShape(int nCID, const QString &recordId, const TShapeRecord *record);
// Stores a shape in the instance at layout position (x, y) with an angle 0 or
// 90; *idShape gets its id. An outline whose operations overlap or leave the
// part is refused with 21. Width or Height 0 is an empty shape.
int SHPDB_StoreShape(
    int nCID, const TShapeRecord *record, float x, float y, float angle, int *idShape);
// Writes a stored shape (outline, angle, holes) into the row.
int SHPDB_WriteStoredShape(int nCID, int idShape, const QString &recordId);
// Replaces the record of the outline (idHole -1) or of a hole; a refused
// outline (21) keeps the previous one.
int SHPDB_UpdateStoredShape(int nCID, int idShape, int idHole, const TShapeRecord *record);
int SHPDB_FreeStoredShape(int nCID, int idShape);
int SHPDB_FreeStoredShapes(int nCID);
// Gives the outline the size width x height. mode 0: operations and holes keep
// their sizes and places; mode 1: hole positions scale with the part. 21 when
// the operations no longer fit (nothing changes).
int SHPDB_ScaleStoredShape(int nCID, int idShape, float width, float height, int mode);

// ---- Stored-shape properties -----------------------------------------------

int SHPDB_GetStoredShapeAngle(int nCID, int idShape, float *angle);
// 0 or 90 (any multiple of 360 added); anything else is 1.
int SHPDB_SetStoredShapeAngle(int nCID, int idShape, float angle);
int SHPDB_GetStoredShapeVisible(int nCID, int idShape, int *visible);
int SHPDB_SetStoredShapeVisible(int nCID, int idShape, int visible);
// Shows idShape and hides every other shape of the instance.
int SHPDB_SetStoredShapeOnlyVisible(int nCID, int idShape);
// Face text of the outline (idHole -1; several lines with "\n", "\r\n" or "\r") or a hole's text
// (a hole without one shows its id).
int SHPDB_SetStoredShapeText(int nCID, int idShape, int idHole, const QString &text);
// Texture fill of the outline (idHole -1) or a hole from a bitmap (null = none;
// the image is copied). mode 0 tiles the bitmap at ppMm pixels per millimetre
// from (refX, refY) of the record frame turned by `angle` degrees; mode 1 stretches
// it over the outline's rectangle.
int SHPDB_SetStoredShapeTextureB(int nCID, int idShape, int idHole, const QImage *bitmap,
    float ppMm, int mode, float refX, float refY, float angle);
int SHPDB_SetStoredShapeVisual(int nCID, int idShape, int drawRect, int drawDims,
    int drawCornerDims, int drawBeplast, int drawFaceText, int drawHoleText, int drawTexture);
// hi 5 highlights outline segment hiSegId, hi 6 segment hiSegId of hole hiHoleId,
// 0 nothing. cornerEdge (ElementId 1..8) highlights all segments of that element
// of the outline (cornerEdgeHoleId -1) or of a hole (> 0); cornerEdgeHoleId 0
// switches it off; cornerEdgeDelta widens that pen by pixels. controlPoint n
// marks the start point of segment n of the outline (controlPointHid <= 0) or
// of hole controlPointHid.
int SHPDB_SetStoredShapeHighlight(int nCID, int idShape, int hi, int hiHoleId, int hiSegId,
    int cornerEdgeHoleId, int cornerEdge, int cornerEdgeDelta, int controlPoint,
    int controlPointHid);
// Layout position (the top-left of the laid-out extents); abs 0 moves by (x, y).
int SHPDB_SetStoredShapePos(int nCID, int idShape, float x, float y, int abs);
// Corner (elementId 1..4) and edge (5..8) operations of the outline (idHole -1)
// or of a hole, in the displayed frame: at angle 90 displayed corner n is record
// corner n % 4 + 1 and displayed edge n is record edge 5 + (n - 4) % 4, corner
// X and Y swap, codes 3 and 4 swap and code 14 swaps A and B. At angle 0 these
// are the record's own. A setter whose outline is refused answers 21 and keeps the old one.
int SHPDB_GetStoredShapeRot90CornerOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char *code, float *x, float *y, float *a, float *b);
int SHPDB_SetStoredShapeRot90CornerOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char code, float x, float y, float a, float b);
int SHPDB_GetStoredShapeRot90EdgeOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char *code, float *p, float *sw, float *w, float *ew, float *sh, float *eh);
int SHPDB_SetStoredShapeRot90EdgeOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char code, float p, float sw, float w, float ew, float sh, float eh);
// Colour and label of banding id 1..255 (else 1), used to draw banded segments.
int SHPDB_SetBepCustomProperties(int nCID, int idBep, unsigned colour, const QString &label);

// ---- Holes -------------------------------------------------------------------

// Adds a hole: its record, the position of its top-left in the part's record
// frame, its angle (turned about its own centre, positive counter-clockwise on
// screen) and two values the library only keeps. *idHole gets its id.
int SHPDB_AddStoredShapeHole(int nCID, int idShape, const TShapeRecord *record, float x, float y,
    float angle, float pos3, float pos4, int *idHole);
int SHPDB_RemoveStoredShapeHole(int nCID, int idShape, int idHole);
int SHPDB_GetStoredShapeHolePos(
    int nCID, int idShape, int idHole, float *x, float *y, float *pos3, float *pos4);
// `flag` is kept with the hole and stored.
int SHPDB_SetStoredShapeHolePos(
    int nCID, int idShape, int idHole, float x, float y, int flag, float pos3, float pos4);
int SHPDB_GetStoredShapeHoleAngle(int nCID, int idShape, int idHole, float *angle);
int SHPDB_SetStoredShapeHoleAngle(int nCID, int idShape, int idHole, float angle);
// *result 1 when the hole lies inside the part outline keeping the clearances
// (material left of, right of, above and below it, record frame) and overlaps no
// other hole; touching a clearance or another hole is allowed. 0 otherwise.
int SHPDB_IsStoredShapeHoleValid(int nCID, int idShape, int idHole, float clearanceLeft,
    float clearanceRight, float clearanceTop, float clearanceBottom, int *result);

// ---- Drawing and view ------------------------------------------------------

// Pens (pixels) and colours of outlines: outline, highlight, banding, fill.
int SHPDB_SetDrawShape(int nCID, unsigned colorPen, int widthPen, unsigned colorPenHi,
    int widthPenHi, unsigned colorPenBeplast, int widthPenBeplast, unsigned colorBkg);
// Pens and fill of the part rectangle drawn behind each outline (DrawRect).
int SHPDB_SetDrawRect(int nCID, unsigned colorPen, int widthPen, unsigned colorPenHi,
    int widthPenHi, unsigned colorBkg);
// Dimensions: font family, text height in pixels, distance of the dimension
// line from the outline in text heights (pos), the largest text width as a
// multiple of the dimensioned length (maxPercent; smaller texts shrink to fit),
// decimals shown, and whether texts that would cover other texts are moved.
int SHPDB_SetDimParams(int nCID, const QString &font, int widthFont, float pos, float maxPercent,
    int decimals, int checkOverlap);
// Device context and canvas: pen widths are multiplied by lineScale, everything
// is shifted by (offsetX, offsetY) pixels and clipped to the canvas rectangle.
int SHPDB_SetDrawParams(int nCID, TShpdbDC dc, float lineScale, int offsetX, int offsetY,
    int clipLeft, int clipTop, int clipRight, int clipBottom);
// New canvas rectangle, keeping the world point at its centre.
int SHPDB_ResizeCanvas(int nCID, int clipLeft, int clipTop, int clipRight, int clipBottom);
// Draws every visible shape (7 without a device). Ends a drawing pass.
int SHPDB_DrawStoredShapes(int nCID);
int SHPDB_DrawStoredShapesEx(
    int nCID, const TShpdbDrawFlags *flags, const TShpdbDrawSpec *selection);
// Layout items in layout coordinates: drawn at once and remembered for the DXF
// export and zoom-to-fit. A rectangle with pen colour, fill colour and pen
// width; an arrow from (x1, y1) to its head at (x2, y2) with colour, head
// length and width (mm) and a head at both ends; a text along the line
// (x1, y1)-(x2, y2) beside its middle (pos text heights off the line, inside
// a clockwise outline) with the font, height in pixels (-1 = the dimension
// height), colour and maxPercent as for dimensions.
int SHPDB_DrawLayoutRect(
    int nCID, float x1, float y1, float x2, float y2, int penColour, int fillColour, int penWidth);
int SHPDB_DrawLayoutArrow(int nCID, float x1, float y1, float x2, float y2, int colour,
    float headLength, float headWidth, int bothEnds);
int SHPDB_DrawLayoutDimText(int nCID, const QString &text, const QString &font, int height,
    unsigned colour, float x1, float y1, float x2, float y2, int checkOverlap, float pos,
    float maxPercent);
// zoom: pixels per millimetre; (x, y): the world point at the canvas's top-left.
int SHPDB_GetView(int nCID, float *zoom, float *x, float *y);
int SHPDB_SetView(int nCID, float zoom, float x, float y);
// Fits the (visible) shapes and the layout items of the current drawing pass
// with extra margins in mm; done when the next pass is drawn, so items drawn
// in it count.
int SHPDB_ZoomFit(int nCID, int visibleOnly, int centre, float marginX, float marginY);
int SHPDB_ZoomRect(int nCID, int left, int top, int right, int bottom);
// Mouse drags: start 1 at the press, then start 0 with the same start point for
// every move. Dragging down zooms in (one wheel notch = 6 pixels = 10 %).
int SHPDB_ZoomMouse(int nCID, int startX, int startY, int endX, int endY, int start);
int SHPDB_Pan(int nCID, int startX, int startY, int endX, int endY, int start);
// PNG, BMP, JPEG or GIF by the file name's ending (8 on failure).
int SHPDB_SaveBitmap(const QImage *bitmap, const QString &fileName);

// ---- Picking and measures --------------------------------------------------

// The topmost visible shape under a device pixel (holes are not the shape);
// *idShape -1 when there is none (still 0).
int SHPDB_PickStoredShape(int nCID, int x, int y, int visibleOnly, int *idShape);
// The segment of the shape nearest to a device pixel within dist pixels:
// *segId > 0 and *idHole (-1 = outline), or *segId 0 when there is none.
int SHPDB_PickStoredShapeSeg(
    int nCID, int idShape, float dist, int x, int y, int *segId, int *idHole);
// Extents as laid out: width and height swap at angle 90.
int SHPDB_GetStoredShapeLayoutDim(int nCID, int idShape, float *width, float *height);
// Area in mm2 of the outline (idHole -1), less its holes with withHoles, or of a
// hole; arcs divided into chords of degStep degrees (exact when degStep <= 0).
int SHPDB_GetStoredShapeArea(
    int nCID, int idShape, int idHole, int withHoles, float degStep, float *area);
// Length of a segment (arc length for arcs); 10 when there is no such segment.
int SHPDB_GetStoredShapeSegLength(int nCID, int idShape, int idHole, int segId, float *length);
// *owner the segment's ElementId; *attr bit 0 arc, bit 1 banded. 10 when absent,
// 11 outside 1..32 (*owner 0 then).
int SHPDB_GetStoredShapeSegInfo(
    int nCID, int idShape, int idHole, int segId, unsigned char *attr, int *owner);
// End points in the outline's own record frame (local 1; a hole's own frame for
// a hole) or in layout coordinates (local 0).
int SHPDB_GetStoredShapeSegOne(
    int nCID, int idShape, int idHole, int segId, int local, TShpdbSegment *segment);
// Total length of banded segments (BandMask) of the outline, with the holes' too.
int SHPDB_GetStoredShapeBepLength(int nCID, int idShape, float *length, int withHoles);
// The same for segments carrying banding idBep (1..255, else 25).
int SHPDB_GetStoredShapeBepLengthEx(int nCID, int idShape, int idBep, float *length, int withHoles);

// ---- Export --------------------------------------------------------------------

// DXF (R12, code page ANSI_1250) of the (visible) shapes and the current pass's
// layout items, each kind on its layer when switched on: rectangles and arrows,
// outlines and holes, texts, banded segments, dimensions. Units: 0 mm, 1 cm,
// 2 m, 3 inch; elliptic arcs as polylines in steps of degStep degrees, circular
// arcs as arcs. 23 when the file cannot be created, 24 when writing fails.
int SHPDB_ExportDXF(int nCID, const QString &fileName, int layerRect, const QString &nameRect,
    int layerShape, const QString &nameShape, int layerText, const QString &nameText, int layerBep,
    const QString &nameBep, int layerDim, const QString &nameDim, int shapeUnits, int dxfUnits,
    float degStep, int visibleOnly);
// A picture of one shape at `scale` pixels per millimetre, with margins in
// pixels (0 = room for the dimensions); format by the file name's ending.
int SHPDB_ExportStoredShape(
    int nCID, int idShape, const QString &fileName, float scale, int marginX, int marginY);

// ---- Errors --------------------------------------------------------------------

// The reason of the instance's last failure (at most `capacity` characters).
int SHPDB_GetLastErrorString(int nCID, QString *text, int capacity = 255);
