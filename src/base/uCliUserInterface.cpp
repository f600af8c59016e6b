// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCliUserInterface.h"

#include <cstdio>

namespace {
// Replaces dialogs with lines on stderr: messages pass through WriteLine, which encodes them for
// the local console, and questions return at once without reading input.
void WriteLine(const QString &prefix, const QString &text)
{
    const QByteArray line = (prefix + text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}
} // namespace

void TCliUserInterface::ShowError(const QString &text)
{
    WriteLine(QStringLiteral("Chyba: "), text);
}

void TCliUserInterface::ShowInformation(const QString &text)
{
    WriteLine(QString(), text);
}

void TCliUserInterface::ShowWarning(const QString &text)
{
    WriteLine(QStringLiteral("Upozornění: "), text);
}

bool TCliUserInterface::AskYesNo(const QString &text)
{
    // The printed line includes the answer, so the output shows what was declined.
    WriteLine(QString(), text + QStringLiteral(" → Ne"));
    return false;
}

QString TCliUserInterface::AskOpenFileName(const QString &, const QString &, const QString &)
{
    // Callers such as DatabaseNew take an empty name as a cancelled dialog.
    return {};
}

QString TCliUserInterface::AskSaveFileName(const QString &, const QString &, const QString &)
{
    return {};
}
