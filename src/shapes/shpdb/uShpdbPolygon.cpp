// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbPolygon.h"

#include <algorithm>
#include <cmath>
#include <QRectF>

namespace shpdb {

namespace {

double Cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

double Dot(QPointF a, QPointF b)
{
    return a.x() * b.x() + a.y() * b.y();
}

double Orient(QPointF a, QPointF b, QPointF c)
{
    return Cross(b - a, c - a);
}

bool OnSegment(QPointF p, QPointF a, QPointF b, double eps)
{
    return DistanceToSegment(p, a, b) <= eps;
}

// Closed segments meet (within eps).
bool SegmentsMeet(QPointF a, QPointF b, QPointF c, QPointF d, double eps)
{
    const double o1 = Orient(a, b, c), o2 = Orient(a, b, d);
    const double o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0)))
        return true;
    return OnSegment(c, a, b, eps) || OnSegment(d, a, b, eps) || OnSegment(a, c, d, eps)
        || OnSegment(b, c, d, eps);
}

QRectF Box(const TPolygon &p)
{
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (QPointF q : p) {
        x1 = std::min(x1, q.x()), y1 = std::min(y1, q.y());
        x2 = std::max(x2, q.x()), y2 = std::max(y2, q.y());
    }
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

bool BoxesMeet(const QRectF &a, const QRectF &b, double eps)
{
    return a.left() <= b.right() + eps && b.left() <= a.right() + eps && a.top() <= b.bottom() + eps
        && b.top() <= a.bottom() + eps;
}

// Parameters along a-b where it meets any edge of `poly`, with 0 and 1.
std::vector<double> CutParameters(QPointF a, QPointF b, const TPolygon &poly)
{
    std::vector<double> ts{0.0, 1.0};
    const QPointF r = b - a;
    const double rr = Dot(r, r);
    if (rr <= 0)
        return ts;
    const size_t n = poly.size();
    const double lx = std::min(a.x(), b.x()) - 1e-6, hx = std::max(a.x(), b.x()) + 1e-6;
    const double ly = std::min(a.y(), b.y()) - 1e-6, hy = std::max(a.y(), b.y()) + 1e-6;
    for (size_t i = 0; i < n; ++i) {
        const QPointF c = poly[i], d = poly[(i + 1) % n], s = d - c;
        if (std::max(c.x(), d.x()) < lx || std::min(c.x(), d.x()) > hx
            || std::max(c.y(), d.y()) < ly || std::min(c.y(), d.y()) > hy)
            continue;
        const double den = Cross(r, s);
        if (std::abs(den) > 1e-12) {
            const double t = Cross(c - a, s) / den, u = Cross(c - a, r) / den;
            if (t > 0 && t < 1 && u >= -1e-9 && u <= 1 + 1e-9)
                ts.push_back(t);
        }
        // Polygon vertices on the line (collinear overlaps and touching corners).
        for (QPointF v : {c, d}) {
            const double t = Dot(v - a, r) / rr;
            if (t > 0 && t < 1 && DistanceToSegment(v, a, b) < 1e-7)
                ts.push_back(t);
        }
    }
    std::sort(ts.begin(), ts.end());
    return ts;
}

// Every piece of every edge of `path` (cut where it meets `poly`) has its middle
// on the wanted side: inside-or-on `poly` (wantInside) or not strictly inside.
bool EdgesOnSide(const TPolygon &path, const TPolygon &poly, bool wantInside, double eps)
{
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = path[i], b = path[(i + 1) % n];
        const std::vector<double> ts = CutParameters(a, b, poly);
        for (size_t k = 0; k + 1 < ts.size(); ++k) {
            if (ts[k + 1] - ts[k] < 1e-12)
                continue;
            const QPointF m = a + (b - a) * ((ts[k] + ts[k + 1]) / 2);
            if (PointInPolygon(m, poly, eps, wantInside) != wantInside)
                return false;
        }
        if (PointInPolygon(a, poly, eps, wantInside) != wantInside)
            return false;
    }
    return true;
}

TPolygon ConvexHull(std::vector<QPointF> pts)
{
    std::sort(pts.begin(), pts.end(),
        [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    if (pts.size() < 3)
        return pts;
    TPolygon hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Orient(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Orient(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    hull.resize(k - 1);
    return hull;
}

// Segment a-b runs deeper than eps inside the convex polygon `hull` (counter-clockwise in
// the matrix sense, as ConvexHull gives it).
bool PenetratesConvex(QPointF a, QPointF b, const TPolygon &hull, double eps)
{
    const size_t n = hull.size();
    if (n < 3)
        return false;
    double tIn = 0, tOut = 1;
    const QPointF d = b - a;
    for (size_t i = 0; i < n; ++i) {
        const QPointF p = hull[i], q = hull[(i + 1) % n];
        const QPointF e = q - p;
        const double len = std::hypot(e.x(), e.y());
        if (len <= 1e-12)
            continue;
        const QPointF inward(-e.y() / len, e.x() / len);
        // Inside when Dot(inward, x - p) >= eps.
        const double num = Dot(inward, a - p) - eps, den = Dot(inward, d);
        if (std::abs(den) < 1e-15) {
            if (num < 0)
                return false;
            continue;
        }
        const double t = -num / den;
        if (den > 0)
            tIn = std::max(tIn, t);
        else
            tOut = std::min(tOut, t);
        if (tIn >= tOut)
            return false;
    }
    return tIn < tOut;
}

} // namespace

double PolygonArea(const TPolygon &p)
{
    double twice = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i)
        twice += Cross(p[i], p[(i + 1) % n]);
    return twice / 2;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = Dot(ab, ab);
    double t = len2 > 0 ? Dot(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + ab * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

double DistanceToBoundary(QPointF p, const TPolygon &poly)
{
    double best = 1e300;
    for (size_t i = 0, n = poly.size(); i < n; ++i)
        best = std::min(best, DistanceToSegment(p, poly[i], poly[(i + 1) % n]));
    return best;
}

bool PointInPolygon(QPointF p, const TPolygon &poly, double eps, bool onBoundary)
{
    if (poly.size() < 3)
        return false;
    if (DistanceToBoundary(p, poly) <= eps)
        return onBoundary;
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const QPointF a = poly[i], b = poly[j];
        if ((a.y() > p.y()) != (b.y() > p.y())) {
            const double x = a.x() + (p.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (p.x() < x)
                inside = !inside;
        }
    }
    return inside;
}

bool IsSimplePolygon(const TPolygon &p)
{
    const size_t n = p.size();
    if (n < 3 || std::abs(PolygonArea(p)) <= 1e-9)
        return false;
    const double eps = 1e-7;
    for (size_t i = 0; i < n; ++i) {
        const QPointF a = p[i], b = p[(i + 1) % n];
        // A neighbour folding back onto this edge.
        const QPointF c = p[(i + 2) % n];
        if (std::abs(Orient(a, b, c)) <= 1e-12 && Dot(b - a, c - b) < 0)
            return false;
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue; // neighbours through the closing point
            if (SegmentsMeet(a, b, p[j], p[(j + 1) % n], eps))
                return false;
        }
    }
    return true;
}

bool PolygonInside(const TPolygon &inner, const TPolygon &outer, double eps)
{
    if (inner.size() < 3 || outer.size() < 3)
        return false;
    return EdgesOnSide(inner, outer, true, eps) && EdgesOnSide(outer, inner, false, eps);
}

bool PolygonsOverlap(const TPolygon &a, const TPolygon &b, double eps)
{
    if (a.size() < 3 || b.size() < 3 || !BoxesMeet(Box(a), Box(b), eps))
        return false;
    if (!EdgesOnSide(a, b, false, eps) || !EdgesOnSide(b, a, false, eps))
        return true;
    // Equal polygons: every boundary point on the other's boundary.
    const QPointF m = (a[0] + a[1]) / 2, e = a[1] - a[0];
    const double len = std::hypot(e.x(), e.y());
    if (len <= 0)
        return false;
    const QPointF probe = m + QPointF(-e.y(), e.x()) / len * (4 * eps);
    return PointInPolygon(probe, a, eps / 2, false) && PointInPolygon(probe, b, eps / 2, false);
}

bool ClearanceKept(const TPolygon &inner, const TPolygon &outer, double left, double right,
    double top, double bottom, double eps)
{
    if (left + right <= eps && top + bottom <= eps)
        return true;
    const QPointF corners[4] = {{-left, -top}, {right, -top}, {right, bottom}, {-left, bottom}};
    const QRectF innerBox = Box(inner);
    for (size_t i = 0, n = outer.size(); i < n; ++i) {
        const QRectF edgeBox =
            Box({outer[i], outer[(i + 1) % n]}).adjusted(-right, -bottom, left, top);
        if (!BoxesMeet(edgeBox, innerBox, eps))
            continue;
        // Where a point of `inner` must not be: the edge swept back over the clearances.
        std::vector<QPointF> pts;
        for (QPointF c : corners) {
            pts.push_back(outer[i] - c);
            pts.push_back(outer[(i + 1) % n] - c);
        }
        const TPolygon hull = ConvexHull(pts);
        for (size_t k = 0, m = inner.size(); k < m; ++k)
            if (PenetratesConvex(inner[k], inner[(k + 1) % m], hull, eps))
                return false;
    }
    return true;
}

} // namespace shpdb
