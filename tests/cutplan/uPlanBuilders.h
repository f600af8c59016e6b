// SPDX-License-Identifier: GPL-3.0-or-later
// Small builders for cutting plan tests: stock rows, parts and plans.
#pragma once

#include "cutplan/uNarezovyPlan.h"
#include "cutplan/uPartTable.h"

#include <memory>

inline TSkladRow Stock(int id, double delka, double sirka, int pocet = 10,
    const QString &dekor = QStringLiteral("Buk"), double tloustka = 18, bool unicolor = false,
    double cena = 100)
{
    return {id, sirka, delka, tloustka, pocet, dekor, cena, unicolor};
}

inline std::unique_ptr<TDilec> Part(double delka, double sirka,
    const QString &dekor = QStringLiteral("Buk"), double tloustka = 18, int key = 1)
{
    TDilecInfo info;
    info.idZakazkaKorpusDilce = key;
    info.Delka = delka;
    info.Sirka = sirka;
    info.Tloustka = tloustka;
    info.Dekor = dekor;
    return std::make_unique<TDilec>(info);
}

inline std::shared_ptr<const TPlanParameters> Parameters(
    int typRezu = 0, double pila = 3, TPozice samovani = {})
{
    auto parameters = std::make_shared<TPlanParameters>();
    parameters->TypRezu = typRezu;
    parameters->SirkaPily = pila;
    parameters->Samovani = samovani;
    return parameters;
}

inline std::unique_ptr<TNarezovyPlan> Plan(std::vector<TSkladRow> stock,
    std::shared_ptr<const TPlanParameters> parameters = {}, bool turn = false, QSqlDatabase db = {})
{
    return std::make_unique<TNarezovyPlan>(std::move(stock), parameters ? parameters : Parameters(),
        std::make_shared<TPlanOptions>(), turn, db);
}

inline TPartRow Row(int key, double delka, double sirka,
    const QString &dekor = QStringLiteral("Buk"), double tloustka = 18)
{
    TPartRow row;
    row.idZakazkaKorpusDilce = key;
    row.Delka = delka;
    row.Sirka = sirka;
    row.Dekor = dekor;
    row.Tloustka = tloustka;
    row.EvCisloDilce = QStringLiteral("D%1").arg(key);
    return row;
}
