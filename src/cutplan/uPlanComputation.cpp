// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanComputation.h"

#include "base/uNumbers.h"

#include <algorithm>
#include <exception>
#include <QHash>

namespace {

TDilecInfo DilecInfoOf(
    const TPartRow &row, const std::optional<TLayoutSize> &size, const QString &texture)
{
    TDilecInfo info;
    info.idZakazkaKorpusDilce = row.idZakazkaKorpusDilce;
    info.Delka = size ? size->Delka : 0;
    info.Sirka = size ? size->Sirka : 0;
    info.ShapeDamaged = !size;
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
// size, nothing when the shape cannot be read.
std::optional<TLayoutSize> LayoutSizeOf(const TPartRow &row, TPartSizeProvider &sizes)
{
    if (row.Uzivatelsky)
        return TLayoutSize{row.Sirka, row.Delka};
    try {
        return sizes.LayoutSize(row);
    } catch (const std::exception &) {
        return std::nullopt;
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
    const int total = int(std::count_if(
        table.begin(), table.end(), [](const TPartRow &row) { return row.Pocitat == 1; }));
    int done = 0;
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
        if (input.progress)
            input.progress(++done, total);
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
