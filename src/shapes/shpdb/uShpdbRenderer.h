// SPDX-License-Identifier: GPL-3.0-or-later
// Draws stored shapes and layout items with QPainter as a technical drawing:
// the part rectangle, the outline filled (or textured) with its holes cut out,
// banded segments as a coloured strip inside the material, highlights, chain
// dimensions of the operations on each edge, overall dimensions, cut and notch
// depths, hole positions and sizes (all from ShapeDimensions), face and hole texts.
#pragma once

#include "uShpdbDims.h"
#include "uShpdbInstance.h"

#include <QPainter>
#include <QPainterPath>

namespace shpdb {

// Windows colour 0x00BBGGRR (0xFF0000nn system colour nn, 0x1FFFFFFF none).
QColor WinColour(unsigned value);

class TRenderer
{
public:
    TRenderer(const TInstance &inst, const TView &view, QPainter &painter,
        std::vector<QRectF> &occupiedTexts);

    void DrawShape(const TShape &shape, const TVisualFlags &flags);
    void EmphasiseHole(const TShape &shape, const THole &hole);
    void DrawRect(const TLayoutRect &r);
    void DrawArrow(const TLayoutArrow &a);
    void DrawText(const TLayoutText &t);

private:
    QPointF Dev(QPointF world) const { return m_view.ToDevice(world); }
    QPainterPath Path(const TOutline &o, const TRigid &toWorld) const;
    QPainterPath SegmentPath(const TSegment &s, const TRigid &toWorld) const;
    QPainterPath MaterialPath(const TShape &s) const;
    void FillMaterial(const TShape &s, const QPainterPath &material, bool texture);
    void StrokeOutlines(const TShape &s);
    void DrawBanding(const TShape &s, const QPainterPath &material);
    void DrawHighlights(const TShape &s);
    void DrawDimensions(const TShape &s, bool overall, bool chains);
    void HoleSize(const TDimItem &d);
    void DrawFaceText(const TShape &s);
    void DrawHoleTexts(const TShape &s);
    // A dimension between two device points, its line `offset` pixels along `outward`.
    void Dimension(QPointF a, QPointF b, QPointF outward, double offset, double value);
    // Text centred at `centre` turned by `angleDeg`; fitted to maxWidth; false when skipped.
    bool PlaceText(const QString &text, QFont font, QPointF centre, double angleDeg,
        double maxWidth, QPointF shiftDir, bool avoidOverlap, const QColor &colour);
    QPen Pen(unsigned colour, double width) const;
    QString Number(double value) const;

    const TInstance &m_inst;
    const TView &m_view;
    QPainter &m_p;
    std::vector<QRectF> &m_occupied;
    double m_lineScale;
};

} // namespace shpdb
