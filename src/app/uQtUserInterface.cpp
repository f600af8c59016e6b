// SPDX-License-Identifier: GPL-3.0-or-later
#include "uQtUserInterface.h"

#include "uFileDialogs.h"
#include "uProcs.h"

#include <QApplication>
#include <QMessageBox>

namespace {
QWidget *DialogParent()
{
    return QApplication::activeWindow();
}
} // namespace

void TQtUserInterface::ShowError(const QString &text)
{
    QMessageBox::critical(DialogParent(), ApplicationTitle(), text);
}

void TQtUserInterface::ShowInformation(const QString &text)
{
    QMessageBox::information(DialogParent(), ApplicationTitle(), text);
}

void TQtUserInterface::ShowWarning(const QString &text)
{
    QMessageBox::warning(DialogParent(), ApplicationTitle(), text);
}

bool TQtUserInterface::AskYesNo(const QString &text)
{
    return QMessageBox::question(DialogParent(), ApplicationTitle(), text,
                                 QMessageBox::Yes | QMessageBox::No)
           == QMessageBox::Yes;
}

QString TQtUserInterface::AskOpenFileName(const QString &caption, const QString &folder,
                                          const QString &filter)
{
    return AskFileDialog(DialogParent(), TFileDialogMode::OpenFile, caption, folder, filter);
}

QString TQtUserInterface::AskSaveFileName(const QString &caption, const QString &folder,
                                          const QString &filter)
{
    return AskFileDialog(DialogParent(), TFileDialogMode::SaveFile, caption, folder, filter);
}

void TQtUserInterface::BeginBusy()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TQtUserInterface::EndBusy()
{
    QApplication::restoreOverrideCursor();
}
