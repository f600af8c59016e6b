// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKorvelApplication.h"

#include "uErrors.h"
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
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        ShowStandardError(ExceptionText(e));
    } catch (...) {
        ShowStandardError(QStringLiteral("Neznámá chyba."));
    }
    return false;
}

void ShowStandardError(const QString &message)
{
    UI().ShowError(message);
}
