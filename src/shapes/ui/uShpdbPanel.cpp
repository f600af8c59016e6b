// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbPanel.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "shapes/uShape.h"
#include "shapes/uShapeElementEdit.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeParams.h"
#include "shapes/uShapeRecord.h"
#include "shapes/uShapeVisualParams.h"
#include "uShapeEditDialogs.h"
#include "uShpdbEditPanel.h"
#include "uShpdbMenuPanel.h"
#include "uShpdbShapePanel.h"

#include <functional>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

// Ties one shape container to the tool bar, drawing surface, edit panel and view, and passes
// changes on to the host's events. AttachContainer swaps the container, MakeCurrent chooses the
// shape within it, and Redraw paints into the surface's buffer before scheduling a repaint. The
// buffer exists only once the surface is ready, so an earlier choice waits in m_pending until
// SurfaceBecameReady replays it. Clicks and edit actions work on m_currentShape, then redraw and
// tell the host. m_updating holds drawing back while several steps run.
TShpdbPanel::TShpdbPanel(QWidget *parent)
    : QWidget(parent)
    , m_holder(std::make_unique<TInstances>())
{
    m_defaultShapes = m_holder->Instance(m_holder->NewInstance());
    m_view = new TShapeView(this);
    m_menu = new TShpdbMenuPanel(*this, this);
    m_surface = new TShpdbShapePanel(*this, this);
    m_editPanel = new TShpdbEditPanel(*this, this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_menu);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_surface, 1);
    row->addWidget(m_editPanel);
    column->addLayout(row, 1);

    // Tool bar and cursor follow the view's signal rather than the click, so a mode set from
    // elsewhere shows up in both.
    connect(m_view, &TShapeView::MouseModeChanged, this, [this](TMouseMode mode) {
        m_menu->ShowMouseMode(mode);
        m_surface->ShowCursorFor(mode);
    });
    connect(m_view, &TShapeView::RubberBandChanged, m_surface, qOverload<>(&QWidget::update));
    // Guarded wraps the call in a new callable; the trailing () runs it at once, within the
    // lifetime of the captured reference.
    connect(m_view, &TShapeView::HoverChanged, this,
        [this](const TViewHover &hover) { Guarded([&] { ShowHover(hover); })(); });
    connect(m_view, &TShapeView::HoverLeft, m_surface, &TShpdbShapePanel::HideBepDesc);
    connect(m_view, &TShapeView::SegmentClicked, this,
        [this](QPoint device) { Guarded([&] { BandSegmentAt(device); })(); });

    // Comes after the widgets and the view are made, because AttachContainer uses both m_surface
    // and m_view.
    AttachContainer(m_defaultShapes);
    m_editPanel->UpdateEditState();
}

TShpdbPanel::~TShpdbPanel()
{
    // A container from elsewhere outlives this panel: it must not keep our
    // buffer or call our handlers.
    if (m_shapes && &m_shapes->Holder() != m_holder.get()) {
        m_shapes->SetNotificationHandlers({}, {});
        m_shapes->DrawParams().SetHDC(TShpdbDC());
    }
    // The handlers capture this panel, and m_holder is destroyed only after this body, so its
    // containers are silenced first as well.
    for (int i = 0; i < m_holder->Count(); ++i)
        m_holder->At(i)->SetNotificationHandlers({}, {});
}

void TShpdbPanel::SetOnInstanceInit(const TInstances::TInstanceInit &callback)
{
    m_onInstanceInit = callback;
    m_holder->SetOnInstanceInit(callback);
    // The holder serves its own containers; one attached from another holder has to be given the
    // callback directly.
    if (callback && m_shapes && &m_shapes->Holder() != m_holder.get())
        callback(*m_shapes);
}

void TShpdbPanel::CopyEventsFrom(const TShpdbPanel &other)
{
    OnShapeChange = other.OnShapeChange;
    OnShapeBepChange = other.OnShapeBepChange;
    OnShapeBepDesc = other.OnShapeBepDesc;
    OnShapeChanging = other.OnShapeChanging;
    OnShapeAfterChangeParam = other.OnShapeAfterChangeParam;
    // Uses the setter, not an assignment, so that the holder and an attached foreign container
    // receive the callback too.
    SetOnInstanceInit(other.OnInstanceInit());
}

void TShpdbPanel::WireContainer(TShapes &shapes)
{
    shapes.SetNotificationHandlers(
        [this](TShapeBase *sender, TParamsKind kind, bool &cancel, const QString &name) {
            HandleChanging(sender, kind, cancel, name);
        },
        [this](TShapeBase *sender, TParamsKind kind, const QString &name) {
            HandleChange(sender, kind, name);
        });
}

// Hands the container a pointer to the surface's buffer together with the clip size in device
// pixels. AttachContainer and Redraw check SurfaceReady before calling it.
void TShpdbPanel::AttachDevice(TShapes &shapes)
{
    TDrawParams &draw = shapes.DrawParams();
    draw.SetClipRight(m_surface->DeviceSize().width());
    draw.SetClipBottom(m_surface->DeviceSize().height());
    draw.SetHDC(TShpdbDC(&m_surface->Buffer()));
}

void TShpdbPanel::AttachContainer(TShapes *shapes)
{
    // A foreign container being replaced lives on without this panel, so its handlers and buffer
    // are taken away. The panel's own containers keep theirs until the destructor.
    if (m_shapes && m_shapes != shapes && &m_shapes->Holder() != m_holder.get()) {
        m_shapes->SetNotificationHandlers({}, {});
        m_shapes->DrawParams().SetHDC(TShpdbDC());
    }
    if (SurfaceReady() && shapes)
        AttachDevice(*shapes);
    m_shapes = shapes;
    // The old current shape belongs to the container just left, so the pointer must not survive
    // the swap.
    m_currentShape = nullptr;
    m_view->SetShapes(shapes);
    if (!shapes)
        return;
    // Fitted before WireContainer, so a container that is new here does not report this first zoom
    // to the panel's host.
    if (shapes->VisibleCount() > 0)
        shapes->ZoomParams().ZoomFit(true, true);
    WireContainer(*shapes);
    shapes->SetSingleShape(m_singleShapeMode);
}

void TShpdbPanel::AttachShapes(TShapes *shapes)
{
    if (shapes == m_shapes)
        return;
    AttachContainer(shapes);
    // Also completes a call with null: MakeCurrent finds no container and attaches the default
    // one, so the panel does not stay without one.
    SetCurrentShape(-1);
    Redraw();
}

void TShpdbPanel::SetDatabasePath(const QString &path)
{
    if (m_shapes)
        m_shapes->SetDatabasePath(path);
}

void TShpdbPanel::SetTableName(const QString &name)
{
    if (m_shapes)
        m_shapes->SetTableName(name);
}

void TShpdbPanel::SetIdColumnName(const QString &name)
{
    if (m_shapes)
        m_shapes->SetIdColumnName(name);
}

void TShpdbPanel::SetColumnName(const QString &name)
{
    if (m_shapes)
        m_shapes->SetColumnName(name);
}

QString TShpdbPanel::IdColumnName() const
{
    return m_shapes ? m_shapes->IdColumnName() : QString();
}

void TShpdbPanel::SetEditable(bool editable)
{
    if (editable == m_editable)
        return;
    // Through the segment id: the highlight's Hi follows it at every send.
    if (!editable && m_currentShape)
        m_currentShape->Highlight().SetHiSegID(0);
    m_editing = m_editable = editable;
    m_view->SetEditing(m_editing);
    m_menu->ShowEditButton(editable);
    m_editPanel->UpdateEditState();
}

void TShpdbPanel::SetSingleShapeMode(bool value)
{
    // Kept as well as applied, since AttachContainer passes it to containers attached later.
    m_singleShapeMode = value;
    if (m_shapes)
        m_shapes->SetSingleShape(value);
}

void TShpdbPanel::HideDetailButton(bool hide)
{
    m_menu->HideDetailButton(hide);
}

bool TShpdbPanel::SurfaceReady() const
{
    return m_surface->Ready();
}

void TShpdbPanel::SetCurrentShape(int id)
{
    MakeCurrent(id, false);
}

void TShpdbPanel::SetCurrentStored(int idShape)
{
    MakeCurrent(idShape, true);
}

// Common path of SetCurrentShape and SetCurrentStored. `value` is a record id, or a library id
// when `stored`; only a negative record id means none. All exits after the set-up go through
// `finish`, which brings the view, the edit panel and the drawing back in step.
void TShpdbPanel::MakeCurrent(int value, bool stored)
{
    const bool none = !stored && value < 0;
    if (none)
        m_currentShape = nullptr;
    m_editing = none ? false : m_editable;
    // If the caller is already inside BeginUpdate, `finish` leaves m_updating on and the drawing
    // waits for the caller's own EndUpdate; otherwise it is drawn here.
    const bool wasUpdating = m_updating;
    BeginUpdate();
    if (!m_shapes)
        AttachContainer(m_defaultShapes);
    const auto finish = [&] {
        m_view->SetCurrentShape(m_currentShape);
        m_view->SetEditing(m_editing && m_currentShape);
        if (!wasUpdating)
            EndUpdate();
        m_editPanel->UpdateEditState();
    };
    if (!SurfaceReady()) {
        // Shown once the surface can draw; until then nothing is current.
        m_pending = TPending{value, stored};
        m_currentShape = nullptr;
        finish();
        return;
    }
    // A request that can be carried out now replaces one still waiting.
    m_pending.reset();
    try {
        if (stored) {
            m_currentShape = m_shapes->FindStored(value);
            if (m_currentShape)
                m_shapes->ShowOnlyStored(value);
        } else {
            if (!none)
                m_currentShape = m_shapes->LoadShape(value, true);
            // An id that loads nothing leaves the visible shapes as they were and ends with no
            // current shape.
            if (m_currentShape || none)
                m_shapes->ShowOnly(value);
        }
        // The host adjusts only a shape that was loaded.
        if (m_currentShape) {
            bool modified = false;
            if (OnShapeChange)
                OnShapeChange(this, *m_currentShape, modified);
            if (modified)
                m_currentShape->UpdateStored();
            if (m_shapes->Count() > 0)
                m_shapes->ZoomParams().ZoomFit(true, true);
        }
    } catch (const std::exception &) {
        // `finish` runs before the throw; otherwise m_updating would stay set and Redraw would do
        // nothing from then on.
        m_currentShape = nullptr;
        finish();
        throw EKorvelError(QStringLiteral("Nelze nastavit Shape."));
    }
    finish();
}

void TShpdbPanel::SurfaceBecameReady()
{
    // The device comes first, since the replayed request below loads and fits shapes against it.
    if (m_shapes)
        AttachDevice(*m_shapes);
    if (m_pending) {
        // Copied and cleared before the call, because MakeCurrent writes m_pending itself.
        const TPending pending = *m_pending;
        m_pending.reset();
        try {
            MakeCurrent(pending.Value, pending.Stored);
        } catch (const EKorvelError &e) {
            // The call that made the request returned long ago, so the failure is shown to the
            // user instead of thrown.
            UI().ShowError(e.message());
        }
    }
    if (m_shapes && m_shapes->Count() > 0)
        m_shapes->ZoomParams().ZoomFit(true, true);
    Redraw();
}

void TShpdbPanel::SurfaceResized()
{
    // A container without a device is skipped; Redraw attaches one with the current size.
    if (m_shapes && m_shapes->DrawParams().HasDevice())
        m_shapes->DrawParams().ResizeCanvas(
            m_surface->DeviceSize().width(), m_surface->DeviceSize().height());
    Redraw();
}

void TShpdbPanel::EndUpdate()
{
    // m_updating is a flag, not a counter: one EndUpdate ends the hold however many BeginUpdate
    // calls came before.
    m_updating = false;
    Redraw();
}

void TShpdbPanel::Redraw()
{
    // A skipped drawing is made up later, by EndUpdate or by SurfaceBecameReady.
    if (m_updating || !SurfaceReady())
        return;
    m_surface->ClearBuffer();
    if (m_shapes) {
        // Catches a container that has no buffer yet; it is fitted at once because the clip size
        // has just been set.
        if (!m_shapes->DrawParams().HasDevice()) {
            AttachDevice(*m_shapes);
            if (m_shapes->Count() > 0)
                m_shapes->ZoomParams().ZoomFit(true, true);
        }
        const THole *hole = SelectedHole();
        if (hole && m_currentShape)
            m_currentShape->DrawAlone(hole); // the hole picked in the list stays emphasised
        else if (m_shapes->Count() > 0)
            m_shapes->Show();
    }
    m_surface->update();
}

const THole *TShpdbPanel::SelectedHole() const
{
    // A selection in a hidden edit panel does not count, so closing the panel brings back the
    // normal drawing.
    const int idHole = m_editPanel->isVisible() ? m_editPanel->SelectedHole() : 0;
    return idHole > 0 && m_currentShape ? m_currentShape->HoleById(idHole) : nullptr;
}

void TShpdbPanel::HandleChanging(
    TShapeBase *sender, TParamsKind kind, bool &cancel, const QString &name)
{
    if (OnShapeChanging)
        OnShapeChanging(sender, kind, cancel, name);
}

void TShpdbPanel::HandleChange(TShapeBase *sender, TParamsKind kind, const QString &name)
{
    // Other kinds are passed on without drawing; the edit actions and BandSegmentAt call Redraw
    // themselves.
    if (kind == pkZoom || kind == pkHighlight)
        Redraw();
    if (OnShapeAfterChangeParam)
        OnShapeAfterChangeParam(sender, kind, name);
}

void TShpdbPanel::RaiseEditChange(const QString &name)
{
    if (m_currentShape)
        m_currentShape->RaiseChange(pkEdit, name);
}

void TShpdbPanel::ShowHover(const TViewHover &hover)
{
    if (!hover.Shape || !hover.Banded) {
        m_surface->HideBepDesc();
        return;
    }
    TShape &shape = *hover.Shape;
    // The host is asked once per segment and its text is kept on the shape. BandSegmentAt drops it
    // when banding is set, so the next hover asks again.
    if (!shape.HasDesc(hover.HoleId, hover.SegId)) {
        QString text;
        if (OnShapeBepDesc)
            OnShapeBepDesc(shape, hover.IdOlepeni, text, hover.Thickness);
        shape.SetDesc(hover.HoleId, hover.SegId, text);
    }
    const QString text = shape.GetDesc(hover.HoleId, hover.SegId);
    if (text.isEmpty())
        m_surface->HideBepDesc();
    else
        m_surface->ShowBepDesc(text, hover.Pos);
}

// Toggles the banding of the segment under the click, on the outline or on a hole. The host is
// asked first and may cancel; then the mask changes, the record is sent on and the host is told.
void TShpdbPanel::BandSegmentAt(QPoint device)
{
    TShape *shape = m_currentShape;
    if (!shape)
        return;
    // The pick distance is scaled to device pixels to match `device`: a distance of 5 at a ratio
    // of 1.5 gives 7.5, rounded to 8.
    const TSegmentPick pick = shape->PickSegment(device.x(), device.y(),
        float(qRound(TShapeView::kPickDistance * m_view->DevicePixelRatio())));
    // Segment ids start at 1; this also keeps the shift below from going negative.
    if (pick.SegId <= 0 || pick.SegId > kShapeSegmentCount)
        return;
    THole *hole = pick.HoleId >= 0 ? shape->HoleById(pick.HoleId) : nullptr;
    // A hole the program does not know: nothing to band.
    if (pick.HoleId >= 0 && !hole)
        return;
    // From here on -1 stands for the outline of the shape itself.
    const int holeId = hole ? pick.HoleId : -1;
    const auto mask = [&]() -> uint32_t {
        return hole ? hole->Record.BandMask : shape->Record().BandMask;
    };
    // A hole's mask is changed in place, while the shape's own record is changed through
    // EditRecord.
    const auto changeMask = [&](const std::function<void(uint32_t &)> &change) {
        if (hole)
            change(hole->Record.BandMask);
        else
            shape->EditRecord([&](TShapeRecord &record) { change(record.BandMask); });
    };
    // Segment 3 gives 1 << 2 = 4. With a mask of 1 the click sets it, making 5; with a mask of 5
    // it clears it, back to 1.
    const uint32_t bit = 1u << (pick.SegId - 1);
    const bool set = !(mask() & bit);
    const QString text = set ? QStringLiteral("SET") : QStringLiteral("CLEAR");
    bool cancel = false;
    if (OnShapeBepChange)
        OnShapeBepChange(this, *shape, cancel, set, pick.SegId, holeId);
    if (!cancel) {
        if (set) {
            changeMask([&](uint32_t &bits) { bits |= bit; });
            shape->RemoveDesc(holeId, pick.SegId);
        } else {
            changeMask([&](uint32_t &bits) { bits &= ~bit; });
        }
    }
    // Reads the mask again: after a clear or a cancelled set the bit is off, so values the handler
    // may already have stored are zeroed. After a cancelled clear the bit is still on and they
    // stay.
    if (!(mask() & bit))
        shape->SetSegmentBep(holeId, pick.SegId, 0, 0);
    if (hole)
        hole->UpdateStored();
    else
        shape->UpdateStored();
    if (!cancel && OnShapeAfterChangeParam)
        OnShapeAfterChangeParam(shape, pkBanding, text);
    Redraw();
}

void TShpdbPanel::ZoomFit()
{
    m_view->ZoomFit();
}

void TShpdbPanel::EditCornerOrSide(ElementId element)
{
    TShape *shape = m_currentShape;
    if (!shape || !m_editing)
        return;
    bool changed = false;
    // Relies on the order of ElementId: the corners come up to eiCornerBL, the sides after it.
    if (element <= eiCornerBL) {
        TCornerOpValue value = DisplayedCorner(*shape, element);
        // The dialog edits a copy, so leaving here on false keeps the shape untouched.
        if (!EditCorner(this, element, value))
            return;
        changed = SetDisplayedCorner(*shape, element, value);
    } else {
        TEdgeOpValue value = DisplayedEdge(*shape, element);
        if (!EditSide(this, element, value))
            return;
        changed = SetDisplayedEdge(*shape, element, value);
    }
    Redraw();
    // The event is raised only when the setter reports a real change, not for merely confirming
    // the dialog.
    if (changed)
        RaiseEditChange(
            element <= eiCornerBL ? QStringLiteral("ChangeCorner") : QStringLiteral("ChangeSide"));
}

void TShpdbPanel::EditHole(int idHole)
{
    TShape *shape = m_currentShape;
    if (!shape || !m_editing)
        return;
    THole *hole = idHole > 0 ? shape->HoleById(idHole) : nullptr;
    // A positive id that is not found ends here; otherwise the null pointer would be taken as a
    // request for a new hole.
    if (idHole > 0 && !hole)
        return;
    // The :: is needed because this method hides the free function of the same name.
    if (!::EditHole(this, *this, *shape, hole))
        return;
    if (!hole)
        m_editPanel->RefreshHoles();
    Redraw();
    if (shape->Container().AutoSave())
        shape->Save();
    RaiseEditChange(hole ? QStringLiteral("EditHole") : QStringLiteral("AddHole"));
}

void TShpdbPanel::RemoveHole(int idHole)
{
    TShape *shape = m_currentShape;
    // The hole is checked before the question, so the user is not asked about one that is gone.
    if (!shape || !m_editing || !shape->HoleById(idHole))
        return;
    if (!UI().AskYesNo(QStringLiteral("Opravdu si přejete odstranit otvor?")))
        return;
    shape->RemoveHole(idHole);
    // Refreshed before Redraw, which reads the selected hole from this panel.
    m_editPanel->RefreshHoles();
    Redraw();
    RaiseEditChange(QStringLiteral("RemoveHole"));
}

bool TShpdbPanel::HandleViewKey(const QKeyEvent &event)
{
    // Keys carry no position, so zooming by key keeps to the middle of the surface.
    const QPoint centre = m_surface->rect().center();
    switch (event.key()) {
    case Qt::Key_Escape:
        // Esc is taken only when there was something to abort; otherwise it goes on, for instance
        // to a dialog that closes on it.
        if (!m_view->Abort())
            return false;
        m_surface->update();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_view->ZoomSteps(1, centre);
        return true;
    case Qt::Key_Minus:
        m_view->ZoomSteps(-1, centre);
        return true;
    case Qt::Key_Home:
    case Qt::Key_Asterisk:
        m_view->ZoomFit();
        return true;
    default:
        return false;
    }
}

void TShpdbPanel::keyPressEvent(QKeyEvent *event)
{
    if (!HandleViewKey(*event))
        QWidget::keyPressEvent(event);
}

void TShpdbPanel::RouteWheelFrom(QWidget *host)
{
    if (host)
        host->installEventFilter(this);
}

bool TShpdbPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel events of the surface itself pass through unchanged; those of a host are swallowed
    // only if the zoom took them.
    if (event->type() == QEvent::Wheel && watched != m_surface) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (OnMouseWheelZoom(wheel->angleDelta().y(), wheel->globalPosition().toPoint()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Refuses the wheel during a middle-button pan, without a container, or outside the surface. The
// point arrives in global coordinates because the event may belong to another widget.
bool TShpdbPanel::OnMouseWheelZoom(int wheelDelta, QPoint globalPos)
{
    if (m_view->MiddlePan() || !m_shapes)
        return false;
    const QPoint local = m_surface->mapFromGlobal(globalPos);
    if (!m_surface->rect().contains(local))
        return false;
    // Gives the surface the focus so that the zoom keys work there after the wheel.
    m_surface->setFocus(Qt::MouseFocusReason);
    return m_view->Wheel(wheelDelta, local);
}
