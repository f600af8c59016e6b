// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanShapes.h"

#include "data/uDMDatabase.h"
#include "shapes/uShape.h"
#include "shapes/uShapeCheck.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shapes/uShapeVisualParams.h"
#include "uDeska.h"
#include "uDesky.h"
#include "uNarezovyPlan.h"
#include "uPlanShapeSizes.h"

#include <exception>

namespace {

constexpr int kMaxBandingId = 255; // a segment keeps its banding id in one byte

// The palette colour of every banding, for the drawings of a new container.
void RegisterColours(const TDMDatabase &dataModule, TShapes &container)
{
    try {
        dataModule.OlepeniBarvyRegister([&container](int id, const TOlepeniBarva &barva) {
            // Ids outside 1 to 255 are passed over, as no segment could refer to them.
            if (id > 0 && id <= kMaxBandingId)
                container.SetBepColour(id, barva.ColorRef(), barva.Nazev());
        });
    } catch (const std::exception &) {
        // Without the colours the bandings are drawn in the container's own pen.
    }
}

void RegisterIds(TOlepeniList &olepeni, const TShapeRecord &record)
{
    // A byte of 0 means no banding. Get's answer is dropped; the call is made for the plan's list,
    // from which the parts list writes its banding table.
    for (const uint8_t id : record.SegBepId)
        if (id != 0)
            olepeni.Get(id);
}

} // namespace

void FitShapeToPart(TShape &shape, double sirka, double delka)
{
    // Narrowed before the exact comparison: 700.1 as a double differs from its own float value and
    // would never equal a float size.
    const float width = float(sirka);
    const float height = float(delka);
    const auto fits = [&shape, width, height] {
        return shape.LayoutWidth() == width && shape.LayoutHeight() == height;
    };
    if (fits())
        return;
    // The size synchronisation turns parts whose grain runs across the
    // record; the row keeps the record unturned.
    if (width != height && shape.LayoutWidth() == height && shape.LayoutHeight() == width) {
        shape.SetAngle(shape.Angle() == 90.0f ? 0.0f : 90.0f);
        if (fits())
            return;
    }
    // The record holds the size before rotation, so at 90 degrees the sides swap: a part laid 500
    // x 700 is stored as Width 700, Height 500. The angle is read again because the step above may
    // have changed it.
    const bool turned = shape.Angle() == 90.0f;
    shape.EditRecord([&](TShapeRecord &record) {
        record.Width = turned ? height : width;
        record.Height = turned ? width : height;
    });
}

TPlanShapes::TPlanShapes(TInstances &holder, QString ordersPath, const TDMDatabase *dataModule)
    : m_holder(holder)
    , m_ordersPath(std::move(ordersPath))
{
    // The hook keeps the bare pointer, so the data module must live as long as the holder may
    // create containers.
    if (dataModule)
        m_holder.SetOnInstanceInit(
            [dataModule](TShapes &container) { RegisterColours(*dataModule, container); });
}

// The caller has to keep the answered id as the board's Container(): every later call for the
// board or its parts finds the drawing through it.
int TPlanShapes::AddBoard(const TDeska &board)
{
    const int nCID = m_holder.NewInstance();
    TShapes &container = *m_holder.Instance(nCID);
    BindToOrderParts(container, m_ordersPath);
    container.SetReuseLoaded(false);
    // Sizes, angles and positions are changed for the drawing only and are not meant for the
    // order's stored shapes.
    container.SetAutoSave(false);
    const TPozice &b = board.Rect();
    container.AddRectangle(float(b.X1()), float(b.Y1()), float(b.X2()), float(b.Y2()));
    // 15 mm right of the board, 10 mm short of either end, pointing up.
    container.AddArrow(
        float(b.X2() + 15), float(b.Y2() - 10), float(b.X2() + 15), float(b.Y1() + 10));
    return nCID;
}

void TPlanShapes::RemoveBoard(int container)
{
    IgnoreExceptions([this, container] { m_holder.FreeInstance(container); });
}

TShapes *TPlanShapes::Container(const TDeska &board) const
{
    return board.Container() >= 0 ? m_holder.Instance(board.Container()) : nullptr;
}

// Null for a part on no board, on a board without a container, or without a shape of its own;
// moving it or setting its text or texture then does nothing.
TShape *TPlanShapes::Shape(const TDilec &part) const
{
    const TDeska *deska = part.Deska();
    TShapes *container = deska ? Container(*deska) : nullptr;
    return container && part.HasShape() ? container->FindStored(part.ShapeId()) : nullptr;
}

// Answers the shape's id within this board's container, or -1 when there is no drawing. The board
// is passed in, not taken from the part.
int TPlanShapes::AddPart(const TDeska &board, const TDilec &part)
{
    TShapes *container = Container(board);
    if (!container)
        return -1;
    try {
        TShape *shape =
            part.IsHandPart() ? NewHandPart(*container, part) : LoadOrderPart(*container, part);
        // A hand part starts from a new record in which only the size is set, so it has no
        // bandings to register.
        if (!part.IsHandPart())
            RegisterBandings(board.Desky().Plan(), *shape);
        return shape->IdShape();
    } catch (const std::exception &) {
        // The part stays placed, without a drawing (its shape cannot be read).
        return -1;
    }
}

TShape *TPlanShapes::LoadOrderPart(TShapes &container, const TDilec &part)
{
    // Loaded with its holes, whose bandings are registered afterwards.
    TShape *shape = container.LoadShape(part.Key(), true);
    FitShapeToPart(*shape, part.Sirka(), part.Delka());
    return shape;
}

TShape *TPlanShapes::NewHandPart(TShapes &container, const TDilec &part)
{
    // Key -1 stands for no stored row; the size comes from the part alone.
    TShape *shape = container.LoadShape(-1, false);
    shape->EditRecord([&](TShapeRecord &record) {
        record.Width = float(part.Sirka());
        record.Height = float(part.Delka());
    });
    return shape;
}

void TPlanShapes::RegisterBandings(TNarezovyPlan &plan, const TShape &shape)
{
    // Outline and holes keep separate records; without the loop a banding used only in a hole
    // would not be registered.
    RegisterIds(plan.Olepeni(), shape.Record());
    for (int i = 0; i < shape.HoleCount(); ++i)
        RegisterIds(plan.Olepeni(), shape.HoleAt(i)->Record);
}

// AddPart leaves the position unset, so this has to follow it for the part to appear in its place.
void TPlanShapes::MovePart(const TDilec &part)
{
    if (TShape *shape = Shape(part)) {
        shape->Position().SetX(float(part.Inner().X1()));
        shape->Position().SetY(float(part.Inner().Y1()));
    }
}

void TPlanShapes::SetPartText(const TDilec &part, const QString &text)
{
    if (TShape *shape = Shape(part))
        shape->SetText(text);
}

void TPlanShapes::SetPartTexture(const TDilec &part, const QString &texture)
{
    if (TShape *shape = Shape(part))
        shape->Texture().SetFileName(texture);
}
