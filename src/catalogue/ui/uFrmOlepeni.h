// SPDX-License-Identifier: GPL-3.0-or-later
// "Číselník - Olepení": the edge bandings with their thickness and width.
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TDMDatabase;

class TFRMOlepeni : public TFRMLookupEditor
{
    Q_OBJECT
public:
    explicit TFRMOlepeni(TDMDatabase &database);

protected:
    void AfterChange() override;

private:
    TDMDatabase &m_database;
};
