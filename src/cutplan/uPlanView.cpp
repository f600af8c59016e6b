// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanView.h"

#include "base/uNumbers.h"
#include "uDeska.h"
#include "uDeskaRadek.h"
#include "uDesky.h"
#include "uDilec.h"
#include "uNarezovyPlan.h"

std::vector<TPlanChoice> PlanChoices(const TPlanPair &plans)
{
    std::vector<TPlanChoice> choices;
    if (plans.A)
        choices.push_back({QStringLiteral("A"), plans.A.get()});
    if (plans.B)
        choices.push_back({QStringLiteral("B"), plans.B.get()});
    if (plans.C)
        choices.push_back({QStringLiteral("C"), plans.C.get()});
    return choices;
}

QString PlanChoiceCaption(const TPlanChoice &choice)
{
    const QString caption = PlanCaption(*choice.Plan);
    return choice.Name == QLatin1String("C") ? QStringLiteral("Plán C - ") + caption : caption;
}

QString BoardCaption(const TDeska &deska)
{
    return QStringLiteral("Deska %1 (%2 x %3 mm) - počet dílců : %4")
        .arg(QString::number(deska.Number()), FloatToText(deska.Rect().Height()),
            FloatToText(deska.Rect().Width()), QString::number(deska.DilecCount()));
}

std::vector<TBoardTreeNode> BuildBoardTree(const TNarezovyPlan &plan)
{
    std::vector<TBoardTreeNode> roots;
    for (TDesky *first : plan.DekorList()) {
        TBoardTreeNode root;
        root.Caption = first->Dekor();
        for (TDesky *thick : plan.DeskyForDekor(first->Dekor())) {
            TBoardTreeNode node;
            node.Caption = QStringLiteral("Tloušťka %1 mm").arg(FloatToText(thick->Tloustka()));
            // Every group of that decor and thickness: a second stock size is listed too.
            for (int g = 0; g < plan.DeskyCount(); ++g) {
                TDesky *desky = plan.GetDesky(g);
                if (desky->Dekor().compare(first->Dekor(), Qt::CaseInsensitive) != 0
                    || desky->Tloustka() != thick->Tloustka())
                    continue;
                for (int d = 0; d < desky->DeskaCount(); ++d) {
                    TDeska *deska = desky->GetDeska(d);
                    node.Children.push_back({BoardCaption(*deska), deska, {}});
                }
            }
            root.Children.push_back(std::move(node));
        }
        roots.push_back(std::move(root));
    }
    return roots;
}

TBoardDetails BoardDetails(const TDeska &deska)
{
    TBoardDetails d;
    d.Delka = deska.Rect().Height();
    d.Sirka = deska.Rect().Width();
    d.PocetDilcu = deska.DilecCount();
    d.Plocha = deska.Plocha() / 1000000;
    d.PlochaDilcu = deska.PlochaDilcu() / 1000000;
    d.Vyteznost = deska.Vyteznost();
    d.Cena = deska.Desky().Cena();
    d.CenaHruba = deska.CenaHruba();
    d.CenaCista = deska.CenaCista();
    return d;
}

QString PriceText(double cena)
{
    return TwoDecimalsText(cena);
}

QStringList BoardDetailTexts(const TBoardDetails &d)
{
    return {FloatToText(d.Delka), FloatToText(d.Sirka), QString::number(d.PocetDilcu),
        FloatToText(d.Plocha), FloatToText(d.PlochaDilcu), FloatToText(d.Vyteznost),
        PriceText(d.Cena), PriceText(d.CenaHruba), PriceText(d.CenaCista)};
}

TBoardDetails SetBoardPrice(TDeska &deska, double cena)
{
    deska.Desky().SetCena(cena);
    return BoardDetails(deska);
}

std::vector<TPlacedPart> PlacedParts(const TNarezovyPlan &plan)
{
    std::vector<TPlacedPart> parts;
    for (int g = 0; g < plan.DeskyCount(); ++g) {
        const TDesky *desky = plan.GetDesky(g);
        for (int d = 0; d < desky->DeskaCount(); ++d) {
            const TDeska *deska = desky->GetDeska(d);
            for (int r = 0; r < deska->RadekCount(); ++r) {
                const TDeskaRadek *radek = deska->GetRadek(r);
                for (int p = 0; p < radek->DilecCount(); ++p)
                    parts.push_back({desky, deska, radek->GetDilec(p)});
            }
        }
    }
    return parts;
}

std::vector<const TDeska *> PlanBoards(const TNarezovyPlan &plan)
{
    std::vector<const TDeska *> boards;
    for (int g = 0; g < plan.DeskyCount(); ++g)
        for (int d = 0; d < plan.GetDesky(g)->DeskaCount(); ++d)
            boards.push_back(plan.GetDesky(g)->GetDeska(d));
    return boards;
}

std::vector<TUnplacedRow> UnplacedRows(const TNarezovyPlan &plan)
{
    std::vector<TUnplacedRow> rows;
    for (int i = 0; i < plan.NezarazeneCount(); ++i) {
        const TDilec *d = plan.GetNezarazeny(i);
        rows.push_back({d->Delka(), d->Sirka(), d->Tloustka(), d->Dekor(),
            d->Info().ShapeDamaged ? QStringLiteral("tvar dílce nelze přečíst") : QString()});
    }
    // A placed part whose shape could not be read is not cut either.
    for (const TDilec *d : plan.PoskozeneDilce())
        if (d->Deska())
            rows.push_back({d->Delka(), d->Sirka(), d->Tloustka(), d->Dekor(),
                QStringLiteral("tvar dílce nelze přečíst; neuloží se jako nařezaný")});
    return rows;
}
