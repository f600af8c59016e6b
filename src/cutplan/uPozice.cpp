// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPozice.h"

TPozice::TPozice(double x1, double y1, double x2, double y2)
    : m_x1(x1)
    , m_y1(y1)
    , m_x2(x2)
    , m_y2(y2)
{
}

void TPozice::Set(double x1, double y1, double x2, double y2)
{
    SetX1(x1);
    SetY1(y1);
    SetX2(x2);
    SetY2(y2);
}

bool TPozice::Overlaps(const TPozice &other) const
{
    return other.m_x2 > m_x1 && m_x2 > other.m_x1 && other.m_y2 > m_y1 && m_y2 > other.m_y1;
}

bool TPozice::Contains(const TPozice &inner) const
{
    return inner.m_x1 >= m_x1 && inner.m_y1 >= m_y1 && inner.m_x2 <= m_x2 && inner.m_y2 <= m_y2;
}

QString TPozice::Text() const
{
    return QString::asprintf("X1 = %f, Y1 = %f, X2 = %f, Y2 = %f", m_x1, m_y1, m_x2, m_y2);
}

void TPozice::Store(double &field, double value)
{
    if (field == value)
        return;
    field = value;
    m_changed = true;
}
