// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbRenderer.h"

#include <algorithm>
#include <cmath>
#include <QFontMetricsF>
#include <QLocale>
#include <QtMath>

namespace shpdb {

namespace {

constexpr double kDrawStepDeg = 3.0;
constexpr double kMinTextPx = 6.0;

QPointF Unit(QPointF v)
{
    const double len = std::hypot(v.x(), v.y());
    return len > 0 ? v / len : QPointF();
}

QColor SystemColour(unsigned index)
{
    switch (index) {
    case 5:
        return Qt::white; // window
    case 15:
        return QColor(240, 240, 240); // button face
    case 16:
        return QColor(160, 160, 160); // button shadow
    case 13:
        return QColor(0, 120, 215); // highlight
    default:
        return Qt::black; // frames and texts
    }
}

} // namespace

QColor WinColour(unsigned value)
{
    if (value == 0x1FFFFFFFu)
        return Qt::transparent;
    if ((value >> 24) == 0xFF)
        return SystemColour(value & 0xFF);
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

TRenderer::TRenderer(
    const TInstance &inst, const TView &view, QPainter &painter, std::vector<QRectF> &occupiedTexts)
    : m_inst(inst)
    , m_view(view)
    , m_p(painter)
    , m_occupied(occupiedTexts)
    , m_lineScale(inst.target.lineScale > 0 ? inst.target.lineScale : 1.0)
{
}

QPen TRenderer::Pen(unsigned colour, double width) const
{
    QPen pen(WinColour(colour), std::max(1.0, width * m_lineScale));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QString TRenderer::Number(double value) const
{
    // Dimensions of a technical drawing carry no thousands separator ("2000", not "2 000").
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = locale.toString(value, 'f', std::clamp(m_inst.dims.decimals, 0, 6));
    const QString dot = locale.decimalPoint();
    if (s.contains(dot)) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(dot))
            s.chop(dot.size());
    }
    return s;
}

QPainterPath TRenderer::Path(const TOutline &o, const TRigid &toWorld) const
{
    QPainterPath path;
    if (o.IsEmpty())
        return path;
    const TOutline w = o.Mapped(toWorld);
    std::vector<QPointF> pts{w.segments.front().p1};
    for (const TSegment &s : w.segments)
        s.Flatten(qDegreesToRadians(kDrawStepDeg), pts);
    path.moveTo(Dev(pts.front()));
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(Dev(pts[i]));
    path.closeSubpath();
    return path;
}

QPainterPath TRenderer::SegmentPath(const TSegment &s, const TRigid &toWorld) const
{
    const TSegment w = toWorld.Map(s);
    std::vector<QPointF> pts{w.p1};
    w.Flatten(qDegreesToRadians(kDrawStepDeg), pts);
    QPainterPath path(Dev(pts.front()));
    for (size_t i = 1; i < pts.size(); ++i)
        path.lineTo(Dev(pts[i]));
    return path;
}

QPainterPath TRenderer::MaterialPath(const TShape &s) const
{
    const TRigid layout = s.Layout();
    QPainterPath path = Path(s.outline, layout);
    for (const THole &h : s.holes)
        path.addPath(Path(h.outline, h.InPart().Then(layout)));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void TRenderer::DrawShape(const TShape &s, const TVisualFlags &flags)
{
    const QRectF layoutRect(Dev(s.LayoutRect().topLeft()), Dev(s.LayoutRect().bottomRight()));
    if (flags.drawRect && !layoutRect.isEmpty()) {
        m_p.setPen(Pen(m_inst.rectPens.colorPen, m_inst.rectPens.widthPen));
        m_p.setBrush(WinColour(m_inst.rectPens.colorBkg));
        m_p.drawRect(layoutRect);
    }
    if (s.outline.IsEmpty())
        return;
    const QPainterPath material = MaterialPath(s);
    FillMaterial(s, material, flags.drawTexture);
    if (flags.drawBeplast)
        DrawBanding(s, material);
    StrokeOutlines(s);
    DrawHighlights(s);
    if (flags.drawDims || flags.drawCornerDims)
        DrawDimensions(s, flags.drawDims, flags.drawCornerDims);
    if (flags.drawHoleText)
        DrawHoleTexts(s);
    if (flags.drawFaceText)
        DrawFaceText(s);
}

void TRenderer::FillMaterial(const TShape &s, const QPainterPath &material, bool texture)
{
    m_p.setPen(Qt::NoPen);
    if (texture && !s.texture.image.isNull()) {
        QBrush brush(s.texture.image);
        // Texture pixels -> record millimetres -> layout -> device.
        QTransform t;
        const TTexture &tx = s.texture;
        QTransform toWorld;
        const TRigid layout = s.Layout();
        toWorld.setMatrix(layout.c, layout.s, 0, -layout.s, layout.c, 0, layout.tx, layout.ty, 1);
        QTransform toDevice = QTransform::fromScale(m_view.zoom, m_view.zoom);
        toDevice.translate(-m_view.x, -m_view.y);
        toDevice = toDevice * QTransform::fromTranslate(m_view.canvas.left(), m_view.canvas.top());
        if (tx.mode == 1) {
            t.scale(s.record.Width / std::max(1, tx.image.width()),
                s.record.Height / std::max(1, tx.image.height()));
        } else {
            t.translate(tx.refX, tx.refY);
            t.rotate(-tx.angle);
            t.scale(1.0 / tx.ppMm, 1.0 / tx.ppMm);
        }
        brush.setTransform(t * toWorld * toDevice);
        m_p.setBrush(brush);
    } else {
        m_p.setBrush(WinColour(m_inst.shapePens.colorBkg));
    }
    m_p.drawPath(material);
}

void TRenderer::StrokeOutlines(const TShape &s)
{
    const TRigid layout = s.Layout();
    m_p.setBrush(Qt::NoBrush);
    m_p.setPen(Pen(m_inst.shapePens.colorPen, m_inst.shapePens.widthPen));
    m_p.drawPath(Path(s.outline, layout));
    for (const THole &h : s.holes)
        m_p.drawPath(Path(h.outline, h.InPart().Then(layout)));
}

void TRenderer::DrawBanding(const TShape &s, const QPainterPath &material)
{
    const TShapePens &pens = m_inst.shapePens;
    // A strip inside the material: the inner half of a wide pen, clipped.
    const double strip = std::max(3.0, 1.5 * pens.widthPenBeplast * m_lineScale);
    const double outline = std::max(1.0, pens.widthPen * m_lineScale);
    m_p.save();
    m_p.setClipPath(material, Qt::IntersectClip);
    m_p.setBrush(Qt::NoBrush);
    auto draw = [&](const TShapeRecord &r, const TOutline &o, const TRigid &toWorld) {
        for (const TSegment &seg : o.segments) {
            const int i = seg.number - 1;
            if (!(r.BandMask & (1u << i)))
                continue;
            const auto it = m_inst.bandings.find(r.SegBepId[i]);
            const unsigned colour =
                it != m_inst.bandings.end() ? it->second.colour : pens.colorPenBeplast;
            QPen pen(WinColour(colour), 2 * strip + outline);
            pen.setCapStyle(Qt::FlatCap);
            m_p.setPen(pen);
            m_p.drawPath(SegmentPath(seg, toWorld));
        }
    };
    const TRigid layout = s.Layout();
    draw(s.record, s.outline, layout);
    for (const THole &h : s.holes)
        draw(h.data.record, h.outline, h.InPart().Then(layout));
    m_p.restore();
}

void TRenderer::DrawHighlights(const TShape &s)
{
    const TShapePens &pens = m_inst.shapePens;
    const THighlight &hi = s.highlight;
    const TRigid layout = s.Layout();
    auto outlineOf = [&](int holeId, const TOutline *&o, TRigid &t) {
        if (holeId <= 0) {
            o = &s.outline;
            t = layout;
            return true;
        }
        for (const THole &h : s.holes)
            if (h.id == holeId) {
                o = &h.outline;
                t = h.InPart().Then(layout);
                return true;
            }
        return false;
    };
    const TOutline *o = nullptr;
    TRigid t;
    m_p.setBrush(Qt::NoBrush);
    if ((hi.hi == 5 || hi.hi == 6) && hi.hiSegId > 0
        && outlineOf(hi.hi == 5 ? -1 : hi.hiHoleId, o, t))
        if (const TSegment *seg = o->Segment(hi.hiSegId)) {
            QPen pen = Pen(pens.colorPenHi, pens.widthPenHi);
            pen.setCapStyle(Qt::RoundCap);
            m_p.setPen(pen);
            m_p.drawPath(SegmentPath(*seg, t));
        }
    if (hi.cornerEdgeHoleId != 0 && hi.cornerEdge >= 1 && hi.cornerEdge <= 8
        && outlineOf(hi.cornerEdgeHoleId, o, t)) {
        m_p.setPen(Pen(pens.colorPenHi, pens.widthPenHi + std::max(0, hi.cornerEdgeDelta)));
        for (const TSegment &seg : o->segments)
            if (seg.owner == hi.cornerEdge)
                m_p.drawPath(SegmentPath(seg, t));
    }
    if (hi.controlPoint > 0 && outlineOf(hi.controlPointHid, o, t))
        if (const TSegment *seg = o->Segment(hi.controlPoint)) {
            const QPointF c = Dev(t.Map(seg->p1));
            const double r = 2 + pens.widthPenHi * m_lineScale;
            m_p.setPen(Pen(pens.colorPen, 1));
            m_p.setBrush(WinColour(pens.colorPenHi));
            m_p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        }
}

void TRenderer::DrawDimensions(const TShape &s, bool overall, bool chains)
{
    const double h = std::max(kMinTextPx, double(m_inst.dims.height));
    const double gap = 4 + h * std::max(0.0f, m_inst.dims.pos) * 0.5;
    const double rowStep = h * 1.8;
    for (const TDimItem &d : ShapeDimensions(s, overall, chains)) {
        if (d.kind == dkHoleSize)
            HoleSize(d);
        else
            Dimension(
                Dev(d.a), Dev(d.b), d.outward, d.row < 0 ? 0 : gap + d.row * rowStep, d.value);
    }
}

void TRenderer::HoleSize(const TDimItem &d)
{
    const QPointF a = Dev(d.a), b = Dev(d.b);
    QFont font(m_inst.dims.font);
    font.setPixelSize(std::max(int(kMinTextPx), m_inst.dims.height));
    const QString text = Number(d.value) + QStringLiteral(" × ") + Number(d.value2);
    // Inside the hole, under its own text; left out where even the smallest text does not fit.
    const double room =
        std::abs(b.x() - a.x()) * std::min(1.0f, std::max(0.1f, m_inst.dims.maxPercent));
    QFont smallest(font);
    smallest.setPixelSize(int(kMinTextPx));
    if (QFontMetricsF(smallest).horizontalAdvance(text) > room)
        return;
    const QPointF centre = (a + b) / 2 + d.outward * (font.pixelSize() * 0.9);
    PlaceText(text, font, centre, 0, room, d.outward, m_inst.dims.checkOverlap,
        WinColour(m_inst.shapePens.colorPen));
}

void TRenderer::Dimension(QPointF a, QPointF b, QPointF outward, double offset, double value)
{
    const double len = std::hypot(b.x() - a.x(), b.y() - a.y());
    if (len < 2)
        return;
    const QColor colour = WinColour(m_inst.shapePens.colorPen);
    const QPointF a2 = a + outward * offset, b2 = b + outward * offset;
    QPen thin(colour, 1);
    m_p.setPen(thin);
    m_p.setBrush(colour);
    if (offset > 0) {
        m_p.drawLine(a + outward * 2, a2 + outward * 3);
        m_p.drawLine(b + outward * 2, b2 + outward * 3);
    }
    m_p.drawLine(a2, b2);
    // Filled arrow heads pointing at the extension lines.
    const QPointF dir = Unit(b2 - a2), side(-dir.y(), dir.x());
    const double head = std::min(8.0, len / 4);
    for (auto [tip, d] : {std::pair{a2, dir}, std::pair{b2, -dir}}) {
        const QPointF base = tip + d * head;
        m_p.drawPolygon(QPolygonF{tip, base + side * (head / 3), base - side * (head / 3)});
    }
    double angle = qRadiansToDegrees(std::atan2(dir.y(), dir.x()));
    if (angle > 90.5 || angle < -89.5)
        angle += 180;
    QFont font(m_inst.dims.font);
    font.setPixelSize(std::max(int(kMinTextPx), m_inst.dims.height));
    const double textShift = font.pixelSize() * 0.65 + 1;
    PlaceText(Number(value), font, (a2 + b2) / 2 + outward * textShift, angle,
        len * std::max(0.1f, m_inst.dims.maxPercent), outward, m_inst.dims.checkOverlap, colour);
}

bool TRenderer::PlaceText(const QString &text, QFont font, QPointF centre, double angleDeg,
    double maxWidth, QPointF shiftDir, bool avoidOverlap, const QColor &colour)
{
    if (text.isEmpty())
        return false;
    QFontMetricsF fm(font);
    double width = fm.horizontalAdvance(text);
    if (width > maxWidth && font.pixelSize() > kMinTextPx) {
        font.setPixelSize(std::max(int(kMinTextPx), int(font.pixelSize() * maxWidth / width)));
        fm = QFontMetricsF(font);
        width = fm.horizontalAdvance(text);
    }
    const double height = fm.height();
    QTransform turn;
    turn.rotate(angleDeg);
    const QRectF local(-width / 2, -height / 2, width, height);
    QRectF box = turn.mapRect(local).translated(centre);
    if (avoidOverlap) {
        int tries = 0;
        auto hit = [&] {
            return std::any_of(m_occupied.begin(), m_occupied.end(),
                [&](const QRectF &r) { return r.intersects(box); });
        };
        while (hit() && tries < 4) {
            centre += shiftDir * height;
            box = turn.mapRect(local).translated(centre);
            ++tries;
        }
        if (hit())
            return false;
    }
    m_occupied.push_back(box);
    m_p.save();
    m_p.translate(centre);
    m_p.rotate(angleDeg);
    m_p.setFont(font);
    m_p.setPen(colour);
    m_p.drawText(local, Qt::AlignCenter, text);
    m_p.restore();
    return true;
}

void TRenderer::DrawFaceText(const TShape &s)
{
    if (s.text.isEmpty())
        return;
    const QRectF r(Dev(s.LayoutRect().topLeft()), Dev(s.LayoutRect().bottomRight()));
    QFont font(m_inst.dims.font);
    font.setPixelSize(std::max(int(kMinTextPx), int(m_inst.dims.height * 1.2)));
    const QStringList lines = s.text.split(QLatin1Char('\n'));
    QFontMetricsF fm(font);
    double width = 0;
    for (const QString &line : lines)
        width = std::max(width, fm.horizontalAdvance(line));
    const double height = fm.lineSpacing() * lines.size();
    // Leaves room along the edges for segment labels.
    const double fit = std::min(
        {1.0, r.width() * 0.7 / std::max(1.0, width), r.height() * 0.5 / std::max(1.0, height)});
    if (fit < 1.0)
        font.setPixelSize(std::max(int(kMinTextPx), int(font.pixelSize() * fit)));
    m_p.setFont(font);
    m_p.setPen(WinColour(m_inst.shapePens.colorPen));
    m_p.drawText(r, Qt::AlignCenter, s.text);
}

void TRenderer::DrawHoleTexts(const TShape &s)
{
    QFont font(m_inst.dims.font);
    font.setPixelSize(std::max(int(kMinTextPx), m_inst.dims.height));
    m_p.setFont(font);
    m_p.setPen(WinColour(m_inst.shapePens.colorPen));
    const TRigid layout = s.Layout();
    for (const THole &h : s.holes) {
        const QRectF r = Path(h.outline, h.InPart().Then(layout)).boundingRect();
        m_p.drawText(r, Qt::AlignCenter, h.text.isEmpty() ? QString::number(h.id) : h.text);
    }
}

void TRenderer::EmphasiseHole(const TShape &s, const THole &h)
{
    const QPainterPath path = Path(h.outline, h.InPart().Then(s.Layout()));
    QColor fill = WinColour(m_inst.shapePens.colorPenHi);
    fill.setAlpha(90);
    m_p.setBrush(fill);
    m_p.setPen(Pen(m_inst.shapePens.colorPenHi, m_inst.shapePens.widthPenHi));
    m_p.drawPath(path);
    m_p.setPen(Pen(m_inst.rectPens.colorPenHi, 1));
    m_p.setBrush(Qt::NoBrush);
    m_p.drawRect(path.boundingRect().adjusted(-3, -3, 3, 3));
}

void TRenderer::DrawRect(const TLayoutRect &r)
{
    m_p.setPen(r.width > 0 ? Pen(unsigned(r.pen), r.width) : QPen(Qt::NoPen));
    m_p.setBrush(WinColour(r.fill));
    m_p.drawRect(QRectF(Dev(r.p1), Dev(r.p2)).normalized());
}

void TRenderer::DrawArrow(const TLayoutArrow &a)
{
    const QColor colour = WinColour(a.colour);
    m_p.setPen(QPen(colour, std::max(1.0, m_lineScale)));
    m_p.setBrush(colour);
    const QPointF p1 = Dev(a.p1), p2 = Dev(a.p2);
    m_p.drawLine(p1, p2);
    const QPointF dir = Unit(p2 - p1), side(-dir.y(), dir.x());
    const double len = a.headLength * m_view.zoom, half = a.headWidth * m_view.zoom / 2;
    auto head = [&](QPointF tip, QPointF d) {
        const QPointF base = tip - d * len;
        m_p.drawPolygon(QPolygonF{tip, base + side * half, base - side * half});
    };
    head(p2, dir);
    if (a.bothEnds)
        head(p1, -dir);
}

void TRenderer::DrawText(const TLayoutText &t)
{
    const QPointF p1 = Dev(t.p1), p2 = Dev(t.p2);
    const double len = std::hypot(p2.x() - p1.x(), p2.y() - p1.y());
    QFont font(t.font.isEmpty() ? m_inst.dims.font : t.font);
    font.setPixelSize(std::max(int(kMinTextPx), t.height > 0 ? t.height : m_inst.dims.height));
    const QPointF dir = len > 0 ? (p2 - p1) / len : QPointF(1, 0);
    // Inside a clockwise outline on screen.
    const QPointF inward(-dir.y(), dir.x());
    double angle = qRadiansToDegrees(std::atan2(dir.y(), dir.x()));
    if (angle > 90.5 || angle < -89.5)
        angle += 180;
    const QPointF centre = (p1 + p2) / 2 + inward * (t.pos * (font.pixelSize() * 0.5 + 2));
    const double maxWidth = len > 0 ? len * std::max(0.1f, t.maxPercent) : 1e9;
    PlaceText(t.text, font, centre, angle, maxWidth, inward, t.checkOverlap, WinColour(t.colour));
}

} // namespace shpdb
