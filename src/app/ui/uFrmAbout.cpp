// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmAbout.h"

#include "widgets/uIcons.h"
#include "widgets/uLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel *NewLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

TFRMAbout::TFRMAbout(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMAbout"));
    setWindowTitle(QStringLiteral("O aplikaci"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pnlAbout"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    auto *title = NewLabel(QStringLiteral("lblTitle"),
        QStringLiteral("brunfeld : Korvel %1 CZ").arg(QStringLiteral(KORVEL_VERSION)), panel);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    auto *publisher = NewLabel(QStringLiteral("lblPublisher"),
        QStringLiteral("Vydává brunfeld, software pro truhlářské dílny"), panel);
    auto *link = NewLabel(QStringLiteral("lblWeb"),
        QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:underline\">%1</a>")
            .arg(WebAddress(), LookColor(TLookColor::Link).name()),
        panel);
    link->setTextFormat(Qt::RichText);
    link->setOpenExternalLinks(true);
    link->setCursor(Qt::PointingHandCursor);
    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(publisher);
    texts->addWidget(link);
    texts->addStretch();
    auto *logo = NewLabel(QStringLiteral("imgLogo"), QString(), panel);
    logo->setPixmap(LogoPixmap(96));
    auto *panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(14, 14, 14, 14);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(logo, 0, Qt::AlignTop);
    panelLayout->addLayout(texts, 1);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString TFRMAbout::WebAddress()
{
    return QStringLiteral("https://korvel.example.org");
}
