// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmMainChildren.h"

#include "catalogue/ui/uFrmDilce.h"
#include "catalogue/ui/uFrmDilceTyp.h"
#include "catalogue/ui/uFrmKorpus.h"
#include "catalogue/ui/uFrmOlepeni.h"
#include "catalogue/ui/uFrmPrevodnik.h"
#include "catalogue/ui/uFrmSklad.h"
#include "cutplan/ui/uFrmNarezovyPlan.h"
#include "data/uDMDatabase.h"
#include "orders/ui/uFrmZakazka.h"
#include "widgets/uFrmChild.h"

namespace {

template <class TWindow> TChildFactory Make(const TDatabaseSource &database)
{
    return [database] { return new TWindow(database()); };
}

} // namespace

std::vector<TChildKind> ChildKinds(const TDatabaseSource &database)
{
    return {
        {QStringLiteral("aSouborNarezovyPlan"), QStringLiteral("Nářezový plán"),
            Make<TFRMNarezovyPlan>(database), true, {}, {}},
        {QStringLiteral("aSouborZakazka"), QStringLiteral("Zakázky"), Make<TFRMZakazka>(database),
            false, {}, {}},
        {QStringLiteral("aSouborSklad"), QStringLiteral("Sklad desek"), Make<TFRMSklad>(database),
            false, {}, {}},
        {QStringLiteral("aCiselnikyKorpus"), QStringLiteral("Číselník - Korpus"),
            [] { return new TFRMKorpus(); }, false, {}, {}},
        {QStringLiteral("aCiselnikyPrevodnik"), QStringLiteral("Převodník korpusů"),
            Make<TFRMPrevodnik>(database), false, {}, {}},
        {QStringLiteral("aCiselnikyDilce"), QStringLiteral("Číselník - Dílce"),
            [] { return new TFRMDilce(); }, false, {}, {}},
        {QStringLiteral("aCiselnikyDilceTyp"), QStringLiteral("Číselník - Typy dílců"),
            Make<TFRMDilceTyp>(database), false, {}, {}},
        {QStringLiteral("aCiselnikyOlepeni"), QStringLiteral("Číselník - Olepení"),
            Make<TFRMOlepeni>(database), false, {}, {}},
    };
}
