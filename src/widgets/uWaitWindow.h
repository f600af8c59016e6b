// SPDX-License-Identifier: GPL-3.0-or-later
// The look the program's wait windows share: 346 × 131, translucent, a bold
// title over "Prosím čekejte ...", centred on the primary screen.
#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

// Sizes and fades `window` and adds the two lines ("lblTitle", "lblWait") to `layout`.
void SetUpWaitWindow(QWidget *window, QVBoxLayout *layout, const QString &title);
// Moves `window` to the centre of the primary screen's available area.
void CentreWaitWindow(QWidget *window);
