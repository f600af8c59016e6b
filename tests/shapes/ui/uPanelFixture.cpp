// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPanelFixture.h"

#include "shapes/ui/uShpdbShapePanel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

// Builds a panel over the test's catalogue, wires its events to the log and offers the mouse, key
// and dialog helpers the tests use. SetUp prepares the base fixture first, then creates the panel
// and wires it. The helpers send their events to the drawing surface of `panel`, in logical
// surface coordinates, so the panel should be shown before they are used.
void PanelTest::SetUp()
{
    ShapesTest::SetUp();
    panel = std::make_unique<TDBShpdbPanel>();
    Wire(*panel);
}

void PanelTest::TearDown()
{
    // The reverse order of SetUp: the panel goes while everything the base fixture prepared still
    // exists.
    panel.reset();
    ShapesTest::TearDown();
}

void PanelTest::Wire(TShpdbPanel &target)
{
    Bind(*target.Shapes());
    // Tests read the stored row right after a click, without saving first.
    target.Shapes()->SetAutoSave(true);
    target.OnShapeChange = [this](TShpdbPanel *, TShape &shape, bool &) {
        log << QStringLiteral("change %1").arg(shape.Id());
    };
    target.OnShapeBepChange = [this](TShpdbPanel *, TShape &shape, bool &cancel, bool set,
                                  int segId, int holeId) {
        log << QStringLiteral("bep %1 %2 %3").arg(set ? "set" : "clear").arg(segId).arg(holeId);
        // Written on both paths, so the log entry above appears even when the banding is refused.
        cancel = cancelBanding;
        if (set && !cancel)
            shape.SetSegmentBep(holeId, segId, 2.0f, bandingId);
    };
    target.OnShapeAfterChangeParam = [this](TShapeBase *, TParamsKind kind, const QString &name) {
        // Other kinds are left out of the log, so tests can compare it as a whole without listing
        // unrelated changes.
        if (kind == pkEdit || kind == pkBanding)
            log << QStringLiteral("after %1 %2").arg(int(kind)).arg(name);
    };
}

void PanelTest::Show(TShpdbPanel &target, QSize size)
{
    target.resize(size);
    target.show();
    // A failed assertion leaves only this helper; the calling test carries on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    QApplication::processEvents();
}

QPoint PanelTest::At(QPointF mm) const
{
    return panel->View().WorldToScreen(mm).toPoint();
}

void PanelTest::ClickSurface(QPoint pos, Qt::MouseButton button)
{
    QTest::mouseClick(&panel->ShapePanel(), button, {}, pos);
}

void PanelTest::MoveOverSurface(QPoint pos, Qt::MouseButtons buttons)
{
    // Built by hand so that held buttons can be given while the changing button stays NoButton, as
    // in a real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), panel->ShapePanel().mapToGlobal(QPointF(pos)),
        Qt::NoButton, buttons, {});
    QApplication::sendEvent(&panel->ShapePanel(), &move);
}

void PanelTest::PressSurface(QPoint pos, Qt::MouseButton button)
{
    QTest::mousePress(&panel->ShapePanel(), button, {}, pos);
}

void PanelTest::ReleaseSurface(QPoint pos, Qt::MouseButton button)
{
    QTest::mouseRelease(&panel->ShapePanel(), button, {}, pos);
}

void PanelTest::Key(int key)
{
    QTest::keyClick(&panel->ShapePanel(), Qt::Key(key));
}

void PanelTest::OnNextDialog(const std::function<void(QWidget &dialog)> &work)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    // Captures `work` by value, because the caller's function object may be gone when the timer
    // fires. Until a modal dialog is open, each 20 ms tick returns and tries again.
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // Stopped before the work runs: if that work let events through, another tick would find
        // the same dialog and fill it twice.
        timer->stop();
        timer->deleteLater();
        work(*dialog);
    });
    timer->start();
}

void PanelTest::SetField(QWidget &dialog, const char *name, const QVariant &value)
{
    QWidget *field = dialog.findChild<QWidget *>(QLatin1String(name));
    ASSERT_NE(field, nullptr) << name;
    // Picks the setter by the field's class: 700 goes to a spin box as a number, while for a combo
    // box the value is an item index and not its text.
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setCurrentIndex(value.toInt());
    else if (auto *spin = qobject_cast<QDoubleSpinBox *>(field))
        spin->setValue(value.toDouble());
    else if (auto *intSpin = qobject_cast<QSpinBox *>(field))
        intSpin->setValue(value.toInt());
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(value.toString());
    else
        FAIL() << name << " is no field kind the test knows";
}

void PanelTest::Accept(QWidget &dialog)
{
    // The mnemonic mark is removed before comparing, so "&OK" matches as well as "OK".
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String("OK")) {
            button->click();
            // Stops at once, as the click may close the dialog that the remaining buttons belong
            // to.
            return;
        }
    FAIL() << "no OK button";
}

int PanelTest::NonWhitePixels() const
{
    const QImage &buffer = panel->ShapePanel().Buffer();
    int count = 0;
    // Every second row and column is enough for a rough count: 800 by 600 gives 120000 samples
    // instead of 480000.
    for (int y = 0; y < buffer.height(); y += 2)
        for (int x = 0; x < buffer.width(); x += 2)
            count += buffer.pixel(x, y) != qRgb(255, 255, 255);
    return count;
}
