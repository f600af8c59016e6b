// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's drawing surface: owns the back buffer the library draws
// into (at the screen's device pixel ratio), blits it in its paint event and
// forwards mouse and key events to the view state.
#pragma once

#include "shapes/uShapeView.h"

#include <QImage>
#include <QWidget>

class QFrame;
class QTextEdit;
class TShpdbPanel;

class TShpdbShapePanel : public QWidget
{
    Q_OBJECT

public:
    TShpdbShapePanel(TShpdbPanel &owner, QWidget *parent);

    // The buffer exists (the surface was shown with a size).
    bool Ready() const { return m_ready; }
    QImage &Buffer() { return m_buffer; }
    const QImage &Buffer() const { return m_buffer; }
    // Buffer size in device pixels.
    QSize DeviceSize() const { return m_buffer.size(); }
    // Clears the buffer to white.
    void ClearBuffer();
    void ShowCursorFor(TMouseMode mode);

    QFrame *BepDescPanel() const { return m_bepPanel; }
    void ShowBepDesc(const QString &text, QPoint pos);
    void HideBepDesc();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Makes (or remakes) the buffer for the current size and scale.
    void MakeBuffer();

    TShpdbPanel &m_owner;
    QImage m_buffer;
    bool m_ready = false;
    QFrame *m_bepPanel = nullptr;
    QTextEdit *m_bepMemo = nullptr;
};
