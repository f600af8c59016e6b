// SPDX-License-Identifier: GPL-3.0-or-later
// The view of one instance: world millimetres to device pixels inside the
// canvas (clip) rectangle. X, Y is the world point at the canvas's top-left,
// zoom the pixels per millimetre.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

namespace shpdb {

class TView
{
public:
    double zoom = 1.0;
    double x = 0;
    double y = 0;
    QRect canvas; // device pixels, may be empty

    QPointF ToDevice(QPointF world) const;
    QPointF ToWorld(QPointF device) const;
    // Shows `world` with `marginPx` free on every side, centred or at the top-left.
    void Fit(const QRectF &world, double marginPx, bool centre);
    // Shows the device rectangle's content in the whole canvas.
    void ZoomToDeviceRect(const QRect &r);
    // Mouse drags: Begin remembers the view, Drag derives the new one from it.
    void BeginDrag(QPoint start);
    void DragZoom(QPoint start, QPoint now);
    void DragPan(QPoint start, QPoint now);
    // A new canvas keeping the world point at its centre.
    void Resize(const QRect &canvas);

private:
    void ZoomAbout(QPointF device, double factor, double fromZoom, double fromX, double fromY);

    double m_startZoom = 1.0;
    double m_startX = 0;
    double m_startY = 0;
};

} // namespace shpdb
