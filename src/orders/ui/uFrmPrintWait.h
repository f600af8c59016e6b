// SPDX-License-Identifier: GPL-3.0-or-later
// The borderless wait window shown while a report or an export is built.
#pragma once

#include <functional>
#include <QWidget>

class TFRMPrintWait : public QWidget
{
    Q_OBJECT

public:
    explicit TFRMPrintWait(QWidget *parent = nullptr);
};

// Shows the wait window and the hourglass, runs `job` (which may process
// pending events through the callback it gets), and closes the window before
// any error leaves, so no error box is ever hidden behind it.
void RunWithPrintWait(
    QWidget *parent, const std::function<void(const std::function<void()> &)> &job);
