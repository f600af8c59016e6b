// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's shape panel over the parts and its four events.
#include "uFrmZakazka.h"

#include "base/uNumbers.h"
#include "catalogue/ui/uFrmSelectOlepeni.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "orders/uZakazkaData.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeRecord.h"

#include <QCursor>
#include <QVBoxLayout>

// Binds a drawing panel to the parts list and reacts to edits made in it. BuildPanel names the
// table and columns, installs the four handlers and connects the parts dataset last, so the
// handlers are in place before rows arrive. A shape change syncs sizes and labels the drawing;
// setting an edge band asks for the band first. After a banding or hole edit the data module's
// cached shape is brought in line with the panel's, and then the banding totals are recomputed
// from it.
void TFRMZakazka::BuildPanel(QWidget *host)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    m_panel = new TDBShpdbPanel(host);
    m_panel->setObjectName(QStringLiteral("ShapePanel"));
    layout->addWidget(m_panel);
    m_panel->SetOnInstanceInit([this](TShapes &shapes) { m_dm.OlepeniBarvyRegister(&shapes); });
    m_panel->SetDatabasePath(m_dm.ZakazkaPath());
    m_panel->SetTableName(QStringLiteral("kd_ZakazkaKorpusDilce"));
    m_panel->SetColumnName(QStringLiteral("Shape"));
    m_panel->SetIdColumnName(QStringLiteral("idZakazkaKorpusDilce"));
    // Shapes() can return null, so auto-save is set only when there is an instance.
    // ShapeAfterChangeParam counts on it: it updates totals without saving the shape itself.
    if (TShapes *shapes = m_panel->Shapes())
        shapes->SetAutoSave(true);
    m_panel->SetPrintInColour(false);
    m_panel->SetEditable(true);
    m_panel->OnShapeChange = [this](TShpdbPanel *, TShape &shape, bool &modified) {
        ShapeChange(shape, modified);
    };
    m_panel->OnShapeBepChange = [this](TShpdbPanel *, TShape &shape, bool &cancel, bool set,
                                    int segId, int holeId) {
        ShapeBepChange(shape, cancel, set, segId, holeId);
    };
    m_panel->OnShapeBepDesc = [this](TShape &, int idOlepeni, QString &text, float) {
        ShapeBepDesc(idOlepeni, text);
    };
    m_panel->OnShapeAfterChangeParam = [this](TShapeBase *, TParamsKind kind, const QString &name) {
        ShapeAfterChangeParam(kind, name);
    };
    m_panel->SetDataSource(&m_data->qZakazkaKorpusDilce());
    // The wheel zooms the drawing only while it turns over the panel.
    m_panel->RouteWheelFrom(this);
}

void TFRMZakazka::ShapeChange(TShape &shape, bool &modified)
{
    // The sync result is reported to the panel even when the method returns early below, where
    // just the label is skipped.
    modified = m_dm.ShapeRozmerSync(&shape, m_dm.ADOConnectionZakazka(), true);
    const TDataset &korpus = m_data->qZakazkaKorpus();
    const TDataset &dilce = m_data->qZakazkaKorpusDilce();
    if (!korpus.Active() || !dilce.Active() || korpus.CurrentRow() < 0 || dilce.CurrentRow() < 0)
        return;
    // The label has two lines: for carcass K1 and its part 3 described as Dno it reads "K1", then
    // "3 (Dno)".
    shape.SetText(korpus.AsString(QStringLiteral("EvCislo")) + QChar(13)
        + dilce.AsString(QStringLiteral("EvCislo")) + QStringLiteral(" (")
        + dilce.AsString(QStringLiteral("Popis")) + QLatin1Char(')'));
}

void TFRMZakazka::ShapeBepChange(TShape &shape, bool &cancel, bool set, int segId, int holeId)
{
    // Removing a band needs no choice from the user, so the request passes with `cancel`
    // unchanged.
    if (!set)
        return;
    const std::optional<TOlepeniVolba> chosen =
        TFRMSelectOlepeni::Choose(this, m_dm.ADOConnectionZakazka());
    if (!chosen) {
        // Closing the selection without a choice must be reported back, or the panel would carry
        // on with the change.
        cancel = true;
        return;
    }
    // A negative hole id means the outer contour and is normalised to -1: -5 becomes -1, while
    // hole 2 stays 2.
    shape.SetSegmentBep(holeId < 0 ? -1 : holeId, segId, chosen->Tloustka, chosen->IdOlepeni);
}

void TFRMZakazka::ShapeBepDesc(int idOlepeni, QString &text)
{
    // With the parts closed the panel's own text is left as it was.
    if (!m_data->qZakazkaKorpusDilce().Active())
        return;
    text = m_dm.OlepeniInfo(idOlepeni).PanelText();
}

void TFRMZakazka::ShapeAfterChangeParam(TParamsKind kind, const QString &name)
{
    if (!m_data->qZakazkaKorpus().Active() || !m_data->qZakazkaKorpusDilce().Active()
        || !m_panel->CurrentShape())
        return;
    // Of the many parameter kinds just banding and edits matter here. Banding passes under any
    // name; an edit must be in the list below, so AddHole goes on and an unlisted name stops.
    if (kind != pkBanding && kind != pkEdit)
        return;
    static const QStringList edits = {QStringLiteral("ChangeSide"), QStringLiteral("ChangeCorner"),
        QStringLiteral("AddHole"), QStringLiteral("EditHole"), QStringLiteral("RemoveHole"),
        QStringLiteral("HideDetail")};
    if (kind == pkEdit && !edits.contains(name))
        return;
    SyncCachedShape(kind, name);
    // The totals go into both lists without writing their rows: the part's
    // shape was saved by the panel, and a row write would put back a stale one.
    m_data->UpdateOlepeni();
}

void TFRMZakazka::SyncCachedShape(TParamsKind kind, const QString &)
{
    // The caller has checked that a current shape exists; this method relies on that.
    const TShape &edited = *m_panel->CurrentShape();
    TShape *cached = m_dm.ZakazkaShape(edited.Id());
    if (!cached)
        return;
    if (kind == pkEdit) {
        // An edit may have added or removed holes, so matching them one by one is not enough: the
        // cached holes are cleared and stored as such before SyncHoles brings over the edited set.
        cached->RemoveAllHoles();
        cached->UpdateStored();
        edited.SyncHoles(*cached);
    }
    TShapeRecord record = cached->Record();
    // Works on a copy of the record and sets it back only when CopyShapeRecord returns true.
    if (CopyShapeRecord(edited.Record(), record))
        cached->SetRecord(record);
    if (kind == pkBanding) {
        for (int i = 0; i < edited.HoleCount(); ++i) {
            const THole *hole = edited.HoleAt(i);
            // Banding leaves the set of holes alone, so records are matched by hole id, not
            // position; a hole the cached shape does not have is skipped.
            if (THole *target = cached->HoleById(hole->IdHole())) {
                target->Record = hole->Record;
                target->UpdateStored();
            }
        }
    }
    cached->UpdateStored();
}
