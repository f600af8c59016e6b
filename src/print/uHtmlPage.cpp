// SPDX-License-Identifier: GPL-3.0-or-later
#include "uHtmlPage.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QUrl>

QString DefaultPagePath()
{
    return GetTempFolder() + QStringLiteral("Korvel.html");
}

std::unique_ptr<QTextDocument> LoadHtmlPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKorvelError(QStringLiteral("Stránku k tisku %1 nelze přečíst: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    auto page = std::make_unique<QTextDocument>();
    // Linked pictures are named relative to the page.
    page->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
    page->setHtml(DecodeCp1250(file.readAll()));
    return page;
}

void SetUpPrinter(QPrinter &printer, const QTextDocument &page)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    const QString title = page.metaInformation(QTextDocument::DocumentTitle);
    printer.setDocName(title.isEmpty() ? QStringLiteral("Korvel") : title);
}

void WritePdf(QTextDocument &page, const QString &pdfPath)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    SetUpPrinter(printer, page);
    page.print(&printer);
    if (!QFileInfo(pdfPath).isFile() || QFileInfo(pdfPath).size() == 0)
        throw EKorvelError(QStringLiteral("Soubor PDF %1 nelze zapsat.")
                               .arg(QDir::toNativeSeparators(pdfPath)));
}
