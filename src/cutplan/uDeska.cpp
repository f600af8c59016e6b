// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDeska.h"

#include "base/uNumbers.h"
#include "uDesky.h"
#include "uNarezovyPlan.h"

#include <limits>

TDeska::TDeska(TDesky &desky, const TPozice &rect)
    : m_desky(desky)
    , m_rect(rect)
    , m_maxFreeArea(-std::numeric_limits<double>::infinity())
    , m_nextRadekStart(FirstFreeStart())
{
}

TDeska::~TDeska() = default;

const TNarezovyPlan &TDeska::Plan() const
{
    return m_desky.Plan();
}

TDeskaRadek *TDeska::GetRadek(int index) const
{
    return index >= 0 && index < RadekCount() ? m_radky[size_t(index)].get() : nullptr;
}

int TDeska::DilecCount() const
{
    int count = 0;
    for (const auto &radek : m_radky)
        count += radek->DilecCount();
    return count;
}

bool TDeska::AddDilec(std::unique_ptr<TDilec> &dilec)
{
    for (const auto &radek : m_radky)
        if (radek->AddDilec(dilec))
            return true;
    return OpenRadek(dilec);
}

double TDeska::RadekDepth(const TDilec &dilec) const
{
    const double kerf = 2 * Plan().HalfKerf();
    return kerf + (Plan().TypRezu() == 0 ? dilec.Delka() : dilec.Sirka());
}

double TDeska::FirstFreeStart() const
{
    const TPozice &m = Plan().Samovani();
    const TPozice &b = m_rect;
    if (Plan().TypRezu() == 0) {
        double y1 = b.Y1() + m.Y1();
        for (const auto &s : m_radky)
            if (s->Rect().Y2() > y1)
                y1 = s->Rect().Y2();
        return y1;
    }
    double x1 = b.X1() + m.X1();
    for (const auto &s : m_radky)
        if (s->Rect().X2() > x1)
            x1 = s->Rect().X2();
    return x1;
}

TPozice TDeska::NewRadekRect(double start, const TDilec &dilec) const
{
    const TPozice &m = Plan().Samovani();
    const TPozice &b = m_rect;
    // Summed as the part's outer rectangle is, so the first part ends exactly with the strip.
    const double kerf = 2 * Plan().HalfKerf();
    if (Plan().TypRezu() == 0)
        return TPozice(b.X1() + m.X1(), start, b.X2() - m.X2(), start + kerf + dilec.Delka());
    return TPozice(start, b.Y1() + m.Y1(), start + kerf + dilec.Sirka(), b.Y2() - m.Y2());
}

bool TDeska::RadekOpensAt(double start, const TDilec &dilec) const
{
    const TPozice r = NewRadekRect(start, dilec);
    const TPozice &m = Plan().Samovani();
    const bool cross = Plan().TypRezu() == 0;
    const bool withinTrim = cross ? m_rect.Y2() - m.Y2() >= r.Y2() : m_rect.X2() - m.X2() >= r.X2();
    // Along the stacking direction the strip is the part plus one kerf: compare
    // that, as its edges subtracted again may fall an ulp short of the part.
    const double depth = RadekDepth(dilec);
    const bool fits = cross ? depth >= dilec.Delka() && r.Width() >= dilec.Sirka()
                            : r.Height() >= dilec.Delka() && depth >= dilec.Sirka();
    return withinTrim && fits;
}

bool TDeska::OpenRadek(std::unique_ptr<TDilec> &dilec)
{
    if (!RadekOpensAt(m_nextRadekStart, *dilec))
        return false;
    m_radky.push_back(std::make_unique<TDeskaRadek>(*this, NewRadekRect(m_nextRadekStart, *dilec)));
    m_radky.back()->AddFirst(dilec);
    return true;
}

TDeskaRadek &TDeska::AppendRadek(const TPozice &rect)
{
    m_radky.push_back(std::make_unique<TDeskaRadek>(*this, rect));
    // The next strip begins after this one even while it is still empty.
    UpdateBounds();
    return *m_radky.back();
}

void TDeska::UpdateBounds()
{
    m_maxFreeArea = -std::numeric_limits<double>::infinity();
    m_corners = TFreeCorners();
    for (const auto &radek : m_radky) {
        m_maxFreeArea = std::max(m_maxFreeArea, radek->FreeArea());
        m_corners = TFreeCorners::Union(m_corners, radek->Corners());
    }
    m_nextRadekStart = FirstFreeStart();
    m_desky.DeskaChanged(*this);
}

double TDeska::Plocha() const
{
    return m_rect.Width() * m_rect.Height();
}

double TDeska::PlochaDilcu() const
{
    double area = 0;
    for (const auto &radek : m_radky)
        area += radek->UsedArea();
    return area;
}

double TDeska::Vyteznost() const
{
    const double plocha = Plocha();
    return plocha > 0 ? RoundHalfEven(PlochaDilcu() / (plocha / 100), 2) : 0;
}

double TDeska::CenaHruba() const
{
    return Plocha() / 1000000 * m_desky.Cena();
}

double TDeska::CenaCista() const
{
    return PlochaDilcu() / 1000000 * m_desky.Cena();
}

TZbytek TDeska::Zbytek(TZbytekMode mode, double limit) const
{
    double lowest = 0;
    for (const auto &radek : m_radky)
        lowest = qMax(lowest, radek->Rect().Y2());
    const double height = m_rect.Height();
    const TZbytek zbytek{height - lowest, m_rect.Width()};
    const bool counts = mode == TZbytekMode::Procenta
        ? height > 0 && zbytek.Delka / (height / 100) >= limit
        : zbytek.Delka >= limit;
    return counts ? zbytek : TZbytek{};
}
