// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmNarezovyPlanWait.h"

#include "base/uGuardedSlot.h"
#include "widgets/uWaitWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

// Keeps a small note on top and responsive while a long job runs on a second thread. Storno or
// closing the window merely raises the atomic m_cancel; the job has to read it through CancelFlag
// and finish by itself. RunCancellable turns a local event loop until the job is done, joins the
// thread and raises the job's exception in the caller.
TFRMNarezovyPlanWait::TFRMNarezovyPlanWait()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FRMNarezovyPlanWait"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // While the search runs the event loop turns, but nothing else may be started.
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    SetUpWaitWindow(this, layout, QStringLiteral("Příprava nářezového plánu"));
    m_storno = new QPushButton(QStringLiteral("Storno"), this);
    m_storno->setObjectName(QStringLiteral("btnStorno"));
    m_storno->setToolTip(QStringLiteral("Ukončit hledání plánu C s dosud nejlepším plánem"));
    layout->addWidget(m_storno, 0, Qt::AlignCenter);
    ConnectGuarded(m_storno, &QPushButton::clicked, this, [this] {
        m_cancel = true;
        // One click is enough, because m_cancel is not lowered again in this class.
        m_storno->setEnabled(false);
    });
}

void TFRMNarezovyPlanWait::closeEvent(QCloseEvent *event)
{
    m_cancel = true;
    QWidget::closeEvent(event);
}

void TFRMNarezovyPlanWait::RunCancellable(const std::function<void()> &work)
{
    std::atomic<bool> done{false};
    std::exception_ptr error;
    QEventLoop loop;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            error = std::current_exception();
        }
        // Set last, after any exception is stored and also when the work failed; otherwise the
        // loop below would wait forever.
        done = true;
    });
    // The loop polls rather than being woken from the worker, which keeps the
    // worker free of any Qt object.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done)
            loop.quit();
    });
    poll.start();
    // Work that has already ended needs no loop. If it ends just after this test, the next timer
    // tick, 20 ms apart, sees the flag and quits.
    if (!done)
        loop.exec(QEventLoop::ExcludeSocketNotifiers);
    // The join comes before error is read and before the locals the thread refers to go out of
    // scope.
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

void TFRMNarezovyPlanWait::ShowPainted()
{
    CentreWaitWindow(this);
    show();
    QApplication::processEvents();
}
