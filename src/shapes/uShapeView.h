// SPDX-License-Identifier: GPL-3.0-or-later
// The view over one shape container as the shape panel drives it: mouse mode,
// zoom and pan through the library's view, the zoom rectangle, the wheel,
// middle-button pan and hover picking. No widget: the panel forwards its mouse
// and key events here (in logical pixels) and draws what the signals report.
// The library works in device pixels of the back buffer, which is `dpr` times
// the logical size.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>

class TShapes;
class TShape;

enum TMouseMode : int { mmSelect = 0, mmZoom = 1, mmZoomRect = 2, mmPan = 3 };
enum class TViewButton { None, Left, Middle, Right };

// What lies under the mouse in select mode.
struct TViewHover
{
    TShape *Shape = nullptr; // the visible shape under the mouse
    int SegId = 0; // its segment there, 0 or less: none
    int HoleId = -1; // -1: the outline
    bool Banded = false;
    int IdOlepeni = 0;
    float Thickness = 0;
    QPoint Pos; // logical pixels
};

class TShapeView : public QObject
{
    Q_OBJECT

public:
    static constexpr float kPickDistance = 5.0f; // logical pixels
    static constexpr int kWheelNotch = 120; // one wheel notch in Qt's angle delta
    static constexpr int kZoomStepPixels = 6; // drag distance of one zoom step (10 %)

    explicit TShapeView(QObject *parent = nullptr);

    TShapes *Shapes() const { return m_shapes; }
    // A new container ends whatever drag was going on.
    void SetShapes(TShapes *shapes);
    TShape *CurrentShape() const { return m_currentShape; }
    void SetCurrentShape(TShape *shape);
    bool Editing() const { return m_editing; }
    // Switching editing off takes the segment highlight away.
    void SetEditing(bool editing);
    qreal DevicePixelRatio() const { return m_dpr; }
    void SetDevicePixelRatio(qreal dpr);

    TMouseMode MouseMode() const { return m_mode; }
    void SetMouseMode(TMouseMode mode);
    bool MiddlePan() const { return m_middlePan; }
    // The rubber band of a zoom rectangle being dragged (logical), empty when none.
    QRect RubberBand() const { return m_band; }
    bool Dragging() const { return m_dragButton != TViewButton::None; }

    // The library's view: pixels per millimetre and the world point at the
    // canvas's top-left corner.
    float Zoom() const;
    QPointF Origin() const;
    void SetView(float zoom, QPointF origin);
    // World millimetres <-> logical pixels of the surface.
    QPointF WorldToScreen(QPointF world) const;
    QPointF ScreenToWorld(QPointF screen) const;
    QPoint ToDevice(QPoint logical) const;

    // View actions; each does nothing without shapes to show.
    void ZoomFit();
    // Zooms in (steps > 0) or out about a logical point.
    void ZoomSteps(int steps, QPoint at);
    void ZoomRect(QRect logical);
    // Wheel delta in Qt's angle units; small deltas gather until they make a step.
    // Ignored during a middle-button pan. True when the wheel was taken.
    bool Wheel(int delta, QPoint at);

    // Mouse events in logical pixels.
    void Press(TViewButton button, QPoint pos, bool doubleClick);
    void Move(Qt::MouseButtons buttons, QPoint pos);
    void Release(TViewButton button, QPoint pos);
    void Leave();
    // Esc: ends a rubber band or a pan and puts the view back as it was at the
    // press. True when something was aborted.
    bool Abort();

    // Hover picking at a logical point (used by Move in select mode).
    TViewHover HoverAt(QPoint pos) const;

signals:
    void MouseModeChanged(TMouseMode mode);
    void RubberBandChanged(QRect band);
    void HoverChanged(const TViewHover &hover);
    // The mouse left the surface.
    void HoverLeft();
    // A left click in select mode with editing on and a current shape
    // (device pixels, ready for picking).
    void SegmentClicked(QPoint device);

private:
    bool HasShapes() const;
    void HighlightSegment(QPoint pos);
    void ClearHighlight();
    void RememberView();
    void EndDrag();
    int DeviceDistance() const;

    TShapes *m_shapes = nullptr;
    TShape *m_currentShape = nullptr;
    bool m_editing = true;
    qreal m_dpr = 1.0;
    TMouseMode m_mode = mmSelect;
    bool m_middlePan = false;
    TMouseMode m_modeBeforePan = mmSelect;
    TViewButton m_dragButton = TViewButton::None;
    QPoint m_press;
    QRect m_band;
    int m_wheelRest = 0;
    float m_savedZoom = 1.0f;
    QPointF m_savedOrigin;
};

Q_DECLARE_METATYPE(TViewHover)
