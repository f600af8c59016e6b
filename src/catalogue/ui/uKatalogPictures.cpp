// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>

namespace {

// Draws two families of code pictures into transparent pixmaps. OrientacePixmap turns a list index
// into an orientation code, takes the part's plane from OrientacePlane and projects it with
// TProjection over a dashed carcass box. SpojPixmap works flat: DrawSpoj lays out a section from
// fractions of the picture size and mirrors it for parts at the upper edge. The helpers share one
// painter and leave its pen, brush or font changed, so each drawing step has to set what it needs.
const QColor kPartFill(222, 184, 135);
const QColor kPartEdge(120, 80, 40);
const QColor kBoxLine(150, 150, 150);
const QColor kSideFill(200, 200, 200);
const QColor kGrain(160, 110, 60);

// Carcass axes: x width, y depth, z height, projected obliquely.
struct TProjection
{
    QPointF origin;
    double unit;
    QPointF Map(double x, double y, double z) const
    {
        // Depth shifts a point right by 0.45 and up by 0.35 of its length; screen y grows
        // downwards, hence the minus signs. With unit 100 the far top right corner (1.0, 0.8, 1.1)
        // lands 136 right of the origin and 138 above it.
        return origin + QPointF(x * unit + y * unit * 0.45, -z * unit - y * unit * 0.35);
    }
};

struct TPlane
{
    std::array<double, 3> corner; // where the part lies
    std::array<double, 3> delka; // length vector
    std::array<double, 3> sirka; // width vector
};

constexpr double kW = 1.0, kH = 1.1, kD = 0.8;

// Gives each code the corner and the two edge vectors of its part, length first. Codes 12 and 10
// both lie flat at the floor and differ only in the axis the length follows; 34 and 33 differ the
// same way at the left side, 20 and 17 at the rear. A code without a case gets the plane of 17.
TPlane OrientacePlane(int orientace)
{
    const std::array<double, 3> x{kW, 0, 0}, y{0, kD, 0}, z{0, 0, kH};
    switch (orientace) {
    case 34:
        return {{0, 0, 0}, y, z};
    case 12:
        return {{0, 0, 0}, x, y};
    case 20:
        return {{0, kD, 0}, x, z};
    case 33:
        return {{0, 0, 0}, z, y};
    case 10:
        return {{0, 0, 0}, y, x};
    default:
        return {{0, kD, 0}, z, x}; // 17
    }
}

QPointF At(const TProjection &p, const std::array<double, 3> &base, const std::array<double, 3> &a,
    double fa, const std::array<double, 3> &b, double fb)
{
    return p.Map(base[0] + a[0] * fa + b[0] * fb, base[1] + a[1] * fa + b[1] * fb,
        base[2] + a[2] * fa + b[2] * fb);
}

void DrawBox(QPainter &painter, const TProjection &p)
{
    QPen pen(kBoxLine, 1, Qt::DashLine);
    painter.setPen(pen);
    const double xs[] = {0, kW}, ys[] = {0, kD}, zs[] = {0, kH};
    for (double y : ys)
        for (double z : zs)
            painter.drawLine(p.Map(0, y, z), p.Map(kW, y, z));
    for (double x : xs)
        for (double z : zs)
            painter.drawLine(p.Map(x, 0, z), p.Map(x, kD, z));
    for (double x : xs)
        for (double y : ys)
            painter.drawLine(p.Map(x, y, 0), p.Map(x, y, kH));
}

void DrawLabel(QPainter &painter, const QPointF &at, const QString &text)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    const QRectF box(at.x() - 10, at.y() - 10, 20, 20);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 220));
    painter.drawEllipse(box.adjusted(2, 2, -2, -2));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

QPixmap Blank(const QSize &size)
{
    // A fresh QPixmap has undefined content, so it has to be filled before painting.
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QPixmap OrientacePixmap(int index, const QSize &size)
{
    const int orientace = OrientaceOfPicture(index);
    if (orientace == 0 || size.isEmpty())
        return {};
    QPixmap pixmap = Blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box spans 1.36 by 1.38 units, and 0.3 is added for a margin of 0.15 on each side; the
    // smaller ratio wins so that both directions fit. A 166 × 168 picture gives unit 100, origin
    // (15, 153) and a far corner at (151, 15).
    const double unit =
        std::min(size.width() / (kW + kD * 0.45 + 0.3), size.height() / (kH + kD * 0.35 + 0.3));
    const TProjection p{QPointF(unit * 0.15, size.height() - unit * 0.15), unit};
    DrawBox(painter, p);

    const TPlane plane = OrientacePlane(orientace);
    QPolygonF part;
    // The corners have to go round the outline; swapping the last two would draw a crossed shape.
    part << At(p, plane.corner, plane.delka, 0, plane.sirka, 0)
         << At(p, plane.corner, plane.delka, 1, plane.sirka, 0)
         << At(p, plane.corner, plane.delka, 1, plane.sirka, 1)
         << At(p, plane.corner, plane.delka, 0, plane.sirka, 1);
    painter.setPen(QPen(kPartEdge, 1.5));
    painter.setBrush(kPartFill);
    painter.drawPolygon(part);
    // The grain runs along the length.
    painter.setPen(QPen(kGrain, 0.8));
    for (int i = 1; i < 6; ++i) {
        const double f = i / 6.0;
        painter.drawLine(At(p, plane.corner, plane.delka, 0.06, plane.sirka, f),
            At(p, plane.corner, plane.delka, 0.94, plane.sirka, f));
    }
    DrawLabel(painter, At(p, plane.corner, plane.delka, 0.5, plane.sirka, 0), QStringLiteral("d"));
    DrawLabel(painter, At(p, plane.corner, plane.delka, 0, plane.sirka, 0.5), QStringLiteral("š"));
    return pixmap;
}

namespace {

// A section through the two sides and the part, in units of the side
// thickness; the bottom at the lower edge, the top at the upper one, the back
// seen from above at the rear edge.
void DrawSpoj(QPainter &painter, const QSizeF &area, bool atTop, int pozice)
{
    // At 120 × 100 the sides are 10 thick and 80 high, start at x 14.4 and 95.6, and end at y 90.
    const double t = area.width() / 12.0; // side thickness
    const double sideHeight = area.height() * 0.8;
    const double top = (area.height() - sideHeight) / 2;
    const double leftSide = area.width() * 0.12;
    const double rightSide = area.width() * 0.88 - t;
    // The layout is computed for a part at the lower edge. This flips only the position of a
    // rectangle, so texts stay upright: in a picture 100 high, a part at y 90 to 100 moves to 0 to
    // 10.
    const auto mirrored = [&](QRectF r) {
        return atTop ? QRectF(r.x(), area.height() - r.bottom(), r.width(), r.height()) : r;
    };
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kSideFill);
    const QRectF left = mirrored({leftSide, top, t, sideHeight});
    const QRectF right = mirrored({rightSide, top, t, sideHeight});
    painter.drawRect(left);
    painter.drawRect(right);
    const double edge = top + sideHeight; // lower edge of the sides
    if (pozice == 6) {
        QPen pen(Qt::red, 2);
        painter.setPen(pen);
        const QRectF missing = mirrored({leftSide + t, edge - t, rightSide - leftSide - t, t});
        painter.drawLine(missing.topLeft(), missing.bottomRight());
        painter.drawLine(missing.bottomLeft(), missing.topRight());
        return;
    }
    const double inset = t * 1.5; // V2 or V1 offset from the edge
    const double groove = t * 0.5; // depth let into the side
    const double setBack = t * 0.8;
    QRectF part;
    // With the numbers above, code 0 lies between the sides at y 80, code 1 is raised to 65, 2 and
    // 3 reach 5 into each side, 4 runs under both sides at y 90, and 5 stops 8 short of the outer
    // face at each end.
    switch (pozice) {
    case 0:
        part = {leftSide + t, edge - t, rightSide - leftSide - t, t};
        break;
    case 1:
        part = {leftSide + t, edge - t - inset, rightSide - leftSide - t, t};
        break;
    case 2:
        part = {leftSide + t - groove, edge - t * 1.3, rightSide - leftSide - t + 2 * groove, t};
        break;
    case 3:
        part = {leftSide + t - groove, edge - t - inset, rightSide - leftSide - t + 2 * groove, t};
        break;
    case 4:
        part = {leftSide, edge, rightSide - leftSide + t, t};
        break;
    default:
        part = {leftSide + setBack, edge, rightSide - leftSide + t - 2 * setBack, t};
        break;
    }
    painter.setPen(QPen(kPartEdge, 1.2));
    painter.setBrush(kPartFill);
    painter.drawRect(mirrored(part));
    // Distances the code asks for, as dimension ticks.
    painter.setPen(QPen(Qt::darkBlue, 1));
    QFont font = painter.font();
    font.setPixelSize(std::max(9, int(t * 0.9)));
    painter.setFont(font);
    const auto label = [&](const QRectF &at, const QString &text) {
        painter.drawText(mirrored(at), Qt::AlignCenter, text);
    };
    if (SpojV1Editable(pozice)) {
        // V1 marks a different distance per code: the offset from the edge in code 1, the set-back
        // in code 5, the groove otherwise. Its label moves accordingly.
        const bool offset = pozice == 1;
        QRectF at(leftSide - t * 0.2, edge - t * 2.6, t * 1.6, t * 1.2); // at the groove
        if (offset)
            at = QRectF(rightSide + t, edge - inset, t * 1.8, inset);
        else if (pozice == 5)
            at = QRectF(leftSide - t * 1.3, edge - t * 0.1, t * 1.3, t * 1.2); // the set-back
        label(at, QStringLiteral("V1"));
    }
    if (SpojV2Editable(pozice))
        label(QRectF(rightSide + t, edge - inset, t * 1.8, inset), QStringLiteral("V2"));
}

} // namespace

QPixmap SpojPixmap(TSpojDruh druh, int pozice, const QSize &size)
{
    // Codes without a picture stop here, since DrawSpoj would draw an unlisted code as the
    // set-back part.
    if (SpojPicture(druh, pozice) < 0 || size.isEmpty())
        return {};
    QPixmap pixmap = Blank(size);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (druh == TSpojDruh::Zada) {
        // Seen from above: the back lies at the rear, drawn at the top.
        DrawSpoj(painter, QSizeF(size), true, pozice);
        painter.setPen(Qt::darkGray);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        painter.drawText(QRectF(0, size.height() - 14, size.width(), 14), Qt::AlignCenter,
            QStringLiteral("pohled shora"));
    } else {
        DrawSpoj(painter, QSizeF(size), druh == TSpojDruh::Puda, pozice);
    }
    return pixmap;
}
