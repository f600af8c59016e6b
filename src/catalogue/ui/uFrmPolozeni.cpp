// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPolozeni.h"

#include "uKatalogPictures.h"
#include "uPictureChoice.h"
#include "widgets/uDialogButtons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

// Shows the joint codes of one kind of joint as pictures and returns the one picked. The kind
// decides the caption, the height and the number of cells, while m_pozice carries the code from
// the caller's value through CodeChosen to Choose. A cancelled dialog gives no value.
TFRMPolozeni::TFRMPolozeni(TSpojDruh druh, int pozice, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_pozice(pozice)
{
    setObjectName(QStringLiteral("FRMPolozeni"));
    setWindowTitle(SpojCaption(druh));
    // The bottom has no seventh cell ("no bottom"), so its dialog is lower.
    setFixedSize(417, druh == TSpojDruh::Dno ? 367 : 488);
    std::vector<TPictureChoice::TCell> cells;
    // Codes run from 0 without gaps, so the loop counter is the code itself: a count of 6 gives
    // cells 0 to 5.
    for (int code = 0; code < SpojPictureCount(druh); ++code)
        cells.push_back({code, SpojPixmap(druh, code, QSize(110, 90)), QString::number(code)});
    m_choice = new TPictureChoice(
        std::move(cells), 3, QApplication::palette().color(QPalette::Highlight), this);
    m_choice->setObjectName(QStringLiteral("pnlPolozeni"));
    m_choice->SetCode(pozice);
    connect(m_choice, &TPictureChoice::CodeChosen, this, [this](int code) { m_pozice = code; });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_choice, 1);
    layout->addLayout(NewOkStornoRow(this));
}

std::optional<int> TFRMPolozeni::Choose(QWidget *parent, TSpojDruh druh, int pozice)
{
    TFRMPolozeni dialog(druh, pozice, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Pozice();
}
