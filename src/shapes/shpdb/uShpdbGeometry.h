// SPDX-License-Identifier: GPL-3.0-or-later
// Segments of outlines (straight lines and elliptic arcs), rigid transforms
// and the measures of a closed outline. Frame: X to the right, Y downwards.
#pragma once

#include "shpdbRecord.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace shpdb {

// Elliptic arc: P(t) = c + Rot(rot) * (rx cos t, ry sin t), t from t0 to t0 + dt.
struct TArc
{
    QPointF c;
    double rx = 0;
    double ry = 0;
    double rot = 0; // radians, rotation of the ellipse's axes (matrix sense, Y down)
    double t0 = 0;
    double dt = 0;
    QPointF At(double t) const;
};

struct TSegment
{
    bool isArc = false;
    QPointF p1;
    QPointF p2;
    TArc arc;
    int owner = 0; // ElementId
    int number = 0; // 1..32

    double Length() const;
    // Appends the points after p1 up to p2; arcs in pieces of at most stepRad.
    void Flatten(double stepRad, std::vector<QPointF> &out) const;
    // The arc with its direction turned (or the line).
    TSegment Reversed() const;
    bool IsCircle() const;
};

// Rotation and translation; keeps the clockwise sense of an outline.
struct TRigid
{
    double c = 1;
    double s = 0;
    double tx = 0;
    double ty = 0;
    double angle = 0; // radians (matrix sense)

    // Screen-counter-clockwise turn by `degrees` about `centre` (degrees 90 turns
    // the right edge to the top).
    static TRigid Turn(double degrees, QPointF centre = {});
    static TRigid Shift(double dx, double dy);
    QPointF Map(QPointF p) const;
    TSegment Map(const TSegment &s) const;
    // This transform followed by `next`.
    TRigid Then(const TRigid &next) const;
};

class TOutline
{
public:
    std::vector<TSegment> segments; // clockwise order

    bool IsEmpty() const { return segments.empty(); }
    const TSegment *Segment(int number) const;
    // Enclosed area; arcs exact with degStep <= 0, else divided into chords of degStep.
    double Area(double degStep) const;
    // Closed polygon (first point not repeated); arcs in steps of degStep degrees.
    std::vector<QPointF> Polygon(double degStep) const;
    TOutline Mapped(const TRigid &t) const;
    QRectF Bounds() const;
};

// Layout frame of a shape: turn 0 or 90 degrees, then the position.
TRigid LayoutTransform(const TShapeRecord &record, double angleDeg, QPointF position);
// Frame of a hole inside its part: turned about its centre, its top-left at (x, y).
TRigid HoleTransform(const TShapeRecord &hole, double x, double y, double angleDeg);

} // namespace shpdb
