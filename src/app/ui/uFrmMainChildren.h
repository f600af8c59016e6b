// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of working windows the main window opens: the action behind each,
// its caption and how it is made. A kind without a maker keeps its menu item
// disabled until its window exists.
#pragma once

#include <functional>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class TDMDatabase;
class TFRMChild;

using TChildFactory = std::function<TFRMChild *()>;
// The data module the windows are made with: the one open when a window opens.
using TDatabaseSource = std::function<TDMDatabase &()>;

struct TChildKind
{
    QString actionName;
    QString caption;
    TChildFactory create;
    bool busyWhileCreating = false;
    // The single instance of this kind; cleared when the window is destroyed.
    QPointer<TFRMChild> window;
    // Its item in "Okna" while the window is open.
    QPointer<QAction> menuItem;
};

std::vector<TChildKind> ChildKinds(const TDatabaseSource &database);
