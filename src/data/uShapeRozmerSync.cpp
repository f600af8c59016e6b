// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeRozmerSync.h"

#include "shapes/uShape.h"
#include "uParametric.h"

bool ShapeRozmerSync(
    TParametric &parametric, TShape *shape, const QSqlDatabase &connection, bool zakazka)
{
    if (!shape)
        return false;
    const TShapeRozmerPlan plan = parametric.ShapeRozmerSyncPlan(shape->Id(), connection, zakazka,
        shape->Record.Width, shape->Record.Height, shape->Angle());
    if (plan.SetWidth)
        shape->Record.Width = plan.Width;
    if (plan.SetLength)
        shape->Record.Height = plan.Length;
    // The library's copy follows the record at once, so measures see the new size.
    if (plan.SetWidth || plan.SetLength)
        shape->UpdateStored();
    if (plan.Scale)
        shape->ScaleTo(plan.Width, plan.Length);
    if (plan.Rotate)
        shape->SetAngle(float(plan.Angle));
    return plan.Changes();
}
