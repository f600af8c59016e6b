// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbGlyphs.h"

#include "widgets/uIcons.h"

#include <functional>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

using TPaint = std::function<void(QPainter &)>;

// Outlines, the filled part and what is cut away share these colours across the pictures; the
// badge for deleting uses the cut colour too.
const QColor kInk(40, 40, 40);
const QColor kPart(222, 196, 150);
const QColor kCut(200, 40, 40);

// The pictures are drawn on a 32 x 32 grid.
void Part(QPainter &p, QRectF r = QRectF(5, 7, 22, 18))
{
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPart);
    p.drawRect(r);
}

// The lens stays unfilled so that what was painted before shows through it. Pictures that combine
// it with a part or a frame therefore draw it last.
void Magnifier(QPainter &p)
{
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void Arrow(QPainter &p)
{
    QPainterPath path;
    path.moveTo(9, 4);
    path.lineTo(9, 26);
    path.lineTo(14, 21);
    path.lineTo(18, 29);
    path.lineTo(21, 28);
    path.lineTo(17, 20);
    path.lineTo(24, 20);
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(path);
}

void Cross(QPainter &p)
{
    p.setPen(QPen(kInk, 2));
    p.drawLine(QPointF(16, 3), QPointF(16, 29));
    p.drawLine(QPointF(3, 16), QPointF(29, 16));
    p.setBrush(kInk);
    // The tips lie at 2 and 30, one unit beyond the ends of the lines, so the heads cover them.
    for (const QPolygonF &head :
        {QPolygonF({{16, 2}, {12, 7}, {20, 7}}), QPolygonF({{16, 30}, {12, 25}, {20, 25}}),
            QPolygonF({{2, 16}, {7, 12}, {7, 20}}), QPolygonF({{30, 16}, {25, 12}, {25, 20}})})
        p.drawPolygon(head);
}

// A part with corner `corner` (0 TL, 1 TR, 2 BR, 3 BL) cut off.
void CornerCut(QPainter &p, int corner)
{
    Part(p);
    const QPointF c[4] = {{5, 7}, {27, 7}, {27, 25}, {5, 25}};
    // Points from the corner 8 units into the part. For corner 2 at (27, 25) it is (-8, -8), which
    // puts the other two points at (19, 25) and (27, 17).
    const QPointF in = QPointF(corner == 0 || corner == 3 ? 8 : -8, corner < 2 ? 8 : -8);
    const QPointF a = c[corner] + QPointF(in.x(), 0), b = c[corner] + QPointF(0, in.y());
    p.setPen(QPen(kCut, 2));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({c[corner], a, b}));
}

// A part with a C-cut in edge `edge` (0 T, 1 R, 2 B, 3 L).
void SideCut(QPainter &p, int edge)
{
    Part(p);
    QRectF notch;
    // Each notch is 8 units along the edge and 6 deep, and its outer side lies on the outline of
    // the default part. For the bottom edge it runs from y 19 to 25, where the part ends. A change
    // to the default rectangle in Part has to be repeated here and in CornerCut.
    switch (edge) {
    case 0:
        notch = QRectF(12, 7, 8, 6);
        break;
    case 1:
        notch = QRectF(21, 12, 6, 8);
        break;
    case 2:
        notch = QRectF(12, 19, 8, 6);
        break;
    default:
        notch = QRectF(5, 12, 6, 8);
        break;
    }
    p.setPen(QPen(kCut, 2));
    p.setBrush(Qt::white);
    p.drawRect(notch);
}

// The part sits further left and up than the default one, and the hole ends at (19, 19), so that
// the badge in the lower right corner covers little of it.
void Hole(QPainter &p)
{
    Part(p, QRectF(3, 6, 22, 20));
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 11, 10, 8));
}

// Draws a disc from 17 to 31 in both directions with a white sign on it. A pencil stroke takes
// precedence over `plus`; with both flags false only the bar remains, a minus.
void Badge(QPainter &p, const QColor &colour, bool plus, bool pencil)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QPointF(24, 24), 7, 7);
    p.setPen(QPen(Qt::white, 2.5));
    if (pencil) {
        p.drawLine(QPointF(20.5, 27.5), QPointF(27.5, 20.5));
        return;
    }
    p.drawLine(QPointF(20, 24), QPointF(28, 24));
    if (plus)
        p.drawLine(QPointF(24, 20), QPointF(24, 28));
}

// Maps each glyph name to the function that paints it. The table is built on the first call and
// stays for the whole run, so iterators into it remain valid for the caller. The names must match
// those the buttons ask for exactly, including case.
const QHash<QString, TPaint> &Painters()
{
    static const QHash<QString, TPaint> painters = {
        {u"MenuArrow"_s, Arrow},
        {u"MenuPan"_s, Cross},
        {u"MenuZoom"_s,
            [](QPainter &p) {
                Magnifier(p);
                p.setPen(QPen(kInk, 1.5));
                p.drawLine(QPointF(13, 9), QPointF(13, 17));
                p.drawLine(QPointF(9, 13), QPointF(17, 13));
            }},
        {u"MenuZoomRect"_s,
            [](QPainter &p) {
                p.setPen(QPen(kInk, 1.5, Qt::DashLine));
                p.drawRect(QRectF(3, 3, 18, 14));
                // Sets its own solid pen, so the dashes of the frame do not carry over to the
                // lens.
                Magnifier(p);
            }},
        {u"MenuZoomFit"_s,
            [](QPainter &p) {
                Part(p, QRectF(9, 10, 14, 12));
                p.setPen(QPen(kInk, 2));
                for (const QPointF &c :
                    {QPointF(3, 3), QPointF(29, 3), QPointF(29, 29), QPointF(3, 29)}) {
                    // Turns the bracket towards the centre: at (29, 3) it is (-5, 5), giving lines
                    // to (24, 3) and (29, 8).
                    const QPointF d((c.x() < 16 ? 5 : -5), (c.y() < 16 ? 5 : -5));
                    p.drawLine(c, c + QPointF(d.x(), 0));
                    p.drawLine(c, c + QPointF(0, d.y()));
                }
            }},
        {u"MenuDetail"_s,
            [](QPainter &p) {
                Part(p, QRectF(3, 3, 26, 26));
                Magnifier(p);
            }},
        {u"MenuPanel"_s,
            [](QPainter &p) {
                p.setPen(QPen(kInk, 1.5));
                p.setBrush(Qt::white);
                p.drawRect(QRectF(3, 5, 26, 22));
                p.setBrush(QColor(120, 150, 200));
                p.drawRect(QRectF(19, 5, 10, 22));
            }},
        {u"Corner_TL"_s, [](QPainter &p) { CornerCut(p, 0); }},
        {u"Corner_TR"_s, [](QPainter &p) { CornerCut(p, 1); }},
        {u"Corner_BR"_s, [](QPainter &p) { CornerCut(p, 2); }},
        {u"Corner_BL"_s, [](QPainter &p) { CornerCut(p, 3); }},
        {u"Side_T"_s, [](QPainter &p) { SideCut(p, 0); }},
        {u"Side_R"_s, [](QPainter &p) { SideCut(p, 1); }},
        {u"Side_B"_s, [](QPainter &p) { SideCut(p, 2); }},
        {u"Side_L"_s, [](QPainter &p) { SideCut(p, 3); }},
        {u"HoleEdit"_s,
            [](QPainter &p) {
                Hole(p);
                Badge(p, QColor(60, 110, 190), false, true);
            }},
        {u"HoleNew"_s,
            [](QPainter &p) {
                Hole(p);
                Badge(p, QColor(40, 140, 60), true, false);
            }},
        {u"HoleDelete"_s,
            [](QPainter &p) {
                Hole(p);
                Badge(p, kCut, false, false);
            }},
    };
    return painters;
}

// Paints one picture at `size` pixels square. The painters know only the 32-unit grid.
QPixmap Render(const TPaint &paint, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without this, the area around the picture would show
    // them.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the shapes: at size 48 the factor is 1.5 and a pen of 2 becomes
    // 3 pixels wide.
    p.scale(size / 32.0, size / 32.0);
    paint(p);
    return pixmap;
}

} // namespace

// Takes the save and print pictures from the shared image list and paints the others. Painted
// icons are not cached, so each call renders all their sizes anew.
QIcon ShpdbGlyph(const QString &name)
{
    if (name == QLatin1String("MenuSave"))
        return ImageListIcon(TImage::Save);
    if (name == QLatin1String("MenuPrint"))
        return ImageListIcon(TImage::Print);
    const auto it = Painters().find(name);
    // An unknown name gives an empty icon rather than an error, which leaves the button without a
    // picture.
    if (it == Painters().end())
        return {};
    QIcon icon;
    // Each size is painted from the shapes instead of being scaled from one bitmap, which keeps
    // the lines sharp. The icon picks the pixmap that suits the size asked for.
    for (const int size : {16, 24, 32, 48, 64})
        icon.addPixmap(Render(*it, size));
    return icon;
}
