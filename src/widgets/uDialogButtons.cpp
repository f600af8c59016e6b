// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

// Builds the two buttons as children of the dialog, which deletes them with itself; NewOkStornoRow
// places the same pair behind a stretch.
TOkStorno NewOkStorno(QDialog *dialog)
{
    auto *ok = new QPushButton(QStringLiteral("&OK"), dialog);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *storno = new QPushButton(QStringLiteral("&Storno"), dialog);
    storno->setObjectName(QStringLiteral("btnStorno"));
    // Push buttons in a dialog are auto-default, so a focused Storno would otherwise take over
    // Enter.
    storno->setAutoDefault(false);
    // accept() is virtual: a dialog that checks its entries first is called through it.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(storno, &QPushButton::clicked, dialog, &QDialog::reject);
    return {ok, storno};
}

QHBoxLayout *NewOkStornoRow(QDialog *dialog)
{
    const TOkStorno buttons = NewOkStorno(dialog);
    // The row has no parent yet; the caller must add it to a layout or widget, which then owns it.
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.ok);
    row->addWidget(buttons.storno);
    return row;
}
