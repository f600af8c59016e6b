// SPDX-License-Identifier: GPL-3.0-or-later
// Where the part labels go on the printer pages: 70 x 36 mm cells filled row
// by row from the top left, a 58 x 32 mm picture in each, in printer pixels.
// Calibration offsets move the grid and a start cell continues a used sheet.
#pragma once

#include <vector>

struct TLabelPrinter
{
    int DpiX = 300;
    int DpiY = 300;
    int UsableWidth = 0; // physical page width - 2 x physical offset, pixels
    int UsableHeight = 0;
};

struct TLabelPlace
{
    int Page = 0; // from 0
    int X = 0;
    int Y = 0;
};

class TLabelLayout
{
public:
    // Offsets in millimetres (may be negative); `startCell` from 0 skips cells of the first page.
    explicit TLabelLayout(const TLabelPrinter &printer, double offsetLeftMm = 0,
        double offsetTopMm = 0, int startCell = 0);

    int MarginX() const { return m_mx; }
    int MarginY() const { return m_my; }
    int PitchX() const { return m_w; }
    int PitchY() const { return m_h; }
    int PictureWidth() const { return m_w - 6 * m_mx; }
    int PictureHeight() const { return m_h - 2 * m_my; }
    int Columns() const;
    int Rows() const;

    // The place of the next label, then the cursor moves on.
    TLabelPlace Next();
    // Pages that hold at least one label so far.
    int PagesUsed() const { return m_pagesUsed; }

private:
    void Advance();

    TLabelPrinter m_printer;
    int m_mx, m_my, m_w, m_h, m_offX, m_offY;
    int m_x, m_y, m_page = 0;
    int m_pagesUsed = 0;
};

// The label font in millimetres for the font chooser's item index: 2, 3, 4, 5, 6.
int LabelFontMm(int fontIndex);
