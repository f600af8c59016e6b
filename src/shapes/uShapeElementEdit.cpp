// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeElementEdit.h"

#include <cstring>

namespace {

bool Turned(const TShape &shape)
{
    return shape.Angle() != 0;
}

int CornerIndex(ElementId corner)
{
    return corner - eiCornerTL; // TL, TR, BR, BL run clockwise like the codes
}

int EdgeIndex(ElementId edge)
{
    return edge - eiEdgeT;
}

} // namespace

bool SameCornerOp(const TCornerOpValue &a, const TCornerOpValue &b)
{
    return a.Code == b.Code && a.Param.X == b.Param.X && a.Param.Y == b.Param.Y
        && a.Param.A == b.Param.A && a.Param.B == b.Param.B;
}

bool SameEdgeOp(const TEdgeOpValue &a, const TEdgeOpValue &b)
{
    return a.Code == b.Code && a.Param.P == b.Param.P && a.Param.SW == b.Param.SW
        && a.Param.W == b.Param.W && a.Param.EW == b.Param.EW && a.Param.SH == b.Param.SH
        && a.Param.EH == b.Param.EH;
}

TCornerOpValue DisplayedCorner(const TShape &shape, ElementId corner)
{
    if (Turned(shape))
        return shape.GetCornerOpRot90(corner);
    const int i = CornerIndex(corner);
    return {shape.Record().CornerOp[i], CornerParamOf(shape.Record(), i)};
}

TEdgeOpValue DisplayedEdge(const TShape &shape, ElementId edge)
{
    if (Turned(shape))
        return shape.GetEdgeOpRot90(edge);
    const int i = EdgeIndex(edge);
    return {shape.Record().EdgeOp[i], shape.Record().EdgeParam[i]};
}

bool SetDisplayedCorner(TShape &shape, ElementId corner, const TCornerOpValue &value)
{
    if (SameCornerOp(DisplayedCorner(shape, corner), value))
        return false;
    const TCornerParam &p = value.Param;
    if (Turned(shape))
        return shape.SetCornerOpRot90(corner, value.Code, p.X, p.Y, p.A, p.B);
    // A record the library refuses is not taken: the shape keeps its previous one.
    const int i = CornerIndex(corner);
    return shape.EditRecord([&](TShapeRecord &record) {
        record.CornerOp[i] = value.Code;
        CornerParamOf(record, i) = p;
    });
}

bool SetDisplayedEdge(TShape &shape, ElementId edge, const TEdgeOpValue &value)
{
    if (SameEdgeOp(DisplayedEdge(shape, edge), value))
        return false;
    const TEdgeParam &p = value.Param;
    if (Turned(shape))
        return shape.SetEdgeOpRot90(edge, value.Code, p.P, p.SW, p.W, p.EW, p.SH, p.EH);
    const int i = EdgeIndex(edge);
    return shape.EditRecord([&](TShapeRecord &record) {
        record.EdgeOp[i] = value.Code;
        record.EdgeParam[i] = p;
    });
}
