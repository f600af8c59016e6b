// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmNarezovyPlanWait.h"

#include "base/uGuardedSlot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>
#include <thread>

namespace {

QLabel *Line(QWidget *parent, const QString &text, int pixels, bool bold)
{
    auto *label = new QLabel(text, parent);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFRMNarezovyPlanWait::TFRMNarezovyPlanWait()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool)
{
    setObjectName(QStringLiteral("FRMNarezovyPlanWait"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // While the search runs the event loop turns, but nothing else may be started.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(346, 131);
    setWindowOpacity(200.0 / 255.0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    layout->addWidget(Line(this, QStringLiteral("Příprava nářezového plánu"), 21, true));
    layout->addWidget(Line(this, QStringLiteral("Prosím čekejte ..."), 19, false));
    m_storno = new QPushButton(QStringLiteral("Storno"), this);
    m_storno->setObjectName(QStringLiteral("btnStorno"));
    m_storno->setToolTip(QStringLiteral("Ukončit hledání plánu C s dosud nejlepším plánem"));
    layout->addWidget(m_storno, 0, Qt::AlignCenter);
    ConnectGuarded(m_storno, &QPushButton::clicked, this, [this] {
        m_cancel = true;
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
    if (!done)
        loop.exec(QEventLoop::ExcludeSocketNotifiers);
    worker.join();
    if (error)
        std::rethrow_exception(error);
}

void TFRMNarezovyPlanWait::ShowPainted()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    QApplication::processEvents();
}
