// SPDX-License-Identifier: GPL-3.0-or-later
// Plain polygon tests behind outline checks, hole validity and picking.
// Polygons are closed point lists without the repeated first point.
#pragma once

#include <QPointF>
#include <vector>

namespace shpdb {

using TPolygon = std::vector<QPointF>;

double PolygonArea(const TPolygon &p);
// No two edges meet except neighbours at their common point.
bool IsSimplePolygon(const TPolygon &p);
double DistanceToSegment(QPointF p, QPointF a, QPointF b);
double DistanceToBoundary(QPointF p, const TPolygon &poly);
// Even-odd test, ignoring points within eps of the boundary (they give `onBoundary`).
bool PointInPolygon(QPointF p, const TPolygon &poly, double eps, bool onBoundary);
// `inner` lies in `outer`; touching boundaries allowed.
bool PolygonInside(const TPolygon &inner, const TPolygon &outer, double eps);
// The interiors of the two polygons meet.
bool PolygonsOverlap(const TPolygon &a, const TPolygon &b, double eps);
// Every point of `inner` moved by any (dx, dy) with -left <= dx <= right and
// -top <= dy <= bottom stays in `outer` (touching allowed); `inner` must lie in `outer`.
bool ClearanceKept(const TPolygon &inner, const TPolygon &outer, double left, double right,
    double top, double bottom, double eps);

} // namespace shpdb
