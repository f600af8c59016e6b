// SPDX-License-Identifier: GPL-3.0-or-later
// The carcass row side of the parametric operations: its calculated fields and
// the width/height/depth action.
#include "uParametric.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"

namespace {

// Keeps the row's calculated-field handler off for its lifetime.
class TCalcSuspend
{
public:
    explicit TCalcSuspend(TParametricRow &row)
        : m_row(row)
    {
        // Suspending here and resuming in the destructor covers early returns and exceptions
        // alike.
        m_row.SetCalcSuspended(true);
    }
    ~TCalcSuspend() { m_row.SetCalcSuspended(false); }
    // A copy would resume the calculation when it died, while the original still needs it off.
    TCalcSuspend(const TCalcSuspend &) = delete;
    TCalcSuspend &operator=(const TCalcSuspend &) = delete;

private:
    TParametricRow &m_row;
};

QString KorpusKey(bool zakazka)
{
    return zakazka ? QStringLiteral("idZakazkaKorpus") : QStringLiteral("idKorpus");
}

int IntValue(const TParametricRow &row, const char *field)
{
    // A null or non-numeric field reads as 0, the same value as no shift.
    return row.Value(QLatin1String(field)).toInt();
}

TKorpusPosun RowPosun(const TParametricRow &row)
{
    TKorpusPosun p;
    p.SirkaRelativ = IntValue(row, "SirkaRelativ");
    p.VyskaRelativ = IntValue(row, "VyskaRelativ");
    p.HloubkaRelativ = IntValue(row, "HloubkaRelativ");
    p.SirkaAbsolut = IntValue(row, "SirkaAbsolut");
    p.VyskaAbsolut = IntValue(row, "VyskaAbsolut");
    p.HloubkaAbsolut = IntValue(row, "HloubkaAbsolut");
    return p;
}

void SetRelativ(TParametricRow &row, const TKorpusPosun &p)
{
    row.SetValue(QStringLiteral("SirkaRelativ"), p.SirkaRelativ);
    row.SetValue(QStringLiteral("VyskaRelativ"), p.VyskaRelativ);
    row.SetValue(QStringLiteral("HloubkaRelativ"), p.HloubkaRelativ);
}

void SetAbsolut(TParametricRow &row, const TKorpusPosun &p)
{
    row.SetValue(QStringLiteral("SirkaAbsolut"), p.SirkaAbsolut);
    row.SetValue(QStringLiteral("VyskaAbsolut"), p.VyskaAbsolut);
    row.SetValue(QStringLiteral("HloubkaAbsolut"), p.HloubkaAbsolut);
}

// The six values the dialog's result stores.
TKorpusPosun DialogPosun(const TKorpusSVH &svh)
{
    // A zero shift also stores a zero absolute size: 600 with shift 20 gives 20 and 620, but 600
    // with shift 0 gives 0 and 0.
    const TRozmerPosun sirka = DialogRozmerPosun(svh.Sirka, svh.SirkaRelativ);
    const TRozmerPosun vyska = DialogRozmerPosun(svh.Vyska, svh.VyskaRelativ);
    const TRozmerPosun hloubka = DialogRozmerPosun(svh.Hloubka, svh.HloubkaRelativ);
    return {sirka.Relativ, vyska.Relativ, hloubka.Relativ, sirka.Absolut, vyska.Absolut,
        hloubka.Absolut};
}

} // namespace

// The stored absolute sizes lead and the relative shifts follow from them. With an absolute width
// of 600 and parts that give 590, the shift is 10; once the parts give 580 it becomes 20 and the
// width still shows 600. A dimension with no absolute size gets shift 0. When Posun is off, the
// plain computed sizes are returned and nothing is written.
TKorpusRozmery TParametric::KorpusCalcFields(TParametricRow &row, bool zakazka)
{
    const int id = row.Value(KorpusKey(zakazka)).toInt();
    const TKorpusRozmery computed = KorpusRozmeryCalc(id, Connection(zakazka), zakazka);
    if (!row.Value(QStringLiteral("Posun")).toBool())
        return computed;

    TKorpusParametry fixed;
    const TKorpusPosun stored = RowPosun(row);
    fixed.SirkaAbsolut = stored.SirkaAbsolut;
    fixed.VyskaAbsolut = stored.VyskaAbsolut;
    fixed.HloubkaAbsolut = stored.HloubkaAbsolut;
    const TKorpusPosun derived = DerivedPosun(fixed, computed);
    // DerivedPosun copies the absolute sizes through, so a difference can only lie in the shifts.
    // They are then replaced both in the row and by KorpusRelativUpdate, with calculation off
    // because this code itself runs from the calculation handler.
    if (derived != stored) {
        TCalcSuspend suspend(row);
        SetRelativ(row, derived);
        KorpusRelativUpdate(
            id, derived.SirkaRelativ, derived.VyskaRelativ, derived.HloubkaRelativ, zakazka);
    }
    return {computed.Sirka + derived.SirkaRelativ, computed.Vyska + derived.VyskaRelativ,
        computed.Hloubka + derived.HloubkaRelativ};
}

TDilecRozmery TParametric::DilecCalcFields(int id, bool zakazka)
{
    return DilecRozmeryCalc(id, Connection(zakazka), zakazka);
}

// Returns each computed size without its shift, and the stored shift beside it, so the two can be
// shown and changed separately.
TKorpusSVH TParametric::KorpusSVHFill(TParametricRow &row, bool zakazka)
{
    const int id = row.Value(KorpusKey(zakazka)).toInt();
    const TKorpusRozmery computed = KorpusRozmeryCalc(id, Connection(zakazka), zakazka);
    const TKorpusPosun stored = RowPosun(row);
    return {computed.Sirka, stored.SirkaRelativ, computed.Vyska, stored.VyskaRelativ,
        computed.Hloubka, stored.HloubkaRelativ};
}

bool TParametric::KorpusSVHApply(
    TParametricRow &row, const TKorpusSVH &svh, bool zakazka, const TKorpusPouzitiAsk &ask)
{
    if (!row.IsBrowsing())
        return false;
    // Declared before the try block so that calculation stays off through the edit, the post and
    // the cancel in the error path.
    TCalcSuspend suspend(row);
    try {
        const int id = row.Value(KorpusKey(zakazka)).toInt();
        const TKorpusPosun old = RowPosun(row);
        const TKorpusPosun values = DialogPosun(svh);
        row.Edit();
        SetRelativ(row, values);
        SetAbsolut(row, values);
        bool post = true;
        // Only a changed catalogue carcass looks for orders, and it searches by the old values
        // because those are what the order carcasses still carry. No match means the row is posted
        // without a question.
        if (!zakazka && values != old) {
            // Evaluated left to right: a missing callback or a refusal stops before any order is
            // written, and a failed update also leads to Cancel.
            if (std::optional<TKorpusPouzitiList> list = KorpusPouzitiFind(id, old))
                post = ask && ask(*list) && KorpusPouzitiApply(*list, values);
        }
        if (post)
            row.Post();
        else
            row.Cancel();
        return post;
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        try {
            // The failure may have come before Edit or after Post, when there is nothing to
            // cancel.
            if (!row.IsBrowsing())
                row.Cancel();
        } catch (const std::exception &) {
            // The first message is the one the user needs.
        }
        return false;
    }
}
