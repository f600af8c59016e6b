// SPDX-License-Identifier: GPL-3.0-or-later
#include "uWaitWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Lays out and places a small "please wait" window that the caller supplies. SetUpWaitWindow fixes
// the size and adds two text lines; CentreWaitWindow relies on that size, so it comes second.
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

void SetUpWaitWindow(QWidget *window, QVBoxLayout *layout, const QString &title)
{
    window->setFixedSize(346, 131);
    window->setWindowOpacity(200.0 / 255.0);
    layout->addWidget(Line(window, title, 21, true, "lblTitle"));
    layout->addWidget(Line(window, QStringLiteral("Prosím čekejte ..."), 19, false, "lblWait"));
}

void CentreWaitWindow(QWidget *window)
{
    // On a 1920 x 1040 area the centre (959, 519) less the window's (172, 65) gives (787, 454).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}
