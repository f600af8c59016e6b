// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh temporary data folder for one test: KORVEL_DATA_DIR points at it
// while the object lives, and a scripted user interface records the dialogue.
#pragma once

#include "uScriptedUserInterface.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

class TTestDataFolder
{
public:
    TTestDataFolder();
    ~TTestDataFolder();

    // The data folder with its trailing "/".
    QString Path() const;
    QString File(const QString &relative) const { return Path() + relative; }
    void WriteFile(const QString &relative, const QByteArray &content) const;
    QByteArray ReadFile(const QString &relative) const;
    TScriptedUserInterface &Ui() { return *m_ui; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_hadPrevious = false;
    TScriptedUserInterface *m_ui = nullptr;
    std::unique_ptr<TUserInterface> m_previousUi;
};

// The folder of the program's executables.
QString BinaryPath(const QString &program);
