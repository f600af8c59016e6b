// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainChildren.h"

#include "uFrmChild.h"

std::vector<TChildKind> ChildKinds()
{
    return {
        {QStringLiteral("aSouborNarezovyPlan"), QStringLiteral("Nářezový plán"), {}, true, {}},
        {QStringLiteral("aSouborZakazka"), QStringLiteral("Zakázky"), {}, false, {}},
        {QStringLiteral("aSouborSklad"), QStringLiteral("Sklad desek"), {}, false, {}},
        {QStringLiteral("aCiselnikyKorpus"), QStringLiteral("Číselník - Korpus"), {}, false, {}},
        {QStringLiteral("aCiselnikyPrevodnik"), QStringLiteral("Převodník korpusů"), {}, false, {}},
        {QStringLiteral("aCiselnikyDilce"), QStringLiteral("Číselník - Dílce"), {}, false, {}},
        {QStringLiteral("aCiselnikyDilceTyp"), QStringLiteral("Číselník - Typy dílců"), {}, false, {}},
        {QStringLiteral("aCiselnikyOlepeni"), QStringLiteral("Číselník - Olepení"), {}, false, {}},
    };
}
