// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeBase.h"

TShapeBase::~TShapeBase() = default;

bool TShapeBase::RaiseChanging(TParamsKind kind, const QString &property)
{
    bool cancel = false;
    if (OnChanging)
        OnChanging(this, kind, cancel, property);
    return cancel;
}

void TShapeBase::RaiseChange(TParamsKind kind, const QString &property)
{
    if (OnChange)
        OnChange(this, kind, property);
}
