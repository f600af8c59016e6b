// SPDX-License-Identifier: GPL-3.0-or-later
// The page the program hands over for printing: Korvel.html in windows-1250,
// with the pictures it links beside it. It is read the way a web browser reads
// it, so the printout and the same file opened in a browser agree; every
// printed page gets a footer with its number and the print date.
#pragma once

#include <memory>
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTextDocument>

class QPrinter;

// The page in the temporary folder.
QString DefaultPagePath();
// The text of the page's bytes: UTF-8 when the page says so (byte order mark,
// XML declaration or meta charset), windows-1250 otherwise.
QString DecodeHtmlPage(const QByteArray &bytes);
// The few entities browsers also accept without their semicolon ("&nbsp")
// get it, so they do not print literally.
QString WithEntitySemicolons(const QString &html);
// A table whose border attribute is empty or has no value has a border in a
// browser; Qt would draw none, so it gets border="1".
QString WithTableBorders(const QString &html);
// Loads the page; raises EKorvelError when the file cannot be read.
std::unique_ptr<QTextDocument> LoadHtmlPage(const QString &path);
// A4 with 15 mm margins, titled after the page.
void SetUpPrinter(QPrinter &printer, const QTextDocument &page);

// Footer texts: "Strana 1 z 2" and "Vytištěno 18. 12. 2026".
QString PageNumberText(int page, int pageCount);
QString PrintDateText(const QDate &day);
// Prints the page onto the printer, one footer per sheet; raises EKorvelError
// when the printer cannot start.
void PrintPage(
    const QTextDocument &page, QPrinter &printer, const QDate &day = QDate::currentDate());
// Writes the page as PDF on the given paper; raises EKorvelError on failure.
void WritePdf(QTextDocument &page, const QString &pdfPath);
void WritePdf(QTextDocument &page, const QString &pdfPath, const QPrinter &paperOf);
