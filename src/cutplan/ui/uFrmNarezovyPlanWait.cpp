// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmNarezovyPlanWait.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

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
    setFixedSize(346, 131);
    setWindowOpacity(200.0 / 255.0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Line(this, QStringLiteral("Příprava nářezového plánu"), 21, true));
    layout->addWidget(Line(this, QStringLiteral("Prosím čekejte ..."), 19, false));
}

void TFRMNarezovyPlanWait::ShowPainted()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    QApplication::processEvents();
}
