// SPDX-License-Identifier: GPL-3.0-or-later
// A shape's own drawing: segment labels, drawing it alone, its picture.
#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapeHole.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

#include <algorithm>

namespace {

int Flag(bool value)
{
    return value ? 1 : 0;
}

float ScaleToFit(int maxPixels, float millimetres)
{
    return maxPixels >= 1 && millimetres > 0 ? float(maxPixels) / millimetres : 1.0f;
}

} // namespace

void TShape::AddSegmentLabel(int segId, int holeId, const QString &text)
{
    TShpdbSegment segment{};
    try {
        CheckShpdb(SHPDB_GetStoredShapeSegOne(InstanceId(), m_idShape, holeId, segId, 0, &segment),
            InstanceId());
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        segment = {};
    }
    m_container.AddDimension(m_idShape, text, segment.X1, segment.Y1, segment.X2, segment.Y2, -1);
}

void TShape::DrawAlone(const THole *hole) const
{
    TShpdbDrawFlags flags;
    flags.DrawRect = Flag(m_visual->DrawRect());
    flags.DrawDims = Flag(m_visual->DrawDims());
    flags.DrawCornerDims = Flag(m_visual->DrawCornerDims());
    flags.DrawFaceText = Flag(m_visual->DrawFaceText());
    flags.DrawHoleText = Flag(m_visual->DrawHoleText());
    flags.DrawTexture = Flag(m_visual->DrawTexture());
    flags.DrawBeplast = Flag(m_visual->DrawBeplast());
    TShpdbDrawSpec selection;
    selection.Mode = 0;
    selection.IdShape = m_idShape;
    selection.IdHole = -1;
    selection.Reserved[0] = -1;
    SHPDB_DrawStoredShapesEx(InstanceId(), &flags, &selection);
    if (!hole)
        return;
    selection.Mode = 4;
    selection.IdHole = hole->IdHole();
    SHPDB_DrawStoredShapesEx(InstanceId(), &flags, &selection);
}

void TShape::ExportPicture(const QString &fileName, int maxWidth, int maxHeight) const
{
    const float scale =
        std::min(ScaleToFit(maxWidth, m_record.Width), ScaleToFit(maxHeight, m_record.Height));
    SHPDB_ExportStoredShape(InstanceId(), m_idShape, fileName, scale, 0, 0);
}
