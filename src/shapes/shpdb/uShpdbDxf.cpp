// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbDxf.h"

#include "uShpdbDims.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <dxflib/dl_attributes.h>
#include <dxflib/dl_dxf.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryFile>
#include <QtMath>

namespace shpdb {

namespace {

// One corner of a polyline together with the shape of the edge that leaves it towards the next
// vertex. In a closed polyline the last vertex therefore describes the closing edge.
struct TVertex
{
    QPointF p;
    // Tangent of a quarter of the arc's sweep, 0 for a straight edge. It is a ratio, so WriteDxf
    // scales the points and leaves it alone.
    double bulge = 0;
};

// A closed one must not repeat its first point at the end; the closed flag makes the reader draw
// the last edge.
struct TPolyline
{
    int layer;
    std::vector<TVertex> vertices;
    bool closed;
};

// `at` is the centre of the text and `height` is still unscaled, but `angleDeg` already counts for
// the mirrored drawing and is written unchanged.
struct TText
{
    int layer;
    QPointF at;
    double height;
    double angleDeg;
    QString text;
};

// Collects the drawing in world millimetres (Y down) before it is written.
class TDxfDrawing
{
public:
    explicit TDxfDrawing(const TDxfOptions &o)
        : m_o(o)
    {
    }

    void Shape(const TShape &s, const TInstance &inst);
    void LayoutItems(const TLayout &layout, double textHeight);
    std::vector<TPolyline> polylines;
    std::vector<TText> texts;

private:
    void Outline(int layer, const TOutline &o, const TRigid &t);
    void Segment(int layer, const TSegment &s);
    void AppendSegment(std::vector<TVertex> &v, const TSegment &s) const;
    void Banding(const TShapeRecord &r, const TOutline &o, const TRigid &t);
    void Dimension(
        QPointF a, QPointF b, QPointF outward, double offset, double h, const QString &text);
    void Dimensions(const TShape &s);

    // Held by reference, so the options must outlive the drawing.
    const TDxfOptions &m_o;
};

// Text angle of a direction in the drawing; mirrored Y, never upside down.
double TextAngle(QPointF d)
{
    double angle = -qRadiansToDegrees(std::atan2(d.y(), d.x()));
    // The half degree of slack sends both senses of a vertical line to 90 despite rounding:
    // straight down gives -90, which becomes 90, and straight up stays 90.
    if (angle > 90.5 || angle < -89.5)
        angle += 180;
    return angle;
}

// One decimal at most, and a whole number loses its ".0": 599.96 gives "600", 12.34 gives "12.3".
QString DimNumber(double v)
{
    QString s = QString::number(v, 'f', 1);
    if (s.endsWith(QLatin1String(".0")))
        s.chop(2);
    return s;
}

// Adds the start of the segment and any points inside it, but not p2, because the next segment of
// an outline starts there. A caller with an open line has to add p2 itself.
void TDxfDrawing::AppendSegment(std::vector<TVertex> &v, const TSegment &s) const
{
    if (!s.isArc) {
        v.push_back({s.p1, 0});
        return;
    }
    // A circular arc stays one exact edge: a clockwise quarter has dt = pi/2 and gets the bulge
    // -tan(22.5°), about -0.414.
    if (s.IsCircle()) {
        // Clockwise on screen is clockwise in the mirrored drawing: negative bulge.
        v.push_back({s.p1, std::tan(-s.arc.dt / 4)});
        return;
    }
    // A 90 degree arc at step 10 gives 9 chords, a 95 degree one 10. The 1e-9 keeps a quotient
    // that rounding has lifted just above 9 from costing a tenth chord. The step is a divisor and
    // must be above zero.
    const int n =
        std::max(1, int(std::ceil(std::abs(qRadiansToDegrees(s.arc.dt)) / m_o.degStep - 1e-9)));
    for (int i = 0; i < n; ++i)
        v.push_back({s.arc.At(s.arc.t0 + s.arc.dt * i / n), 0});
}

// Maps the outline first, so that the stored points are in world coordinates and share one frame
// with dimensions and layout items.
void TDxfDrawing::Outline(int layer, const TOutline &o, const TRigid &t)
{
    if (o.IsEmpty() || !m_o.layerOn[layer])
        return;
    TPolyline pl{layer, {}, true};
    for (const TSegment &s : o.Mapped(t).segments)
        AppendSegment(pl.vertices, s);
    polylines.push_back(std::move(pl));
}

// Does not look at layerOn; the caller has to do that. The end point carries bulge 0 since no edge
// leaves it.
void TDxfDrawing::Segment(int layer, const TSegment &s)
{
    TPolyline pl{layer, {}, false};
    AppendSegment(pl.vertices, s);
    pl.vertices.push_back({s.p2, 0});
    polylines.push_back(std::move(pl));
}

void TDxfDrawing::Banding(const TShapeRecord &r, const TOutline &o, const TRigid &t)
{
    if (!m_o.layerOn[dlBep])
        return;
    // Bit 0 stands for segment 1, so a mask of binary 101 draws segments 1 and 3. Numbers run from
    // 1 to 32, which keeps the shift inside 32 bits. Neighbouring banded segments stay separate
    // polylines.
    for (const TSegment &s : o.segments)
        if (r.BandMask & (1u << (s.number - 1)))
            Segment(dlBep, t.Map(s));
}

// With h = 10 and offset = 20 the line lies 20 from the measured points, the extension lines end
// at 25 and the text is centred at 29. With offset 0 there are no extension lines. `outward` has
// to be a unit vector for these distances to hold.
void TDxfDrawing::Dimension(
    QPointF a, QPointF b, QPointF outward, double offset, double h, const QString &text)
{
    const QPointF a2 = a + outward * offset, b2 = b + outward * offset;
    if (offset > 0) {
        polylines.push_back({dlDim, {{a, 0}, {a2 + outward * (h / 2), 0}}, false});
        polylines.push_back({dlDim, {{b, 0}, {b2 + outward * (h / 2), 0}}, false});
    }
    polylines.push_back({dlDim, {{a2, 0}, {b2, 0}}, false});
    texts.push_back({dlDim, (a2 + b2) / 2 + outward * (h * 0.9), h, TextAngle(b2 - a2), text});
}

void TDxfDrawing::Dimensions(const TShape &s)
{
    if (!m_o.layerOn[dlDim])
        return;
    const QRectF r = s.LayoutRect();
    // Text height is 2 % of the longer side: 16 for a part of 800 x 600. The lower limit of 3 also
    // keeps the range of the hole text below, 2 to h, in order for std::clamp.
    const double h = std::clamp(std::max(r.width(), r.height()) * 0.02, 3.0, 20.0);
    for (const TDimItem &d : ShapeDimensions(s, s.visual.drawDims, s.visual.drawCornerDims)) {
        // A hole size is text alone. For a hole of 100 x 50 with h = 16 the height is 10 and the
        // centre moves 12 along `outward` from the middle of a-b.
        if (d.kind == dkHoleSize) {
            // Under the hole's own text; small enough to stay inside the hole.
            const double hs = std::clamp(std::min(d.value, d.value2) * 0.2, 2.0, h);
            texts.push_back({dlDim, (d.a + d.b) / 2 + d.outward * (hs * 1.2), hs, 0,
                DimNumber(d.value) + QStringLiteral(" × ") + DimNumber(d.value2)});
            continue;
        }
        const double hd = d.kind == dkHolePosition ? std::min(h, std::max(2.0, 0.5 * h)) : h;
        // Rows are spaced by h even where the text is smaller, so hole positions line up with the
        // other kinds: at h = 16, row 0 lies at 32 and row 1 at 72. Row -1 gives offset 0.
        Dimension(
            d.a, d.b, d.outward, d.row < 0 ? 0 : (2 + 2.5 * d.row) * h, hd, DimNumber(d.value));
    }
}

void TDxfDrawing::Shape(const TShape &s, const TInstance &)
{
    const TRigid layout = s.Layout();
    Outline(dlShape, s.outline, layout);
    Banding(s.record, s.outline, layout);
    for (const THole &h : s.holes) {
        // The order matters: the hole is first placed in its part, then moved with the part.
        // Swapped, the part's turn would not carry the hole along.
        const TRigid t = h.InPart().Then(layout);
        Outline(dlShape, h.outline, t);
        Banding(h.data.record, h.outline, t);
        // The label is centred on the box of the hole as placed, and a hole without text shows its
        // id. A hole of 40 x 100 gets height 8.
        if (m_o.layerOn[dlText] && s.visual.drawHoleText) {
            const QRectF b = h.outline.Mapped(t).Bounds();
            texts.push_back(
                {dlText, b.center(), std::clamp(std::min(b.width(), b.height()) * 0.2, 2.0, 15.0),
                    0, h.text.isEmpty() ? QString::number(h.id) : h.text});
        }
    }
    if (m_o.layerOn[dlText] && !s.text.isEmpty()) {
        const QRectF r = s.LayoutRect();
        // A DXF TEXT entity holds a single line, so each line becomes a text of its own.
        const QStringList lines = s.text.split(QLatin1Char('\n'));
        const double h = std::clamp(std::min(r.width(), r.height()) * 0.1, 2.0, 30.0);
        // Spreads the lines evenly about the centre, the first on top: two lines sit at -0.7 h and
        // +0.7 h, three at -1.4 h, 0 and +1.4 h.
        for (int i = 0; i < lines.size(); ++i)
            texts.push_back({dlText,
                r.center() + QPointF(0, (i - (lines.size() - 1) / 2.0) * h * 1.4), h, 0, lines[i]});
    }
    Dimensions(s);
}

// Texts take `textHeight`, not the height stored with the item, and their `pos` counts in
// multiples of it.
void TDxfDrawing::LayoutItems(const TLayout &layout, double textHeight)
{
    if (m_o.layerOn[dlRect]) {
        for (const TLayoutRect &r : layout.rects) {
            // The two corners may come in any order; normalizing gives a true top-left.
            const QRectF q = QRectF(r.p1, r.p2).normalized();
            polylines.push_back({dlRect,
                {{q.topLeft(), 0}, {q.topRight(), 0}, {q.bottomRight(), 0}, {q.bottomLeft(), 0}},
                true});
        }
        for (const TLayoutArrow &a : layout.arrows) {
            polylines.push_back({dlRect, {{a.p1, 0}, {a.p2, 0}}, false});
            const QPointF d = a.p2 - a.p1;
            const double len = std::hypot(d.x(), d.y());
            // Without a length there is no direction to divide out, so such an arrow keeps its
            // shaft and gets no heads.
            if (len <= 0)
                continue;
            const QPointF u = d / len, side(-u.y(), u.x());
            // A triangle with its point at `tip` and its base headLength behind it. A head 15 wide
            // reaches 7.5 to each side of the shaft.
            auto head = [&](QPointF tip, QPointF dir) {
                const QPointF base = tip - dir * a.headLength;
                polylines.push_back({dlRect,
                    {{tip, 0}, {base + side * (a.headWidth / 2), 0},
                        {base - side * (a.headWidth / 2), 0}},
                    true});
            };
            head(a.p2, u);
            if (a.bothEnds)
                head(a.p1, -u);
        }
    }
    if (m_o.layerOn[dlText])
        for (const TLayoutText &t : layout.texts) {
            const QPointF d = t.p2 - t.p1;
            const double len = std::hypot(d.x(), d.y());
            // For a line running right this points down on screen, so pos = 1 puts the text one
            // height below the middle and a negative pos puts it above. A zero-length line leaves
            // the text on its point.
            const QPointF inward = len > 0 ? QPointF(-d.y(), d.x()) / len : QPointF();
            double angle = -qRadiansToDegrees(std::atan2(d.y(), d.x()));
            if (angle > 90.5 || angle < -89.5)
                angle += 180;
            texts.push_back({dlText, (t.p1 + t.p2) / 2 + inward * (t.pos * textHeight), textHeight,
                angle, t.text});
        }
}

// Texts in the file's code page; one converter for the whole file.
class TCodePage
{
public:
    TCodePage()
        : m_enc("windows-1250", QStringConverter::Flag::Default)
    {
    }
    std::string operator()(const QString &text)
    {
        // Without a windows-1250 converter in Qt the text falls back to Latin-1, which loses
        // letters such as ř.
        if (!m_enc.isValid())
            return text.toLatin1().toStdString();
        const QByteArray bytes = m_enc.encode(text);
        return bytes.toStdString();
    }

private:
    QStringEncoder m_enc;
};

// dxflib's writer with every group collected in memory: dxflib's own file
// stream flushes at every line, and it only takes narrow file names.
class TBufferedWriter : public DL_WriterA
{
public:
    TBufferedWriter(const char *scratchFile)
        : DL_WriterA(scratchFile, DL_Codes::AC1009)
    {
    }
    void dxfReal(int gc, double value) const override
    {
        // Fixed notation, no exponent (some readers take none).
        char text[400];
        // Values too small to matter become a plain zero, which also avoids "-0.0"; infinities and
        // NaN become zero as well, since DXF readers expect a number here.
        const double v = std::isfinite(value) && std::abs(value) >= 1e-9 ? value : 0.0;
        // The longest double takes a sign, 309 digits, the point and 10 decimals, 321 characters,
        // and so fits the buffer.
        const auto [end, ec] =
            std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 10);
        std::string out(text, ec == std::errc() ? end : text);
        // Trims zeros but leaves one digit after the point: 12.5000000000 becomes 12.5 and
        // 3.0000000000 becomes 3.0.
        while (out.size() > 2 && out.back() == '0' && out[out.size() - 2] != '.')
            out.pop_back();
        Group(gc, out.empty() ? std::string("0.0") : out);
    }
    void dxfInt(int gc, int value) const override { Group(gc, std::to_string(value)); }
    void dxfHex(int gc, int value) const override
    {
        char text[16];
        std::snprintf(text, sizeof text, "%0X", unsigned(value));
        Group(gc, text);
    }
    // A null still writes an empty value line, otherwise the following codes and values would
    // change places.
    void dxfString(int gc, const char *value) const override { Group(gc, value ? value : ""); }
    void dxfString(int gc, const std::string &value) const override { Group(gc, value); }
    const std::string &Text() const { return m_text; }

private:
    // The overrides above end here. A group is two lines, the code padded to three places ("  0",
    // " 10", "100") and the value, so a value must not contain a line break.
    void Group(int gc, const std::string &value) const
    {
        const std::string code = std::to_string(gc);
        m_text.append(code.size() < 3 ? 3 - code.size() : 0, ' ');
        m_text += code;
        m_text += '\n';
        m_text += value;
        m_text += '\n';
    }
    // Mutable because the dxflib methods overridden here are const.
    mutable std::string m_text;
};

// Writes the collected drawing; coordinates mirrored about `bottom` and scaled.
bool WriteDxf(const QString &fileName, const std::string &scratch, const TDxfDrawing &d,
    const TDxfOptions &o, double bottom)
{
    // In the order of TDxfLayer; a new layer needs its colour at the same position.
    static const int colours[dlCount] = {8, 7, 3, 5, 1};
    TCodePage Encoded;
    std::string layerNames[dlCount];
    for (int l = 0; l < dlCount; ++l)
        layerNames[l] = Encoded(o.layerName[l]);
    DL_Dxf dxf;
    delete dxf.out(scratch.c_str(), DL_Codes::AC1009); // sets the version dxflib writes for
    auto dw = std::make_unique<TBufferedWriter>(scratch.c_str());
    auto X = [&](QPointF p) { return p.x() * o.scale; };
    // With bottom = 500 a point at y = 500 lands on 0 and one at y = 0 on 500, before scaling.
    auto Y = [&](QPointF p) { return (bottom - p.y()) * o.scale; };
    // Leaves the header section open, so the code page variable can follow before sectionEnd
    // closes it.
    dxf.writeHeader(*dw);
    dw->dxfString(9, "$DWGCODEPAGE");
    dw->dxfString(3, "ANSI_1250");
    dw->sectionEnd();
    dw->sectionTables();
    dw->tableLinetypes(1);
    dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw->tableEnd();
    std::vector<int> used;
    for (int l = 0; l < dlCount; ++l)
        if (o.layerOn[l])
            used.push_back(l);
    // The extra one is layer "0". Layers that are off get no entry, and the drawing methods
    // collect nothing for them, so no entity names a missing layer.
    dw->tableLayers(int(used.size()) + 1);
    dxf.writeLayer(*dw, DL_LayerData("0", 0), DL_Attributes("", 7, 0, -1, "CONTINUOUS"));
    for (int l : used)
        dxf.writeLayer(*dw, DL_LayerData(layerNames[l], 0),
            DL_Attributes("", colours[l], 0, -1, "CONTINUOUS"));
    dw->tableEnd();
    // The texts below refer to this style by name.
    dw->tableStyle(1);
    dxf.writeStyle(*dw, DL_StyleData("STANDARD", 0, 0, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionEntities();
    for (const TPolyline &pl : d.polylines) {
        const DL_Attributes attr(layerNames[pl.layer], 256, 0, -1, "BYLAYER");
        // In R12 a polyline is a header, one entity per vertex and an end marker, so these calls
        // must keep this order.
        dxf.writePolyline(
            *dw, DL_PolylineData(int(pl.vertices.size()), 0, 0, pl.closed ? 1 : 0), attr);
        for (const TVertex &v : pl.vertices)
            dxf.writeVertex(*dw, DL_VertexData(X(v.p), Y(v.p), 0, v.bulge));
        dxf.writePolylineEnd(*dw);
    }
    for (const TText &t : d.texts) {
        const DL_Attributes attr(layerNames[t.layer], 256, 0, -1, "BYLAYER");
        // Middle-centred text: alignment point given twice.
        dxf.writeText(*dw,
            DL_TextData(X(t.at), Y(t.at), 0, X(t.at), Y(t.at), 0, t.height * o.scale, 1.0, 0, 1, 2,
                Encoded(t.text), "STANDARD", t.angleDeg),
            attr);
    }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
    QFile file(fileName);
    const std::string &text = dw->Text();
    // A short write or a failed flush counts as failure too.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush();
}

} // namespace

double UnitMillimetres(int code)
{
    switch (code) {
    case 0:
        return 1;
    case 1:
        return 10;
    case 2:
        return 1000;
    case 3:
        return 25.4;
    // 0 is no usable factor; a caller must test for it before dividing.
    default:
        return 0;
    }
}

// Collects everything first, since the layout text height and the mirror line depend on the
// extents of the whole drawing, and only then touches the disk. `error` may be null.
int ExportDxf(
    const TInstance &inst, const QString &fileName, const TDxfOptions &options, QString *error)
{
    TDxfDrawing drawing(options);
    QRectF extents;
    for (const auto &[id, s] : inst.shapes) {
        if (options.visibleOnly && !s->visible)
            continue;
        drawing.Shape(*s, inst);
        extents = extents.isNull() ? s->LayoutRect() : extents.united(s->LayoutRect());
    }
    const QRectF all = inst.Extents(options.visibleOnly);
    if (!all.isNull())
        extents = extents.isNull() ? all : extents.united(all);
    // 1 % of the longer side: 10 for a drawing 1000 wide, and the limit of 20 from 2000 on.
    const double textHeight =
        std::clamp(std::max(extents.width(), extents.height()) * 0.01, 2.5, 20.0);
    drawing.LayoutItems(inst.layout, textHeight);

    QFile target(fileName);
    // Tells a file that cannot be created from one that fails later while being written. Opening
    // already empties an existing file, so its old content is gone even if a later step fails.
    if (!target.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Soubor DXF \"%1\" nelze vytvořit.").arg(fileName);
        return shpdbDxfCreate;
    }
    target.close();
    // dxflib insists on opening a file of its own; it stays empty.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/korvel-dxf-XXXXXX"));
    if (!scratch.open()) {
        if (error)
            *error = QStringLiteral("Nelze vytvořit dočasný soubor DXF.");
        return shpdbDxfCreate;
    }
    // Closed but not removed: the file keeps its name until `scratch` goes out of scope, after
    // WriteDxf is done.
    scratch.close();
    if (!WriteDxf(fileName, QFile::encodeName(scratch.fileName()).toStdString(), drawing, options,
            extents.isNull() ? 0 : extents.bottom())) {
        if (error)
            *error = QStringLiteral("Soubor DXF \"%1\" nelze zapsat.").arg(fileName);
        return shpdbDxfUnexpected;
    }
    return shpdbOk;
}

} // namespace shpdb
