// SPDX-License-Identifier: GPL-3.0-or-later
// Print preview of the handed-over page with Print, page set-up and "Uložit jako
// PDF"; it opens on the printer and paper chosen last and remembers a new choice.
#pragma once

#include <memory>
#include <QMainWindow>
#include <QPrinter>

class QPrintPreviewWidget;
class QTextDocument;

class TFRMPrintPreview : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRMPrintPreview(std::unique_ptr<QTextDocument> page, QWidget *parent = nullptr);
    ~TFRMPrintPreview() override;

    // The printer the preview lays the page out for.
    QPrinter &Printer() { return m_printer; }
    // Keeps the printer's choice for the next run and redraws the preview;
    // a failure to keep it is shown, the preview goes on.
    void PrinterChosen();

private:
    void CreateActions();
    void PaintPreview(QPrinter *printer);
    void Print();
    void SetUpPage();
    void SaveAsPdf();

    std::unique_ptr<QTextDocument> m_page;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
};
