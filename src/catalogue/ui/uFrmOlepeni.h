// SPDX-License-Identifier: GPL-3.0-or-later
// "Číselník - Olepení": the edge bandings with their thickness and width.
#pragma once

#include "widgets/uFrmLookupEditor.h"

class TFRMOlepeni : public TFRMLookupEditor
{
    Q_OBJECT
public:
    TFRMOlepeni();

protected:
    void AfterChange() override;
};
