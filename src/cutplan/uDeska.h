// SPDX-License-Identifier: GPL-3.0-or-later
// One board of a stock item, filled with strips.
#pragma once

#include "uDeskaRadek.h"
#include "uPozice.h"

#include <memory>
#include <vector>

class TDesky;
class TNarezovyPlan;

// How the minimum remnant is measured: percent of the board's height or millimetres.
enum class TZbytekMode { Procenta = 0, Milimetry = 1 };

struct TZbytek
{
    double Delka = 0; // along Y, below the lowest strip
    double Sirka = 0; // the board's full width
};

class TDeska
{
public:
    TDeska(TDesky &desky, const TPozice &rect);
    ~TDeska();
    TDeska(const TDeska &) = delete;
    TDeska &operator=(const TDeska &) = delete;

    TDesky &Desky() const { return m_desky; }
    const TNarezovyPlan &Plan() const;
    const TPozice &Rect() const { return m_rect; }
    int Number() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    int Container() const { return m_container; }
    void SetContainer(int container) { m_container = container; }

    int RadekCount() const { return int(m_radky.size()); }
    TDeskaRadek *GetRadek(int index) const;
    int DilecCount() const;

    bool AddDilec(std::unique_ptr<TDilec> &dilec);
    // A strip a layout chose, for its parts to be added at their places.
    TDeskaRadek &AppendRadek(const TPozice &rect);

    // Bounds for skipping the board: no strip takes a footprint above the largest
    // free area, and a new strip begins at the start given.
    double MaxFreeArea() const { return m_maxFreeArea; }
    double NextRadekStart() const { return m_nextRadekStart; }
    const TFreeCorners &Corners() const { return m_corners; }
    // Whether a new strip for the part would fit when it began at `start`.
    bool RadekOpensAt(double start, const TDilec &dilec) const;
    // Called by a strip when it took a part.
    void UpdateBounds();
    // The board's place in its group, -1 while it is only being tried.
    int Index() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    double Plocha() const;
    // Kerf counts as used: the outer areas of all parts.
    double PlochaDilcu() const;
    // Percent, two decimals, halves to even.
    double Vyteznost() const;
    double CenaHruba() const;
    double CenaCista() const;
    TZbytek Zbytek(TZbytekMode mode, double limit) const;

private:
    bool OpenRadek(std::unique_ptr<TDilec> &dilec);
    // The part plus one kerf: a new strip's size along the stacking direction.
    double RadekDepth(const TDilec &dilec) const;
    // Below the last cross strip or right of the last lengthwise one.
    double FirstFreeStart() const;
    TPozice NewRadekRect(double start, const TDilec &dilec) const;

    TDesky &m_desky;
    TPozice m_rect;
    std::vector<std::unique_ptr<TDeskaRadek>> m_radky;
    int m_number = 0;
    int m_container = -1;
    int m_index = -1;
    double m_maxFreeArea;
    double m_nextRadekStart;
    TFreeCorners m_corners;
};
