// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the working windows inside the main window's MDI area. The main window
// wraps a child into a sub-window, places it and lists it in "Okna"; a closing
// child closes its datasets and announces it with Closed, so the main window
// can take it out of that menu. The child knows nothing of the main window.
#pragma once

#include <QMainWindow>

class QMdiSubWindow;

class TFRMChild : public QMainWindow
{
    Q_OBJECT
public:
    TFRMChild(const QString &objectName, const QString &caption);

    // The sub-window that hosts this child; null before the main window took it.
    QMdiSubWindow *SubWindow() const;

signals:
    // Once, after the window accepted closing and released its datasets.
    void Closed(TFRMChild *child);

protected:
    // Children release their datasets here; called once when the window closes.
    virtual void CloseDatasets() { }
    // False keeps the window open (a pending row that cannot be saved, say).
    virtual bool ConfirmClose() { return true; }
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_closed = false;
};
