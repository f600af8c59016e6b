// SPDX-License-Identifier: GPL-3.0-or-later
// Print preview of the handed-over page with Print and "Uložit jako PDF".
#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <memory>

class QPrintPreviewWidget;
class QTextDocument;

class TFRMPrintPreview : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFRMPrintPreview(std::unique_ptr<QTextDocument> page, QWidget *parent = nullptr);
    ~TFRMPrintPreview() override;

private:
    void CreateActions();
    void Print();
    void SaveAsPdf();

    std::unique_ptr<QTextDocument> m_page;
    QPrinter m_printer;
    QPrintPreviewWidget *m_preview = nullptr;
};
