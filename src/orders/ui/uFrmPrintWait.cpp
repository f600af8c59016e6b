// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPrintWait.h"

#include "base/uUserInterface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {

QLabel *Line(QWidget *parent, const QString &text, int pixels, bool bold, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

TFRMPrintWait::TFRMPrintWait(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FRMPrintWait"));
    setFixedSize(346, 131);
    setWindowOpacity(200.0 / 255.0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        Line(this, QStringLiteral("Příprava tiskového výstupu"), 21, true, "lblTitle"));
    layout->addWidget(Line(this, QStringLiteral("Prosím čekejte ..."), 19, false, "lblWait"));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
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
        wait.reset();
        throw;
    }
}
