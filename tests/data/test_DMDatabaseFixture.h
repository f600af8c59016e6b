// SPDX-License-Identifier: GPL-3.0-or-later
// The record fixture with its connections taken from a data module over the
// fresh databases.
#pragma once

#include "common/uRecordsFixture.h"
#include "data/uDMDatabase.h"

class DMDatabaseTest : public RecordsTest
{
protected:
    void Open() override { dm = TDMDatabase::CreateForPath(katalog); }
    void Close() override { dm.reset(); }
    QSqlDatabase K() const override { return dm->ADOConnectionKorpus(); }
    QSqlDatabase Z() const override { return dm->ADOConnectionZakazka(); }

    std::unique_ptr<TDMDatabase> dm;
};

// The data module on each engine.
class DMDatabaseOn : public OnEngines<DMDatabaseTest>
{
};
