// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbView.h"

#include <algorithm>
#include <cmath>

namespace shpdb {

namespace {
constexpr double kMinZoom = 1e-4;
constexpr double kMaxZoom = 1e4;
// One wheel notch (6 pixels of drag) zooms by 10 %.
const double kZoomPerPixel = std::log(1.1) / 6.0;
} // namespace

QPointF TView::ToDevice(QPointF w) const
{
    return {canvas.left() + (w.x() - x) * zoom, canvas.top() + (w.y() - y) * zoom};
}

QPointF TView::ToWorld(QPointF d) const
{
    return {x + (d.x() - canvas.left()) / zoom, y + (d.y() - canvas.top()) / zoom};
}

void TView::Fit(const QRectF &world, double marginPx, bool centre)
{
    const double cw = canvas.width() - 2 * marginPx, ch = canvas.height() - 2 * marginPx;
    if (cw <= 1 || ch <= 1 || world.width() < 0 || world.height() < 0)
        return;
    const double zx = world.width() > 0 ? cw / world.width() : kMaxZoom;
    const double zy = world.height() > 0 ? ch / world.height() : kMaxZoom;
    zoom = std::clamp(std::min(zx, zy), kMinZoom, kMaxZoom);
    if (centre) {
        x = world.center().x() - canvas.width() / 2.0 / zoom;
        y = world.center().y() - canvas.height() / 2.0 / zoom;
    } else {
        x = world.left() - marginPx / zoom;
        y = world.top() - marginPx / zoom;
    }
}

void TView::ZoomToDeviceRect(const QRect &r)
{
    const QRect n = r.normalized();
    if (n.width() < 2 || n.height() < 2 || canvas.width() < 2 || canvas.height() < 2)
        return;
    const QRectF world(ToWorld(n.topLeft()), ToWorld(n.bottomRight() + QPoint(1, 1)));
    Fit(world, 0, true);
}

void TView::BeginDrag(QPoint)
{
    m_startZoom = zoom;
    m_startX = x;
    m_startY = y;
}

void TView::ZoomAbout(QPointF device, double factor, double fromZoom, double fromX, double fromY)
{
    const double wx = fromX + (device.x() - canvas.left()) / fromZoom;
    const double wy = fromY + (device.y() - canvas.top()) / fromZoom;
    zoom = std::clamp(fromZoom * factor, kMinZoom, kMaxZoom);
    x = wx - (device.x() - canvas.left()) / zoom;
    y = wy - (device.y() - canvas.top()) / zoom;
}

void TView::DragZoom(QPoint start, QPoint now)
{
    ZoomAbout(
        start, std::exp((now.y() - start.y()) * kZoomPerPixel), m_startZoom, m_startX, m_startY);
}

void TView::DragPan(QPoint start, QPoint now)
{
    zoom = m_startZoom;
    x = m_startX - (now.x() - start.x()) / zoom;
    y = m_startY - (now.y() - start.y()) / zoom;
}

void TView::Resize(const QRect &c)
{
    if (canvas.width() > 0 && canvas.height() > 0) {
        const QPointF mid = ToWorld(QPointF(canvas.center()));
        canvas = c;
        x = mid.x() - (canvas.center().x() - canvas.left()) / zoom;
        y = mid.y() - (canvas.center().y() - canvas.top()) / zoom;
    } else {
        canvas = c;
    }
}

} // namespace shpdb
