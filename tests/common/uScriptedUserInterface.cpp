// SPDX-License-Identifier: GPL-3.0-or-later
#include "uScriptedUserInterface.h"

QStringList TScriptedUserInterface::Texts(TKind kind) const
{
    QStringList texts;
    for (const TRecord &r : m_records)
        if (r.kind == kind)
            texts << r.text;
    return texts;
}

void TScriptedUserInterface::ShowError(const QString &text)
{
    m_records.append({TKind::Error, text});
}

void TScriptedUserInterface::ShowInformation(const QString &text)
{
    m_records.append({TKind::Information, text});
}

void TScriptedUserInterface::ShowWarning(const QString &text)
{
    m_records.append({TKind::Warning, text});
}

bool TScriptedUserInterface::AskYesNo(const QString &text)
{
    m_records.append({TKind::Question, text});
    return !m_answers.isEmpty() && m_answers.dequeue();
}

QString TScriptedUserInterface::AskOpenFileName(
    const QString &caption, const QString &, const QString &)
{
    m_records.append({TKind::OpenFile, caption});
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}

QString TScriptedUserInterface::AskSaveFileName(
    const QString &caption, const QString &, const QString &)
{
    m_records.append({TKind::SaveFile, caption});
    return m_fileNames.isEmpty() ? QString() : m_fileNames.dequeue();
}
