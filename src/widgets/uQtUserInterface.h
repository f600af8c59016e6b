// SPDX-License-Identifier: GPL-3.0-or-later
// The user interface of the windowed program: message boxes, file dialogs and
// the hourglass cursor.
#pragma once

#include "base/uUserInterface.h"

class TQtUserInterface : public TUserInterface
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
    void BeginBusy() override;
    void EndBusy() override;
};
