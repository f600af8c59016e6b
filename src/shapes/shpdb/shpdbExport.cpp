// SPDX-License-Identifier: GPL-3.0-or-later
// DXF export of an instance.
#include "shpdb.h"

#include "uShpdbApi.h"
#include "uShpdbDxf.h"

#include <cmath>

using namespace shpdb;

// Writes one instance to a DXF file after checking the arguments. The instance is resolved first,
// then units, angle step and layer names are gathered into a TDxfOptions, and only then does
// ExportDxf run, so a refused argument ends the call before it.
int SHPDB_ExportDXF(int nCID, const QString &fileName, int layerRect, const QString &nameRect,
    int layerShape, const QString &nameShape, int layerText, const QString &nameText, int layerBep,
    const QString &nameBep, int layerDim, const QString &nameDim, int shapeUnits, int dxfUnits,
    float degStep, int visibleOnly)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        const double from = UnitMillimetres(shapeUnits), to = UnitMillimetres(dxfUnits);
        if (fileName.isEmpty() || from <= 0 || to <= 0 || !std::isfinite(degStep) || degStep <= 0
            || degStep > 90)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné parametry exportu DXF."));
        TDxfOptions o;
        const int on[dlCount] = {layerRect, layerShape, layerText, layerBep, layerDim};
        const QString *names[dlCount] = {&nameRect, &nameShape, &nameText, &nameBep, &nameDim};
        for (int l = 0; l < dlCount; ++l) {
            o.layerOn[l] = on[l] != 0;
            o.layerName[l] = names[l]->trimmed();
            // A layer that is switched on needs a name of 1 to 255 characters after trimming; for
            // one that is off a blank name passes.
            if (o.layerOn[l] && (o.layerName[l].isEmpty() || o.layerName[l].size() > 255))
                return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatný název hladiny DXF."));
        }
        // With shapes in millimetres and a DXF unit of 10 mm the factor is 1 / 10 = 0.1.
        o.scale = from / to;
        o.degStep = degStep;
        o.visibleOnly = visibleOnly != 0;
        QString error;
        const int rc = ExportDxf(*inst, fileName, o, &error);
        return rc == shpdbOk ? rc : Fail(inst, rc, error);
    });
}
