// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue dialogs behind the seam, over the active window and the data
// module's connections.
#pragma once

#include "catalogue/uKatalogAsk.h"

class TQtKatalogAsk : public TKatalogAsk
{
public:
    std::optional<int> Orientace(int orientace) override;
    std::optional<int> Polozeni(TSpojDruh druh, int pozice) override;
    std::optional<TDilecDST> DilecDST(const TDilecDST &dst) override;
    // Raises EKorvelError when the bandings cannot be read.
    std::optional<TOlepeniVolba> Olepeni() override;
    // Raises EKorvelError when the catalogue cannot be read.
    std::optional<TDilecVolba> Dilec(const QString &typ) override;
    std::optional<TKorpusSVH> KorpusSVH(const TKorpusSVH &svh) override;
};
