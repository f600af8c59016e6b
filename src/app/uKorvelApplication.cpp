// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKorvelApplication.h"

#include "uProcs.h"
#include "uUserInterface.h"

TKorvelApplication::TKorvelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("korvel"));
    setOrganizationName(QStringLiteral("brunfeld"));
    setApplicationDisplayName(ApplicationTitle());
    setApplicationVersion(QStringLiteral(KORVEL_VERSION));
}

bool TKorvelApplication::notify(QObject *receiver, QEvent *event)
{
    return RunShowingErrors([&] { return QApplication::notify(receiver, event); });
}

void ShowStandardError(const QString &message)
{
    UI().ShowError(message);
}
