// SPDX-License-Identifier: GPL-3.0-or-later
// The window's shape panel: the chosen board's drawing, not editable.
#include "uFrmNarezovyPlan.h"

#include "base/uNumbers.h"
#include "data/uDMDatabase.h"
#include "shapes/ui/uShpdbPanel.h"

#include <QCheckBox>
#include <QComboBox>

// Sets up the read-only drawing panel and keeps it in step with the window's controls. BuildPanel
// creates m_panel and takes banding texts and colours from the data module, AttachBoard hands it
// the shapes to draw, and OptionChanged passes on the font, colour and overlap choices. BuildPanel
// must run before OptionChanged, which uses m_panel unchecked.
void TFRMNarezovyPlan::BuildPanel()
{
    m_panel = new TShpdbPanel;
    m_panel->setObjectName(QStringLiteral("ShpdbPanel"));
    m_panel->SetEditable(false);
    m_panel->SetSingleShapeMode(false);
    m_panel->SetPrintInColour(false);
    TDMDatabase &dm = m_dm;
    // Both callbacks hold the data module by reference, so it has to outlive the panel.
    m_panel->OnShapeBepDesc = [&dm](TShape &, int idOlepeni, QString &text, float) {
        text = dm.OlepeniInfo(idOlepeni).PanelText();
    };
    m_panel->SetOnInstanceInit([&dm](TShapes &c) { dm.OlepeniBarvyRegister(&c); });
    m_panel->RouteWheelFrom(this);
}

void TFRMNarezovyPlan::OptionChanged()
{
    m_panel->SetPrintFontSize(PlanFontMm(m_pismo->currentIndex()));
    m_panel->SetPrintInColour(m_barva->isChecked());
    m_panel->SetPrintCheckOverlap(m_overlap->isChecked());
    // The settings are stored even with no shapes attached; only the redraw needs them.
    if (m_panel->Shapes())
        m_panel->Redraw();
}

void TFRMNarezovyPlan::AttachBoard(TShapes *container)
{
    if (m_panel)
        m_panel->AttachShapes(container);
}

QWidget *TFRMNarezovyPlan::PanelWidget() const
{
    return m_panel;
}
