// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanComputation.h"

#include "app/uNumbers.h"

#include <exception>
#include <QHash>

namespace {

TDilecInfo DilecInfoOf(const TPartRow &row, const TLayoutSize &size, const QString &texture)
{
    TDilecInfo info;
    info.idZakazkaKorpusDilce = row.idZakazkaKorpusDilce;
    info.Delka = size.Delka;
    info.Sirka = size.Sirka;
    info.Tloustka = row.Tloustka;
    info.Dekor = row.Dekor;
    info.Texture = texture;
    info.EvCisloDilce = row.EvCisloDilce;
    info.EvCisloKorpus = row.EvCisloKorpus;
    info.ZakazkaNazev = row.ZakazkaNazev;
    info.ZakazkaListNazev = row.ZakazkaListNazev;
    info.DbPath = row.DbPath;
    return info;
}

// Hand parts are laid at their own size; an order part at its shape's layout
// size, 0 x 0 when the shape cannot be read.
TLayoutSize LayoutSizeOf(const TPartRow &row, TPartSizeProvider &sizes)
{
    if (row.Uzivatelsky)
        return {row.Sirka, row.Delka};
    try {
        return sizes.LayoutSize(row).value_or(TLayoutSize{});
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

std::optional<TLayoutSize> TStoredSizeProvider::LayoutSize(const TPartRow &row)
{
    return TLayoutSize{row.Sirka, row.Delka};
}

void ComputePlans(TPlanPair &plans, TPartTable &table, const TComputationInput &input)
{
    plans.C.reset();
    plans.A.reset();
    plans.B.reset();
    plans.bounds.clear();
    const auto parameters =
        input.parameters ? input.parameters : std::make_shared<const TPlanParameters>();
    const auto options = input.options ? input.options : std::make_shared<TPlanOptions>();
    SortPartTable(table, parameters->TypRezu);
    plans.A = std::make_unique<TNarezovyPlan>(
        input.stock, parameters, options, false, input.connection, input.drawing);
    plans.B = std::make_unique<TNarezovyPlan>(
        input.stock, parameters, options, true, input.connection, input.drawing);
    TStoredSizeProvider stored;
    TPartSizeProvider &sizes = input.sizes ? *input.sizes : stored;
    QHash<QString, QString> textures; // looked up once per decor
    std::vector<TDilecInfo> laid;
    for (const TPartRow &row : table) {
        if (row.Pocitat != 1)
            continue;
        if (!textures.contains(row.Dekor))
            textures.insert(
                row.Dekor, input.textureFile ? input.textureFile(row.Dekor) : QString());
        const TDilecInfo info =
            DilecInfoOf(row, LayoutSizeOf(row, sizes), textures.value(row.Dekor));
        plans.A->AddDilec(std::make_unique<TDilec>(info));
        plans.B->AddDilec(std::make_unique<TDilec>(info));
        laid.push_back(info);
    }
    plans.bounds = PlanLowerBounds(laid, input.stock, *parameters);
    if (input.planC)
        plans.C =
            ComputePlanC(laid, {input.stock, parameters, options, input.connection, input.drawing},
                *plans.A, *plans.B, *input.planC);
}

QString PlanCaption(const TNarezovyPlan &plan)
{
    return QStringLiteral("Celková výtěžnost ") + FloatToText(plan.Vyteznost())
        + QStringLiteral("%");
}
