// SPDX-License-Identifier: GPL-3.0-or-later
// The prints, CSV exports and kitchen-planner imports of the orders window.
// The work runs on datasets of its own (the window's rows never move); the
// window asks through the UI seam, shows the wait window around reports and
// exports, and tells the outcome once.
#include "uFrmZakazka.h"

#include "base/uUserInterface.h"
#include "catalogue/uKorpusRecords.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "orders/uCsvExport.h"
#include "orders/ui/uFrmPrintWait.h"
#include "orders/uKitchenImport.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaReport.h"
#include "orders/uZakazkaReportScope.h"

#include <QFileInfo>

namespace {

const QString kZadnyList = QStringLiteral("V seznamu neexistuje žádný zakázkový list!");

bool HasCurrentRow(const TDataset &dataset)
{
    return dataset.Active() && !dataset.IsEmpty();
}

} // namespace

bool TFRMZakazka::CurrentScope(bool sheet, TReportScope &scope) const
{
    const TDataset &zakazka = m_data->qZakazka();
    const TDataset &list = m_data->qZakazkaList();
    if (sheet && !HasCurrentRow(list)) {
        UI().ShowInformation(kZadnyList);
        return false;
    }
    if (!HasCurrentRow(zakazka)) {
        UI().ShowInformation(QStringLiteral("V seznamu neexistuje žádná zakázka!"));
        return false;
    }
    scope.idZakazka = zakazka.AsInteger(QStringLiteral("idZakazka"));
    scope.idZakazkaList = sheet ? list.AsInteger(QStringLiteral("idZakazkaList")) : 0;
    return true;
}

void TFRMZakazka::PrintReport(bool sheet)
{
    TReportScope scope;
    if (!CurrentScope(sheet, scope))
        return;
    // The same page as "korvel report"; the wait window is gone before any error box.
    RunWithPrintWait(this, [this, &scope](const std::function<void()> &pump) {
        PrintZakazkaReport(m_dm, scope, pump);
    });
}

void TFRMZakazka::ExportCsv(bool sheet)
{
    TReportScope scope;
    if (!CurrentScope(sheet, scope))
        return;
    RunCsvExport(m_dm, scope, [this](const TCsvWork &work) { RunWithPrintWait(this, work); });
}

void TFRMZakazka::ImportKitchen(TKitchenFormat format)
{
    TReportScope scope;
    if (!CurrentScope(true, scope))
        return;
    const QString caption = format == TKitchenFormat::ArCon
        ? QStringLiteral("Import z Kuchyně pro ArCon")
        : QStringLiteral("Import z CABINET pro ArCon");
    const QString fileName =
        UI().AskOpenFileName(caption, QString(), QStringLiteral("Soubory csv (*.csv)"));
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    TKitchenImportReport report;
    {
        TBusyScope busy;
        // Refreshes the sheet and carcass lists itself when anything was written.
        report = TKitchenImport(m_dm).Run(format, scope.idZakazkaList, fileName, false);
    }
    const QString text = report.Lines().join(QLatin1Char('\n'));
    if (report.Failed())
        UI().ShowError(text);
    else
        UI().ShowInformation(text);
    if (!report.dryRun)
        OfferPrevodnikRows(report.unknownNumbers, fileName);
}

void TFRMZakazka::OfferPrevodnikRows(const QStringList &unknownNumbers, const QString &fileName)
{
    TKorpusRecords &records = m_dm.KorpusRecords();
    // Numbers with a row already are for the converter window, not for a new row.
    const QStringList missing = records.PrevodnikMissing(unknownNumbers);
    if (missing.isEmpty())
        return;
    const QString question =
        QStringLiteral("Korpusy s evidenčními čísly %1 nebyly nalezeny. Přidat je do převodníku "
                       "korpusů, kde jim přiřadíte korpus z katalogu?")
            .arg(missing.join(QStringLiteral(", ")));
    if (!UI().AskYesNo(question))
        return;
    const QString poznamka =
        QStringLiteral("Doplněno při importu ze souboru %1").arg(QFileInfo(fileName).fileName());
    if (!records.PrevodnikAdd(missing, poznamka).isEmpty())
        m_dm.KorpusRefresh();
}

void TFRMZakazka::ExportZakazkaHtml()
{
    PrintReport(false);
}

void TFRMZakazka::ExportZakazkaListHtml()
{
    PrintReport(true);
}

void TFRMZakazka::ExportZakazkaCsv()
{
    ExportCsv(false);
}

void TFRMZakazka::ExportZakazkaListCsv()
{
    ExportCsv(true);
}

void TFRMZakazka::ZakazkaListImportArCon()
{
    ImportKitchen(TKitchenFormat::ArCon);
}

void TFRMZakazka::ZakazkaListImportCabinet()
{
    ImportKitchen(TKitchenFormat::Cabinet);
}
