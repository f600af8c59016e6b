// SPDX-License-Identifier: GPL-3.0-or-later
// Putting a part's effective size and rotation into its shape.
#pragma once

#include <QSqlDatabase>

class TParametric;
class TShape;

// Reads the size and orientation of the shape's part row (Id of the shape) in
// the table set `zakazka` through `connection`, then: a width or length still
// 0 takes the part's Sirka / Delka (the record changed through EditRecord), a
// different size resizes the outline with ScaleTo (written to the row and
// reloaded), and the angle becomes 0 or 90 as the orientation asks. Answers
// true when the size or the angle changed; the caller saves the shape when it
// wants the angle in the row too. No shape: false.
bool ShapeRozmerSync(
    TParametric &parametric, TShape *shape, const QSqlDatabase &connection, bool zakazka);
