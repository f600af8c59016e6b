// SPDX-License-Identifier: GPL-3.0-or-later
#include "uLabelLayout.h"

#include "base/uPrinting.h"

#include <algorithm>

TLabelLayout::TLabelLayout(
    const TLabelPrinter &printer, double offsetLeftMm, double offsetTopMm, int startCell)
    : m_printer(printer)
    , m_mx(MmToPixels(2, printer.DpiX))
    , m_my(MmToPixels(2, printer.DpiY))
    , m_w(MmToPixels(70, printer.DpiX))
    , m_h(MmToPixels(36, printer.DpiY))
    , m_offX(MmToPixels(offsetLeftMm, printer.DpiX))
    , m_offY(MmToPixels(offsetTopMm, printer.DpiY))
    , m_x(m_mx)
    , m_y(m_my)
{
    for (int i = 0; i < std::max(0, startCell); ++i)
        Advance();
}

int TLabelLayout::Columns() const
{
    int n = 0;
    for (int x = m_mx; x + m_w - 6 * m_mx <= m_printer.UsableWidth; x += m_w)
        ++n;
    return std::max(n, 1);
}

int TLabelLayout::Rows() const
{
    int n = 0;
    for (int y = m_my; y + m_h - 2 * m_my <= m_printer.UsableHeight; y += m_h)
        ++n;
    return std::max(n, 1);
}

TLabelPlace TLabelLayout::Next()
{
    const TLabelPlace place{m_page, m_x + m_offX, m_y + m_offY};
    m_pagesUsed = m_page + 1;
    Advance();
    return place;
}

// A further label in the row only when its picture still ends within the
// usable width; the page only ends before a label that would not fit, so a
// full last page is never followed by an empty one.
void TLabelLayout::Advance()
{
    m_x += m_w;
    if (m_x + m_w - 6 * m_mx > m_printer.UsableWidth) {
        m_x = m_mx;
        m_y += m_h;
        if (m_y + m_h - 2 * m_my > m_printer.UsableHeight) {
            m_y = m_my;
            ++m_page;
        }
    }
}

int LabelFontMm(int fontIndex)
{
    return std::clamp(fontIndex, 0, 4) + 2;
}
