// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeView.h"

#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapeHole.h"
#include "uShapeParams.h"
#include "uShapeRecord.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

#include <cmath>

TShapeView::TShapeView(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<TViewHover>();
}

void TShapeView::SetShapes(TShapes *shapes)
{
    if (shapes == m_shapes)
        return;
    EndDrag();
    m_shapes = shapes;
    m_currentShape = nullptr;
    m_wheelRest = 0;
}

void TShapeView::SetCurrentShape(TShape *shape)
{
    m_currentShape = shape;
}

void TShapeView::SetEditing(bool editing)
{
    if (editing == m_editing)
        return;
    if (!editing)
        ClearHighlight();
    m_editing = editing;
}

void TShapeView::SetDevicePixelRatio(qreal dpr)
{
    m_dpr = dpr > 0 ? dpr : 1.0;
}

void TShapeView::SetMouseMode(TMouseMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    emit MouseModeChanged(mode);
}

float TShapeView::Zoom() const
{
    float zoom = 1, x = 0, y = 0;
    if (m_shapes)
        SHPDB_GetView(m_shapes->nCID(), &zoom, &x, &y);
    return zoom;
}

QPointF TShapeView::Origin() const
{
    float zoom = 1, x = 0, y = 0;
    if (m_shapes)
        SHPDB_GetView(m_shapes->nCID(), &zoom, &x, &y);
    return {x, y};
}

void TShapeView::SetView(float zoom, QPointF origin)
{
    if (!m_shapes)
        return;
    CheckShpdb(SHPDB_SetView(m_shapes->nCID(), zoom, float(origin.x()), float(origin.y())),
        m_shapes->nCID());
    // Through the zoom parameters, so the container reports a view change.
    m_shapes->ZoomParams().SetZoom(zoom);
}

QPointF TShapeView::WorldToScreen(QPointF world) const
{
    const float zoom = Zoom();
    return (world - Origin()) * zoom / m_dpr;
}

QPointF TShapeView::ScreenToWorld(QPointF screen) const
{
    const float zoom = Zoom();
    return Origin() + screen * m_dpr / (zoom > 0 ? zoom : 1.0f);
}

QPoint TShapeView::ToDevice(QPoint logical) const
{
    return QPoint(int(std::lround(logical.x() * m_dpr)), int(std::lround(logical.y() * m_dpr)));
}

// The rectangle spanned by two corners, whichever way it was dragged.
// (QRect::normalized() would shift a backwards one by a pixel.)
static QRect Span(QPoint a, QPoint b)
{
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
        QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

bool TShapeView::HasShapes() const
{
    return m_shapes && m_shapes->Count() > 0;
}

void TShapeView::ZoomFit()
{
    if (HasShapes())
        m_shapes->ZoomParams().ZoomFit(true, true);
}

void TShapeView::ZoomSteps(int steps, QPoint at)
{
    if (!HasShapes() || steps == 0)
        return;
    const QPoint p = ToDevice(at);
    const int d = steps * kZoomStepPixels;
    m_shapes->ZoomParams().ZoomMouse(p.x(), p.y(), p.x(), p.y() + d, true);
    m_shapes->ZoomParams().ZoomMouse(p.x(), p.y(), p.x(), p.y() + d, false);
}

void TShapeView::ZoomRect(QRect logical)
{
    if (!HasShapes())
        return;
    const QRect r = Span(logical.topLeft(), logical.bottomRight());
    const QPoint tl = ToDevice(r.topLeft()), br = ToDevice(r.bottomRight());
    m_shapes->ZoomParams().ZoomRect(tl.x(), tl.y(), br.x(), br.y());
}

bool TShapeView::Wheel(int delta, QPoint at)
{
    if (m_middlePan || !m_shapes)
        return false;
    m_wheelRest += delta;
    const int steps = m_wheelRest / kWheelNotch; // towards zero: the rest keeps its sign
    m_wheelRest -= steps * kWheelNotch;
    ZoomSteps(steps, at);
    return true;
}

void TShapeView::RememberView()
{
    m_savedZoom = Zoom();
    m_savedOrigin = Origin();
}

void TShapeView::Press(TViewButton button, QPoint pos, bool doubleClick)
{
    if (!HasShapes())
        return;
    m_press = pos;
    if (button == TViewButton::Middle) {
        if (doubleClick) {
            ZoomFit();
            return;
        }
        if (!m_middlePan) {
            m_middlePan = true;
            m_modeBeforePan = m_mode;
        }
        SetMouseMode(mmPan);
    } else if (button != TViewButton::Left) {
        return;
    }
    m_dragButton = button;
    RememberView();
    const QPoint p = ToDevice(pos);
    if (m_mode == mmPan)
        m_shapes->ZoomParams().Pan(p.x(), p.y(), p.x(), p.y(), true);
    else if (m_mode == mmZoom)
        m_shapes->ZoomParams().ZoomMouse(p.x(), p.y(), p.x(), p.y(), true);
    else if (m_mode == mmZoomRect) {
        m_band = QRect(pos, pos);
        emit RubberBandChanged(m_band);
    }
}

void TShapeView::Move(Qt::MouseButtons buttons, QPoint pos)
{
    if (!HasShapes())
        return;
    const QPoint s = ToDevice(m_press), p = ToDevice(pos);
    if (m_dragButton == TViewButton::Middle && (buttons & Qt::MiddleButton) && m_middlePan
        && m_mode == mmPan) {
        m_shapes->ZoomParams().Pan(s.x(), s.y(), p.x(), p.y(), false);
        return;
    }
    if (m_dragButton == TViewButton::Left && (buttons & Qt::LeftButton)) {
        if (m_mode == mmZoom)
            m_shapes->ZoomParams().ZoomMouse(s.x(), s.y(), p.x(), p.y(), false);
        else if (m_mode == mmPan)
            m_shapes->ZoomParams().Pan(s.x(), s.y(), p.x(), p.y(), false);
        else if (m_mode == mmZoomRect) {
            m_band = Span(m_press, pos);
            emit RubberBandChanged(m_band);
        }
        return;
    }
    if (buttons == Qt::NoButton && m_mode == mmSelect) {
        HighlightSegment(pos);
        emit HoverChanged(HoverAt(pos));
    }
}

void TShapeView::Release(TViewButton button, QPoint pos)
{
    if (button == TViewButton::Middle && m_middlePan) {
        m_middlePan = false;
        if (m_dragButton == TViewButton::Middle)
            m_dragButton = TViewButton::None;
        SetMouseMode(m_modeBeforePan);
        return;
    }
    if (button != TViewButton::Left || m_dragButton != TViewButton::Left)
        return;
    m_dragButton = TViewButton::None;
    if (m_mode == mmZoomRect && !m_band.isNull()) {
        const QRect band = Span(m_press, pos);
        m_band = QRect();
        emit RubberBandChanged(m_band);
        ZoomRect(band);
    } else if (m_mode == mmSelect && m_editing && m_currentShape) {
        emit SegmentClicked(ToDevice(pos));
    }
}

void TShapeView::Leave()
{
    emit HoverLeft();
    ClearHighlight();
}

void TShapeView::EndDrag()
{
    m_dragButton = TViewButton::None;
    if (!m_band.isNull()) {
        m_band = QRect();
        emit RubberBandChanged(m_band);
    }
    if (m_middlePan) {
        m_middlePan = false;
        SetMouseMode(m_modeBeforePan);
    }
}

bool TShapeView::Abort()
{
    if (!Dragging() && !m_middlePan)
        return false;
    const bool moved = m_mode == mmPan || m_mode == mmZoom;
    EndDrag();
    if (moved)
        SetView(m_savedZoom, m_savedOrigin);
    return true;
}

int TShapeView::DeviceDistance() const
{
    return int(std::lround(kPickDistance * m_dpr));
}

void TShapeView::HighlightSegment(QPoint pos)
{
    if (!m_editing || !m_currentShape)
        return;
    const QPoint p = ToDevice(pos);
    const TSegmentPick pick = m_currentShape->PickSegment(p.x(), p.y(), float(DeviceDistance()));
    THighlightParams &hi = m_currentShape->Highlight();
    hi.SetHiHoleID(pick.HoleId);
    hi.SetHiSegID(pick.SegId > 0 ? pick.SegId : 0);
}

void TShapeView::ClearHighlight()
{
    if (!m_editing || !m_currentShape)
        return;
    m_currentShape->Highlight().SetHiSegID(0);
    m_currentShape->Highlight().SetCornerEdgeHoleID(0);
}

TViewHover TShapeView::HoverAt(QPoint pos) const
{
    TViewHover hover;
    hover.Pos = pos;
    if (!HasShapes())
        return hover;
    const QPoint p = ToDevice(pos);
    hover.Shape = m_shapes->PickShape(p.x(), p.y());
    if (!hover.Shape)
        return hover;
    const TSegmentPick pick = hover.Shape->PickSegment(p.x(), p.y(), float(DeviceDistance()));
    hover.SegId = pick.SegId;
    hover.HoleId = pick.HoleId;
    if (pick.SegId <= 0)
        return hover;
    const THole *hole = pick.HoleId >= 0 ? hover.Shape->HoleById(pick.HoleId) : nullptr;
    if (pick.HoleId >= 0 && !hole)
        return hover;
    hover.Banded = IsSegmentBanded(hole ? hole->Record : hover.Shape->Record(), pick.SegId);
    if (hover.Banded) {
        const TSegmentBep bep = hover.Shape->GetSegmentBep(pick.HoleId, pick.SegId);
        hover.IdOlepeni = bep.IdOlepeni;
        hover.Thickness = bep.Thickness;
    }
    return hover;
}
