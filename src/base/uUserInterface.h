// SPDX-License-Identifier: GPL-3.0-or-later
// The seam through which the core asks and tells the user. The GUI installs
// message boxes and file dialogs, the command line a quiet variant, tests a
// scripted one. Core code never shows anything itself.
#pragma once

#include <functional>
#include <memory>
#include <QString>

class TUserInterface
{
public:
    virtual ~TUserInterface();

    virtual void ShowError(const QString &text) = 0;
    virtual void ShowInformation(const QString &text) = 0;
    virtual void ShowWarning(const QString &text) = 0;
    virtual bool AskYesNo(const QString &text) = 0;
    // An empty name means the user cancelled.
    virtual QString AskOpenFileName(
        const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString AskSaveFileName(
        const QString &caption, const QString &folder, const QString &filter) = 0;
    // The hourglass cursor around long work; calls nest.
    virtual void BeginBusy() { }
    virtual void EndBusy() { }
};

// The installed interface; a quiet command-line one until something else is installed.
TUserInterface &UI();
// Installs a new interface and hands back the previous one.
std::unique_ptr<TUserInterface> SetUserInterface(std::unique_ptr<TUserInterface> ui);

// Shows the busy cursor for its lifetime, also when an exception leaves the scope.
class TBusyScope
{
public:
    TBusyScope() { UI().BeginBusy(); }
    ~TBusyScope() { UI().EndBusy(); }
    TBusyScope(const TBusyScope &) = delete;
    TBusyScope &operator=(const TBusyScope &) = delete;
};

// Runs `work`; an exception it raises is shown as an error instead of going on.
// Answers what `work` answered, or false after an error.
bool RunShowingErrors(const std::function<bool()> &work);
