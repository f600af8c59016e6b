// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmNovyDialog.h"

#include "base/uUserInterface.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uFrmPicture.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

// Gives the add dialogs a common frame, shared rows and one way to close. OK runs accept(), which
// settles the number fields, asks the derived CheckOk() and closes only if nothing failed. The
// size link skips this and ends with its own result code, which Answer() tells apart from OK and
// cancel.
TFRMNovyDialog::TFRMNovyDialog(const QString &objectName, const QString &caption, QWidget *parent)
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setWindowOpacity(240.0 / 255.0);
}

TDialogAnswer TFRMNovyDialog::Answer(int execResult)
{
    if (execResult == QDialog::Accepted)
        return TDialogAnswer::Ok;
    // Codes other than Accepted and 3 count as cancel, such as 0 from reject().
    return execResult == ResultRozmery ? TDialogAnswer::Rozmery : TDialogAnswer::Cancel;
}

void TFRMNovyDialog::accept()
{
    // Runs before CheckOk(), which reads the fields' values. Disabled fields are skipped, since
    // the user could not correct them.
    for (TCalcEdit *edit : findChildren<TCalcEdit *>())
        if (edit->isEnabled() && !edit->Accept()) {
            edit->setFocus();
            return;
        }
    if (const TDialogCheck failure = CheckOk()) {
        UI().ShowInformation(failure->Message);
        // The control is looked up by object name, so renaming one breaks the focus; the message
        // still appears and the dialog stays open.
        if (auto *control = findChild<QWidget *>(failure->Control))
            control->setFocus();
        return;
    }
    QDialog::accept();
}

void TFRMNovyDialog::AddButtons(QBoxLayout *layout)
{
    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *storno = new QPushButton(QStringLiteral("&Storno"), this);
    storno->setObjectName(QStringLiteral("btnStorno"));
    // An auto-default button takes over Enter when focused; switched off, Enter stays with OK.
    storno->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TFRMNovyDialog::accept);
    connect(storno, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(storno);
    layout->addLayout(buttons);
}

QLabel *TFRMNovyDialog::NewLink(const QString &objectName, const QString &caption)
{
    // The caption becomes part of rich text, so it is escaped; the href makes linkActivated fire.
    auto *link =
        new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(caption.toHtmlEscaped()), this);
    link->setObjectName(objectName);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return link;
}

QComboBox *TFRMNovyDialog::AddDekorRow(QFormLayout *form)
{
    auto *dekor = new QComboBox(this);
    dekor->setObjectName(QStringLiteral("cbDekor"));
    QLabel *link = NewLink(QStringLiteral("lblShowTexture"), QStringLiteral("Zobrazit texturu"));
    // The decor is read at the click, so the picture follows the current choice.
    connect(link, &QLabel::linkActivated, this,
        [this, dekor] { ShowDekorTexture(this, dekor->currentText()); });
    auto *row = new QHBoxLayout;
    row->addWidget(dekor, 1);
    row->addWidget(link);
    form->addRow(QStringLiteral("Dekor :"), row);
    return dekor;
}

QComboBox *TFRMNovyDialog::AddEvCisloRow(QFormLayout *form)
{
    auto *evCislo = new QComboBox(this);
    evCislo->setObjectName(QStringLiteral("cbEvCislo"));
    evCislo->setEditable(true);
    evCislo->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("Evidenční číslo :"), evCislo);
    return evCislo;
}

void TFRMNovyDialog::SelectIgnoringCase(QComboBox *combo, const QString &text)
{
    // MatchFixedString compares the whole text: "buk" finds "BUK" but not "BUK 2". No match gives
    // -1, which clears the choice.
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text, Qt::MatchFixedString));
}
