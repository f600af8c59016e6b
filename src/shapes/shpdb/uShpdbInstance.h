// SPDX-License-Identifier: GPL-3.0-or-later
// What one library instance keeps: its stored shapes with their holes, the
// database binding, the last read shape, the view, drawing settings, the
// layout items of the last drawing pass and the registered banding colours.
#pragma once

#include "shpdbRecord.h"
#include "uShpdbCodec.h"
#include "uShpdbDatabase.h"
#include "uShpdbOutline.h"
#include "uShpdbView.h"

#include <map>
#include <memory>
#include <QImage>
#include <QPointer>
#include <QString>
#include <vector>

class QPainter;
class QPaintDevice;

namespace shpdb {

constexpr int kMaxShapes = 100000;
constexpr int kMaxInstances = 4096;

struct TVisualFlags
{
    bool drawRect = true;
    bool drawDims = true;
    bool drawCornerDims = true;
    bool drawBeplast = true;
    bool drawFaceText = true;
    bool drawHoleText = true;
    bool drawTexture = true;
};

struct THighlight
{
    int hi = 0; // 5 outline segment, 6 hole segment, 0 none
    int hiHoleId = 0;
    int hiSegId = 0;
    int cornerEdgeHoleId = 0; // 0 none, -1 outline, > 0 a hole
    int cornerEdge = 0; // ElementId
    int cornerEdgeDelta = 0; // extra pen width in pixels
    int controlPoint = 0; // segment whose start point is marked
    int controlPointHid = 0; // -1 or 0 outline, > 0 a hole
};

struct TTexture
{
    QImage image;
    float ppMm = 1;
    int mode = 0; // 0 tiled at ppMm pixels per mm, 1 stretched over the outline
    float refX = 0;
    float refY = 0;
    float angle = 0;
};

struct THole
{
    int id = 0;
    THoleData data;
    TOutline outline; // in the hole's own frame
    QString text;
    TTexture texture;

    TRigid InPart() const { return HoleTransform(data.record, data.x, data.y, data.angle); }
};

struct TShape
{
    int id = 0;
    TShapeRecord record = FreshShapeRecord();
    TOutline outline; // in the record frame
    float angle = 0;
    bool visible = true;
    QPointF pos;
    QString text;
    TVisualFlags visual;
    THighlight highlight;
    TTexture texture;
    std::vector<THole> holes;
    int nextHoleId = 1;

    THole *Hole(int holeId);
    TRigid Layout() const { return LayoutTransform(record, angle, pos); }
    double LayoutWidth() const;
    double LayoutHeight() const;
    QRectF LayoutRect() const { return {pos, QSizeF(LayoutWidth(), LayoutHeight())}; }
    TShapeData Data() const;
};

struct TShapePens
{
    unsigned colorPen = 15;
    int widthPen = 2;
    unsigned colorPenHi = 65535;
    int widthPenHi = 3;
    unsigned colorPenBeplast = 255;
    int widthPenBeplast = 2;
    unsigned colorBkg = 15724527;
};

struct TRectPens
{
    unsigned colorPen = 0xFF000006u;
    int widthPen = 1;
    unsigned colorPenHi = 65535;
    int widthPenHi = 5;
    unsigned colorBkg = 16777215;
};

struct TDimSettings
{
    QString font = QStringLiteral("Microsoft Sans Serif");
    int height = 10; // pixels
    float pos = 1.0f;
    float maxPercent = 2.0f;
    int decimals = 1;
    bool checkOverlap = false;
};

struct TBanding
{
    unsigned colour = 0;
    QString label;
};

struct TLayoutRect
{
    QPointF p1, p2;
    unsigned pen = 0;
    unsigned fill = 16777215;
    int width = 1;
};

struct TLayoutArrow
{
    QPointF p1, p2;
    unsigned colour = 0;
    float headLength = 15;
    float headWidth = 15;
    bool bothEnds = false;
};

struct TLayoutText
{
    QString text;
    QString font;
    int height = 10;
    unsigned colour = 0;
    QPointF p1, p2;
    bool checkOverlap = false;
    float pos = 1;
    float maxPercent = 2;
};

// Device context: a paint device the library opens a painter on, or a painter
// the caller keeps open (a printer page).
struct TDrawTarget
{
    QPaintDevice *device = nullptr;
    QPainter *painter = nullptr;
    float lineScale = 1.0f;
    QPoint offset;
    bool IsSet() const { return device || painter; }
};

// Layout items drawn in the current pass; a pass ends with the shapes and the
// labels after them, the next rectangle or arrow starts a new one.
struct TLayout
{
    std::vector<TLayoutRect> rects;
    std::vector<TLayoutArrow> arrows;
    std::vector<TLayoutText> texts;
    std::vector<QRectF> occupied; // texts drawn in this pass, for overlap avoidance
    bool shapesDrawn = false;
};

struct TFitRequest
{
    bool pending = false;
    bool visibleOnly = true;
    bool centre = true;
    double marginX = 0;
    double marginY = 0;
};

class TInstance
{
public:
    explicit TInstance(int instanceId)
        : id(instanceId)
    {
    }

    const int id;
    std::map<int, std::unique_ptr<TShape>> shapes; // in store order
    int nextShapeId = 1;
    TShapeDatabase database;
    TShapeData lastRead;
    bool hasLastRead = false;
    TView view;
    TFitRequest fit;
    TDrawTarget target;
    TShapePens shapePens;
    TRectPens rectPens;
    TDimSettings dims;
    std::map<int, TBanding> bandings;
    TLayout layout;
    QString lastError;

    TShape *Shape(int shapeId);
    // World extents of the (visible) shapes and the layout items.
    QRectF Extents(bool visibleOnly) const;
    // Carries out a requested zoom-to-fit with what is known now.
    void ResolveFit();
};

// All instances of the running library.
class TRegistry
{
public:
    static TRegistry &Get();
    bool started = false;
    std::map<int, std::unique_ptr<TInstance>> instances;
    int nextId = 1;
    TInstance *Find(int id);
};

} // namespace shpdb
