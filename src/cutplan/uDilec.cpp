// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilec.h"

#include "base/uNumbers.h"
#include "uDeska.h"
#include "uDeskaRadek.h"
#include "uNarezovyPlan.h"

#include <atomic>
#include <QStringList>

namespace {

// Gives each part its number, its rectangles and its drawn shape. Placing a part computes the
// outer and inner rectangles, links it to the strip, and then creates the shape or moves the
// existing one. Label and texture can be renewed later, but both need a strip and a shape. The
// counter is atomic, so parts made on several threads get distinct numbers between resets.
std::atomic<int> g_dilecSequence{0};

} // namespace

void ResetDilecSequence()
{
    g_dilecSequence = 0;
}

int LastDilecSequence()
{
    return g_dilecSequence;
}

// The increment comes first, so the first part after a reset is number 1.
TDilec::TDilec(TDilecInfo info)
    : m_info(std::move(info))
    , m_sequence(++g_dilecSequence)
{
}

TDeska *TDilec::Deska() const
{
    return m_radek ? &m_radek->Deska() : nullptr;
}

TPozice TDilec::OuterAt(double x, double y, double halfKerf) const
{
    return TPozice(x, y, x + 2 * halfKerf + m_info.Sirka, y + 2 * halfKerf + m_info.Delka);
}

void TDilec::PlaceAt(TDeskaRadek &radek, double x, double y)
{
    const double k = radek.Plan().HalfKerf();
    // At (0, 0) with a half kerf of 2, a part 600 wide spans 0 to 604 outside and 2 to 602 inside.
    const TPozice outer = OuterAt(x, y, k);
    m_outer.Set(outer.X1(), outer.Y1(), outer.X2(), outer.Y2());
    m_inner.Set(outer.X1() + k, outer.Y1() + k, outer.X2() - k, outer.Y2() - k);
    // Must precede CreateShape, which reaches the drawing and the board through the strip.
    m_radek = &radek;
    if (!HasShape())
        CreateShape();
    if (TPlanDrawing *drawing = radek.Plan().Drawing(); drawing && HasShape())
        drawing->MovePart(*this);
}

void TDilec::CreateShape()
{
    TPlanDrawing *drawing = m_radek->Plan().Drawing();
    if (!drawing)
        return;
    m_shapeId = drawing->AddPart(m_radek->Deska(), *this);
    // A negative id means no shape was made; the next PlaceAt tries again.
    if (!HasShape())
        return;
    const TPlanOptions &options = m_radek->Plan().Options();
    Retexture(options.Texturovat);
    Relabel(options.DetailniPopis);
}

QString TDilec::BoardText() const
{
    const TDeska *deska = Deska();
    return deska ? QStringLiteral("(%1)").arg(deska->Number()) : QString();
}

QString TDilec::LabelText(bool detailed) const
{
    // Before the part has a board the text after the dash is empty, as in "7 - ".
    if (!detailed)
        return QStringLiteral("%1 - %2").arg(IntToText(m_sequence), BoardText());
    QStringList lines;
    for (const QString &text : {m_info.ZakazkaNazev, m_info.ZakazkaListNazev, m_info.EvCisloKorpus,
             m_info.EvCisloDilce, BoardText()})
        if (!text.isEmpty())
            lines << text;
    return lines.join(QStringLiteral("\r\n"));
}

void TDilec::Relabel(bool detailed)
{
    if (!m_radek || !HasShape())
        return;
    if (TPlanDrawing *drawing = m_radek->Plan().Drawing())
        drawing->SetPartText(*this, LabelText(detailed));
}

void TDilec::Retexture(bool on)
{
    if (!m_radek || !HasShape())
        return;
    // Switching off sends an empty texture name and leaves the stored one for switching on again.
    if (TPlanDrawing *drawing = m_radek->Plan().Drawing())
        drawing->SetPartTexture(*this, on ? m_info.Texture : QString());
}
