// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbInstance.h"

#include <algorithm>

namespace shpdb {

// Points into the vector, so adding or removing holes makes the result void.
THole *TShape::Hole(int holeId)
{
    for (THole &h : holes)
        if (h.id == holeId)
            return &h;
    return nullptr;
}

// Uses the same test for 90 degrees as LayoutTransform; if the two differed, LayoutRect would not
// match the drawn outline.
double TShape::LayoutWidth() const
{
    return std::abs(angle - 90) < 1e-6 ? record.Height : record.Width;
}

double TShape::LayoutHeight() const
{
    return std::abs(angle - 90) < 1e-6 ? record.Width : record.Height;
}

// Copies only the record, the angle and the hole data; texts, textures and outlines stay behind.
TShapeData TShape::Data() const
{
    TShapeData d;
    d.record = record;
    d.angle = angle;
    for (const THole &h : holes)
        d.holes.push_back(h.data);
    return d;
}

// The map owns the shape, so the pointer holds until that entry is removed, even when others are
// added.
TShape *TInstance::Shape(int shapeId)
{
    const auto it = shapes.find(shapeId);
    return it == shapes.end() ? nullptr : it->second.get();
}

QRectF TInstance::Extents(bool visibleOnly) const
{
    QRectF box;
    auto take = [&box](const QRectF &r) { box = box.isNull() ? r : box.united(r); };
    for (const auto &[shapeId, s] : shapes)
        if ((s->visible || !visibleOnly) && s->LayoutWidth() > 0 && s->LayoutHeight() > 0)
            take(s->LayoutRect());
    for (const TLayoutRect &r : layout.rects)
        take(QRectF(r.p1, r.p2).normalized());
    // Grown by half the head width, which also gives a level or upright arrow a box with some
    // height and width.
    for (const TLayoutArrow &a : layout.arrows)
        take(QRectF(a.p1, a.p2)
                 .normalized()
                 .adjusted(-a.headWidth / 2, -a.headWidth / 2, a.headWidth / 2, a.headWidth / 2));
    return box;
}

void TInstance::ResolveFit()
{
    if (!fit.pending)
        return;
    const QRectF box = Extents(fit.visibleOnly);
    if (box.isNull() || view.canvas.width() < 2 || view.canvas.height() < 2)
        return; // stays pending until there is something to fit into a canvas
    // Cleared only here, so a request that came too early is tried again at the next call.
    fit.pending = false;
    const QRectF world = box.adjusted(-fit.marginX, -fit.marginY, fit.marginX, fit.marginY);
    // Room for a row of chain dimensions and the overall one outside the parts,
    // when some shape shows them.
    bool withDims = false;
    for (const auto &[shapeId, s] : shapes)
        withDims = withDims
            || ((s->visible || !fit.visibleOnly)
                && (s->visual.drawDims || s->visual.drawCornerDims));
    // In pixels: height 10 and pos 1 give 8 + 10 * 4.1 = 49. The cap below limits it to a quarter
    // of the smaller canvas side, 30 on a canvas 120 high.
    const double margin = withDims ? 8 + dims.height * (0.5 * dims.pos + 3.6) : 4;
    view.Fit(world, std::min(margin, std::min(view.canvas.width(), view.canvas.height()) / 4.0),
        fit.centre);
}

// Built on the first call and shared by all later ones.
TRegistry &TRegistry::Get()
{
    static TRegistry registry;
    return registry;
}

TInstance *TRegistry::Find(int id)
{
    const auto it = instances.find(id);
    return it == instances.end() ? nullptr : it->second.get();
}

} // namespace shpdb
