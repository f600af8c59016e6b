// SPDX-License-Identifier: GPL-3.0-or-later
// Layout items a container draws besides its shapes: rectangles and arrows
// (the boards of a cutting plan and their markers) and dimension labels.
// Coordinates are layout millimetres.
#pragma once

#include "uShapeBase.h"

#include <QString>

// Two corner points in layout millimetres; redraws its owner when one of its
// values changes.
class TLayoutItem
{
public:
    TLayoutItem(TShapeBase *owner, float x1, float y1, float x2, float y2)
        : m_owner(owner)
        , m_x1(x1)
        , m_y1(y1)
        , m_x2(x2)
        , m_y2(y2)
    {
    }
    float X1() const { return m_x1; }
    float Y1() const { return m_y1; }
    float X2() const { return m_x2; }
    float Y2() const { return m_y2; }
    void SetX1(float value) { Set(m_x1, value); }
    void SetY1(float value) { Set(m_y1, value); }
    void SetX2(float value) { Set(m_x2, value); }
    void SetY2(float value) { Set(m_y2, value); }

protected:
    template <class T> void Set(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        if (m_owner)
            m_owner->Show();
    }
    // The points of another item, without redrawing.
    void AssignPoints(const TLayoutItem &source)
    {
        m_x1 = source.m_x1;
        m_y1 = source.m_y1;
        m_x2 = source.m_x2;
        m_y2 = source.m_y2;
    }

private:
    TShapeBase *m_owner;
    float m_x1, m_y1, m_x2, m_y2;
};

class TRectangle : public TLayoutItem
{
public:
    TRectangle(TShapeBase *owner, float x1, float y1, float x2, float y2)
        : TLayoutItem(owner, x1, y1, x2, y2)
    {
    }
    int PenColour() const { return m_penColour; }
    int FillColour() const { return m_fillColour; }
    int PenWidth() const { return m_penWidth; }
    void SetPenColour(int value) { Set(m_penColour, value); }
    void SetFillColour(int value) { Set(m_fillColour, value); }
    void SetPenWidth(int value) { Set(m_penWidth, value); }
    // Every value of another rectangle, without redrawing.
    void Assign(const TRectangle &source);

private:
    int m_penColour = 0;
    int m_fillColour = 16777215;
    int m_penWidth = 1;
};

class TArrow : public TLayoutItem
{
public:
    TArrow(TShapeBase *owner, float x1, float y1, float x2, float y2)
        : TLayoutItem(owner, x1, y1, x2, y2)
    {
    }
    int Colour() const { return m_colour; }
    float HeadLength() const { return m_headLength; }
    float HeadWidth() const { return m_headWidth; }
    bool BothEnds() const { return m_bothEnds; }
    void SetColour(int value) { Set(m_colour, value); }
    void SetHeadLength(float value) { Set(m_headLength, value); }
    void SetHeadWidth(float value) { Set(m_headWidth, value); }
    void SetBothEnds(bool value) { Set(m_bothEnds, value); }
    void Assign(const TArrow &source);

private:
    int m_colour = 0;
    float m_headLength = 15.0f;
    float m_headWidth = 15.0f;
    bool m_bothEnds = false;
};

// A text along a line, attached to a stored shape or (IdShape -1) to none.
struct TShapeDimension
{
    int IdShape = -1;
    QString Text;
    float X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int FontHeight = -1; // -1: the container's dimension font height
};
