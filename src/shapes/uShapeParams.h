// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing parameters of a shape container: small objects, one per library
// setting, that remember their values, send them to the library when they
// change and report every change to their owner.
//
// Every setter follows one protocol: an equal value does nothing; otherwise
// OnChanging may cancel, then the value is stored, Dirty set, Apply called and
// OnChange raised. The clip setters skip Dirty and Apply (the next device
// change or ResizeCanvas sends them); Zoom has no equality test.
#pragma once

#include "shpdb.h"
#include "uShapeBase.h"

#include <QString>

class TParamsBase
{
public:
    using TChangingEvent = std::function<void(
        TParamsBase *sender, TParamsKind kind, bool &cancel, const QString &property)>;
    using TChangeEvent =
        std::function<void(TParamsBase *sender, TParamsKind kind, const QString &property)>;

    virtual ~TParamsBase();
    TParamsBase(const TParamsBase &) = delete;
    TParamsBase &operator=(const TParamsBase &) = delete;

    TShapeBase *Owner() const { return m_owner; }
    virtual TParamsKind Kind() const = 0;

    TChangingEvent OnChanging;
    TChangeEvent OnChange;
    bool Dirty = false;

    // Sends the values to the library when Dirty and the library can take
    // them now, then clears Dirty.
    void Apply();

protected:
    explicit TParamsBase(TShapeBase *owner)
        : m_owner(owner)
    {
    }
    // The derived constructor's last step: the defaults reach the library at once.
    void Init();

    virtual bool ReadyToSend() const { return InstanceId() >= 0; }
    virtual void Send() { }

    int InstanceId() const { return m_owner ? m_owner->InstanceId() : -1; }
    int ShapeId() const { return m_owner ? m_owner->StoredShapeId() : -1; }

    // True when a handler cancelled the change.
    bool Changing(const QString &property);
    void Changed(const QString &property);
    // The whole protocol for one property.
    template <class T> void Set(T &field, const T &value, const char *property)
    {
        if (field == value)
            return;
        StoreAndApply(field, value, property);
    }
    template <class T> void StoreAndApply(T &field, const T &value, const char *property)
    {
        const QString name = QLatin1String(property);
        if (Changing(name))
            return;
        field = value;
        Dirty = true;
        Apply();
        Changed(name);
    }
    // Stores and notifies only; the value is sent with the next Apply.
    template <class T> void SetQuietly(T &field, const T &value, const char *property)
    {
        const QString name = QLatin1String(property);
        if (field == value || Changing(name))
            return;
        field = value;
        Changed(name);
    }

private:
    TShapeBase *m_owner;
};

// Pens and fill of the outlines (SHPDB_SetDrawShape). Colours are 0x00BBGGRR.
class TShapeParams : public TParamsBase
{
public:
    explicit TShapeParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkShape; }

    unsigned ColorPen() const { return m_colorPen; }
    int WidthPen() const { return m_widthPen; }
    unsigned ColorPenHi() const { return m_colorPenHi; }
    int WidthPenHi() const { return m_widthPenHi; }
    unsigned ColorPenBeplast() const { return m_colorPenBeplast; }
    int WidthPenBeplast() const { return m_widthPenBeplast; }
    unsigned ColorBkg() const { return m_colorBkg; }
    void SetColorPen(unsigned value) { Set(m_colorPen, value, "ColorPen"); }
    void SetWidthPen(int value) { Set(m_widthPen, value, "WidthPen"); }
    void SetColorPenHi(unsigned value) { Set(m_colorPenHi, value, "ColorPenHi"); }
    void SetWidthPenHi(int value) { Set(m_widthPenHi, value, "WidthPenHi"); }
    void SetColorPenBeplast(unsigned value) { Set(m_colorPenBeplast, value, "ColorPenBeplast"); }
    void SetWidthPenBeplast(int value) { Set(m_widthPenBeplast, value, "WidthPenBeplast"); }
    void SetColorBkg(unsigned value) { Set(m_colorBkg, value, "ColorBkg"); }

protected:
    void Send() override;

private:
    unsigned m_colorPen = 15;
    int m_widthPen = 2;
    unsigned m_colorPenHi = 65535;
    int m_widthPenHi = 3;
    unsigned m_colorPenBeplast = 255;
    int m_widthPenBeplast = 2;
    unsigned m_colorBkg = 15724527;
};

// Pens and fill of the part rectangle behind each outline (SHPDB_SetDrawRect).
class TRectParams : public TParamsBase
{
public:
    // The system's window-frame colour.
    static constexpr unsigned kWindowFrame = 0xFF000006u;

    explicit TRectParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkRect; }

    unsigned ColorPen() const { return m_colorPen; }
    int WidthPen() const { return m_widthPen; }
    unsigned ColorPenHi() const { return m_colorPenHi; }
    int WidthPenHi() const { return m_widthPenHi; }
    unsigned ColorBkg() const { return m_colorBkg; }
    void SetColorBkg(unsigned value) { Set(m_colorBkg, value, "ColorBkg"); }

protected:
    void Send() override;

private:
    unsigned m_colorPen = kWindowFrame;
    int m_widthPen = 1;
    unsigned m_colorPenHi = 65535;
    int m_widthPenHi = 5;
    unsigned m_colorBkg = 16777215;
};

class TDrawParams;

// Dimension texts (SHPDB_SetDimParams). Sent only once the container's
// drawing parameters have a device context, never while being created.
class TDimParams : public TParamsBase
{
public:
    TDimParams(TShapeBase *owner, const TDrawParams &draw);
    TParamsKind Kind() const override { return pkDim; }

    QString Font() const { return m_font; }
    int WidthFont() const { return m_widthFont; }
    float Pos() const { return m_pos; }
    float MaxPercent() const { return m_maxPercent; }
    int Decimal() const { return m_decimal; }
    bool CheckOverlap() const { return m_checkOverlap; }
    void SetWidthFont(int value) { Set(m_widthFont, value, "WidthFont"); }
    void SetMaxPercent(float value) { Set(m_maxPercent, value, "MaxPercent"); }
    void SetCheckOverlap(bool value) { Set(m_checkOverlap, value, "CheckOverlap"); }

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    const TDrawParams &m_draw;
    QString m_font = QStringLiteral("Microsoft Sans Serif");
    int m_widthFont = 10;
    float m_pos = 1.0f;
    float m_maxPercent = 2.0f;
    int m_decimal = 1;
    bool m_checkOverlap = false;
};

// The view: zoom (pixels per millimetre) and the view actions.
class TZoomParams : public TParamsBase
{
public:
    explicit TZoomParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkZoom; }

    float Zoom() const { return m_zoom; }
    // No equality test: setting the same zoom sends the view again.
    void SetZoom(float value) { StoreAndApply(m_zoom, value, "Zoom"); }
    float MarginX() const { return m_marginX; }
    float MarginY() const { return m_marginY; }

    void ZoomFit(bool visibleOnly, bool centre);
    void ZoomRect(int left, int top, int right, int bottom);
    // Used in pairs: first with start true, then false with the same start point.
    void ZoomMouse(int startX, int startY, int endX, int endY, bool start);
    void Pan(int startX, int startY, int endX, int endY, bool start);

protected:
    void Send() override;

private:
    void RunAction(const char *name, const std::function<int(int nCID)> &call);

    float m_zoom = 1.0f;
    float m_marginX = 0.0f;
    float m_marginY = 0.0f;
};

// The device context and canvas (SHPDB_SetDrawParams), sent only with a device.
class TDrawParams : public TParamsBase
{
public:
    explicit TDrawParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkDraw; }

    int ClipLeft() const { return m_clipLeft; }
    int ClipRight() const { return m_clipRight; }
    int ClipTop() const { return m_clipTop; }
    int ClipBottom() const { return m_clipBottom; }
    void SetClipLeft(int value) { SetQuietly(m_clipLeft, value, "ClipLeft"); }
    void SetClipRight(int value) { SetQuietly(m_clipRight, value, "ClipRight"); }
    void SetClipTop(int value) { SetQuietly(m_clipTop, value, "ClipTop"); }
    void SetClipBottom(int value) { SetQuietly(m_clipBottom, value, "ClipBottom"); }

    const TShpdbDC &HDC() const { return m_hdc; }
    bool HasDevice() const { return !m_hdc.IsNull(); }
    void SetHDC(const TShpdbDC &value);

    // A new canvas size for a device already set.
    void ResizeCanvas(int right, int bottom);

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    int m_clipLeft = 0;
    int m_clipRight = 0;
    int m_clipTop = 0;
    int m_clipBottom = 0;
    TShpdbDC m_hdc;
    // The library holds a device of ours: detaching it must reach the library too.
    bool m_deviceSent = false;
};
