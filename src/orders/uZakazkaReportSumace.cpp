// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaReportSumace.h"

#include "base/uNumbers.h"
#include "base/uTexts.h"
#include "uHTMLReport.h"

#include <algorithm>

namespace {

// Gathers parts into three running summaries (distinct parts with counts, areas by thickness and
// decor, banding lengths by type and size) and writes them as report tables. Add feeds all three;
// each step searches the existing rows in turn and either adds to a match or appends a new row.
// The stored rows keep their order of arrival, and the getters return sorted copies, which Write
// prints. Every part has to be added before Write is called.
bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Compares texts without regard to case and numbers as numbers; 0 when equal.
int Compare(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

int Compare(double a, double b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// The first non-equal comparison decides.
bool Less(std::initializer_list<int> comparisons)
{
    // Earlier entries outrank later ones: {0, -1, 1} skips the 0 and returns true on the -1. All
    // zeros give false, as a sort predicate must for equal rows.
    for (int c : comparisons)
        if (c != 0)
            return c < 0;
    return false;
}

// Takes the rows by value, so sorting leaves the caller's member untouched. The stable sort keeps
// equal rows in their order of arrival.
template <typename T, typename L> std::vector<T> Sorted(std::vector<T> rows, L less)
{
    std::stable_sort(rows.begin(), rows.end(), less);
    return rows;
}

} // namespace

TZakazkaSumace::TZakazkaSumace(QStringList barvy)
    : m_barvy(std::move(barvy))
{
}

void TZakazkaSumace::Add(const TSumaceDilecInput &dilec)
{
    AddDilec(dilec);
    AddPlocha(dilec);
    for (const TSumaceBanding &banding : dilec.bandings)
        AddBanding(banding);
}

// Parts are the same when everything but their keys agrees, with case ignored for the decor alone.
// Shape is compared byte by byte, so equal sizes with different shapes stay apart. The row keeps
// the keys of the first such part.
void TZakazkaSumace::AddDilec(const TSumaceDilecInput &p)
{
    for (TSumaceDilecRow &r : m_dilce)
        if (r.Sirka == p.sirkaCalc && r.Delka == p.delkaCalc && r.Tloustka == p.tloustka
            && r.Olepeni == p.olepeni && r.Material == p.material && r.EvCislo == p.evCislo
            && r.Shape == p.shape && SameText(r.Dekor, p.dekor)) {
            ++r.Pocet;
            return;
        }
    m_dilce.push_back({p.sirkaCalc, p.delkaCalc, p.tloustka, p.dekor, 1, p.olepeni, p.material,
        p.evCislo, p.shape, p.idZakazkaKorpusDilce, p.idZakazkaKorpus});
}

void TZakazkaSumace::AddPlocha(const TSumaceDilecInput &p)
{
    // The net area is the one computed for the part, the gross area that of its full rectangle.
    // Dividing by 1e6 turns square millimetres into square metres: 500 by 800 gives 0.4.
    const double cista = p.plocha / 1e6;
    const double hruba = p.sirkaCalc * p.delkaCalc / 1e6;
    for (TSumacePlochRow &r : m_plochy)
        if (r.Tloustka == p.tloustka && SameText(r.Dekor, p.dekor)) {
            r.PlochaCista += cista;
            r.PlochaHruba += hruba;
            return;
        }
    m_plochy.push_back({p.tloustka, p.dekor, cista, hruba});
}

// The banding key is not part of the match, so bandings with the same text and sizes share a row,
// which keeps the colour found for the first. Lengths go from millimetres to metres: 2500 adds
// 2.5.
void TZakazkaSumace::AddBanding(const TSumaceBanding &b)
{
    const double obvod = b.delka / 1000;
    for (TSumaceObvoduRow &r : m_obvody)
        if (r.Tloustka == b.tloustka && r.Sirka == b.sirka && SameText(r.Typ, b.popis)) {
            r.Obvod += obvod;
            return;
        }
    m_obvody.push_back({b.popis, b.tloustka, b.sirka, obvod, BarvaOf(b.idOlepeni)});
}

// Each line holds the colour first and the banding key second, parted by a semicolon. Lines with
// fewer than two fields are passed over, and an unknown key gives empty text.
QString TZakazkaSumace::BarvaOf(int idOlepeni) const
{
    const QString id = QString::number(idOlepeni);
    for (const QString &line : m_barvy) {
        const QStringList fields = SplitFields(line, QStringLiteral(";"));
        if (fields.size() > 1 && fields.at(1) == id)
            return fields.at(0);
    }
    return {};
}

std::vector<TSumacePlochRow> TZakazkaSumace::Plochy() const
{
    return Sorted(m_plochy, [](const TSumacePlochRow &a, const TSumacePlochRow &b) {
        return Less({Compare(a.Tloustka, b.Tloustka), Compare(a.Dekor, b.Dekor)});
    });
}

std::vector<TSumaceObvoduRow> TZakazkaSumace::Obvody() const
{
    return Sorted(m_obvody, [](const TSumaceObvoduRow &a, const TSumaceObvoduRow &b) {
        return Less(
            {Compare(a.Typ, b.Typ), Compare(a.Tloustka, b.Tloustka), Compare(a.Sirka, b.Sirka)});
    });
}

// Shape is not a sort key, so rows that differ only in shape are ordered by count and, if that is
// equal too, by arrival.
std::vector<TSumaceDilecRow> TZakazkaSumace::Dilce() const
{
    return Sorted(m_dilce, [](const TSumaceDilecRow &a, const TSumaceDilecRow &b) {
        return Less({Compare(a.Dekor, b.Dekor), Compare(a.EvCislo, b.EvCislo),
            Compare(a.Sirka, b.Sirka), Compare(a.Delka, b.Delka), Compare(a.Tloustka, b.Tloustka),
            Compare(a.Olepeni, b.Olepeni), Compare(a.Material, b.Material),
            Compare(a.Pocet, b.Pocet)});
    });
}

// The totals are kept in full precision and turned into two-decimal text only here, so rounding
// does not build up across parts. Each Begin call is paired with an EndTableHr, even when a
// summary has no rows.
void TZakazkaSumace::Write(THTMLReport &report) const
{
    report.BeginSumacePloch();
    for (const TSumacePlochRow &r : Plochy())
        report.AddSumacePlochy(FloatToText(r.Tloustka), r.Dekor, TwoDecimalsText(r.PlochaCista),
            TwoDecimalsText(r.PlochaHruba));
    report.EndTableHr();

    report.BeginSumaceObvodu();
    for (const TSumaceObvoduRow &r : Obvody())
        report.AddSumaceObvodu(r.Typ, r.Barva, FloatToText(r.Tloustka), FloatToText(r.Sirka),
            TwoDecimalsText(r.Obvod));
    report.EndTableHr();

    report.BeginSumaceDilcu();
    for (const TSumaceDilecRow &r : Dilce())
        report.AddSumaceDilce(r.Dekor, r.EvCislo, FloatToText(r.Sirka), FloatToText(r.Delka),
            FloatToText(r.Tloustka), r.Olepeni, QString::number(r.Pocet), r.IdZakazkaKorpus,
            r.IdZakazkaKorpusDilce, false);
    report.EndTableHr();
}
