// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeVisualParams.h"

#include "uShapeCheck.h"
#include "uTextures.h"

namespace {

int Flag(bool value)
{
    return value ? 1 : 0;
}

} // namespace

// ---- TVisualParams ------------------------------------------------------------

TVisualParams::TVisualParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TVisualParams::CopyFrom(const TVisualParams &source)
{
    SetDrawRect(source.DrawRect());
    SetDrawDims(source.DrawDims());
    SetDrawCornerDims(source.DrawCornerDims());
    SetDrawBeplast(source.DrawBeplast());
    SetDrawFaceText(source.DrawFaceText());
    SetDrawHoleText(source.DrawHoleText());
    SetDrawTexture(source.DrawTexture());
}

bool TVisualParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && ShapeId() >= 0;
}

void TVisualParams::Send()
{
    CheckShpdb(SHPDB_SetStoredShapeVisual(InstanceId(), ShapeId(), Flag(m_drawRect),
                   Flag(m_drawDims), Flag(m_drawCornerDims), Flag(m_drawBeplast),
                   Flag(m_drawFaceText), Flag(m_drawHoleText), Flag(m_drawTexture)),
        InstanceId());
}

// ---- THighlightParams ---------------------------------------------------------

THighlightParams::THighlightParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

bool THighlightParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && ShapeId() >= 0;
}

void THighlightParams::Send()
{
    m_hi = m_hiHoleId < 0 ? 5 : 6;
    if (m_hiSegId <= 0)
        m_hi = 0;
    CheckShpdb(
        SHPDB_SetStoredShapeHighlight(InstanceId(), ShapeId(), m_hi, m_hiHoleId, m_hiSegId,
            m_cornerEdgeHoleId, m_cornerEdge, m_cornerEdgeDelta, m_controlPoint, m_controlPointHid),
        InstanceId());
}

// ---- TPositionParams ----------------------------------------------------------

TPositionParams::TPositionParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

bool TPositionParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && ShapeId() >= 0;
}

void TPositionParams::Send()
{
    CheckShpdb(
        SHPDB_SetStoredShapePos(InstanceId(), ShapeId(), m_x, m_y, Flag(m_abs)), InstanceId());
}

// ---- TTextureParams -----------------------------------------------------------

TTextureParams::TTextureParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TTextureParams::SetFileName(const QString &value)
{
    if (value == m_fileName)
        return;
    const QString name = QStringLiteral("filename");
    if (Changing(name))
        return;
    m_fileName = value;
    m_bitmap = value.isEmpty() ? nullptr : TextureCollection().TextureHandle(value);
    Dirty = true;
    Apply();
    Changed(name);
}

bool TTextureParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && ShapeId() >= 0;
}

void TTextureParams::Send()
{
    CheckShpdb(SHPDB_SetStoredShapeTextureB(
                   InstanceId(), ShapeId(), -1, m_bitmap, m_ppMm, m_mode, m_refX, m_refY, m_angle),
        InstanceId());
}
