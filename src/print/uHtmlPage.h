// SPDX-License-Identifier: GPL-3.0-or-later
// The page the program hands over for printing: Korvel.html in windows-1250,
// with the pictures it links beside it.
#pragma once

#include <QString>
#include <QTextDocument>
#include <memory>

class QPrinter;

// The page in the temporary folder.
QString DefaultPagePath();
// Loads the page; raises EKorvelError when the file cannot be read.
std::unique_ptr<QTextDocument> LoadHtmlPage(const QString &path);
// A4 with 15 mm margins, titled after the page.
void SetUpPrinter(QPrinter &printer, const QTextDocument &page);
// Writes the page as PDF; raises EKorvelError on failure.
void WritePdf(QTextDocument &page, const QString &pdfPath);
