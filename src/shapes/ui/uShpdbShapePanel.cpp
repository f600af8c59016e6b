// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbShapePanel.h"

#include "uShpdbPanel.h"

#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Shows a drawing kept in an off-screen image and hands mouse, wheel and key input to the owning
// panel. MakeBuffer builds the image on show, on resize and on a change of screen scale; the first
// build tells the owner that the surface is ready, later ones that it was resized. Painting copies
// the image and draws the rubber band on top, so the band never becomes part of the drawing. Mouse
// positions go to the view in widget coordinates, with Qt's buttons translated here and unlisted
// ones turned into None.
TViewButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return TViewButton::Left;
    case Qt::MiddleButton:
        return TViewButton::Middle;
    case Qt::RightButton:
        return TViewButton::Right;
    default:
        return TViewButton::None;
    }
}

} // namespace

TShpdbShapePanel::TShpdbShapePanel(TShpdbPanel &owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("__ShapePanel"));
    // Qt no longer erases the background, so paintEvent has to cover the whole widget itself, even
    // before a buffer exists.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports moves only while a button is held, and the view would get no
    // hover positions.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(16, 16);

    m_bepPanel = new QFrame(this);
    m_bepPanel->setObjectName(QStringLiteral("__BepDescPanel"));
    m_bepPanel->setFixedSize(175, 40);
    m_bepPanel->setFrameShape(QFrame::Box);
    m_bepPanel->setAutoFillBackground(true);
    // Mouse events over the box go on to the drawing surface beneath it.
    m_bepPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *box = new QVBoxLayout(m_bepPanel);
    box->setContentsMargins(1, 1, 1, 1);
    m_bepMemo = new QTextEdit(m_bepPanel);
    m_bepMemo->setObjectName(QStringLiteral("__BepDescMemo"));
    m_bepMemo->setEnabled(false);
    m_bepMemo->setReadOnly(true);
    m_bepMemo->setFrameShape(QFrame::NoFrame);
    m_bepMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bepMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_bepMemo->font();
    bold.setBold(true);
    m_bepMemo->setFont(bold);
    // Disabled so that it never takes the mouse or focus, but readable.
    QPalette palette = m_bepMemo->palette();
    palette.setColor(
        QPalette::Disabled, QPalette::Text, palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(255, 255, 225));
    m_bepMemo->setPalette(palette);
    box->addWidget(m_bepMemo);
    m_bepPanel->hide();
    ShowCursorFor(mmSelect);
}

void TShpdbShapePanel::ClearBuffer()
{
    if (!m_buffer.isNull())
        m_buffer.fill(Qt::white);
}

void TShpdbShapePanel::ShowCursorFor(TMouseMode mode)
{
    // Indexed by the numeric value of the mode: the order must follow TMouseMode, and a new mode
    // needs its own entry.
    static const Qt::CursorShape shapes[] = {
        Qt::ArrowCursor, Qt::SizeVerCursor, Qt::CrossCursor, Qt::PointingHandCursor};
    setCursor(shapes[mode]);
}

void TShpdbShapePanel::ShowBepDesc(const QString &text, QPoint pos)
{
    m_bepMemo->setPlainText(text);
    // Alignment applies to the selected paragraphs, hence the selection first; moving the cursor
    // to the start then drops the highlight.
    m_bepMemo->selectAll();
    m_bepMemo->setAlignment(Qt::AlignCenter);
    m_bepMemo->moveCursor(QTextCursor::Start);
    // The box goes 16 pixels right of and below pos. At the right edge it slides back: in a width
    // of 300, x = 200 gives 216 + 175 = 391, so x becomes 125. At the bottom it flips above pos:
    // in a height of 200, y = 170 gives 186 + 40 = 226, so y becomes 130.
    int x = pos.x() + 16, y = pos.y() + 16;
    if (x + m_bepPanel->width() > width())
        x = width() - m_bepPanel->width();
    if (y + m_bepPanel->height() > height())
        y = pos.y() - m_bepPanel->height();
    m_bepPanel->move(x, y);
    m_bepPanel->show();
    m_bepPanel->raise();
}

void TShpdbShapePanel::HideBepDesc()
{
    m_bepPanel->hide();
}

void TShpdbShapePanel::MakeBuffer()
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    // The widget's size is in logical pixels: 400 x 300 at a scale of 1.5 needs an image of 600 x
    // 450.
    const QSize device(qRound(width() * dpr), qRound(height() * dpr));
    // An unchanged size and scale keep the drawing, so hiding and showing the widget again neither
    // wipes it nor calls the owner.
    if (m_ready && m_buffer.size() == device && m_buffer.devicePixelRatio() == dpr)
        return;
    // The library keeps a pointer to m_buffer: the object stays, its pixels change.
    m_buffer = QImage(device, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, painters use logical coordinates on the image, and drawing it at (0, 0)
    // fits the widget.
    m_buffer.setDevicePixelRatio(dpr);
    m_buffer.fill(Qt::white);
    m_owner.View().SetDevicePixelRatio(dpr);
    // The old state is remembered because m_ready must already be true when the owner is called
    // and may ask Ready().
    const bool first = !m_ready;
    m_ready = true;
    if (first)
        m_owner.SurfaceBecameReady();
    else
        m_owner.SurfaceResized();
}

void TShpdbShapePanel::paintEvent(QPaintEvent *)
{
    // Another scale (a screen of other density): a new buffer after this paint.
    if (m_ready && devicePixelRatioF() != m_buffer.devicePixelRatio())
        QMetaObject::invokeMethod(
            this, [this] { MakeBuffer(); }, Qt::QueuedConnection);
    // This paint still uses the old buffer; the queued call replaces it once control is back in
    // the event loop.
    QPainter p(this);
    if (m_buffer.isNull())
        p.fillRect(rect(), Qt::white);
    else
        p.drawImage(QPoint(0, 0), m_buffer);
    const QRect band = m_owner.View().RubberBand();
    if (!band.isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(band);
    }
}

void TShpdbShapePanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A hidden widget may be resized several times during layout; showEvent builds the buffer for
    // the size it ends up with.
    if (isVisible())
        MakeBuffer();
}

void TShpdbShapePanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    MakeBuffer();
}

bool TShpdbShapePanel::event(QEvent *event)
{
    // Moved to a screen of another scale: a new buffer for crisp lines.
    if (event->type() == QEvent::ScreenChangeInternal) {
        const bool done = QWidget::event(event);
        if (isVisible())
            MakeBuffer();
        return done;
    }
    return QWidget::event(event);
}

void TShpdbShapePanel::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // Guarded returns a callable and the trailing parentheses run it at once, while the event
    // captured by reference still exists.
    Guarded([&] {
        m_owner.View().Press(ButtonOf(event->button()), event->position().toPoint(), false);
    })();
}

void TShpdbShapePanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends this event in place of the second press, so the view gets it as a press with the
    // last argument true.
    Guarded([&] {
        m_owner.View().Press(ButtonOf(event->button()), event->position().toPoint(), true);
    })();
}

void TShpdbShapePanel::mouseMoveEvent(QMouseEvent *event)
{
    // A move event has no single button of its own, so the whole set of held buttons is passed.
    Guarded([&] { m_owner.View().Move(event->buttons(), event->position().toPoint()); })();
}

void TShpdbShapePanel::mouseReleaseEvent(QMouseEvent *event)
{
    Guarded(
        [&] { m_owner.View().Release(ButtonOf(event->button()), event->position().toPoint()); })();
}

void TShpdbShapePanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Guarded([&] { m_owner.View().Leave(); })();
}

void TShpdbShapePanel::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent widget, which can then scroll.
    if (m_owner.OnMouseWheelZoom(event->angleDelta().y(), event->globalPosition().toPoint()))
        event->accept();
    else
        event->ignore();
}

void TShpdbShapePanel::keyPressEvent(QKeyEvent *event)
{
    if (!m_owner.HandleViewKey(*event))
        QWidget::keyPressEvent(event);
}
