// SPDX-License-Identifier: GPL-3.0-or-later
// One part to be cut, with its place on a board once it has one.
#pragma once

#include "uPozice.h"

#include <QString>

class TDeskaRadek;
class TDeska;

// What a part brings into the plan.
struct TDilecInfo
{
    int idZakazkaKorpusDilce = 0; // 0 or less: entered by hand
    double Delka = 0; // along the board's Y axis, the grain
    double Sirka = 0; // along X
    double Tloustka = 0;
    QString Dekor;
    QString Texture;
    QString EvCisloDilce;
    QString EvCisloKorpus;
    QString ZakazkaNazev;
    QString ZakazkaListNazev;
    QString DbPath;
    // The stored shape could not be read: laid as 0 x 0 and never saved as cut.
    bool ShapeDamaged = false;
};

class TDilec
{
public:
    // Takes the next sequence number of the process.
    explicit TDilec(TDilecInfo info);
    TDilec(const TDilec &) = delete;
    TDilec &operator=(const TDilec &) = delete;

    const TDilecInfo &Info() const { return m_info; }
    int Key() const { return m_info.idZakazkaKorpusDilce; }
    bool IsHandPart() const { return m_info.idZakazkaKorpusDilce <= 0; }
    double Delka() const { return m_info.Delka; }
    double Sirka() const { return m_info.Sirka; }
    double Tloustka() const { return m_info.Tloustka; }
    const QString &Dekor() const { return m_info.Dekor; }
    int SequenceNumber() const { return m_sequence; }

    // The part plus half a kerf on every side, and the part itself.
    const TPozice &Outer() const { return m_outer; }
    const TPozice &Inner() const { return m_inner; }
    TDeskaRadek *Radek() const { return m_radek; }
    TDeska *Deska() const;
    int ShapeId() const { return m_shapeId; }
    bool HasShape() const { return m_shapeId >= 0; }

    // The outer rectangle the part would take with its top-left corner at (x, y).
    TPozice OuterAt(double x, double y, double halfKerf) const;
    // The area of that rectangle, as a strip compares it with its free area.
    double FootprintArea(double halfKerf) const
    {
        return (2 * halfKerf + m_info.Sirka) * (2 * halfKerf + m_info.Delka);
    }
    // Attaches the part to the strip (shape made on first attachment) and moves it there.
    void PlaceAt(TDeskaRadek &radek, double x, double y);

    // "(" board number ")", empty while the part has no board.
    QString BoardText() const;
    // Plain: "7 - (2)"; detailed: the non-empty order, sheet, carcass, part and board texts, one a
    // line.
    QString LabelText(bool detailed) const;
    // Gives the shape its label and texture from the plan's options.
    void Relabel(bool detailed);
    void Retexture(bool on);

private:
    void CreateShape();

    TDilecInfo m_info;
    int m_sequence = 0;
    TPozice m_outer;
    TPozice m_inner;
    TDeskaRadek *m_radek = nullptr;
    int m_shapeId = -1;
};

// Sequence numbers run on over every part made since the program started.
void ResetDilecSequence();
int LastDilecSequence();
