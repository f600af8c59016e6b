// SPDX-License-Identifier: GPL-3.0-or-later
#include "uScriptedKatalogAsk.h"

std::optional<int> TScriptedKatalogAsk::Orientace(int orientace)
{
    m_asked << QStringLiteral("Orientace %1").arg(orientace);
    return Next(m_orientace);
}

std::optional<int> TScriptedKatalogAsk::Polozeni(TSpojDruh druh, int pozice)
{
    m_asked << QStringLiteral("Polozeni %1 %2").arg(int(druh)).arg(pozice);
    return Next(m_polozeni);
}

std::optional<TDilecDST> TScriptedKatalogAsk::DilecDST(const TDilecDST &dst)
{
    m_asked << QStringLiteral("DilecDST");
    m_lastDst = dst;
    const std::optional<TEntered> entered = Next(m_dst);
    if (!entered)
        return std::nullopt;
    TDilecDST result = dst;
    DilecDSTAccept(result, entered->delka, entered->sirka, entered->tloustka);
    return result;
}

std::optional<TOlepeniVolba> TScriptedKatalogAsk::Olepeni()
{
    m_asked << QStringLiteral("Olepeni");
    return Next(m_olepeni);
}

std::optional<TDilecVolba> TScriptedKatalogAsk::Dilec(const QString &typ)
{
    m_asked << QStringLiteral("Dilec %1").arg(typ);
    return Next(m_dilec);
}

std::optional<TKorpusSVH> TScriptedKatalogAsk::KorpusSVH(const TKorpusSVH &svh)
{
    m_asked << QStringLiteral("KorpusSVH");
    m_lastSvh = svh;
    return Next(m_svh);
}
