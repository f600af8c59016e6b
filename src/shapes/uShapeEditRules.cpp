// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeEditRules.h"

#include "base/uNumbers.h"
#include "uShapeOps.h"

#include <cstring>

namespace {

const TCornerOpInfo *CornerEntry(int index)
{
    const auto &ops = CornerOpCatalogue();
    return index >= 0 && index < int(ops.size()) ? &ops[index] : nullptr;
}

// An enabled field keeps a positive value, anything else becomes `fallback`.
float Entered(bool enabled, float value, float fallback)
{
    return enabled && value > 0 ? value : fallback;
}

const char *const kCornerSuffixes[] = {
    " - horní levý roh", " - horní pravý roh", " - spodní pravý roh", " - spodní levý roh"};
const char *const kEdgeSuffixes[] = {
    " - horní hrana", " - pravá hrana", " - spodní hrana", " - levá hrana"};

int RecordElement(int elementId, bool turned)
{
    return turned ? RecordElementOfDisplayed(elementId) : elementId;
}

} // namespace

int CornerDialogIndex(int code)
{
    const auto &ops = CornerOpCatalogue();
    for (size_t i = 0; i < ops.size(); ++i)
        if (ops[i].Code == code)
            return int(i);
    return 0;
}

uint8_t CornerDialogCode(int index)
{
    const TCornerOpInfo *op = CornerEntry(index);
    return op ? op->Code : coNormal;
}

TCornerFields CornerEnabledFields(int index)
{
    const TCornerOpInfo *op = CornerEntry(index);
    if (!op)
        return {};
    return {op->EntersX, op->EntersY, op->EntersA, op->EntersB};
}

QString CornerFieldALabel(int index)
{
    return CornerDialogCode(index) == coChamfer45 ? QStringLiteral("Délka hrany :")
                                                  : QStringLiteral("Doplňující úsek :");
}

bool CornerValuesAccepted(int index, const TCornerParam &entered)
{
    const TCornerFields on = CornerEnabledFields(index);
    return (!on.X || entered.X > 0) && (!on.Y || entered.Y > 0) && (!on.A || entered.A > 0)
        && (!on.B || entered.B > 0);
}

TCornerOpValue CornerDialogResult(int index, const TCornerParam &entered)
{
    const TCornerFields on = CornerEnabledFields(index);
    TCornerOpValue value;
    value.Code = CornerDialogCode(index);
    value.Param.X = on.X ? entered.X : 0;
    value.Param.Y = on.Y ? entered.Y : 0;
    value.Param.A = on.A ? entered.A : 0;
    value.Param.B = on.B ? entered.B : 0;
    return value;
}

QString CornerDialogCaption(int elementId)
{
    QString caption = QStringLiteral("Ořezání rohu");
    if (elementId >= eiCornerTL && elementId <= eiCornerBL)
        caption += QString::fromUtf8(kCornerSuffixes[elementId - eiCornerTL]);
    return caption;
}

int EdgeDialogIndex(int code)
{
    return code >= eoNormal && code <= eoCutFromNextRealCorner ? code : eoNormal;
}

TEdgeFields EdgeEnabledFields(int code)
{
    const int index = EdgeDialogIndex(code);
    if (index == eoNormal)
        return {};
    const bool p = index >= eoCutFromPrevRectCorner;
    return {p, true, true, true, true, true};
}

TEdgeParam EdgeShownAfterEnabling(int code, const TEdgeParam &shown)
{
    const TEdgeFields on = EdgeEnabledFields(code);
    const auto filled = [](bool enabled, float value, float whenEmpty) {
        return enabled ? (value > 0 ? value : whenEmpty) : 0.0f;
    };
    return {filled(on.P, shown.P, 0), filled(on.SW, shown.SW, 0), filled(on.W, shown.W, 500),
        filled(on.EW, shown.EW, 0), filled(on.SH, shown.SH, 100), filled(on.EH, shown.EH, 100)};
}

TEdgeOpValue EdgeDialogResult(int code, const TEdgeParam &entered)
{
    const TEdgeFields on = EdgeEnabledFields(code);
    const TEdgeParam d = DefaultEdgeParam();
    TEdgeOpValue value;
    value.Code = uint8_t(EdgeDialogIndex(code));
    value.Param = {Entered(on.P, entered.P, d.P), Entered(on.SW, entered.SW, d.SW),
        Entered(on.W, entered.W, d.W), Entered(on.EW, entered.EW, d.EW),
        Entered(on.SH, entered.SH, d.SH), Entered(on.EH, entered.EH, d.EH)};
    return value;
}

QString EdgeDialogCaption(int elementId)
{
    QString caption = QStringLiteral("Výřez do hrany");
    if (elementId >= eiEdgeT && elementId <= eiEdgeL)
        caption += QString::fromUtf8(kEdgeSuffixes[elementId - eiEdgeT]);
    return caption;
}

QSize NewHoleSize(float partWidth, float partHeight)
{
    return {RoundToIntHalfEven(partWidth / 3.0), RoundToIntHalfEven(partHeight / 3.0)};
}

QPoint AutoHolePlacement(float partWidth, float partHeight, int length, int depth)
{
    return {RoundToIntHalfEven(partWidth / 2.0 - length / 2.0),
        RoundToIntHalfEven(partHeight / 2.0 - depth / 2.0)};
}

float DistanceFromLowerEdge(float partHeight, float y, float holeHeight)
{
    return partHeight - (y + holeHeight);
}

float YFromLowerEdgeDistance(float partHeight, float distance, float holeHeight)
{
    return partHeight - distance - holeHeight;
}

QPointF PullHoleInside(QPointF topLeft, QSizeF hole, QSizeF part)
{
    QPointF result = topLeft;
    if (topLeft.x() + hole.width() > part.width())
        result.setX(part.width() - hole.width());
    if (topLeft.y() + hole.height() > part.height())
        result.setY(part.height() - hole.height());
    return result;
}

TCornerOpValue DisplayedHoleCorner(const TShapeRecord &record, int elementId, bool turned)
{
    const int corner = RecordElement(elementId, turned) - eiCornerTL;
    TCornerOpValue value;
    if (corner < 0 || corner > 3)
        return value;
    value.Code = record.CornerOp[corner];
    value.Param = CornerParamOf(record, corner);
    if (turned)
        SwapCornerAxes(value.Code, value.Param);
    return value;
}

void SetDisplayedHoleCorner(
    TShapeRecord &record, int elementId, bool turned, const TCornerOpValue &value)
{
    const int corner = RecordElement(elementId, turned) - eiCornerTL;
    if (corner < 0 || corner > 3)
        return;
    uint8_t code = value.Code;
    TCornerParam param = value.Param;
    if (turned)
        SwapCornerAxes(code, param);
    record.CornerOp[corner] = code;
    CornerParamOf(record, corner) = param;
}

TEdgeOpValue DisplayedHoleEdge(const TShapeRecord &record, int elementId, bool turned)
{
    const int edge = RecordElement(elementId, turned) - eiEdgeT;
    TEdgeOpValue value;
    if (edge < 0 || edge > 3)
        return value;
    value.Code = record.EdgeOp[edge];
    value.Param = record.EdgeParam[edge];
    return value;
}

void SetDisplayedHoleEdge(
    TShapeRecord &record, int elementId, bool turned, const TEdgeOpValue &value)
{
    const int edge = RecordElement(elementId, turned) - eiEdgeT;
    if (edge < 0 || edge > 3)
        return;
    record.EdgeOp[edge] = value.Code;
    record.EdgeParam[edge] = value.Param;
}

void ClearOperations(TShapeRecord &record)
{
    std::memset(record.CornerOp, 0, sizeof record.CornerOp);
    std::memset(record.CornerParam, 0, sizeof record.CornerParam);
    std::memset(record.EdgeOp, 0, sizeof record.EdgeOp);
    std::memset(record.EdgeParam, 0, sizeof record.EdgeParam);
}
