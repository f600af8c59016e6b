// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing parameters of one stored shape: what is drawn, the highlight, the
// layout position and the texture fill. Same setter protocol as the
// container's parameters (uShapeParams.h).
#pragma once

#include "uShapeParams.h"

class QImage;

class TVisualParams : public TParamsBase
{
public:
    explicit TVisualParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkVisual; }

    bool DrawRect() const { return m_drawRect; }
    bool DrawDims() const { return m_drawDims; }
    bool DrawCornerDims() const { return m_drawCornerDims; }
    bool DrawBeplast() const { return m_drawBeplast; }
    bool DrawFaceText() const { return m_drawFaceText; }
    bool DrawHoleText() const { return m_drawHoleText; }
    bool DrawTexture() const { return m_drawTexture; }
    void SetDrawRect(bool value) { Set(m_drawRect, value, "DrawRect"); }
    void SetDrawDims(bool value) { Set(m_drawDims, value, "DrawDims"); }
    void SetDrawCornerDims(bool value) { Set(m_drawCornerDims, value, "DrawCornerDims"); }
    void SetDrawBeplast(bool value) { Set(m_drawBeplast, value, "DrawBeplast"); }
    void SetDrawFaceText(bool value) { Set(m_drawFaceText, value, "DrawFaceText"); }
    void SetDrawHoleText(bool value) { Set(m_drawHoleText, value, "DrawHoleText"); }
    void SetDrawTexture(bool value) { Set(m_drawTexture, value, "DrawTexture"); }
    // All seven from another shape's flags.
    void CopyFrom(const TVisualParams &source);

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    bool m_drawRect = true;
    bool m_drawDims = true;
    bool m_drawCornerDims = true;
    bool m_drawBeplast = true;
    bool m_drawFaceText = true;
    bool m_drawHoleText = true;
    bool m_drawTexture = true;
};

// Highlight of a segment, of a corner or edge, and a control point. Hi is
// derived when sent: 5 for an outline segment, 6 for a hole's, 0 without one.
class THighlightParams : public TParamsBase
{
public:
    explicit THighlightParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkHighlight; }

    int Hi() const { return m_hi; }
    int HiHoleID() const { return m_hiHoleId; }
    int HiSegID() const { return m_hiSegId; }
    int CornerEdgeHoleID() const { return m_cornerEdgeHoleId; }
    int CornerEdge() const { return m_cornerEdge; }
    int CornerEdgeDelta() const { return m_cornerEdgeDelta; }
    int ControlPoint() const { return m_controlPoint; }
    int ControlPointHID() const { return m_controlPointHid; }
    void SetHi(int value) { Set(m_hi, value, "Hi"); }
    void SetHiHoleID(int value) { Set(m_hiHoleId, value, "HiHoleID"); }
    void SetHiSegID(int value) { Set(m_hiSegId, value, "HiSegID"); }
    void SetCornerEdgeHoleID(int value) { Set(m_cornerEdgeHoleId, value, "CornerEdgeHoleID"); }

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    int m_hi = 0;
    int m_hiHoleId = 0;
    int m_hiSegId = 0;
    int m_cornerEdgeHoleId = 0;
    int m_cornerEdge = 0;
    int m_cornerEdgeDelta = 0;
    int m_controlPoint = 0;
    int m_controlPointHid = 0;
};

// Layout position: the top-left of the laid-out extents (Abs false moves by X, Y).
class TPositionParams : public TParamsBase
{
public:
    explicit TPositionParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkPosition; }

    float X() const { return m_x; }
    float Y() const { return m_y; }
    bool Abs() const { return m_abs; }
    void SetX(float value) { Set(m_x, value, "X"); }
    void SetY(float value) { Set(m_y, value, "Y"); }
    void SetAbs(bool value) { Set(m_abs, value, "Abs"); }

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    float m_x = 0.0f;
    float m_y = 0.0f;
    bool m_abs = true;
};

// Texture fill from the process-wide texture collection; an empty file name
// removes the texture. scaleX and scaleY are kept and copied, not sent.
class TTextureParams : public TParamsBase
{
public:
    explicit TTextureParams(TShapeBase *owner);
    TParamsKind Kind() const override { return pkTexture; }

    QString FileName() const { return m_fileName; }
    // Compares the text exactly and looks the bitmap up by the new name.
    void SetFileName(const QString &value);
    QImage *Bitmap() const { return m_bitmap; }
    float PpMm() const { return m_ppMm; }
    int Mode() const { return m_mode; }
    float RefX() const { return m_refX; }
    float RefY() const { return m_refY; }
    float ScaleX() const { return m_scaleX; }
    float ScaleY() const { return m_scaleY; }
    float Angle() const { return m_angle; }
    void SetMode(int value) { Set(m_mode, value, "mode"); }
    void SetRefX(float value) { Set(m_refX, value, "refX"); }
    void SetRefY(float value) { Set(m_refY, value, "refY"); }
    void SetScaleX(float value) { Set(m_scaleX, value, "scaleX"); }
    void SetScaleY(float value) { Set(m_scaleY, value, "scaleY"); }
    void SetAngle(float value) { Set(m_angle, value, "angle"); }

protected:
    bool ReadyToSend() const override;
    void Send() override;

private:
    QImage *m_bitmap = nullptr; // owned by the texture collection
    QString m_fileName;
    float m_ppMm = 1.0f;
    int m_mode = 0;
    float m_refX = 0.0f;
    float m_refY = 0.0f;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_angle = 0.0f;
};
