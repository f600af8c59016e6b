// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmOrientace.h"

#include "uKatalogPictures.h"
#include "uPictureChoice.h"
#include "widgets/uDialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Lets the user pick an orientation code by clicking a picture, or clear it. The code lives in
// m_orientace: it starts as the caller's value, or 0 if that has no picture, and CodeChosen
// overwrites it on each choice. Choose runs the dialog modally and reads the code back only after
// it was accepted.
TFRMOrientace::TFRMOrientace(int orientace, QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , m_orientace(OrientacePicture(orientace) >= 0 ? orientace : 0)
{
    setObjectName(QStringLiteral("FRMOrientace"));
    setWindowTitle(QStringLiteral("Určení orientace"));
    setFixedSize(534, 405);
    std::vector<TPictureChoice::TCell> cells;
    // The picture's position and its code are separate numberings; the cell reports the code, so
    // OrientaceOfPicture has to translate the index first.
    for (int index = 0; index < kOrientaceCount; ++index) {
        const int code = OrientaceOfPicture(index);
        cells.push_back({code, OrientacePixmap(index, QSize(130, 120)), QString::number(code)});
    }
    m_choice = new TPictureChoice(std::move(cells), 3, QColor(192, 192, 192), this);
    m_choice->setObjectName(QStringLiteral("pnlOrientace"));
    m_choice->SetCode(m_orientace);
    connect(m_choice, &TPictureChoice::CodeChosen, this, [this](int code) { m_orientace = code; });

    auto *legend = new QLabel(QStringLiteral("<b>d = délka</b><br><b>š = šířka</b>"), this);
    legend->setObjectName(QStringLiteral("lblLegenda"));
    legend->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    auto *smazat = new QPushButton(QStringLiteral("Smazat"), this);
    smazat->setObjectName(QStringLiteral("btnSmazat"));
    // Keeps Enter from triggering the clearing button just because it has the focus.
    smazat->setAutoDefault(false);
    connect(smazat, &QPushButton::clicked, this, [this] {
        // Clearing closes the dialog as accepted, so Choose returns 0, which the caller can tell
        // from the empty result of a cancelled dialog.
        m_orientace = 0;
        accept();
    });

    auto *top = new QHBoxLayout;
    top->addWidget(legend);
    top->addWidget(m_choice, 1);
    // Created after "Smazat", so that the tab order stays Smazat, OK, Storno.
    QHBoxLayout *buttons = NewOkStornoRow(this);
    buttons->insertWidget(0, smazat);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

std::optional<int> TFRMOrientace::Choose(QWidget *parent, int orientace)
{
    TFRMOrientace dialog(orientace, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Orientace();
}
