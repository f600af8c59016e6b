// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeLayout.h"

void TRectangle::Assign(const TRectangle &source)
{
    m_x1 = source.m_x1;
    m_y1 = source.m_y1;
    m_x2 = source.m_x2;
    m_y2 = source.m_y2;
    m_penColour = source.m_penColour;
    m_fillColour = source.m_fillColour;
    m_penWidth = source.m_penWidth;
}

void TArrow::Assign(const TArrow &source)
{
    m_x1 = source.m_x1;
    m_y1 = source.m_y1;
    m_x2 = source.m_x2;
    m_y2 = source.m_y2;
    m_colour = source.m_colour;
    m_headLength = source.m_headLength;
    m_headWidth = source.m_headWidth;
    m_bothEnds = source.m_bothEnds;
}
