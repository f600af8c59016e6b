// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogAsk.h"

namespace {

// Without a screen nobody can answer: every question is cancelled.
class TNoKatalogAsk : public TKatalogAsk
{
public:
    std::optional<int> Orientace(int) override { return std::nullopt; }
    std::optional<int> Polozeni(TSpojDruh, int) override { return std::nullopt; }
    std::optional<TDilecDST> DilecDST(const TDilecDST &) override { return std::nullopt; }
    std::optional<TOlepeniVolba> Olepeni() override { return std::nullopt; }
    std::optional<TDilecVolba> Dilec(const QString &) override { return std::nullopt; }
    std::optional<TKorpusSVH> KorpusSVH(const TKorpusSVH &) override { return std::nullopt; }
};

std::unique_ptr<TKatalogAsk> &Installed()
{
    // Starts with the variant that cancels every question, so callers of KatalogAsk() need no
    // check for a missing seam.
    static std::unique_ptr<TKatalogAsk> ask = std::make_unique<TNoKatalogAsk>();
    return ask;
}

} // namespace

TKatalogAsk::~TKatalogAsk() = default;

TKatalogAsk &KatalogAsk()
{
    return *Installed();
}

std::unique_ptr<TKatalogAsk> SetKatalogAsk(std::unique_ptr<TKatalogAsk> ask)
{
    // Null must not be stored, as KatalogAsk() dereferences the pointer unchecked.
    if (!ask)
        ask = std::make_unique<TNoKatalogAsk>();
    // The swap leaves the previous seam in `ask`, and returning it hands over ownership, so a
    // temporary replacement can be undone by installing it again.
    std::swap(Installed(), ask);
    return ask;
}
