// SPDX-License-Identifier: GPL-3.0-or-later
#include "uNarezovyPlan.h"

#include "base/uErrors.h"

#include "base/uNumbers.h"

#include <cmath>

TNarezovyPlan::TNarezovyPlan(std::vector<TSkladRow> stock,
    std::shared_ptr<const TPlanParameters> parameters, std::shared_ptr<TPlanOptions> options,
    bool otocitUnicolor, QSqlDatabase connection, TPlanDrawing *drawing)
    : m_stock(std::move(stock))
    , m_parameters(parameters ? std::move(parameters) : std::make_shared<TPlanParameters>())
    , m_options(options ? std::move(options) : std::make_shared<TPlanOptions>())
    , m_otocitUnicolor(otocitUnicolor)
    , m_connection(std::move(connection))
    , m_drawing(drawing)
    , m_olepeni(std::make_unique<TOlepeniList>(m_connection))
{
}

TNarezovyPlan::~TNarezovyPlan()
{
    // The boards' drawings go with the plan, so computing again does not pile them up.
    if (!m_drawing)
        return;
    for (const TDeska *deska : AllDesky())
        if (deska->Container() >= 0)
            m_drawing->RemoveBoard(deska->Container());
}

TDesky *TNarezovyPlan::GetDesky(int index) const
{
    return index >= 0 && index < DeskyCount() ? m_desky[size_t(index)].get() : nullptr;
}

TDilec *TNarezovyPlan::GetNezarazeny(int index) const
{
    return index >= 0 && index < NezarazeneCount() ? m_nezarazene[size_t(index)].get() : nullptr;
}

std::vector<TDeska *> TNarezovyPlan::AllDesky() const
{
    std::vector<TDeska *> result;
    for (const auto &desky : m_desky)
        for (int i = 0; i < desky->DeskaCount(); ++i)
            result.push_back(desky->GetDeska(i));
    return result;
}

std::vector<const TDilec *> TNarezovyPlan::PoskozeneDilce() const
{
    return m_poskozene;
}

bool TNarezovyPlan::AddDilec(std::unique_ptr<TDilec> dilec)
{
    if (!dilec)
        return false;
    if (dilec->Info().ShapeDamaged)
        m_poskozene.push_back(dilec.get());
    // A negative or undefined size has no footprint to lay; such a part stays unplaced.
    const bool sizeValid = std::isfinite(dilec->Sirka()) && std::isfinite(dilec->Delka())
        && dilec->Sirka() >= 0 && dilec->Delka() >= 0;
    if (sizeValid && (PlaceInGroups(dilec) || PlaceInNewGroup(dilec)))
        return true;
    m_nezarazene.push_back(std::move(dilec));
    return false;
}

TDesky &TNarezovyPlan::AppendDesky(const TSkladRow &row, bool turn)
{
    m_desky.push_back(std::make_unique<TDesky>(*this, row, turn));
    return *m_desky.back();
}

void TNarezovyPlan::AppendNezarazeny(std::unique_ptr<TDilec> dilec)
{
    m_nezarazene.push_back(std::move(dilec));
}

bool TNarezovyPlan::PlaceInGroups(std::unique_ptr<TDilec> &dilec)
{
    for (const auto &desky : m_desky)
        if (desky->Tloustka() == dilec->Tloustka() && desky->Dekor() == dilec->Dekor()
            && desky->AddDilec(dilec))
            return true;
    return false;
}

bool TNarezovyPlan::PlaceInNewGroup(std::unique_ptr<TDilec> &dilec)
{
    for (const TSkladRow &row : m_stock) {
        if (row.Dekor != dilec->Dekor() || row.Tloustka != dilec->Tloustka()
            || HasGroupFor(row.idSklad))
            continue;
        auto desky = std::make_unique<TDesky>(*this, row, m_otocitUnicolor);
        if (desky->AddDilec(dilec)) {
            m_desky.push_back(std::move(desky));
            return true;
        }
    }
    return false;
}

bool TNarezovyPlan::HasGroupFor(int idSklad) const
{
    for (const auto &desky : m_desky)
        if (desky->idSklad() == idSklad)
            return true;
    return false;
}

double TNarezovyPlan::Vyteznost() const
{
    const std::vector<TDeska *> desky = AllDesky();
    if (desky.empty())
        return 0;
    double sum = 0;
    for (const TDeska *deska : desky)
        sum += deska->Vyteznost();
    return RoundHalfEven(sum / double(desky.size()), 2);
}

std::vector<TDesky *> TNarezovyPlan::DekorList() const
{
    std::vector<TDesky *> result;
    for (const auto &desky : m_desky) {
        const QString upper = desky->Dekor().toUpper();
        bool seen = false;
        for (const TDesky *first : result)
            seen = seen || first->Dekor().toUpper() == upper;
        if (!seen)
            result.push_back(desky.get());
    }
    return result;
}

std::vector<TDesky *> TNarezovyPlan::DeskyForDekor(const QString &dekor) const
{
    const QString upper = dekor.toUpper();
    std::vector<TDesky *> result;
    for (const auto &desky : m_desky) {
        if (desky->Dekor().toUpper() != upper)
            continue;
        bool seen = false;
        for (const TDesky *first : result)
            seen = seen || first->Tloustka() == desky->Tloustka();
        if (!seen)
            result.push_back(desky.get());
    }
    return result;
}

void TNarezovyPlan::RelabelAll(bool detailed)
{
    m_options->DetailniPopis = detailed;
    for (TDeska *deska : AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                deska->GetRadek(r)->GetDilec(i)->Relabel(detailed);
}

void TNarezovyPlan::RetextureAll(bool on)
{
    m_options->Texturovat = on;
    for (TDeska *deska : AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                deska->GetRadek(r)->GetDilec(i)->Retexture(on);
}
