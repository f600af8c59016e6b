// SPDX-License-Identifier: GPL-3.0-or-later
// A cutting plan as DXF: one file per board, named base + "_" + n + ".dxf" with
// n counting the boards over all groups, layers "Deska" (board outline and
// arrow), "Dílec", "Text", "Olepení" and "Kóta".
#pragma once

#include <QString>
#include <QStringList>

class TNarezovyPlan;
class TPlanShapes;
class TShapes;

// The chosen file name without a ".dxf" ending (any letter case).
QString DxfBaseName(const QString &fileName);
// The file of board n (from 1).
QString DxfBoardFileName(const QString &baseName, int n);

// Writes every board's drawing; answers the files written. Raises EKorvelError
// when a file cannot be written.
QStringList ExportPlanDxf(
    const TNarezovyPlan &plan, const TPlanShapes &drawing, const QString &fileName);
// One container to one file. A container without a device is drawn once on a
// scratch picture first, so that the library knows its layout items.
void ExportBoardDxf(TShapes &container, const QString &fileName);
