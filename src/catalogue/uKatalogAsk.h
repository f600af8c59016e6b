// SPDX-License-Identifier: GPL-3.0-or-later
// The seam through which catalogue and order code asks the dimension,
// orientation, joint, banding and part dialogs: each call shows its dialog and
// answers what the user chose, nothing for Storno. The GUI installs the dialogs,
// tests a scripted variant; until then every call answers nothing.
#pragma once

#include "uKatalogDialogs.h"
#include "uParametricRules.h"

#include <memory>
#include <optional>

class TKatalogAsk
{
public:
    virtual ~TKatalogAsk();
    // "Určení orientace" preselecting the code; 0 after "Smazat".
    virtual std::optional<int> Orientace(int orientace) = 0;
    // "Způsob napojení dna / půdy / zad" preselecting the code.
    virtual std::optional<int> Polozeni(TSpojDruh druh, int pozice) = 0;
    // "Délka / Šířka / Tloušťka dílce": the record with the entered sizes.
    virtual std::optional<TDilecDST> DilecDST(const TDilecDST &dst) = 0;
    // "Vyberte olepení", at the mouse.
    virtual std::optional<TOlepeniVolba> Olepeni() = 0;
    // "Výběr dílce" with the kind preselected.
    virtual std::optional<TDilecVolba> Dilec(const QString &typ) = 0;
    // "Šířka / Výška / Hloubka korpusu": the record with the three shifts.
    virtual std::optional<TKorpusSVH> KorpusSVH(const TKorpusSVH &svh) = 0;
};

TKatalogAsk &KatalogAsk();
// Installs a new seam (null: the one that answers nothing) and hands back the previous one.
std::unique_ptr<TKatalogAsk> SetKatalogAsk(std::unique_ptr<TKatalogAsk> ask);
