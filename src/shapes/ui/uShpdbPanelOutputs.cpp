// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's outputs (picture, DXF, print) and its detail window.
#include "uShpdbPanel.h"

#include "base/uUserInterface.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeRecord.h"
#include "uShapeEditDialogs.h"
#include "uShpdbEditPanel.h"

#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

// Sends the panel's shapes to picture files, DXF files, a printer or a separate detail window, and
// does nothing while m_shapes is null. Saving asks for a name, completes it here with a default
// suffix, then lets the suffix choose DXF or picture output. Printing is split the same way, into
// a dialog step and a step that takes a ready printer. The detail window works on a copy; when it
// finishes, at most the current shape's record, holes and text are taken back.
QString TShpdbPanel::AdjustedSaveName(const QString &fileName)
{
    static const QStringList known = {QStringLiteral("GIF"), QStringLiteral("PNG"),
        QStringLiteral("JPG"), QStringLiteral("BMP"), QStringLiteral("DXF")};
    // Only the part after the last dot counts, in any case: "plan.Png" stays, while "plan.v2" has
    // the suffix V2 and becomes "plan.v2.gif".
    const QString suffix = QFileInfo(fileName).suffix().toUpper();
    return known.contains(suffix) ? fileName : fileName + QStringLiteral(".gif");
}

QString TShpdbPanel::AskSaveName()
{
    const QString chosen = UI().AskSaveFileName(QStringLiteral("Uložení obrázku"), QString(),
        QStringLiteral("Všechny grafické formáty (*.gif *.png *.jpg *.bmp *.dxf)"));
    // An empty result means that nothing is to be saved; SaveShapes relies on it for a cancelled
    // dialog and for a refused overwrite alike.
    if (chosen.isEmpty())
        return {};
    const QString name = AdjustedSaveName(chosen);
    // The file dialog asked about the chosen name only.
    if (name != chosen && QFileInfo::exists(name)
        && !UI().AskYesNo(QStringLiteral("Soubor „%1“ již existuje. Přejete si jej nahradit?")
                              .arg(QFileInfo(name).fileName())))
        return {};
    return name;
}

void TShpdbPanel::SaveShapes()
{
    if (!m_shapes)
        return;
    const QString name = AskSaveName();
    if (name.isEmpty())
        return;
    SaveShapesTo(name);
}

void TShpdbPanel::SaveShapesTo(const QString &fileName)
{
    if (!m_shapes)
        return;
    // Every suffix but DXF goes to SaveImage, including names that came here without passing
    // AdjustedSaveName.
    if (QFileInfo(fileName).suffix().toUpper() == QLatin1String("DXF"))
        m_shapes->ExportDxf(fileName, m_dxfSettings);
    else
        m_shapes->SaveImage(fileName);
}

void TShpdbPanel::PrintShapes()
{
    if (!m_shapes)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog works on this printer object, so the user's choices are already in it when
    // PrintTo receives it.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintTo(printer);
}

void TShpdbPanel::PrintTo(QPrinter &printer)
{
    if (m_shapes)
        m_shapes->PrintShapes(printer, m_printInColour, m_printFontSize, m_printCheckOverlap);
}

void TShpdbPanel::ShowDetail()
{
    if (!m_shapes || m_shapes->VisibleCount() == 0)
        return;
    TShapeDetailRequest request;
    request.SearchShape = m_editing;
    request.Prepare = [this](TShpdbPanel &detail) {
        detail.HideDetailButton(true);
        detail.SetEditable(m_editing);
        // Has to stay ahead of the OnShapeChange reset below, or the copied handler would replace
        // the null again.
        detail.CopyEventsFrom(*this);
        // The copy is already what the host made of the shape; asked again the
        // host would write to the row before anything was confirmed.
        detail.OnShapeChange = nullptr;
        TShapes &copy = detail.DefaultShapes();
        copy.SetReuseLoaded(m_shapes->ReuseLoaded());
        m_shapes->CopyTo(copy, true);
        copy.SetAutoSave(m_shapes->AutoSave());
    };
    request.Finish = [this](TShpdbPanel &detail) {
        // With two or more visible shapes nothing is taken back, even if the detail was edited.
        if (detail.Editing() && m_shapes->VisibleCount() == 1)
            CopyBackCurrent(detail.DefaultShapes());
    };
    m_detailOpen = true;
    ShowShapeDetail(window(), request);
    m_detailOpen = false;
}

void TShpdbPanel::CopyBackCurrent(TShapes &detail)
{
    TShape *target = m_currentShape;
    if (!target)
        return;
    // A negative id is not looked up, so such a shape leaves here before anything is changed.
    const TShape *source = target->Id() >= 0 ? detail.FindLoaded(target->Id()) : nullptr;
    if (!source)
        return;
    // Only the shape on show goes back: other cached rows may be stale copies.
    const bool autoSave = m_shapes->AutoSave();
    // Record, holes and text change one after another; AutoSave is off meanwhile, so that no
    // half-copied shape is saved, and the one Save below covers them all.
    m_shapes->SetAutoSave(false);
    // Starts from the target's own record, and is written back only if CopyShapeRecord returns
    // true; holes and text are copied either way.
    TShapeRecord copied = target->Record();
    if (CopyShapeRecord(source->Record(), copied))
        target->SetRecord(copied);
    // The target is emptied first, so a hole deleted in the detail does not survive here.
    target->RemoveAllHoles();
    source->SyncHoles(*target);
    target->SetText(source->Text());
    m_shapes->SetAutoSave(autoSave);
    // Runs whatever AutoSave says. The change event comes last, when the shape is saved and the
    // panel redrawn.
    target->Save();
    Redraw();
    m_editPanel->RefreshHoles();
    RaiseEditChange(QStringLiteral("HideDetail"));
}
