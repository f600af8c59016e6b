// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeRozmerSync.h"

#include "catalogue/uParametric.h"
#include "shapes/uShape.h"

bool ShapeRozmerSync(
    TParametric &parametric, TShape *shape, const QSqlDatabase &connection, bool zakazka)
{
    if (!shape)
        return false;
    const TShapeRozmerPlan plan = parametric.ShapeRozmerSyncPlan(shape->Id(), connection, zakazka,
        shape->Record().Width, shape->Record().Height, shape->Angle());
    // The library takes the new size at once, so measures see it.
    if (plan.SetWidth || plan.SetLength)
        shape->EditRecord([&](TShapeRecord &record) {
            if (plan.SetWidth)
                record.Width = plan.Width;
            if (plan.SetLength)
                record.Height = plan.Length;
        });
    if (plan.Scale)
        shape->ScaleTo(plan.Width, plan.Length);
    if (plan.Rotate)
        shape->SetAngle(float(plan.Angle));
    return plan.Changes();
}
