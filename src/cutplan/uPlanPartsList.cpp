// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanPartsList.h"

#include "base/uNumbers.h"
#include "orders/uHTMLReport.h"
#include "uDeska.h"
#include "uDesky.h"
#include "uDilec.h"

// Turns boards, parts and bandings into rows of text cells and has a report writer frame them as
// HTML. PartsListHtml runs the header's WritePartsList over a report; that template picks cells by
// fixed index, so the length and order of the lists built here must match it. The legend takes a
// shorter way: LegendHtml cuts each semicolon row into cells and writes them itself. Sizes and
// prices of the parts list share one formatter, while ids stay whole numbers.
QString PartsListNumber(double value)
{
    return TwoDecimalsText(value);
}

QStringList PartsListBoardValues(const TDeska &deska)
{
    const TBoardDetails d = BoardDetails(deska);
    return {deska.Desky().Dekor(), PartsListNumber(d.Delka), PartsListNumber(d.Sirka),
        PartsListNumber(deska.Desky().Tloustka()), PartsListNumber(d.Plocha),
        PartsListNumber(d.PlochaDilcu), PartsListNumber(d.Cena), PartsListNumber(d.CenaHruba),
        PartsListNumber(d.CenaCista), QString::number(deska.Number())};
}

QStringList PartsListPartValues(const TDilec &dilec)
{
    const TDilecInfo &i = dilec.Info();
    return {i.ZakazkaNazev, i.ZakazkaListNazev, i.EvCisloKorpus, i.EvCisloDilce,
        PartsListNumber(i.Delka), PartsListNumber(i.Sirka),
        QString::number(dilec.SequenceNumber())};
}

QStringList PartsListBandingValues(const TOlepeni &o)
{
    return {QString::number(o.IdOlepeni), o.Popis, o.Barva, PartsListNumber(o.Tloustka),
        PartsListNumber(o.Sirka)};
}

QString PlanPageFileName()
{
    return QStringLiteral("Korvel.html");
}

QString PartsListHtml(TNarezovyPlan &plan, const QString &datum)
{
    THTMLReport report(PlanPageFileName());
    WritePartsList(plan, report, datum);
    return report.GetHtml();
}

QStringList LegendCells(const QString &bandingRow)
{
    const QStringList f = bandingRow.split(QLatin1Char(';'));
    // A row with fewer than five fields gives an empty list, which LegendHtml skips.
    if (f.size() < 5)
        return {};
    // Field 1, the id, is left out: "Buk;7;ABS;2;22" gives Buk, ABS, 2, 22.
    return {f[0], f[2], f[3], f[4]};
}

QString LegendHtml(const QStringList &bandingRows, const QString &datum)
{
    THTMLReport report(PlanPageFileName());
    report.AddNadpis(QStringLiteral("Legenda olepení"), datum, QString());
    report.BeginOlepeniLegenda();
    for (const QString &row : bandingRows) {
        const QStringList c = LegendCells(row);
        if (!c.isEmpty())
            report.AddOlepeniLegenda(c[0], c[1], c[2], c[3]);
    }
    report.EndTable();
    return report.GetHtml();
}
