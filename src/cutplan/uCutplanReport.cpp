// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutplanReport.h"

#include "app/uNumbers.h"

#include <algorithm>
#include <QJsonArray>

namespace {

QString Number(double value)
{
    return FloatToText(RoundHalfEven(value, 2));
}

QString PartText(const TDilec &dilec)
{
    QString text = QStringLiteral("%1 x %2 x %3 mm, %4")
                       .arg(Number(dilec.Delka()), Number(dilec.Sirka()), Number(dilec.Tloustka()),
                           dilec.Dekor().isEmpty() ? QStringLiteral("bez dekoru") : dilec.Dekor());
    if (!dilec.Info().EvCisloDilce.isEmpty())
        text = QStringLiteral("„%1“ ").arg(dilec.Info().EvCisloDilce) + text;
    return text;
}

QJsonObject RectToJson(const TPozice &r)
{
    return {{"x1", r.X1()}, {"y1", r.Y1()}, {"x2", r.X2()}, {"y2", r.Y2()}};
}

QJsonObject DilecToJson(const TDilec &dilec)
{
    QJsonObject object{{"key", dilec.Key()}, {"sequence", dilec.SequenceNumber()},
        {"delka", dilec.Delka()}, {"sirka", dilec.Sirka()}, {"tloustka", dilec.Tloustka()},
        {"dekor", dilec.Dekor()}, {"evCisloDilce", dilec.Info().EvCisloDilce}};
    if (dilec.Radek())
        object.insert("inner", RectToJson(dilec.Inner()));
    return object;
}

QJsonObject DeskaToJson(const TDeska &deska)
{
    QJsonArray strips;
    for (int r = 0; r < deska.RadekCount(); ++r) {
        const TDeskaRadek &radek = *deska.GetRadek(r);
        QJsonArray parts;
        for (int i = 0; i < radek.DilecCount(); ++i)
            parts.append(DilecToJson(*radek.GetDilec(i)));
        QJsonObject strip = RectToJson(radek.Rect());
        strip.insert("parts", parts);
        strips.append(strip);
    }
    return {{"number", deska.Number()}, {"idSklad", deska.Desky().idSklad()},
        {"sizeX", deska.Rect().Width()}, {"sizeY", deska.Rect().Height()},
        {"plocha", deska.Plocha()}, {"plochaDilcu", deska.PlochaDilcu()},
        {"vyteznost", deska.Vyteznost()}, {"cena", deska.Desky().Cena()},
        {"cenaHruba", deska.CenaHruba()}, {"cenaCista", deska.CenaCista()}, {"strips", strips}};
}

} // namespace

QStringList PlanSummary(const TNarezovyPlan &plan, const QString &title)
{
    QStringList lines{
        QStringLiteral("%1: celková výtěžnost %2 %, desek %3")
            .arg(title, Number(plan.Vyteznost()), IntToText(qint64(plan.AllDesky().size())))};
    // Boards per decor and thickness, in the order the groups were opened.
    std::vector<std::pair<const TDesky *, int>> totals;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky *desky = plan.GetDesky(g);
        auto same = std::find_if(totals.begin(), totals.end(), [desky](const auto &total) {
            return total.first->Dekor() == desky->Dekor()
                && total.first->Tloustka() == desky->Tloustka();
        });
        if (same == totals.end())
            totals.emplace_back(desky, desky->DeskaCount());
        else
            same->second += desky->DeskaCount();
    }
    for (const auto &[desky, count] : totals)
        lines << QStringLiteral("  %1, tloušťka %2 mm: desek %3")
                     .arg(desky->Dekor().isEmpty() ? QStringLiteral("bez dekoru") : desky->Dekor(),
                         Number(desky->Tloustka()), IntToText(count));
    lines << QStringLiteral("  Nezařazené dílce: %1").arg(plan.NezarazeneCount());
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        lines << QStringLiteral("    ") + PartText(*plan.GetNezarazeny(i));
    return lines;
}

QJsonObject PlanToJson(const TNarezovyPlan &plan)
{
    QJsonArray groups;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky &desky = *plan.GetDesky(g);
        QJsonArray boards;
        for (int d = 0; d < desky.DeskaCount(); ++d)
            boards.append(DeskaToJson(*desky.GetDeska(d)));
        groups.append(QJsonObject{{"idSklad", desky.idSklad()}, {"dekor", desky.Dekor()},
            {"tloustka", desky.Tloustka()}, {"unicolor", desky.Unicolor()},
            {"sizeX", desky.SizeX()}, {"sizeY", desky.SizeY()}, {"cena", desky.Cena()},
            {"boards", boards}});
    }
    QJsonArray unplaced;
    for (int i = 0; i < plan.NezarazeneCount(); ++i)
        unplaced.append(DilecToJson(*plan.GetNezarazeny(i)));
    return {{"turnGrainless", plan.OtocitUnicolor()}, {"vyteznost", plan.Vyteznost()},
        {"groups", groups}, {"unplaced", unplaced}};
}

QStringList BoundsSummary(const std::vector<TDeskyBound> &bounds)
{
    QStringList lines{QStringLiteral("Nejmenší možný počet desek:")};
    for (const TDeskyBound &bound : bounds)
        lines << QStringLiteral("  %1, tloušťka %2 mm: potřeba nejméně %3 (podle plochy %4)")
                     .arg(bound.Dekor.isEmpty() ? QStringLiteral("bez dekoru") : bound.Dekor,
                         Number(bound.Tloustka), IntToText(bound.bound.strong),
                         IntToText(bound.bound.continuous));
    return lines;
}

QJsonArray BoundsToJson(const std::vector<TDeskyBound> &bounds)
{
    QJsonArray result;
    for (const TDeskyBound &bound : bounds)
        result.append(QJsonObject{{"dekor", bound.Dekor}, {"tloustka", bound.Tloustka},
            {"continuous", bound.bound.continuous}, {"strong", bound.bound.strong}});
    return result;
}
