// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainChildren.h"

#include "catalogue/ui/uFrmDilce.h"
#include "catalogue/ui/uFrmDilceTyp.h"
#include "catalogue/ui/uFrmKorpus.h"
#include "catalogue/ui/uFrmOlepeni.h"
#include "catalogue/ui/uFrmPrevodnik.h"
#include "catalogue/ui/uFrmSklad.h"
#include "widgets/uFrmChild.h"

namespace {

template <class TWindow> TFRMChild *Make()
{
    return new TWindow();
}

} // namespace

std::vector<TChildKind> ChildKinds()
{
    return {
        {QStringLiteral("aSouborNarezovyPlan"), QStringLiteral("Nářezový plán"), {}, true, {}, {}},
        {QStringLiteral("aSouborZakazka"), QStringLiteral("Zakázky"), {}, false, {}, {}},
        {QStringLiteral("aSouborSklad"), QStringLiteral("Sklad desek"), Make<TFRMSklad>, false, {},
            {}},
        {QStringLiteral("aCiselnikyKorpus"), QStringLiteral("Číselník - Korpus"), Make<TFRMKorpus>,
            false, {}, {}},
        {QStringLiteral("aCiselnikyPrevodnik"), QStringLiteral("Převodník korpusů"),
            Make<TFRMPrevodnik>, false, {}, {}},
        {QStringLiteral("aCiselnikyDilce"), QStringLiteral("Číselník - Dílce"), Make<TFRMDilce>,
            false, {}, {}},
        {QStringLiteral("aCiselnikyDilceTyp"), QStringLiteral("Číselník - Typy dílců"),
            Make<TFRMDilceTyp>, false, {}, {}},
        {QStringLiteral("aCiselnikyOlepeni"), QStringLiteral("Číselník - Olepení"),
            Make<TFRMOlepeni>, false, {}, {}},
    };
}
