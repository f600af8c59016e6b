// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeLayout.h"

void TRectangle::Assign(const TRectangle &source)
{
    AssignPoints(source);
    m_penColour = source.m_penColour;
    m_fillColour = source.m_fillColour;
    m_penWidth = source.m_penWidth;
}

void TArrow::Assign(const TArrow &source)
{
    AssignPoints(source);
    m_colour = source.m_colour;
    m_headLength = source.m_headLength;
    m_headWidth = source.m_headWidth;
    m_bothEnds = source.m_bothEnds;
}
