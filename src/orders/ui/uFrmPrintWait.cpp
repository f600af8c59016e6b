// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPrintWait.h"

#include "base/uUserInterface.h"
#include "widgets/uWaitWindow.h"

#include <QCoreApplication>
#include <QVBoxLayout>

#include <memory>

// A window is drawn and the hourglass held while a job runs on the GUI thread, with the window
// freed before an exception leaves.
TFRMPrintWait::TFRMPrintWait(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRMPrintWait"));
    SetUpWaitWindow(this, new QVBoxLayout(this), QStringLiteral("Příprava tiskového výstupu"));
    CentreWaitWindow(this);
}

void RunWithPrintWait(
    QWidget *parent, const std::function<void(const std::function<void()> &)> &job)
{
    auto wait = std::make_unique<TFRMPrintWait>(parent);
    wait->show();
    QCoreApplication::processEvents();
    const auto pump = [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); };
    try {
        TBusyScope busy;
        job(pump);
    } catch (...) {
        // The busy scope has already ended by unwinding, so the window is the last thing to remove
        // before rethrowing.
        wait.reset();
        throw;
    }
}
