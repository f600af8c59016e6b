// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbGeometry.h"

#include "uShpdbPolygon.h"

#include <algorithm>
#include <cmath>
#include <QLineF>
#include <QtMath>

namespace shpdb {

// t is the parameter of the ellipse, not the angle seen from the centre; the two agree on a
// circle. With Y down, growing t runs clockwise on screen.
QPointF TArc::At(double t) const
{
    const double ex = rx * std::cos(t), ey = ry * std::sin(t);
    const double cr = std::cos(rot), sr = std::sin(rot);
    return c + QPointF(cr * ex - sr * ey, sr * ex + cr * ey);
}

// The tolerance grows with the radius: 0.0005 at rx = 500, and never below 0.000001.
bool TSegment::IsCircle() const
{
    return isArc && std::abs(arc.rx - arc.ry) <= 1e-6 * std::max(arc.rx, 1.0);
}

double TSegment::Length() const
{
    if (!isArc)
        return QLineF(p1, p2).length();
    if (IsCircle())
        return arc.rx * std::abs(arc.dt);
    // Gauss-Legendre over 16 pieces: exact enough for any quarter ellipse.
    static const double xg[4] = {
        -0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    static const double wg[4] = {
        0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    const int pieces = 16;
    const double h = arc.dt / pieces;
    // Sums the speed of the point along the arc, hypot(rx sin t, ry cos t); the rotation of the
    // axes does not change it. The weights add up to 2, hence the half step at the end, and
    // std::abs covers arcs with negative dt.
    double sum = 0;
    for (int i = 0; i < pieces; ++i) {
        const double mid = arc.t0 + h * (i + 0.5);
        for (int k = 0; k < 4; ++k) {
            const double t = mid + h / 2 * xg[k];
            sum += wg[k] * std::hypot(arc.rx * std::sin(t), arc.ry * std::cos(t));
        }
    }
    return std::abs(sum * h / 2);
}

void TSegment::Flatten(double stepRad, std::vector<QPointF> &out) const
{
    if (!isArc) {
        out.push_back(p2);
        return;
    }
    const int n = stepRad > 0 ? std::max(1, int(std::ceil(std::abs(arc.dt) / stepRad - 1e-9))) : 1;
    for (int i = 1; i < n; ++i)
        out.push_back(arc.At(arc.t0 + arc.dt * i / n));
    // The stored end point rather than a computed one, so that neighbouring segments meet exactly.
    out.push_back(p2);
}

// An arc from 0 over +90 degrees becomes one from 90 over -90. Owner and number stay.
TSegment TSegment::Reversed() const
{
    TSegment r = *this;
    std::swap(r.p1, r.p2);
    if (isArc) {
        r.arc.t0 = arc.t0 + arc.dt;
        r.arc.dt = -arc.dt;
    }
    return r;
}

TRigid TRigid::Turn(double degrees, QPointF centre)
{
    TRigid t;
    // Negative because Y runs down: a turn by 90 takes (1, 0) to (0, -1), which is up on screen.
    t.angle = -qDegreesToRadians(degrees);
    t.c = std::cos(t.angle);
    t.s = std::sin(t.angle);
    // cos of 90 degrees comes out near 6e-17; snapping it to zero keeps quarter turns free of
    // rounding noise.
    if (std::abs(t.c) < 1e-15)
        t.c = 0;
    if (std::abs(t.s) < 1e-15)
        t.s = 0;
    // Keep the centre where it is.
    t.tx = centre.x() - (t.c * centre.x() - t.s * centre.y());
    t.ty = centre.y() - (t.s * centre.x() + t.c * centre.y());
    return t;
}

TRigid TRigid::Shift(double dx, double dy)
{
    TRigid t;
    t.tx = dx;
    t.ty = dy;
    return t;
}

QPointF TRigid::Map(QPointF p) const
{
    return {c * p.x() - s * p.y() + tx, s * p.x() + c * p.y() + ty};
}

// Radii, t0 and dt survive a rigid move, so only the centre and the axis rotation change.
TSegment TRigid::Map(const TSegment &seg) const
{
    TSegment r = seg;
    r.p1 = Map(seg.p1);
    r.p2 = Map(seg.p2);
    if (seg.isArc) {
        r.arc.c = Map(seg.arc.c);
        r.arc.rot = seg.arc.rot + angle;
    }
    return r;
}

// The product of the matrices with `n` on the left, so this transform's own shift is turned by `n`
// as well.
TRigid TRigid::Then(const TRigid &n) const
{
    TRigid r;
    r.c = n.c * c - n.s * s;
    r.s = n.s * c + n.c * s;
    r.tx = n.c * tx - n.s * ty + n.tx;
    r.ty = n.s * tx + n.c * ty + n.ty;
    r.angle = angle + n.angle;
    return r;
}

// The pointer leads into `segments` and is void once that vector changes; null when the number is
// absent.
const TSegment *TOutline::Segment(int number) const
{
    for (const TSegment &s : segments)
        if (s.number == number)
            return &s;
    return nullptr;
}

double TOutline::Area(double degStep) const
{
    if (segments.empty())
        return 0;
    if (degStep > 0)
        return PolygonArea(Polygon(degStep));
    // Twice the signed area, positive for a clockwise outline with Y down. A square of side 1 from
    // the origin sums to 2 and gives 1.
    double twice = 0;
    for (const TSegment &s : segments) {
        if (!s.isArc) {
            twice += s.p1.x() * s.p2.y() - s.p2.x() * s.p1.y();
            continue;
        }
        // Green's theorem on the exact ellipse arc.
        const QPointF d = s.p2 - s.p1;
        // For a full circle d is zero and the term is 2 pi r², so halving yields pi r².
        twice += s.arc.c.x() * d.y() - s.arc.c.y() * d.x() + s.arc.rx * s.arc.ry * s.arc.dt;
    }
    return twice / 2;
}

std::vector<QPointF> TOutline::Polygon(double degStep) const
{
    std::vector<QPointF> pts;
    if (segments.empty())
        return pts;
    pts.push_back(segments.front().p1);
    const double step = degStep > 0 ? qDegreesToRadians(degStep) : qDegreesToRadians(2.0);
    for (const TSegment &s : segments)
        s.Flatten(step, pts);
    pts.pop_back(); // the closing point repeats the first
    return pts;
}

// Keeps order, numbers and owners, so a segment can still be found by its number.
TOutline TOutline::Mapped(const TRigid &t) const
{
    TOutline r;
    r.segments.reserve(segments.size());
    for (const TSegment &s : segments)
        r.segments.push_back(t.Map(s));
    return r;
}

// Arcs are sampled at each degree. An extreme between two samples of a circle is missed by at most
// about 0.00004 of the radius. The early return keeps the 1e300 start values from getting out.
QRectF TOutline::Bounds() const
{
    if (segments.empty())
        return {};
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    auto take = [&](QPointF p) {
        x1 = std::min(x1, p.x()), y1 = std::min(y1, p.y());
        x2 = std::max(x2, p.x()), y2 = std::max(y2, p.y());
    };
    std::vector<QPointF> pts;
    for (const TSegment &s : segments) {
        take(s.p1);
        pts.clear();
        s.Flatten(qDegreesToRadians(1.0), pts);
        for (QPointF p : pts)
            take(p);
    }
    return QRectF(QPointF(x1, y1), QPointF(x2, y2));
}

TRigid LayoutTransform(const TShapeRecord &r, double angleDeg, QPointF position)
{
    TRigid t;
    // The turn about the origin moves the part above it, and the shift by Width brings it back: at
    // 800 x 300 the corner (800, 0) goes to (0, -800), then to (0, 0). Any other angle counts as
    // 0.
    if (std::abs(angleDeg - 90) < 1e-6)
        t = TRigid::Turn(90).Then(TRigid::Shift(0, r.Width));
    return t.Then(TRigid::Shift(position.x(), position.y()));
}

TRigid HoleTransform(const TShapeRecord &hole, double x, double y, double angleDeg)
{
    // The centre lands on (x + Width / 2, y + Height / 2) at every angle, so x and y describe the
    // hole before its turn.
    const QPointF centre(hole.Width / 2.0, hole.Height / 2.0);
    return TRigid::Turn(angleDeg, centre).Then(TRigid::Shift(x, y));
}

} // namespace shpdb
