// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmEditSide.h"

#include "shapes/uShapeEditRules.h"
#include "shapes/uShapeOpPictures.h"
#include "shapes/uShapeOps.h"
#include "widgets/uWidgetProcs.h"

#include <QLineEdit>

namespace {

// Lets the user pick the cut of one edge and type its six values, while the rules for them come
// from the shape edit rules. The constructor makes the fields, then the entries, shows the given
// values and selects the given code, in that order. Every later choice arrives through ApplyEntry,
// which enables the fields of the entry and rewrites their contents. The fields themselves are the
// only store of the values: Shown reads them, ShowParam writes them, and Value turns them into the
// result when the caller asks. Top and bottom edges get wide pictures, the other edges tall ones.
QSize PictureSize(ElementId elementId)
{
    return elementId == eiEdgeT || elementId == eiEdgeB ? QSize(192, 64) : QSize(64, 192);
}

} // namespace

TFRMEditSide::TFRMEditSide(ElementId elementId, const TEdgeOpValue &value, QWidget *parent)
    : TFRMEditOperation(
        QStringLiteral("FRMEditSide"), QSize(818, 617), PictureSize(elementId), parent)
{
    setWindowTitle(EdgeDialogCaption(elementId));
    m_p = AddField(QStringLiteral("edUmisteni"), QStringLiteral("Umístění :"), 0, 0);
    m_sw =
        AddField(QStringLiteral("edDelkaRezu1"), QStringLiteral("Délka řezu 1 na hraně :"), 1, 0);
    m_sh = AddField(QStringLiteral("edHloubkaRezu1"), QStringLiteral("Hloubka řezu 1 :"), 1, 1);
    m_w = AddField(QStringLiteral("edDelkaHrany"), QStringLiteral("Delka hrany řezu :"), 2, 0);
    m_ew =
        AddField(QStringLiteral("edDelkaRezu2"), QStringLiteral("Délka řezu 2 na hraně :"), 3, 0);
    m_eh = AddField(QStringLiteral("edHloubkaRezu2"), QStringLiteral("Hloubka řezu 2 :"), 3, 1);
    const QSize picture = PictureSize(elementId);
    // The position in this catalogue becomes the index that ApplyEntry and Value hand to the edit
    // rules.
    for (const TEdgeOpInfo &op : EdgeOpCatalogue())
        AddEntry(op.DialogEntry, EdgeOpPicture(op.Code, elementId, picture, devicePixelRatioF()));
    // Has to come before SelectIndex: ApplyEntry reads the fields back and would otherwise work on
    // empty ones, which count as 0. The virtual call is possible here because the base class is
    // already complete.
    ShowParam(value.Param);
    SelectIndex(EdgeDialogIndex(value.Code));
}

void TFRMEditSide::ApplyEntry(int index)
{
    const TEdgeFields on = EdgeEnabledFields(index);
    SetControlEnabled(m_p, on.P);
    SetControlEnabled(m_sw, on.SW);
    SetControlEnabled(m_sh, on.SH);
    SetControlEnabled(m_w, on.W);
    SetControlEnabled(m_ew, on.EW);
    SetControlEnabled(m_eh, on.EH);
    ShowParam(EdgeShownAfterEnabling(index, Shown()));
}

// The order is that of TEdgeParam, P, SW, W, EW, SH, EH, and not that of the fields on screen. All
// six are floats, so swapped values would still compile.
TEdgeParam TFRMEditSide::Shown() const
{
    return {float(FieldValue(m_p)), float(FieldValue(m_sw)), float(FieldValue(m_w)),
        float(FieldValue(m_ew)), float(FieldValue(m_sh)), float(FieldValue(m_eh))};
}

void TFRMEditSide::ShowParam(const TEdgeParam &param)
{
    ShowFieldValue(m_p, param.P);
    ShowFieldValue(m_sw, param.SW);
    ShowFieldValue(m_w, param.W);
    ShowFieldValue(m_ew, param.EW);
    ShowFieldValue(m_sh, param.SH);
    ShowFieldValue(m_eh, param.EH);
}

TEdgeOpValue TFRMEditSide::Value() const
{
    return EdgeDialogResult(Index(), Shown());
}
