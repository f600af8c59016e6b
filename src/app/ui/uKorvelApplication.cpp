// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKorvelApplication.h"

#include "base/uTranslations.h"
#include "base/uUserInterface.h"

TKorvelApplication::TKorvelApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    SetUpApplication();
}

void SetUpApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("korvel"));
    QCoreApplication::setOrganizationName(QStringLiteral("brunfeld"));
    // No display name: the platform would append it to every caption, and the
    // main window's caption is the program's title already.
    QCoreApplication::setApplicationVersion(QStringLiteral(KORVEL_VERSION));
    InstallQtTranslations();
}

bool TKorvelApplication::notify(QObject *receiver, QEvent *event)
{
    return RunShowingErrors([&] { return QApplication::notify(receiver, event); });
}

void ShowStandardError(const QString &message)
{
    UI().ShowError(message);
}
