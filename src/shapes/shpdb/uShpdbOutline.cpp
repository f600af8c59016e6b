// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbOutline.h"

#include "uShpdbPolygon.h"

#include <algorithm>
#include <cmath>
#include <QLineF>
#include <QtMath>

namespace shpdb {

namespace {

constexpr double kEps = 1e-4; // mm: shorter pieces are left out
constexpr double kCheckStepDeg = 5.0; // arc division for the self-crossing test

// A piece of a corner path in the corner's (s, t) axes.
struct TLocalPiece
{
    bool isArc = false;
    double s1 = 0, t1 = 0, s2 = 0, t2 = 0;
    double cs = 0, ct = 0, rx = 0, ry = 0, th0 = 0, dth = 0;
};

TLocalPiece LocalLine(double s1, double t1, double s2, double t2)
{
    TLocalPiece p;
    p.s1 = s1, p.t1 = t1, p.s2 = s2, p.t2 = t2;
    return p;
}

TLocalPiece LocalArc(double cs, double ct, double rx, double ry, double th0, double dth)
{
    TLocalPiece p;
    p.isArc = true;
    p.cs = cs, p.ct = ct, p.rx = rx, p.ry = ry, p.th0 = th0, p.dth = dth;
    p.s1 = cs + rx * std::cos(th0), p.t1 = ct + ry * std::sin(th0);
    p.s2 = cs + rx * std::cos(th0 + dth), p.t2 = ct + ry * std::sin(th0 + dth);
    return p;
}

// Corner axes: the rectangle corner and the signs of its s and t directions.
struct TCornerFrame
{
    QPointF corner;
    double ux;
    double vy;
    bool verticalFirst; // clockwise run enters on the vertical edge

    QPointF Point(double s, double t) const { return corner + QPointF(ux * s, vy * t); }

    TSegment Map(const TLocalPiece &p) const
    {
        TSegment seg;
        seg.p1 = Point(p.s1, p.t1);
        seg.p2 = Point(p.s2, p.t2);
        if (p.isArc) {
            seg.isArc = true;
            seg.arc.c = Point(p.cs, p.ct);
            seg.arc.rx = p.rx;
            seg.arc.ry = p.ry;
            seg.arc.t0 = std::atan2(vy * std::sin(p.th0), ux * std::cos(p.th0));
            seg.arc.dt = p.dth * ux * vy;
        }
        return seg;
    }
};

TCornerFrame CornerFrame(int corner, double w, double h)
{
    switch (corner) {
    case ciTL:
        return {{0, 0}, 1, 1, true};
    case ciTR:
        return {{w, 0}, -1, 1, false};
    case ciBR:
        return {{w, h}, -1, -1, true};
    default:
        return {{0, h}, 1, -1, false};
    }
}

// How far a corner operation reaches along its horizontal and vertical edge.
struct TCornerReach
{
    double alongH = 0;
    double alongV = 0;
};

bool Finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

QString CornerName(int corner)
{
    static const char *names[4] = {"levý horní", "pravý horní", "pravý dolní", "levý dolní"};
    return QString::fromUtf8(names[corner & 3]);
}

QString EdgeName(int edge)
{
    static const char *names[4] = {"horní", "pravá", "dolní", "levá"};
    return QString::fromUtf8(names[edge & 3]);
}

// The corner's path from its horizontal-edge point to its vertical-edge point.
bool CornerPath(uint8_t code, const TCornerParam &p, std::vector<TLocalPiece> &path,
    TCornerReach &reach, QString *why)
{
    const double x = p.X, y = p.Y, a = p.A, b = p.B;
    auto need = [&](bool ok) {
        if (!ok && why)
            *why = QStringLiteral("neplatné parametry operace");
        return ok;
    };
    switch (code) {
    case coNormal:
        return true;
    case coChamfer:
        if (!need(Finite({x, y}) && x > 0 && y > 0))
            return false;
        path = {LocalLine(x, 0, 0, y)};
        break;
    case coDoubleNotch:
        if (!need(Finite({x, y}) && x > 0 && y > 0))
            return false;
        path = {LocalLine(x, 0, x, y), LocalLine(x, y, 0, y)};
        break;
    case coDoubleSlantH:
        if (!need(Finite({x, y, a}) && x > 0 && y > 0 && a >= 0))
            return false;
        path = {LocalLine(x, 0, a, y), LocalLine(a, y, 0, y)};
        break;
    case coDoubleSlantV:
        if (!need(Finite({x, y, a}) && x > 0 && y > 0 && a >= 0))
            return false;
        path = {LocalLine(x, 0, x, a), LocalLine(x, a, 0, y)};
        break;
    case coRoundOuter:
        if (!need(Finite({x, y}) && x > 0 && y > 0))
            return false;
        path = {LocalArc(x, y, x, y, -M_PI / 2, -M_PI / 2)};
        break;
    case coRoundInner:
        if (!need(Finite({x, y}) && x > 0 && y > 0))
            return false;
        path = {LocalArc(0, 0, x, y, 0, M_PI / 2)};
        break;
    case coChamfer45: {
        if (!need(Finite({a}) && a > 0))
            return false;
        const double leg = a / std::sqrt(2.0);
        path = {LocalLine(leg, 0, 0, leg)};
        reach = {leg, leg};
        return true;
    }
    case coDoubleNotchChamfered:
        if (!need(Finite({x, y, a, b}) && x > 0 && y > 0 && a >= 0 && b >= 0 && a <= x && b <= y))
            return false;
        path = {
            LocalLine(x, 0, x, y - b), LocalLine(x, y - b, x - a, y), LocalLine(x - a, y, 0, y)};
        break;
    default:
        if (why)
            *why = QStringLiteral("neznámá operace (kód %1)").arg(code);
        return false;
    }
    reach = {x, y};
    return true;
}

// Edge axes: start corner, direction along the clockwise run, inward normal.
struct TEdgeFrame
{
    QPointF start;
    QPointF along;
    QPointF inward;
    double length;
    double depth; // extent of the part across the edge

    QPointF Point(double a, double d) const { return start + along * a + inward * d; }
};

TEdgeFrame EdgeFrame(int edge, double w, double h)
{
    switch (edge) {
    case eiT:
        return {{0, 0}, {1, 0}, {0, 1}, w, h};
    case eiR:
        return {{w, 0}, {0, 1}, {-1, 0}, h, w};
    case eiB:
        return {{w, h}, {-1, 0}, {0, -1}, w, h};
    default:
        return {{0, h}, {0, -1}, {1, 0}, h, w};
    }
}

// Start of a C-cut along its edge, from the position code.
double CutStart(uint8_t code, const TEdgeParam &p, double length, double realStart, double realEnd,
    double total)
{
    switch (code) {
    case eoCutCentredRect:
        return (length - total) / 2;
    case eoCutCentredReal:
        return realStart + (realEnd - realStart - total) / 2;
    case eoCutFromPrevRectCorner:
        return p.P;
    case eoCutFromStartRealCorner:
        return realStart + p.P;
    case eoCutFromNextRectCorner:
        return length - p.P - total;
    default:
        return realEnd - p.P - total;
    }
}

void AddLine(std::vector<TSegment> &out, QPointF a, QPointF b, int owner)
{
    if (QLineF(a, b).length() <= kEps)
        return;
    TSegment s;
    s.p1 = a;
    s.p2 = b;
    s.owner = owner;
    out.push_back(s);
}

bool EdgeSegments(const TShapeRecord &r, int edge, const TEdgeFrame &f, double realStart,
    double realEnd, std::vector<TSegment> &out, QString *error)
{
    const int owner = eiEdgeT + edge;
    const uint8_t code = r.EdgeOp[edge];
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("Hrana %1: %2.").arg(EdgeName(edge), why);
        return false;
    };
    if (realEnd < realStart - kEps)
        return fail(QStringLiteral("operace sousedních rohů se překrývají"));
    if (code == eoNormal) {
        AddLine(out, f.Point(realStart, 0), f.Point(realEnd, 0), owner);
        return true;
    }
    if (code > eoCutFromNextRealCorner)
        return fail(QStringLiteral("neznámá operace (kód %1)").arg(code));
    const TEdgeParam &p = r.EdgeParam[edge];
    const bool positional = code >= eoCutFromPrevRectCorner;
    if (!Finite({p.SW, p.W, p.EW, p.SH, p.EH}) || (positional && !Finite({p.P})))
        return fail(QStringLiteral("neplatné parametry výřezu"));
    const double total = double(p.SW) + p.W + p.EW;
    if (p.SW < 0 || p.W < 0 || p.EW < 0 || total <= kEps || p.SH <= 0 || p.EH <= 0
        || (positional && p.P < 0))
        return fail(QStringLiteral("neplatné parametry výřezu"));
    if (p.SH >= f.depth - kEps || p.EH >= f.depth - kEps)
        return fail(QStringLiteral("výřez je hlubší než dílec"));
    const double p0 = CutStart(code, p, f.length, realStart, realEnd, total);
    if (p0 < realStart - kEps || p0 + total > realEnd + kEps)
        return fail(QStringLiteral("výřez přesahuje skutečnou hranu"));
    const QPointF c0 = f.Point(p0, 0), c1 = f.Point(p0 + p.SW, p.SH);
    const QPointF c2 = f.Point(p0 + p.SW + p.W, p.EH), c3 = f.Point(p0 + total, 0);
    AddLine(out, f.Point(realStart, 0), c0, owner);
    AddLine(out, c0, c1, owner);
    AddLine(out, c1, c2, owner);
    AddLine(out, c2, c3, owner);
    AddLine(out, c3, f.Point(realEnd, 0), owner);
    return true;
}

void Number(std::vector<TSegment> &segments)
{
    size_t used[9] = {};
    for (TSegment &s : segments) {
        const std::vector<int> &numbers = ElementNumbers(s.owner);
        const size_t k = used[s.owner]++;
        s.number = k < numbers.size() ? numbers[k] : 0;
    }
}

bool CheckSimple(const TOutline &o, double w, double h, QString *error)
{
    for (const TSegment &s : o.segments) {
        const QRectF b = TOutline{{s}}.Bounds();
        if (b.left() < -kEps || b.top() < -kEps || b.right() > w + kEps || b.bottom() > h + kEps) {
            if (error)
                *error = QStringLiteral("Operace prvku %1 zasahuje mimo dílec.")
                             .arg(ElementName(s.owner));
            return false;
        }
    }
    if (!IsSimplePolygon(o.Polygon(kCheckStepDeg))) {
        if (error)
            *error = QStringLiteral("Operace se navzájem překrývají.");
        return false;
    }
    return true;
}

} // namespace

bool BuildOutline(const TShapeRecord &r, TOutline &out, QString *error)
{
    out.segments.clear();
    const double w = r.Width, h = r.Height;
    if (!Finite({w, h}) || w < 0 || h < 0) {
        if (error)
            *error = QStringLiteral("Neplatné rozměry dílce.");
        return false;
    }
    if (w <= kEps || h <= kEps)
        return true; // no shape yet
    std::vector<TLocalPiece> paths[4];
    TCornerReach reach[4];
    for (int c = 0; c < 4; ++c) {
        QString why;
        if (!CornerPath(r.CornerOp[c], CornerParamOf(r, c), paths[c], reach[c], &why)) {
            if (error)
                *error = QStringLiteral("Roh %1: %2.").arg(CornerName(c), why);
            return false;
        }
    }
    // Real edges between the corner operations: T, R, B, L.
    const double startCut[4] = {
        reach[ciTL].alongH, reach[ciTR].alongV, reach[ciBR].alongH, reach[ciBL].alongV};
    const double endCut[4] = {
        reach[ciTR].alongH, reach[ciBR].alongV, reach[ciBL].alongH, reach[ciTL].alongV};
    static const int cornerBefore[4] = {ciTL, ciTR, ciBR, ciBL};
    std::vector<TSegment> segs;
    for (int e = 0; e < 4; ++e) {
        const int c = cornerBefore[e];
        const TCornerFrame cf = CornerFrame(c, w, h);
        std::vector<TSegment> corner;
        for (const TLocalPiece &piece : paths[c]) {
            TSegment s = cf.Map(piece);
            s.owner = eiCornerTL + c;
            if (s.Length() > kEps)
                corner.push_back(s);
        }
        if (cf.verticalFirst) {
            std::reverse(corner.begin(), corner.end());
            for (TSegment &s : corner)
                s = s.Reversed();
        }
        segs.insert(segs.end(), corner.begin(), corner.end());
        const TEdgeFrame ef = EdgeFrame(e, w, h);
        if (!EdgeSegments(r, e, ef, startCut[e], ef.length - endCut[e], segs, error))
            return false;
    }
    Number(segs);
    TOutline o;
    o.segments = std::move(segs);
    if (!CheckSimple(o, w, h, error))
        return false;
    out = std::move(o);
    return true;
}

std::vector<double> EdgeStops(const TOutline &o, QPointF a, QPointF b)
{
    constexpr double eps = 1e-3;
    const QPointF along = b - a;
    const double len = std::hypot(along.x(), along.y());
    std::vector<double> at{0, len};
    if (len <= eps)
        return at;
    for (const TSegment &seg : o.segments)
        for (QPointF p : {seg.p1, seg.p2}) {
            const QPointF d = p - a;
            const double u = (d.x() * along.x() + d.y() * along.y()) / len;
            const double off = std::abs(d.x() * along.y() - d.y() * along.x()) / len;
            if (off < eps && u > eps && u < len - eps)
                at.push_back(u);
        }
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end(), [](double x, double y) { return y - x < eps; }),
        at.end());
    return at;
}

const std::vector<int> &ElementNumbers(int elementId)
{
    static const std::vector<int> lists[9] = {{}, {21, 22, 23}, {24, 25, 26}, {27, 28, 29},
        {30, 31, 32}, {1, 5, 6, 7, 8}, {2, 9, 10, 11, 12}, {3, 13, 14, 15, 16},
        {4, 17, 18, 19, 20}};
    return lists[(elementId >= 1 && elementId <= 8) ? elementId : 0];
}

QString ElementName(int elementId)
{
    if (elementId >= eiCornerTL && elementId <= eiCornerBL)
        return CornerName(elementId - eiCornerTL) + QStringLiteral(" roh");
    return EdgeName(elementId - eiEdgeT) + QStringLiteral(" hrana");
}

} // namespace shpdb
