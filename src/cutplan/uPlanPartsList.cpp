// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanPartsList.h"

#include "base/uNumbers.h"
#include "uDeska.h"
#include "uDesky.h"
#include "uDilec.h"

QString PartsListNumber(double value)
{
    return FloatToText(RoundHalfEven(value, 2));
}

QStringList PartsListBoardValues(const TDeska &deska)
{
    const TBoardDetails d = BoardDetails(deska);
    return {deska.Desky().Dekor(), PartsListNumber(d.Delka), PartsListNumber(d.Sirka),
        PartsListNumber(deska.Desky().Tloustka()), PartsListNumber(d.Plocha),
        PartsListNumber(d.PlochaDilcu), PartsListNumber(d.Cena), PartsListNumber(d.CenaHruba),
        PartsListNumber(d.CenaCista), QString::number(deska.Number())};
}

QStringList PartsListPartValues(const TDilec &dilec)
{
    const TDilecInfo &i = dilec.Info();
    return {i.ZakazkaNazev, i.ZakazkaListNazev, i.EvCisloKorpus, i.EvCisloDilce,
        PartsListNumber(i.Delka), PartsListNumber(i.Sirka),
        QString::number(dilec.SequenceNumber())};
}

QStringList PartsListBandingValues(const TOlepeni &o)
{
    return {QString::number(o.IdOlepeni), o.Popis, o.Barva, PartsListNumber(o.Tloustka),
        PartsListNumber(o.Sirka)};
}
