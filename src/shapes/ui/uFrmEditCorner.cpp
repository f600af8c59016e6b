// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmEditCorner.h"

#include "base/uUserInterface.h"
#include "shapes/uShapeEditRules.h"
#include "shapes/uShapeOpPictures.h"
#include "shapes/uShapeOps.h"
#include "widgets/uWidgetProcs.h"

#include <QLabel>
#include <QLineEdit>

namespace {

const QSize kPicture(32, 32);

} // namespace

TFRMEditCorner::TFRMEditCorner(ElementId elementId, const TCornerOpValue &value, QWidget *parent)
    : TFRMEditOperation(QStringLiteral("FRMEditCorner"), QSize(664, 344), kPicture, parent)
{
    setWindowTitle(CornerDialogCaption(elementId));
    const QString secondary = QStringLiteral("Doplňující úsek :");
    m_x = AddField(QStringLiteral("edUsekX"), QStringLiteral("Úsek v ose X :"), 0, 0);
    m_y = AddField(QStringLiteral("edUsekY"), QStringLiteral("Úsek v ose Y :"), 1, 0);
    m_a = AddField(QStringLiteral("edDoplnekUsek1"), secondary, 0, 1, &m_aLabel);
    m_b = AddField(QStringLiteral("edDoplnekUsek2"), secondary, 1, 1);
    for (const TCornerOpInfo &op : CornerOpCatalogue())
        AddEntry(
            op.DialogEntry, CornerOpPicture(op.Code, elementId, kPicture, devicePixelRatioF()));
    ShowFieldValue(m_x, value.Param.X);
    ShowFieldValue(m_y, value.Param.Y);
    ShowFieldValue(m_a, value.Param.A);
    ShowFieldValue(m_b, value.Param.B);
    SelectIndex(CornerDialogIndex(value.Code));
}

void TFRMEditCorner::ApplyEntry(int index)
{
    const TCornerFields on = CornerEnabledFields(index);
    SetControlEnabled(m_x, on.X);
    SetControlEnabled(m_y, on.Y);
    SetControlEnabled(m_a, on.A);
    SetControlEnabled(m_b, on.B);
    m_aLabel->setText(CornerFieldALabel(index));
}

TCornerParam TFRMEditCorner::Entered() const
{
    return {float(FieldValue(m_x)), float(FieldValue(m_y)), float(FieldValue(m_a)),
        float(FieldValue(m_b))};
}

TCornerOpValue TFRMEditCorner::Value() const
{
    return CornerDialogResult(Index(), Entered());
}

void TFRMEditCorner::accept()
{
    if (!CornerValuesAccepted(Index(), Entered())) {
        UI().ShowWarning(QStringLiteral("Zadejte prosím nenulové hodnoty"));
        return;
    }
    TFRMEditOperation::accept();
}
