// SPDX-License-Identifier: GPL-3.0-or-later
// The window's outputs: the board plans and the labels on the printer, DXF per
// board, the saw cut list.
#include "uFrmNarezovyPlan.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uUserInterface.h"
#include "cutplan/uCutList.h"
#include "cutplan/uPlanDxf.h"
#include "cutplan/uPlanPartsList.h"
#include "cutplan/uPlanShapes.h"
#include "orders/ui/uFrmPrintWait.h"
#include "shapes/ui/uShpdbPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLocale>
#include <QPrinter>
#include <QSpinBox>

namespace {

// Numbered files of the base that an earlier, longer plan left behind, from `from` on.
QStringList LeftoverDxfFiles(const QString &base, int from)
{
    QStringList files;
    // Numbers are tried upwards and the walk ends at the first one with no file. With 1, 2 and 4
    // on disk, a call from 1 returns only 1 and 2.
    for (int n = from;; ++n) {
        const QString file = DxfBoardFileName(base, n);
        if (!QFileInfo::exists(file))
            break;
        files << file;
    }
    return files;
}

} // namespace

bool TFRMNarezovyPlan::RemindUnsaved()
{
    // Once an output is started from an unsaved plan the flag stays set, as nothing here clears
    // it. It is set before the printer or file dialog opens, so an output cancelled there counts
    // too.
    m_printed = m_printed || !m_saved;
    if (!m_saved)
        UI().ShowInformation(
            QStringLiteral("!!! Nezapomeňte dílce tohoto nářezového plánu vyřadit ze zakázky !!!\n"
                           "Vyřazení ze zakázky provedete stisknutím ikony uložit nářezový plán."));
    return true;
}

TPlanPrintOptions TFRMNarezovyPlan::PrintOptions() const
{
    TPlanPrintOptions o;
    o.FontIndex = m_pismo->currentIndex();
    o.Colour = m_barva->isChecked();
    o.CheckOverlap = m_overlap->isChecked();
    o.LabelOffsetLeft = m_labelLeft->value();
    o.LabelOffsetTop = m_labelTop->value();
    // The spin box counts label cells from 1, the option from 0: a 3 in the window becomes start
    // cell 2.
    o.LabelStartCell = m_labelStart->value() - 1;
    return o;
}

void TFRMNarezovyPlan::PrintPartsListOut()
{
    TNarezovyPlan *plan = ChosenPlan();
    // The plan is tested first, so without a chosen plan neither the reminder appears nor the flag
    // changes.
    if (!plan || !RemindUnsaved())
        return;
    const QString html = PartsListHtml(
        *plan, QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    Dialogs().PrintPage(GetTempFolder() + PlanPageFileName(), html);
}

void TFRMNarezovyPlan::PrintCutListOut()
{
    TNarezovyPlan *plan = ChosenPlan();
    if (!plan || !RemindUnsaved())
        return;
    // The chooser's index is used directly on m_choices, so the combo box and that vector must
    // keep the same order and length.
    const QString title = QStringLiteral("Seznam řezů - plán %1")
                              .arg(m_choices[size_t(m_planChooser->currentIndex())].Name);
    Dialogs().PrintPage(GetTempFolder() + PlanPageFileName(), TCutList(*plan).Html(title));
}

void TFRMNarezovyPlan::PrintBoardPlansOut()
{
    TNarezovyPlan *plan = ChosenPlan();
    if (!plan || !RemindUnsaved())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A refused printer dialog ends the output here, before the wait note and any drawing.
    if (!Dialogs().Printer(this, printer))
        return;
    RunWithPrintWait(
        this, [&](const auto &) { PrintBoardPlans(*plan, *m_drawing, printer, PrintOptions()); });
}

void TFRMNarezovyPlan::PrintLabelsOut()
{
    TNarezovyPlan *plan = ChosenPlan();
    if (!plan || !RemindUnsaved())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!Dialogs().Printer(this, printer))
        return;
    // Declared outside the lambda and filled by reference, so the skipped parts can still be
    // reported once RunWithPrintWait has returned.
    TLabelsResult result;
    RunWithPrintWait(this,
        [&](const auto &) { result = PrintLabels(*plan, *m_drawing, printer, PrintOptions()); });
    if (!result.Skipped.isEmpty())
        UI().ShowWarning(QStringLiteral("Bez štítku (tvar dílce nelze přečíst): %1")
                             .arg(result.Skipped.join(QStringLiteral(", "))));
}

void TFRMNarezovyPlan::ExportDxfOut()
{
    TNarezovyPlan *plan = ChosenPlan();
    if (!plan || !RemindUnsaved())
        return;
    const QString file = UI().AskSaveFileName(QStringLiteral("Export nářezového plánu do DXF"),
        QString(), QStringLiteral("Drawing Exchange Format (*.dxf)"));
    if (file.isEmpty())
        return;
    const QString base = DxfBaseName(file);
    // The board count separates files to overwrite from files to delete. With 3 boards and files 1
    // to 5 on disk, 4 and 5 are removed below, while 1 to 3 are left to the export.
    const int boards = int(PlanBoards(*plan).size());
    // Searching from 1 finds the unbroken run of earlier files. The question names just the first
    // of them, and a No returns before anything has been deleted or written.
    const QStringList existing = LeftoverDxfFiles(base, 1);
    if (!existing.isEmpty()
        && !UI().AskYesNo(QStringLiteral("Soubory %1 … již existují. Přepsat je?")
                              .arg(QDir::toNativeSeparators(existing.first()))))
        return;
    // Boards numbered beyond this plan would be cut as well: they go.
    for (const QString &old : LeftoverDxfFiles(base, boards + 1))
        QFile::remove(old);
    // The panel's container is remembered before the export works with the drawing and is attached
    // again on both ways out, so the window shows the same board afterwards.
    TShapes *shown = m_panel->Shapes();
    try {
        RunWithPrintWait(this, [&](const auto &) { ExportPlanDxf(*plan, *m_drawing, file); });
    } catch (...) {
        // The panel is restored before the exception travels on unchanged; without this branch a
        // failed export would skip the restoring call below.
        m_panel->AttachShapes(shown);
        throw;
    }
    m_panel->AttachShapes(shown);
}
