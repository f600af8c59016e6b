// SPDX-License-Identifier: GPL-3.0-or-later
// An axis-parallel rectangle on a board: X grows to the right, Y downwards.
#pragma once

#include <QString>

class TPozice
{
public:
    TPozice() = default;
    TPozice(double x1, double y1, double x2, double y2);

    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    // Each setter compares exactly and marks Changed only on a difference.
    void SetX1(double value) { Store(m_x1, value); }
    void SetY1(double value) { Store(m_y1, value); }
    void SetX2(double value) { Store(m_x2, value); }
    void SetY2(double value) { Store(m_y2, value); }
    void Set(double x1, double y1, double x2, double y2);

    bool Changed() const { return m_changed; }
    double Width() const { return m_x2 - m_x1; }
    double Height() const { return m_y2 - m_y1; }
    double Area() const { return Width() * Height(); }
    // Strict on both axes: rectangles that only touch do not overlap.
    bool Overlaps(const TPozice &other) const;
    // Touching the edges counts as inside.
    bool Contains(const TPozice &inner) const;
    QString Text() const;

private:
    void Store(double &field, double value);

    double m_x1 = 0;
    double m_y1 = 0;
    double m_x2 = 0;
    double m_y2 = 0;
    bool m_changed = false;
};
