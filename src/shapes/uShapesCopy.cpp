// SPDX-License-Identifier: GPL-3.0-or-later
// Copying shapes, with their look and the layout items, between containers.
#include "uShape.h"
#include "uShapeRecord.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

namespace {

// Keeps a container's AutoSave off for a scope.
class TAutoSaveOff
{
public:
    explicit TAutoSaveOff(TShapes &shapes)
        : m_shapes(shapes)
        , m_saved(shapes.AutoSave())
    {
        m_shapes.SetAutoSave(false);
    }
    ~TAutoSaveOff() { m_shapes.SetAutoSave(m_saved); }
    TAutoSaveOff(const TAutoSaveOff &) = delete;
    TAutoSaveOff &operator=(const TAutoSaveOff &) = delete;

private:
    TShapes &m_shapes;
    bool m_saved;
};

void CopyTexture(const TTextureParams &source, TTextureParams &target)
{
    target.SetFileName(source.FileName());
    target.SetMode(source.Mode());
    target.SetRefX(source.RefX());
    target.SetRefY(source.RefY());
    target.SetScaleX(source.ScaleX());
    target.SetScaleY(source.ScaleY());
    target.SetAngle(source.Angle());
}

} // namespace

TShape *TShapes::CopyShapeValues(const TShape &source, bool withHoles)
{
    const TShapeSource &from = source.Source();
    SetDatabasePath(from.DatabasePath);
    SetTableName(from.TableName);
    SetColumnName(from.ColumnName);
    SetIdColumnName(from.IdColumnName);
    TShape *target = nullptr;
    if (source.Id() < 0) {
        auto made = std::make_unique<TShape>(*this, -1, source.Record());
        made->Store();
        target = AddShape(std::move(made));
    } else {
        target = LoadShape(source.Id(), withHoles);
    }
    target->SetVisible(source.Visible());
    TShapeRecord copied = target->Record();
    if (CopyShapeRecord(source.Record(), copied))
        target->SetRecord(copied);
    return target;
}

void TShapes::CopyShapeLook(const TShape &source, TShape &target, bool full)
{
    target.SetText(source.Text());
    // A copy laid out elsewhere keeps its rotation.
    if (source.Angle() != target.Angle())
        target.SetAngle(source.Angle());
    target.Position().SetX(source.Position().X());
    target.Position().SetY(source.Position().Y());
    if (full)
        target.Position().SetAbs(source.Position().Abs());
    CopyTexture(source.Texture(), target.Texture());
    if (full)
        target.Visual().CopyFrom(source.Visual());
}

TShape *TShapes::CopyShape(const TShape &source, bool withHoles)
{
    TShape *target = CopyShapeValues(source, withHoles);
    CopyShapeLook(source, *target, false);
    return target;
}

void TShapes::CopyTo(TShapes &target, bool withHoles)
{
    TAutoSaveOff autoSaveOff(target);
    for (const auto &source : m_shapes) {
        TShape *copy = target.CopyShapeValues(*source, withHoles);
        if (withHoles) {
            copy->RemoveAllHoles();
            source->SyncHoles(*copy);
        }
        target.CopyShapeLook(*source, *copy, true);
        for (const TShapeDimension &label : m_dimensions)
            if (label.IdShape == source->IdShape())
                target.AddDimension(copy->IdShape(), label.Text, label.X1, label.Y1, label.X2,
                    label.Y2, label.FontHeight);
    }
    CopyLayout(target);
}

void TShapes::CopyLayout(TShapes &target) const
{
    for (const auto &rectangle : m_rectangles)
        target.AddRectangle(0, 0, 0, 0).Assign(*rectangle);
    for (const auto &arrow : m_arrows)
        target.AddArrow(0, 0, 0, 0).Assign(*arrow);
    for (const TShapeDimension &label : m_dimensions)
        if (label.IdShape == -1)
            target.AddDimension(
                -1, label.Text, label.X1, label.Y1, label.X2, label.Y2, label.FontHeight);
}
