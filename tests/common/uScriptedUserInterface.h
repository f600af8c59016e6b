// SPDX-License-Identifier: GPL-3.0-or-later
// A user interface for tests: answers come from queues filled beforehand,
// every message and question is recorded. An empty queue answers No / cancel.
#pragma once

#include "base/uUserInterface.h"

#include <QList>
#include <QQueue>
#include <QStringList>

class TScriptedUserInterface : public TUserInterface
{
public:
    enum class TKind { Error, Information, Warning, Question, OpenFile, SaveFile };
    struct TRecord
    {
        TKind kind;
        QString text;
    };

    void QueueYesNo(bool answer) { m_answers.enqueue(answer); }
    void QueueFileName(const QString &name) { m_fileNames.enqueue(name); }

    const QList<TRecord> &Records() const { return m_records; }
    QStringList Texts(TKind kind) const;
    int BusyDepth() const { return m_busy; }
    void Clear() { m_records.clear(); }

    void ShowError(const QString &text) override;
    void ShowInformation(const QString &text) override;
    void ShowWarning(const QString &text) override;
    bool AskYesNo(const QString &text) override;
    QString AskOpenFileName(
        const QString &caption, const QString &folder, const QString &filter) override;
    QString AskSaveFileName(
        const QString &caption, const QString &folder, const QString &filter) override;
    void BeginBusy() override { ++m_busy; }
    void EndBusy() override { --m_busy; }

private:
    QList<TRecord> m_records;
    QQueue<bool> m_answers;
    QQueue<QString> m_fileNames;
    int m_busy = 0;
};
