// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmChild.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

// Runs the closing sequence of a child window: ConfirmClose may refuse, the base class accepts,
// then CloseDatasets runs and Closed is emitted.
TFRMChild::TFRMChild(const QString &objectName, const QString &caption)
    : QMainWindow(nullptr)
{
    setObjectName(objectName);
    setWindowTitle(caption);
}

QMdiSubWindow *TFRMChild::SubWindow() const
{
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

void TFRMChild::closeEvent(QCloseEvent *event)
{
    if (!m_closed && !ConfirmClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (!event->isAccepted() || m_closed)
        return;
    // Set before the calls below, so a close event arriving during them does not repeat them.
    m_closed = true;
    CloseDatasets();
    emit Closed(this);
}
