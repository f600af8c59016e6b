// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeParams.h"

#include "uShapeCheck.h"

TParamsBase::~TParamsBase() = default;

void TParamsBase::Init()
{
    Dirty = true;
    Apply();
}

void TParamsBase::Apply()
{
    if (!Dirty || !ReadyToSend())
        return;
    Send();
    Dirty = false;
}

bool TParamsBase::Changing(const QString &property)
{
    bool cancel = false;
    if (OnChanging)
        OnChanging(this, Kind(), cancel, property);
    return cancel;
}

void TParamsBase::Changed(const QString &property)
{
    if (OnChange)
        OnChange(this, Kind(), property);
}

// ---- TShapeParams -------------------------------------------------------------

TShapeParams::TShapeParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TShapeParams::Send()
{
    CheckShpdb(SHPDB_SetDrawShape(InstanceId(), m_colorPen, m_widthPen, m_colorPenHi, m_widthPenHi,
                   m_colorPenBeplast, m_widthPenBeplast, m_colorBkg),
        InstanceId());
}

// ---- TRectParams --------------------------------------------------------------

TRectParams::TRectParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TRectParams::Send()
{
    CheckShpdb(SHPDB_SetDrawRect(
                   InstanceId(), m_colorPen, m_widthPen, m_colorPenHi, m_widthPenHi, m_colorBkg),
        InstanceId());
}

// ---- TDimParams ---------------------------------------------------------------

TDimParams::TDimParams(TShapeBase *owner, const TDrawParams &draw)
    : TParamsBase(owner)
    , m_draw(draw)
{
    // Waits for the device context: the dimension font is measured on it.
    Dirty = true;
}

bool TDimParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && m_draw.HasDevice();
}

void TDimParams::Send()
{
    CheckShpdb(SHPDB_SetDimParams(InstanceId(), m_font, m_widthFont, m_pos, m_maxPercent, m_decimal,
                   m_checkOverlap ? 1 : 0),
        InstanceId());
}

// ---- TZoomParams --------------------------------------------------------------

TZoomParams::TZoomParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TZoomParams::Send()
{
    const int nCID = InstanceId();
    float zoom = 0, x = 0, y = 0;
    CheckShpdb(SHPDB_GetView(nCID, &zoom, &x, &y), nCID);
    CheckShpdb(SHPDB_SetView(nCID, m_zoom > 0 ? m_zoom : 1.0f, x, y), nCID);
}

void TZoomParams::RunAction(const char *name, const std::function<int(int)> &call)
{
    const QString property = QLatin1String(name);
    if (Changing(property))
        return;
    CheckShpdb(call(InstanceId()), InstanceId());
    Changed(property);
}

void TZoomParams::ZoomFit(bool visibleOnly, bool centre)
{
    RunAction("ZoomFit", [&](int nCID) {
        return SHPDB_ZoomFit(nCID, visibleOnly ? 1 : 0, centre ? 1 : 0, m_marginX, m_marginY);
    });
}

void TZoomParams::ZoomRect(int left, int top, int right, int bottom)
{
    RunAction("ZoomRect", [&](int nCID) { return SHPDB_ZoomRect(nCID, left, top, right, bottom); });
}

void TZoomParams::ZoomMouse(int startX, int startY, int endX, int endY, bool start)
{
    RunAction("ZoomMouse",
        [&](int nCID) { return SHPDB_ZoomMouse(nCID, startX, startY, endX, endY, start ? 1 : 0); });
}

void TZoomParams::Pan(int startX, int startY, int endX, int endY, bool start)
{
    RunAction("Pan",
        [&](int nCID) { return SHPDB_Pan(nCID, startX, startY, endX, endY, start ? 1 : 0); });
}

// ---- TDrawParams --------------------------------------------------------------

TDrawParams::TDrawParams(TShapeBase *owner)
    : TParamsBase(owner)
{
    Init();
}

void TDrawParams::SetHDC(const TShpdbDC &value)
{
    if (value.Device() == m_hdc.Device() && value.Painter() == m_hdc.Painter())
        return;
    StoreAndApply(m_hdc, value, "HDC");
}

bool TDrawParams::ReadyToSend() const
{
    return TParamsBase::ReadyToSend() && (HasDevice() || m_deviceSent);
}

void TDrawParams::Send()
{
    CheckShpdb(SHPDB_SetDrawParams(InstanceId(), m_hdc, 1.0f, 0, 0, m_clipLeft, m_clipTop,
                   m_clipRight, m_clipBottom),
        InstanceId());
    m_deviceSent = HasDevice();
}

void TDrawParams::ResizeCanvas(int right, int bottom)
{
    if (!HasDevice() || (right == m_clipRight && bottom == m_clipBottom))
        return;
    SetClipRight(right);
    SetClipBottom(bottom);
    CheckShpdb(SHPDB_ResizeCanvas(InstanceId(), m_clipLeft, m_clipTop, m_clipRight, m_clipBottom),
        InstanceId());
}
