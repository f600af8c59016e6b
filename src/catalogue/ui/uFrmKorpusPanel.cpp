// SPDX-License-Identifier: GPL-3.0-or-later
// The carcass catalogue window's shape panel: bound to the catalogue parts,
// its shapes saved as they change, its events answered.
#include "uFrmKorpus.h"

#include "base/uNumbers.h"
#include "base/uUserInterface.h"
#include "catalogue/uKatalogAsk.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "shapes/ui/uShpdbMenuPanel.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/uShape.h"

// Ties the shape panel to the Shape column of the catalogue parts and answers what it asks.
// WirePanel sets the database, table, columns and callbacks first and the data source last, so
// they are in place when the panel gets its rows. The callbacks lead to ShapeChanged,
// ShapeBepChange and ShapeBepDesc, where a banding change can be refused through the cancel flag.
// DetachPanel cuts the binding, and ApplyBandingPattern works only on the shape the panel
// currently holds.
void TFRMKorpus::WirePanel()
{
    TDMDatabase &dm = *DMDatabase();
    m_panel->SetDatabasePath(dm.KorpusPath());
    m_panel->SetTableName(QStringLiteral("kd_KorpusDilce"));
    m_panel->SetColumnName(QStringLiteral("Shape"));
    m_panel->SetIdColumnName(QStringLiteral("idKorpusDilce"));
    // Banding, corners, edges and holes edited here are stored at once.
    m_panel->Shapes()->SetAutoSave(true);
    m_panel->SetOnInstanceInit([](TShapes &shapes) {
        // The module is looked up and tested on each call, since the callback runs later than this
        // method.
        if (TDMDatabase *module = DMDatabase())
            module->OlepeniBarvyRegister(&shapes);
    });
    m_panel->OnShapeChange = [this](TShpdbPanel *, TShape &shape, bool &modified) {
        ShapeChanged(shape, modified);
    };
    m_panel->OnShapeBepChange = [this](TShpdbPanel *, TShape &shape, bool &cancel, bool set,
                                    int segId, int holeId) {
        ShapeBepChange(shape, cancel, set, segId, holeId);
    };
    m_panel->OnShapeBepDesc = [this](TShape &, int idOlepeni, QString &text, float) {
        text = ShapeBepDesc(idOlepeni);
    };
    m_panel->SetDataSource(m_qKorpusDilce);
}

void TFRMKorpus::SetPanelMenuEnabled(bool enabled)
{
    m_panel->MenuPanel().setEnabled(enabled);
}

void TFRMKorpus::DetachPanel()
{
    m_panel->SetDataSource(nullptr);
}

void TFRMKorpus::ApplyBandingPattern(int idKorpusDilce, const QString &pattern)
{
    TShape *shape = m_panel->CurrentShape();
    // The panel may hold another part's shape, or none; the pattern is then dropped, and an empty
    // one changes nothing.
    if (!shape || shape->Id() != idKorpusDilce || pattern.isEmpty())
        return;
    shape->ApplyBandingPattern(pattern);
    m_panel->Redraw();
}

// --- the shape panel -------------------------------------------------------------------

void TFRMKorpus::ShapeChanged(TShape &shape, bool &modified)
{
    TDMDatabase &dm = *DMDatabase();
    modified = dm.ShapeRozmerSync(&shape, dm.ADOConnectionKorpus(), false);
    // The caption needs rows to read: carcass K1 with part D2 of type Dno gives K1, a carriage
    // return, then D2 (Dno).
    if (m_qKorpus->Active() && m_qKorpusDilce->Active() && !m_qKorpusDilce->IsEmpty())
        shape.SetText(m_qKorpus->AsString(QStringLiteral("EvCislo")) + QLatin1Char('\r')
            + m_qKorpusDilce->AsString(QStringLiteral("EvCislo")) + QStringLiteral(" (")
            + m_qKorpusDilce->AsString(QStringLiteral("TypPopis")) + QLatin1Char(')'));
}

void TFRMKorpus::ShapeBepChange(TShape &shape, bool &cancel, bool set, int segId, int holeId)
{
    if (!set)
        return;
    // Refused until a choice is stored: a dismissed dialog, a refused banding or an exception
    // leaves cancel true.
    cancel = true;
    RunShowingErrors([&] {
        const std::optional<TOlepeniVolba> volba = KatalogAsk().Olepeni();
        if (volba && SelectOlepeniRefusal(volba->IdOlepeni).isEmpty()) {
            shape.SetSegmentBep(holeId, segId, volba->Tloustka, volba->IdOlepeni);
            cancel = false;
        }
        return true;
    });
}

QString TFRMKorpus::ShapeBepDesc(int idOlepeni) const
{
    return DMDatabase()->OlepeniInfo(idOlepeni).PanelText();
}
