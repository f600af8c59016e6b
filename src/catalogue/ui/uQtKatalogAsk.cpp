// SPDX-License-Identifier: GPL-3.0-or-later
#include "uQtKatalogAsk.h"

#include "base/uErrors.h"
#include "data/uDMDatabase.h"
#include "uFrmDilceVyber.h"
#include "uFrmDST.h"
#include "uFrmOrientace.h"
#include "uFrmPolozeni.h"
#include "uFrmSelectOlepeni.h"
#include "uFrmSVH.h"

#include <QApplication>

namespace {

// Opens each catalogue dialog over the window that is active at the time of the call and passes
// its optional result straight back. Only the banding and part pickers need the database; they go
// through Module, which throws before a dialog is opened when there is none.
QWidget *Owner()
{
    return QApplication::activeWindow();
}

TDMDatabase &Module()
{
    if (!DMDatabase())
        throw EKorvelError(QStringLiteral("Databáze není otevřena."));
    return *DMDatabase();
}

} // namespace

std::optional<int> TQtKatalogAsk::Orientace(int orientace)
{
    return TFRMOrientace::Choose(Owner(), orientace);
}

std::optional<int> TQtKatalogAsk::Polozeni(TSpojDruh druh, int pozice)
{
    return TFRMPolozeni::Choose(Owner(), druh, pozice);
}

std::optional<TDilecDST> TQtKatalogAsk::DilecDST(const TDilecDST &dst)
{
    return TFRMDST::Choose(Owner(), dst);
}

std::optional<TOlepeniVolba> TQtKatalogAsk::Olepeni()
{
    // Bandings come from the Zakazka connection, the parts below from the Korpus one.
    return TFRMSelectOlepeni::Choose(Owner(), Module().ADOConnectionZakazka());
}

std::optional<TDilecVolba> TQtKatalogAsk::Dilec(const QString &typ)
{
    return TFRMDilceVyber::Choose(Owner(), Module().ADOConnectionKorpus(), typ);
}

std::optional<TKorpusSVH> TQtKatalogAsk::KorpusSVH(const TKorpusSVH &svh)
{
    return TFRMSVH::Choose(Owner(), svh);
}
