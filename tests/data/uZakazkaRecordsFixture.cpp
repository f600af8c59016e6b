// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaRecordsFixture.h"

#include "base/uPaths.h"

// Builds the rules and the helpers over the connections the base opens, then drops them in reverse
// order before the base closes those connections.
void ZakazkaRecordsTest::Open()
{
    RecordsTest::Open();
    parametric = std::make_unique<TParametric>(K(), Z());
    records = std::make_unique<TZakazkaRecords>(
        Z(), *parametric, TOpenCatalogue{K(), DefaultDatabaseAlias(katalog)});
    lookups = std::make_unique<TDMLookups>(Z());
}

void ZakazkaRecordsTest::Close()
{
    lookups.reset();
    records.reset();
    parametric.reset();
    RecordsTest::Close();
}
