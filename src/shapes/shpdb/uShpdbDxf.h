// SPDX-License-Identifier: GPL-3.0-or-later
// DXF R12 export of an instance through dxflib: closed polylines (with bulges
// for circular arcs) for outlines and holes, the banded segments, texts,
// dimensions as lines and texts (the list the drawing shows too), the layout
// rectangles and arrows. The drawing keeps its on-screen look: DXF Y runs up,
// so Y is mirrored about the bottom of the extents. Names and texts are written
// in windows-1250 ($DWGCODEPAGE ANSI_1250).
#pragma once

#include "uShpdbInstance.h"

#include <QString>

namespace shpdb {

enum TDxfLayer { dlRect, dlShape, dlText, dlBep, dlDim, dlCount };

struct TDxfOptions
{
    bool layerOn[dlCount] = {true, true, true, true, true};
    QString layerName[dlCount];
    double scale = 1.0; // shape units to DXF units
    double degStep = 10; // elliptic arcs as chords of this step
    bool visibleOnly = true;
};

// Unit code 0 mm, 1 cm, 2 m, 3 inch -> millimetres per unit; 0 for an unknown code.
double UnitMillimetres(int code);

// shpdbOk, shpdbDxfCreate when the file cannot be created, shpdbDxfUnexpected when writing fails.
int ExportDxf(
    const TInstance &inst, const QString &fileName, const TDxfOptions &options, QString *error);

} // namespace shpdb
