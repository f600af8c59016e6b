// SPDX-License-Identifier: GPL-3.0-or-later
// Base of the working windows inside the main window's MDI area. The main window
// wraps a child into a sub-window, places it and lists it in "Okna"; a closing
// child closes its datasets and takes itself out of that menu.
#pragma once

#include <QMainWindow>

class QMdiSubWindow;
class TFRMMain;

class TFRMChild : public QMainWindow
{
    Q_OBJECT
public:
    TFRMChild(TFRMMain *main, const QString &objectName, const QString &caption);

    TFRMMain *Main() const { return m_main; }
    // The sub-window that hosts this child; null before the main window took it.
    QMdiSubWindow *SubWindow() const;

protected:
    // Children release their datasets here; called once when the window closes.
    virtual void CloseDatasets() { }
    // False keeps the window open (a pending row that cannot be saved, say).
    virtual bool ConfirmClose() { return true; }
    void closeEvent(QCloseEvent *event) override;

private:
    TFRMMain *m_main;
    bool m_closed = false;
};
