// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanCompare.h"

#include "base/uIniFile.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "shapes/uShape.h"
#include "uDesky.h"
#include "uDilec.h"
#include "uNarezovyPlan.h"
#include "uOlepeniList.h"
#include "uPlanShapes.h"

#include <algorithm>
#include <cmath>

namespace {

int BoardsOf(const TNarezovyPlan &plan, const QString &dekor, double tloustka)
{
    int n = 0;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky *d = plan.GetDesky(g);
        if (d->Dekor().compare(dekor, Qt::CaseInsensitive) == 0 && d->Tloustka() == tloustka)
            n += d->DeskaCount();
    }
    return n;
}

// The stronger bound of the group, -1 when it has none.
int BoundOf(const std::vector<TDeskyBound> *bounds, const QString &dekor, double tloustka)
{
    if (!bounds)
        return -1;
    for (const TDeskyBound &b : *bounds)
        if (b.Dekor.compare(dekor, Qt::CaseInsensitive) == 0 && b.Tloustka == tloustka)
            return std::max(b.bound.strong, b.bound.continuous);
    return -1;
}

const QString kSection = QStringLiteral("NarezovyPlan");

} // namespace

QString BoardsWithBoundText(int boards, int bound)
{
    const QString noun = boards == 1 ? QStringLiteral("deska")
        : boards >= 2 && boards <= 4 ? QStringLiteral("desky")
                                     : QStringLiteral("desek");
    return QStringLiteral("%1 %2, nejméně %3 potřeba")
        .arg(QString::number(boards), noun, QString::number(bound));
}

std::vector<TPlanComparisonRow> ComparePlans(const std::vector<TPlanChoice> &plans,
    TZbytekMode mode, double limit, const std::vector<TDeskyBound> *bounds)
{
    std::vector<std::pair<QString, double>> kinds;
    for (const TPlanChoice &c : plans)
        for (int g = 0; g < c.Plan->DeskyCount(); ++g) {
            const TDesky *d = c.Plan->GetDesky(g);
            const bool known = std::any_of(kinds.begin(), kinds.end(), [d](const auto &k) {
                return k.first.compare(d->Dekor(), Qt::CaseInsensitive) == 0
                    && k.second == d->Tloustka();
            });
            if (!known)
                kinds.emplace_back(d->Dekor(), d->Tloustka());
        }
    std::vector<TPlanComparisonRow> rows;
    for (const auto &[dekor, tloustka] : kinds) {
        TPlanComparisonRow row{
            QStringLiteral("Desek %1 %2 mm").arg(dekor, FloatToText(tloustka)), {}};
        const int bound = BoundOf(bounds, dekor, tloustka);
        for (const TPlanChoice &c : plans) {
            const int boards = BoardsOf(*c.Plan, dekor, tloustka);
            row.Values << (bound < 0 ? QString::number(boards)
                                     : BoardsWithBoundText(boards, bound));
        }
        rows.push_back(row);
    }
    TPlanComparisonRow vyteznost{QStringLiteral("Výtěžnost (%)"), {}};
    TPlanComparisonRow hruba{QStringLiteral("Hrubá cena"), {}};
    TPlanComparisonRow cista{QStringLiteral("Čistá cena"), {}};
    TPlanComparisonRow nezarazene{QStringLiteral("Nezařazené dílce"), {}};
    TPlanComparisonRow zbytky{QStringLiteral("Zbytky"), {}};
    for (const TPlanChoice &c : plans) {
        double h = 0, n = 0;
        int remnants = 0;
        for (const TDeska *deska : PlanBoards(*c.Plan)) {
            h += deska->CenaHruba();
            n += deska->CenaCista();
            remnants += deska->Zbytek(mode, limit).Delka > 0 ? 1 : 0;
        }
        vyteznost.Values << TwoDecimalsText(c.Plan->Vyteznost());
        hruba.Values << PriceText(h);
        cista.Values << PriceText(n);
        nezarazene.Values << QString::number(c.Plan->NezarazeneCount());
        zbytky.Values << QString::number(remnants);
    }
    rows.insert(rows.end(), {vyteznost, hruba, cista, nezarazene, zbytky});
    return rows;
}

QStringList ComparisonLines(const std::vector<TPlanChoice> &plans, TZbytekMode mode, double limit)
{
    QStringList names;
    for (const TPlanChoice &c : plans)
        names << c.Name;
    const QString heading = names.join(QStringLiteral(" / "));
    QStringList lines{QStringLiteral("Porovnání plánů %1:").arg(heading)};
    for (const TPlanComparisonRow &row : ComparePlans(plans, mode, limit))
        lines << QStringLiteral("  %1 (%2): %3")
                     .arg(row.Caption, heading, row.Values.join(QStringLiteral(" / ")));
    return lines;
}

std::vector<TBandingMetres> BandingMetres(TNarezovyPlan &plan, const TPlanShapes &drawing)
{
    std::vector<TBandingMetres> result;
    const std::vector<TPlacedPart> parts = PlacedParts(plan);
    for (int i = 0; i < plan.Olepeni().Count(); ++i) {
        const TOlepeni *o = plan.Olepeni().Item(i);
        double mm = 0;
        for (const TPlacedPart &p : parts)
            if (const TShape *shape = drawing.Shape(*p.Dilec))
                mm += shape->BepLengthOf(o->IdOlepeni, true);
        result.push_back({o->IdOlepeni, o->Popis, RoundHalfEven(mm / 1000, 2)});
    }
    return result;
}

TLabelSettings ReadLabelSettings()
{
    const TIniFile ini(IniFileName());
    const auto number = [&ini](const char *key) {
        // A damaged value counts as no calibration.
        double v = 0;
        try {
            v = TextToFloat(ini.ReadString(kSection, QLatin1String(key)));
        } catch (const std::exception &) {
            v = 0;
        }
        return std::isfinite(v) ? std::clamp(v, -50.0, 50.0) : 0.0;
    };
    TLabelSettings s;
    s.OffsetLeft = number("StitkyPosunVlevo");
    s.OffsetTop = number("StitkyPosunNahoru");
    s.StartCell = std::clamp(int(number("StitkyPrvni")), 0, 49);
    return s;
}

void WriteLabelSettings(const TLabelSettings &s)
{
    TIniFile ini(IniFileName());
    ini.WriteString(kSection, QStringLiteral("StitkyPosunVlevo"), FloatToText(s.OffsetLeft));
    ini.WriteString(kSection, QStringLiteral("StitkyPosunNahoru"), FloatToText(s.OffsetTop));
    ini.WriteString(kSection, QStringLiteral("StitkyPrvni"), QString::number(s.StartCell));
}
