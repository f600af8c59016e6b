// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPrintPreview.h"

#include "base/uErrors.h"
#include "uHtmlPage.h"
#include "uPrinterChoice.h"

#include <QAction>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QTextDocument>
#include <QToolBar>

// Shows one loaded HTML page in a preview window and sends it to a printer or a PDF file. The
// preview widget, the print dialog and the page set-up dialog share the QPrinter member, so a
// choice accepted in either dialog changes what the preview lays out next. The window owns the
// page document, and PrintPage renders it anew for each paint request and print run. Both dialogs
// end in PrinterChosen, which redraws first and stores the choice second.
TFRMPrintPreview::TFRMPrintPreview(std::unique_ptr<QTextDocument> page, QWidget *parent)
    : QMainWindow(parent)
    , m_page(std::move(page))
    , m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("FRMPrintPreview"));
    setWindowTitle(QStringLiteral("Náhled tisku - Korvel"));
    SetUpPrinter(m_printer, *m_page);
    // Has to follow SetUpPrinter, which sets a complete A4 layout and would overwrite the
    // remembered paper.
    RestorePrinterChoice(m_printer);
    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &TFRMPrintPreview::PaintPreview);
    setCentralWidget(m_preview);
    // Needs m_preview to exist: the zoom actions use it as their receiver.
    CreateActions();
    resize(900, 1000);
}

// Defined here because the header only forward-declares QTextDocument, and unique_ptr needs the
// complete type to delete it.
TFRMPrintPreview::~TFRMPrintPreview() = default;

void TFRMPrintPreview::CreateActions()
{
    QToolBar *bar = addToolBar(QStringLiteral("Tisk"));
    bar->setObjectName(QStringLiteral("tbPrint"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *print = bar->addAction(QStringLiteral("Tisk…"), this, &TFRMPrintPreview::Print);
    print->setObjectName(QStringLiteral("aPrint"));
    print->setShortcut(QKeySequence::Print);
    QAction *pdf =
        bar->addAction(QStringLiteral("Uložit jako PDF"), this, &TFRMPrintPreview::SaveAsPdf);
    pdf->setObjectName(QStringLiteral("aSavePdf"));
    QAction *setup =
        bar->addAction(QStringLiteral("Vzhled stránky…"), this, &TFRMPrintPreview::SetUpPage);
    setup->setObjectName(QStringLiteral("aPageSetup"));
    bar->addSeparator();
    bar->addAction(QStringLiteral("Zvětšit"), m_preview, [this] { m_preview->zoomIn(); });
    bar->addAction(QStringLiteral("Zmenšit"), m_preview, [this] { m_preview->zoomOut(); });
    bar->addAction(QStringLiteral("Celá šířka"), m_preview, &QPrintPreviewWidget::fitToWidth);
    bar->addAction(QStringLiteral("Celá stránka"), m_preview, &QPrintPreviewWidget::fitInView);
    bar->addSeparator();
    QAction *close = bar->addAction(QStringLiteral("Zavřít"), this, &QWidget::close);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
}

void TFRMPrintPreview::PaintPreview(QPrinter *printer)
{
    try {
        PrintPage(*m_page, *printer);
    } catch (const std::exception &e) {
        // Shown after the paint request: a box inside it would repaint the preview again.
        const QString message = ExceptionText(e);
        // The lambda holds its own copy of the text, as the exception is gone when the queue runs
        // it. With this window as context the call is dropped if the window is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, message] { QMessageBox::critical(this, windowTitle(), message); },
            Qt::QueuedConnection);
    }
}

void TFRMPrintPreview::Print()
{
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Comes before printing, so the choice is kept even when the print run then fails.
    PrinterChosen();
    try {
        PrintPage(*m_page, m_printer);
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), ExceptionText(e));
    }
}

void TFRMPrintPreview::SetUpPage()
{
    QPageSetupDialog dialog(&m_printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrinterChosen();
}

void TFRMPrintPreview::PrinterChosen()
{
    // Redrawn before the choice is stored, so a failed store still leaves the preview on the new
    // paper.
    m_preview->updatePreview();
    try {
        RememberPrinterChoice(m_printer);
    } catch (const std::exception &e) {
        QMessageBox::warning(this, windowTitle(), ExceptionText(e));
    }
}

void TFRMPrintPreview::SaveAsPdf()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Uložit jako PDF"),
        folder + QStringLiteral("/Korvel.pdf"), QStringLiteral("Dokument PDF (*.pdf)"));
    if (name.isEmpty())
        return;
    try {
        // Only the paper of m_printer is used; WritePdf prints through its own QPrinter, so the
        // chosen printer is not switched to PDF output.
        WritePdf(*m_page, name, m_printer);
    } catch (const std::exception &e) {
        QMessageBox::critical(this, windowTitle(), ExceptionText(e));
    }
}
