// SPDX-License-Identifier: GPL-3.0-or-later
// The demo data with a second catalogue (on the same engine) registered as
// "Druhy": the demo
// catalogue where the carcass with key 1 is "SK-800" (bottom and top 764 long,
// so 800 wide), no converter entries, an extra part kind "X" and a catalogue
// part "Lišta 800" whose orientation is null.
#pragma once

#include "uZakazkaDataFixture.h"

class KatalogTest : public ZakazkaDataTest
{
protected:
    void SetUp() override;

    // A catalogue filled as the demo one, named `alias` on the fixture's engine.
    QString DemoCatalogue(const QString &alias) const;
    // A value read from, or a statement run on, the second catalogue.
    QVariant DruhyValue(const QString &sql, const QVariantList &binds = {}) const;
    void DruhyExec(const QString &sql, const QVariantList &binds = {}) const;
    QVariant KorpusValue(const QString &sql, const QVariantList &binds = {}) const;
    // The demo sheet's key.
    int ListId() const;

    QString druhyPath;
    int listaId = 0; // "Lišta 800" in the second catalogue
};
