// SPDX-License-Identifier: GPL-3.0-or-later
// One look for every window: Qt's Fusion style with a calm palette, and the
// named system colours the windows paint with.
#pragma once

#include <QColor>

class QApplication;

enum class TLookColor {
    Window, // background of edits and grids
    ButtonFace, // disabled edits, panels
    InfoBackground, // the sorted grid column
    MenuHighlight, // current row of the part-kind editor
    MenuBar, // protected rows
    AlternateRow, // every second grid row
    Link, // underlined links and path cells
    Hint, // grey notes under the tool bars
};

void ApplyLook(QApplication &app);
QColor LookColor(TLookColor color);
