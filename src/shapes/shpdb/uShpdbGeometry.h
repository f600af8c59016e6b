// SPDX-License-Identifier: GPL-3.0-or-later
// The outline of one TShapeRecord as straight and elliptic-arc segments.
//
// Frame: X to the right, Y downwards, the record's rectangle from (0, 0) to
// (Width, Height). The outline runs clockwise on screen: TL corner, top edge,
// TR corner, right edge, BR corner, bottom edge, BL corner, left edge.
//
// Corner operations, in the corner's own axes: s along its horizontal edge and
// t along its vertical edge, both measured from the rectangle corner into the part.
//   coChamfer              (X,0) - (0,Y)
//   coDoubleNotch          (X,0) - (X,Y) - (0,Y)
//   coDoubleSlantH         (X,0) - (A,Y) - (0,Y)         the inner horizontal leg is A long
//   coDoubleSlantV         (X,0) - (X,A) - (0,Y)         the inner vertical leg is A long
//   coRoundOuter           convex quarter ellipse centred (X,Y), radii X and Y
//   coRoundInner           concave quarter ellipse centred (0,0), radii X and Y
//   coChamfer45            (a,0) - (0,a) with a = A / sqrt 2 (the cut is A long)
//   coDoubleNotchChamfered (X,0) - (X,Y-B) - (X-A,Y) - (0,Y)
// Edge operations (C-cuts) in the edge's axes: a along the edge in clockwise
// direction from the rectangle corner, d inwards. The cut starting at p0 is
//   (p0,0) - (p0+SW,SH) - (p0+SW+W,EH) - (p0+SW+W+EW,0)
// and p0 follows from the code: centred on the rectangle edge or on the real
// edge (the part left between the corner operations), P after its start, or
// ending P before its end. The pieces of the edge before and after the cut
// belong to the edge too.
//
// Segment numbers: an element keeps its own numbers whatever the other
// elements do; its k-th segment (clockwise) takes the k-th number of its list:
// top 1,5,6,7,8; right 2,9..12; bottom 3,13..16; left 4,17..20;
// TL 21..23; TR 24..26; BR 27..29; BL 30..32. A plain rectangle is 1 top,
// 2 right, 3 bottom, 4 left.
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
    int owner = 0;  // ElementId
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

// Builds the outline; on refusal returns false with a Czech reason in `error`.
// Width or Height 0 gives an empty outline ("no shape yet").
bool BuildOutline(const TShapeRecord &record, TOutline &out, QString *error);

// Segment number lists of an element (1..8).
const std::vector<int> &ElementNumbers(int elementId);
QString ElementName(int elementId);

// Layout frame of a shape: turn 0 or 90 degrees, then the position.
TRigid LayoutTransform(const TShapeRecord &record, double angleDeg, QPointF position);
// Frame of a hole inside its part: turned about its centre, its top-left at (x, y).
TRigid HoleTransform(const TShapeRecord &hole, double x, double y, double angleDeg);

// Rotation of the displayed frame (angle 90) to the record frame.
int RecordElementOfDisplayed(int displayedElementId);
// Corner parameters seen from the other frame: X and Y swap, the slanted
// notches swap their code, the chamfered notch swaps A and B. Its own inverse.
void SwapCornerAxes(uint8_t &code, TCornerParam &p);

} // namespace shpdb
