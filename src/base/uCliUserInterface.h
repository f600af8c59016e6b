// SPDX-License-Identifier: GPL-3.0-or-later
// The user interface of headless runs: messages go to the error stream,
// questions are answered No and file dialogs are cancelled.
#pragma once

#include "uUserInterface.h"

class TCliUserInterface : public TUserInterface
{
public:
    void ShowError(const QString &text) override;
    void ShowInformation(const QString &text) override;
    void ShowWarning(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    QString AskOpenFileName(
        const QString &caption, const QString &folder, const QString &filter) override;
    QString AskSaveFileName(
        const QString &caption, const QString &folder, const QString &filter) override;
};
