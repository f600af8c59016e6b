// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: an exception that reaches the event loop is shown
// in the standard error box instead of ending the program. Only the last
// resort: connections into core code are guarded (uGuardedSlot.h) and put the
// view back themselves.
#pragma once

#include <QApplication>

class TKorvelApplication : public QApplication
{
public:
    TKorvelApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

// Names the running application and gives Qt's own dialogs their Czech texts.
void SetUpApplication();
// The standard error box of the program.
void ShowStandardError(const QString &message);
