// SPDX-License-Identifier: GPL-3.0-or-later
// What the hole dialog does, without its widgets: a preview copy of the part
// with the hole being edited, the values the dialog shows, the field actions,
// and on OK the one write into the real part shape. Until then the part shape,
// its holes and its database row are not touched.
#pragma once

#include "uShape.h"

#include <functional>

class THole;
class TShapes;

// The values the dialog shows (whole millimetres but the angle).
struct THoleFields
{
    int Length = 0; // edDelka
    int Depth = 0; // edHloubka
    int CentreX = 0; // edStredX
    int CentreY = 0; // edStredY
    int X = 0; // edUmisteniX
    int Y1 = 0; // edUmisteniY1
    int Y2 = 0; // edUmisteniY2: distance from the part's lower edge
    double Angle = 0; // edNatoceni
    bool FromLowerEdge = false; // cbVzdalenost
};

class THoleEditor
{
public:
    // `hole` null: a new hole for `part`. `preview` is an empty container that
    // receives the copy; its AutoSave is switched off for good.
    THoleEditor(TShape &part, THole *hole, TShapes &preview);

    // Makes the preview copy and the preview hole and fills the fields.
    void Open();

    const THoleFields &Fields() const { return m_fields; }
    TShape *PreviewShape() const { return m_previewShape; }
    THole *PreviewHole() const { return m_previewHole; }
    TShape &Part() const { return m_part; }
    THole *EditedHole() const { return m_hole; }
    // The part is shown turned by 90 degrees.
    bool Turned() const;

    void SetLength(int value);
    void SetDepth(int value);
    void SetX(int value);
    void SetY1(int value); // only while the distance from the lower edge is off
    void SetY2(int value); // only while it is on
    void SetAngle(double value);
    void SetFromLowerEdge(bool value);
    void AutoPlace(); // "Auto-umístění"
    void PullInside(); // "Vystředit bod"
    void ClearOperations(); // "Vynulovat"

    // The operation behind one of the eight shape buttons, in the displayed frame.
    TCornerOpValue Corner(ElementId button) const;
    TEdgeOpValue Edge(ElementId button) const;
    // False when nothing changed or the library refused the change.
    bool SetCorner(ElementId button, const TCornerOpValue &value);
    bool SetEdge(ElementId button, const TEdgeOpValue &value);

    bool IsValid() const;
    // OK: changes the edited hole of the part, or adds the new one, from the
    // preview hole. Answers the part's hole, or null when there was nothing to take.
    THole *Commit();

    // Called after every change the preview shows.
    std::function<void()> OnRedraw;

private:
    void CopyPart();
    void AddPreviewHole();
    void FillFieldsFromHole();
    bool SendHoleRecord(const TShapeRecord &record);
    float PartWidth() const;
    float PartHeight() const;
    float HoleHeight() const;
    void Redraw();

    TShape &m_part;
    THole *m_hole;
    TShapes &m_preview;
    TShape *m_previewShape = nullptr;
    THole *m_previewHole = nullptr;
    THoleFields m_fields;
};
