// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbDims.h"

#include "uShpdbOutline.h"

#include <algorithm>
#include <cmath>

namespace shpdb {

namespace {

constexpr double kEps = 1e-3;

QPointF Unit(QPointF v)
{
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF(0, -1);
}

// Builds the list in the record frame and maps every item to the world.
class TDimBuilder
{
public:
    explicit TDimBuilder(const TShape &s)
        : m_s(s)
        , m_layout(s.Layout())
        , m_w(s.record.Width)
        , m_h(s.record.Height)
    {
    }

    void Chains();
    void Overall();
    void CutDepths();
    void NotchDepths();
    void Holes();
    std::vector<TDimItem> items;

private:
    QPointF Corner(int i) const
    {
        const QPointF c[4] = {{0, 0}, {m_w, 0}, {m_w, m_h}, {0, m_h}};
        return c[i & 3];
    }
    QPointF Direction(QPointF at, QPointF d) const
    {
        return Unit(m_layout.Map(at + d) - m_layout.Map(at));
    }
    // An item measured between record points a and b.
    void Add(TDimKind kind, QPointF a, QPointF b, QPointF outward, int row, double value,
        double value2 = 0)
    {
        items.push_back(
            {kind, m_layout.Map(a), m_layout.Map(b), Direction(a, outward), row, value, value2});
    }

    const TShape &m_s;
    const TRigid m_layout;
    const double m_w;
    const double m_h;
    bool m_chained[4] = {};
};

void TDimBuilder::Chains()
{
    const QPointF centre(m_w / 2, m_h / 2);
    for (int e = 0; e < 4; ++e) {
        const QPointF a = Corner(e), b = Corner(e + 1), along = b - a;
        const std::vector<double> at = EdgeStops(m_s.outline, a, b);
        if (at.size() <= 2)
            continue;
        m_chained[e] = true;
        const double len = at.back();
        const QPointF outward = Unit((a + b) / 2 - centre);
        for (size_t k = 0; k + 1 < at.size(); ++k)
            Add(dkChain, a + along * (at[k] / len), a + along * (at[k + 1] / len), outward, 0,
                at[k + 1] - at[k]);
    }
}

void TDimBuilder::Overall()
{
    // Above and left of the laid-out rectangle, one row further out where a chain runs there.
    const QRectF r = m_s.LayoutRect();
    const QPointF centre(m_w / 2, m_h / 2);
    auto rowFacing = [&](QPointF worldOutward) {
        for (int e = 0; e < 4; ++e) {
            const QPointF mid = (Corner(e) + Corner(e + 1)) / 2;
            const QPointF d = Direction(centre, mid - centre);
            if (m_chained[e] && d.x() * worldOutward.x() + d.y() * worldOutward.y() > 0.9)
                return 1;
        }
        return 0;
    };
    items.push_back(
        {dkOverall, r.topLeft(), r.topRight(), {0, -1}, rowFacing({0, -1}), r.width(), 0});
    items.push_back(
        {dkOverall, r.bottomLeft(), r.topLeft(), {-1, 0}, rowFacing({-1, 0}), r.height(), 0});
}

void TDimBuilder::CutDepths()
{
    // Flank depths measured square to the edge, their lines inside the cut next to the flanks.
    for (int e = 0; e < 4; ++e) {
        if (m_s.record.EdgeOp[e] < eoCutCentredRect
            || m_s.record.EdgeOp[e] > eoCutFromNextRealCorner)
            continue;
        const QPointF a = Corner(e), u = Unit(Corner(e + 1) - a), inward(-u.y(), u.x());
        std::vector<QPointF> pts;
        for (const TSegment &seg : m_s.outline.segments)
            if (seg.owner == eiEdgeT + e) {
                if (pts.empty())
                    pts.push_back(seg.p1);
                pts.push_back(seg.p2);
            }
        auto depth = [&](QPointF p) {
            const QPointF d = p - a;
            return d.x() * inward.x() + d.y() * inward.y();
        };
        const auto first =
            std::find_if(pts.begin(), pts.end(), [&](QPointF p) { return depth(p) > kEps; });
        if (first == pts.end())
            continue;
        const auto last =
            std::find_if(pts.rbegin(), pts.rend(), [&](QPointF p) { return depth(p) > kEps; });
        const QPointF f1 = *first, f2 = *last;
        const double d1 = depth(f1), d2 = depth(f2);
        Add(dkDepth, f1 - inward * d1, f1, u, 0, d1);
        if (std::abs(d1 - d2) > kEps)
            Add(dkDepth, f2 - inward * d2, f2, -u, 0, d2);
    }
}

void TDimBuilder::NotchDepths()
{
    // The chains already give a notch's X and Y; what they cannot show are the
    // inner legs of the slanted notches and the cut of the chamfered one.
    const QPointF sAxis[4] = {{1, 0}, {-1, 0}, {-1, 0}, {1, 0}};
    const QPointF tAxis[4] = {{0, 1}, {0, 1}, {0, -1}, {0, -1}};
    for (int c = 0; c < 4; ++c) {
        const TCornerParam &p = CornerParamOf(m_s.record, c);
        const QPointF o = Corner(c), s = sAxis[c], t = tAxis[c];
        auto at = [&](double sv, double tv) { return o + s * sv + t * tv; };
        switch (m_s.record.CornerOp[c]) {
        case coDoubleSlantH:
            Add(dkDepth, at(0, p.Y), at(p.A, p.Y), -t, 0, p.A);
            break;
        case coDoubleSlantV:
            Add(dkDepth, at(p.X, 0), at(p.X, p.A), -s, 0, p.A);
            break;
        case coDoubleNotchChamfered:
            Add(dkDepth, at(p.X - p.A, p.Y), at(p.X, p.Y), t, 0, p.A);
            Add(dkDepth, at(p.X, p.Y - p.B), at(p.X, p.Y), s, 0, p.B);
            break;
        default:
            break;
        }
    }
}

// The line of a hole's position: through its middle, or along its side when
// the middle would run through the face text in the part's centre.
double HoleLine(double from, double to, double partCentre)
{
    if (from >= partCentre || to <= partCentre)
        return (from + to) / 2;
    return partCentre - from > to - partCentre ? from : to;
}

void TDimBuilder::Holes()
{
    // Each hole from the part's left and top edge, or from the hole before it on that
    // line, so the lines of a row of holes follow each other instead of overlapping.
    std::vector<QRectF> boxes;
    for (const THole &h : m_s.holes)
        boxes.push_back(h.outline.Mapped(h.InPart()).Bounds());
    for (const QRectF &b : boxes) {
        const double y = HoleLine(b.top(), b.bottom(), m_h / 2),
                     x = HoleLine(b.left(), b.right(), m_w / 2);
        double left = 0, top = 0;
        for (const QRectF &o : boxes) {
            if (o.top() <= y && o.bottom() >= y && o.right() <= b.left() + kEps)
                left = std::max(left, o.right());
            if (o.left() <= x && o.right() >= x && o.bottom() <= b.top() + kEps)
                top = std::max(top, o.bottom());
        }
        if (b.left() - left > kEps)
            Add(dkHolePosition, {left, y}, {b.left(), y}, {0, -1}, -1, b.left() - left);
        if (b.top() - top > kEps)
            Add(dkHolePosition, {x, top}, {x, b.top()}, {-1, 0}, -1, b.top() - top);
        // The size as the hole is seen: a turned shape shows it turned.
        const QRectF seen =
            QRectF(m_layout.Map(b.topLeft()), m_layout.Map(b.bottomRight())).normalized();
        items.push_back({dkHoleSize, {seen.left(), seen.center().y()},
            {seen.right(), seen.center().y()}, {0, 1}, -1, seen.width(), seen.height()});
    }
}

} // namespace

std::vector<TDimItem> ShapeDimensions(const TShape &s, bool overall, bool operations)
{
    TDimBuilder b(s);
    if (s.outline.IsEmpty())
        return {};
    if (operations)
        b.Chains();
    if (overall)
        b.Overall();
    if (operations) {
        b.CutDepths();
        b.NotchDepths();
    }
    if (overall)
        b.Holes();
    return std::move(b.items);
}

} // namespace shpdb
