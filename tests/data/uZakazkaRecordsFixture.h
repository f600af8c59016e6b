// SPDX-License-Identifier: GPL-3.0-or-later
// Order record operations over the fixture's own connections: the rules over
// both databases, the open catalogue named by its default alias, and the
// look-ups for the cutting-plan state.
#pragma once

#include "catalogue/uParametric.h"
#include "common/uRecordsFixture.h"
#include "data/uDMLookups.h"
#include "data/uZakazkaRecords.h"

class ZakazkaRecordsTest : public RecordsTest
{
protected:
    void Open() override;
    void Close() override;

    std::unique_ptr<TParametric> parametric;
    std::unique_ptr<TZakazkaRecords> records;
    std::unique_ptr<TDMLookups> lookups;
};
