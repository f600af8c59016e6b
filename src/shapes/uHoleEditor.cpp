// SPDX-License-Identifier: GPL-3.0-or-later
#include "uHoleEditor.h"

#include "base/uNumbers.h"
#include "uShapeEditRules.h"
#include "uShapeHole.h"
#include "uShapeRecord.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

#include <cmath>
#include <cstring>

namespace {

// Keeps a flag off for a scope and puts it back.
class TFlagOff
{
public:
    explicit TFlagOff(bool &flag)
        : m_flag(flag)
        , m_saved(flag)
    {
        m_flag = false;
    }
    ~TFlagOff() { m_flag = m_saved; }
    TFlagOff(const TFlagOff &) = delete;
    TFlagOff &operator=(const TFlagOff &) = delete;

private:
    bool &m_flag;
    bool m_saved;
};

bool SameRecord(const TShapeRecord &a, const TShapeRecord &b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

THoleEditor::THoleEditor(TShape &part, THole *hole, TShapes &preview)
    : m_part(part)
    , m_hole(hole)
    , m_preview(preview)
{
    m_preview.SetAutoSave(false);
}

bool THoleEditor::Turned() const
{
    return std::abs(m_part.Angle() - 90.0f) < 1e-3f;
}

float THoleEditor::PartWidth() const
{
    return m_part.Record().Width;
}

float THoleEditor::PartHeight() const
{
    return m_part.Record().Height;
}

float THoleEditor::HoleHeight() const
{
    return m_previewHole ? m_previewHole->Record.Height : float(m_fields.Depth);
}

void THoleEditor::Redraw()
{
    if (OnRedraw)
        OnRedraw();
}

void THoleEditor::Open()
{
    CopyPart();
    if (!m_hole) {
        m_part.SyncHoles(*m_previewShape);
        const QSize size = NewHoleSize(PartWidth(), PartHeight());
        m_fields.Length = size.width();
        m_fields.Depth = size.height();
        m_fields.CentreX = RoundToIntHalfEven(m_fields.Length / 2.0);
        m_fields.CentreY = RoundToIntHalfEven(m_fields.Depth / 2.0);
        AutoPlace();
        AddPreviewHole();
    } else {
        for (int i = 0; i < m_part.HoleCount(); ++i) {
            const THole *other = m_part.HoleAt(i);
            if (other != m_hole)
                m_previewShape->AddHole(other->Record, other->X(), other->Y(), other->Angle(),
                    other->Pos3(), other->Pos4());
        }
        m_previewHole = m_previewShape->AddHole(m_hole->Record, m_hole->X(), m_hole->Y(),
            m_hole->Angle(), m_hole->Pos3(), m_hole->Pos4());
        if (m_previewHole)
            std::copy(std::begin(m_hole->Clearance), std::end(m_hole->Clearance),
                m_previewHole->Clearance);
        FillFieldsFromHole();
    }
    Redraw();
}

// The preview is made from the part's record, not from its row: a shape of no
// row can never be written to the database, whatever the preview panel does.
void THoleEditor::CopyPart()
{
    m_previewShape = m_preview.LoadShape(-1, false);
    m_previewShape->SetRecord(m_part.Record());
    m_previewShape->SetAngle(m_part.Angle());
    m_previewShape->SetText(m_part.Text());
    m_previewShape->Visual().CopyFrom(m_part.Visual());
    m_previewShape->SetVisible(true);
}

// Only a hole with a size: a part without one yet gets its hole once the
// user has typed a length and a depth.
void THoleEditor::AddPreviewHole()
{
    if (!m_previewShape || m_fields.Length <= 0 || m_fields.Depth <= 0)
        return;
    TShapeRecord record = FreshShapeRecord();
    record.Width = float(m_fields.Length);
    record.Height = float(m_fields.Depth);
    m_previewHole = m_previewShape->AddHole(
        record, float(m_fields.X), float(m_fields.Y1), float(m_fields.Angle), 0, 0);
}

void THoleEditor::FillFieldsFromHole()
{
    if (!m_previewHole)
        return;
    const THole &hole = *m_previewHole;
    m_fields.Length = RoundToIntHalfEven(hole.Record.Width);
    m_fields.Depth = RoundToIntHalfEven(hole.Record.Height);
    m_fields.CentreX = RoundToIntHalfEven(m_fields.Length / 2.0);
    m_fields.CentreY = RoundToIntHalfEven(m_fields.Depth / 2.0);
    m_fields.X = RoundToIntHalfEven(hole.X());
    m_fields.Y1 = RoundToIntHalfEven(hole.Y());
    m_fields.Angle = hole.Angle();
    m_fields.Y2 =
        RoundToIntHalfEven(DistanceFromLowerEdge(PartHeight(), hole.Y(), hole.Record.Height));
}

bool THoleEditor::SendHoleRecord(const TShapeRecord &record)
{
    // A record the library refuses leaves the preview hole as it was.
    const TShapeRecord previous = m_previewHole->Record;
    m_previewHole->Record = record;
    if (m_previewHole->UpdateStored())
        return true;
    m_previewHole->Record = previous;
    return false;
}

void THoleEditor::SetLength(int value)
{
    m_fields.Length = value;
    m_fields.CentreX = RoundToIntHalfEven(value / 2.0);
    // An empty hole is no hole: the preview keeps the last one, OK refuses.
    if (!m_previewHole)
        AddPreviewHole();
    else if (value > 0) {
        TShapeRecord record = m_previewHole->Record;
        record.Width = float(value);
        SendHoleRecord(record);
    }
    Redraw();
}

void THoleEditor::SetDepth(int value)
{
    m_fields.Depth = value;
    m_fields.CentreY = RoundToIntHalfEven(value / 2.0);
    if (value > 0)
        m_fields.Y2 =
            RoundToIntHalfEven(DistanceFromLowerEdge(PartHeight(), m_fields.Y1, float(value)));
    if (!m_previewHole)
        AddPreviewHole();
    else if (value > 0) {
        TShapeRecord record = m_previewHole->Record;
        record.Height = float(value);
        SendHoleRecord(record);
    }
    Redraw();
}

void THoleEditor::SetX(int value)
{
    m_fields.X = value;
    if (m_previewHole)
        m_previewHole->SetX(float(value));
    Redraw();
}

void THoleEditor::SetY1(int value)
{
    m_fields.Y1 = value;
    if (m_fields.FromLowerEdge || !m_previewHole)
        return;
    m_previewHole->SetY(float(value));
    m_fields.Y2 = RoundToIntHalfEven(DistanceFromLowerEdge(PartHeight(), value, HoleHeight()));
    Redraw();
}

void THoleEditor::SetY2(int value)
{
    m_fields.Y2 = value;
    if (!m_fields.FromLowerEdge || !m_previewHole)
        return;
    const float y = YFromLowerEdgeDistance(PartHeight(), float(value), HoleHeight());
    m_previewHole->SetY(y);
    m_fields.Y1 = RoundToIntHalfEven(y);
    Redraw();
}

void THoleEditor::SetAngle(double value)
{
    m_fields.Angle = value;
    if (m_previewHole)
        m_previewHole->SetAngle(float(value));
    Redraw();
}

void THoleEditor::SetFromLowerEdge(bool value)
{
    m_fields.FromLowerEdge = value;
}

void THoleEditor::AutoPlace()
{
    TFlagOff fromLowerEdgeOff(m_fields.FromLowerEdge);
    const QPoint at = AutoHolePlacement(PartWidth(), PartHeight(), m_fields.Length, m_fields.Depth);
    SetX(at.x());
    SetY1(at.y());
    if (!m_previewHole)
        m_fields.Y2 = RoundToIntHalfEven(
            DistanceFromLowerEdge(PartHeight(), m_fields.Y1, float(m_fields.Depth)));
}

void THoleEditor::PullInside()
{
    if (!m_previewHole)
        return;
    TFlagOff fromLowerEdgeOff(m_fields.FromLowerEdge);
    const THole &hole = *m_previewHole;
    const QPointF at = QPointF(hole.X(), hole.Y());
    const QPointF inside = PullHoleInside(
        at, QSizeF(hole.Record.Width, hole.Record.Height), QSizeF(PartWidth(), PartHeight()));
    if (inside.x() != at.x())
        SetX(RoundToIntHalfEven(inside.x()));
    if (inside.y() != at.y())
        SetY1(RoundToIntHalfEven(inside.y()));
    Redraw();
}

void THoleEditor::ClearOperations()
{
    if (!m_previewHole)
        return;
    TShapeRecord record = m_previewHole->Record;
    ::ClearOperations(record);
    SendHoleRecord(record);
    Redraw();
}

TCornerOpValue THoleEditor::Corner(ElementId button) const
{
    return m_previewHole ? DisplayedHoleCorner(m_previewHole->Record, button, Turned())
                         : TCornerOpValue{};
}

TEdgeOpValue THoleEditor::Edge(ElementId button) const
{
    return m_previewHole ? DisplayedHoleEdge(m_previewHole->Record, button, Turned())
                         : TEdgeOpValue{};
}

bool THoleEditor::SetCorner(ElementId button, const TCornerOpValue &value)
{
    if (!m_previewHole)
        return false;
    TShapeRecord record = m_previewHole->Record;
    SetDisplayedHoleCorner(record, button, Turned(), value);
    if (SameRecord(record, m_previewHole->Record) || !SendHoleRecord(record))
        return false;
    Redraw();
    return true;
}

bool THoleEditor::SetEdge(ElementId button, const TEdgeOpValue &value)
{
    if (!m_previewHole)
        return false;
    TShapeRecord record = m_previewHole->Record;
    SetDisplayedHoleEdge(record, button, Turned(), value);
    if (SameRecord(record, m_previewHole->Record) || !SendHoleRecord(record))
        return false;
    Redraw();
    return true;
}

bool THoleEditor::IsValid() const
{
    // The fields must be what the preview hole is (a refused size is not).
    return m_previewHole && m_fields.Length > 0 && m_fields.Depth > 0
        && std::abs(m_previewHole->Record.Width - m_fields.Length) < 0.5f
        && std::abs(m_previewHole->Record.Height - m_fields.Depth) < 0.5f
        && m_previewHole->IsValid();
}

THole *THoleEditor::Commit()
{
    if (!m_previewHole)
        return nullptr;
    const THole &source = *m_previewHole;
    if (!m_hole)
        return m_part.AddHole(
            source.Record, source.X(), source.Y(), source.Angle(), source.Pos3(), source.Pos4());
    m_hole->SetX(source.X());
    m_hole->SetY(source.Y());
    m_hole->SetAngle(source.Angle());
    m_hole->SetPos3(source.Pos3());
    m_hole->SetPos4(source.Pos4());
    if (CopyShapeRecord(source.Record, m_hole->Record))
        m_hole->UpdateStored();
    return m_hole;
}
