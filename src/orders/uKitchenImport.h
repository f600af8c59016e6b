// SPDX-License-Identifier: GPL-3.0-or-later
// A kitchen-planner import: the file read and resolved into a plan
// (TKitchenReader), then written in one orders transaction through the data
// module's record operations, so a failure anywhere leaves the sheet as it was.
#pragma once

#include "uKitchenPlan.h"

#include <QString>

class TDMDatabase;

class TKitchenImport
{
public:
    explicit TKitchenImport(TDMDatabase &dm);

    // What the plan would create; nothing is written.
    TKitchenImportReport Preview(const TKitchenImportPlan &plan) const;
    // Writes the plan; a plan with a failing line writes nothing. Any error of
    // a record operation rolls back the whole import and is reported with its
    // line. The sheet and carcass lists are refreshed when anything was written.
    TKitchenImportReport Write(const TKitchenImportPlan &plan);

    // Reads `fileName` and writes it (or only previews it with `dryRun`);
    // raises EKorvelError when the sheet or the file cannot be had.
    TKitchenImportReport Run(
        TKitchenFormat format, int idZakazkaList, const QString &fileName, bool dryRun);

private:
    void WriteAll(const TKitchenImportPlan &plan, TKitchenImportReport &report, int &line);

    TDMDatabase &m_dm;
};
