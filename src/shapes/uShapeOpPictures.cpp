// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeOpPictures.h"

#include "shpdb.h"
#include "uShape.h"
#include "uShapeInstances.h"
#include "uShapeParams.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

namespace {

constexpr float kSide = 100; // sample part for the corner pictures
constexpr float kEdgeLength = 300; // sample part for the edge pictures, along the edge
constexpr float kEdgeDepth = 100;
constexpr unsigned kValidPen = 0x00008000; // green
constexpr unsigned kInvalidPen = 0x000000C0; // red

TCornerParam SampleCornerParam(int code)
{
    switch (code) {
    case coChamfer45:
        return {0, 0, 80, 0};
    case coDoubleSlantH:
    case coDoubleSlantV:
        return {65, 65, 25, 0};
    case coDoubleNotchChamfered:
        return {65, 65, 30, 30};
    case coNormal:
        return {0, 0, 0, 0};
    default:
        return {65, 65, 0, 0};
    }
}

TEdgeParam SampleEdgeParam()
{
    return {75, 20, 60, 20, 40, 40};
}

bool Horizontal(int edgeElement)
{
    return edgeElement == eiEdgeT || edgeElement == eiEdgeB;
}

void HideDetails(TVisualParams &visual)
{
    visual.SetDrawDims(false);
    visual.SetDrawCornerDims(false);
    visual.SetDrawFaceText(false);
    visual.SetDrawHoleText(false);
    visual.SetDrawTexture(false);
    visual.SetDrawBeplast(false);
}

} // namespace

TShapeRecord CornerSampleRecord(int code, int elementId)
{
    TShapeRecord record = FreshShapeRecord();
    record.Width = kSide;
    record.Height = kSide;
    if (elementId < eiCornerTL || elementId > eiCornerBL)
        return record;
    const int corner = elementId - eiCornerTL;
    record.CornerOp[corner] = uint8_t(code);
    CornerParamOf(record, corner) = SampleCornerParam(code);
    return record;
}

TShapeRecord EdgeSampleRecord(int code, int elementId)
{
    TShapeRecord record = FreshShapeRecord();
    const bool horizontal = Horizontal(elementId);
    record.Width = horizontal ? kEdgeLength : kEdgeDepth;
    record.Height = horizontal ? kEdgeDepth : kEdgeLength;
    if (elementId < eiEdgeT || elementId > eiEdgeL)
        return record;
    const int edge = elementId - eiEdgeT;
    // Going clockwise the edge runs from the corner of its own index (TL, TR,
    // BR, BL) to the next one. Unequal chamfers there move the real edge.
    const int startCorner = edge;
    const int endCorner = (edge + 1) % 4;
    const auto chamfer = [&](int corner, float along, float across) {
        record.CornerOp[corner] = coChamfer;
        CornerParamOf(record, corner) =
            horizontal ? TCornerParam{along, across, 0, 0} : TCornerParam{across, along, 0, 0};
    };
    chamfer(startCorner, 60, 30);
    chamfer(endCorner, 30, 20);
    record.EdgeOp[edge] = uint8_t(code);
    record.EdgeParam[edge] = SampleEdgeParam();
    return record;
}

QImage RenderSamplePicture(const TShapeRecord &record, const std::vector<TSampleHole> &holes,
    QSize size, qreal dpr, unsigned pen)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(dpr);
    try {
        TInstances holder;
        TShapes &shapes = *holder.Instance(holder.NewInstance());
        TShape *shape = shapes.LoadShape(-1, false);
        shape->SetRecord(record);
        HideDetails(shape->Visual());
        for (const TSampleHole &hole : holes)
            shape->AddHole(hole.Record, hole.X, hole.Y, 0, 0, 0);
        shapes.ShapeParams().SetColorPen(pen);
        shapes.DrawParams().SetClipRight(image.width());
        shapes.DrawParams().SetClipBottom(image.height());
        shapes.ZoomParams().ZoomFit(true, true);
        shapes.DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&image)));
        shapes.Show();
    } catch (...) {
        image.fill(Qt::transparent);
    }
    return image;
}

QImage CornerOpPicture(int code, int elementId, QSize size, qreal dpr)
{
    return RenderSamplePicture(CornerSampleRecord(code, elementId), {}, size, dpr);
}

QImage EdgeOpPicture(int code, int elementId, QSize size, qreal dpr)
{
    return RenderSamplePicture(EdgeSampleRecord(code, elementId), {}, size, dpr);
}

QImage HoleShapeButtonPicture(int elementId, QSize size, qreal dpr)
{
    TSampleHole hole{FreshShapeRecord(), 20, 20};
    hole.Record.Width = 60;
    hole.Record.Height = 60;
    if (elementId >= eiCornerTL && elementId <= eiCornerBL) {
        const int corner = elementId - eiCornerTL;
        hole.Record.CornerOp[corner] = coChamfer;
        CornerParamOf(hole.Record, corner) = {30, 30, 0, 0};
    } else if (elementId >= eiEdgeT && elementId <= eiEdgeL) {
        const int edge = elementId - eiEdgeT;
        hole.Record.EdgeOp[edge] = eoCutCentredRect;
        hole.Record.EdgeParam[edge] = {0, 5, 20, 5, 15, 15};
    }
    TShapeRecord part = FreshShapeRecord();
    part.Width = kSide;
    part.Height = kSide;
    return RenderSamplePicture(part, {hole}, size, dpr);
}

QImage HoleValidityPicture(bool valid, QSize size, qreal dpr)
{
    TShapeRecord part = FreshShapeRecord();
    part.Width = kSide;
    part.Height = kSide;
    TSampleHole hole{FreshShapeRecord(), valid ? 30.0f : 55.0f, valid ? 30.0f : 55.0f};
    hole.Record.Width = valid ? 40 : 60;
    hole.Record.Height = valid ? 40 : 60;
    return RenderSamplePicture(part, {hole}, size, dpr, valid ? kValidPen : kInvalidPen);
}
