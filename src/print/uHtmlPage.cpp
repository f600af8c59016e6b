// SPDX-License-Identifier: GPL-3.0-or-later
#include "uHtmlPage.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uPaths.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextFrame>
#include <QTextOption>
#include <QUrl>

namespace {

// Browsers look for the declaration near the start only.
constexpr qsizetype kDeclarationWindow = 1024;

// Searches the start of the page for encoding= or charset= followed by utf-8 or utf8, quoted or
// not, in upper or lower case. Latin-1 turns each byte into one character, so the search works
// before the real encoding is known.
bool DeclaresUtf8(const QByteArray &bytes)
{
    static const QRegularExpression declaration(
        QStringLiteral("(encoding|charset)\\s*=\\s*[\"']?\\s*utf-?8"),
        QRegularExpression::CaseInsensitiveOption);
    return declaration.match(QString::fromLatin1(bytes.left(kDeclarationWindow))).hasMatch();
}

QFont FooterFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    return font;
}

void DrawFooter(QPainter &painter, const QRectF &footer, int page, int pageCount, const QDate &day)
{
    painter.save();
    painter.setFont(FooterFont());
    painter.setPen(Qt::black);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, PrintDateText(day));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, PageNumberText(page, pageCount));
    painter.restore();
}

// Draws one page's slice of a layout in which the pages lie below each other. With a body 1000
// high, index 2 shows the layout from 2000 to 3000, shifted up by 2000 so that it starts at the
// top of the sheet.
void DrawBodyOfPage(QPainter &painter, const QTextDocument &layout, const QRectF &body, int index)
{
    painter.save();
    painter.translate(body.left(), body.top() - index * body.height());
    const QRectF view(0, index * body.height(), body.width(), body.height());
    // Without the clip, lines of the neighbouring slices would run into the footer or the margin.
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // The default palette follows the desktop theme, so text without its own colour could print
    // light on white.
    context.palette.setColor(QPalette::Text, Qt::black);
    layout.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

QString DefaultPagePath()
{
    return GetTempFolder() + QStringLiteral("Korvel.html");
}

QString DecodeHtmlPage(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The declaration alone is not enough: a page that claims UTF-8 but holds invalid sequences is
    // decoded as windows-1250.
    if (DeclaresUtf8(bytes) && IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeCp1250(bytes);
}

QString WithEntitySemicolons(const QString &html)
{
    static const QRegularExpression bare(
        QStringLiteral("&(nbsp|amp|lt|gt|quot|copy|reg)(?![A-Za-z0-9;])"));
    return QString(html).replace(bare, QStringLiteral("&\\1;"));
}

QString WithTableBorders(const QString &html)
{
    // Matches border, border="" and border=" " inside a TABLE tag. The closing lookahead keeps
    // border="0" and bordercolor out, because the name there is followed by "=" or a letter.
    static const QRegularExpression emptyBorder(
        QStringLiteral("(<TABLE\\b[^>]*\\sborder)(\\s*=\\s*(\"\\s*\"|'\\s*'))?(?=[\\s/>])"),
        QRegularExpression::CaseInsensitiveOption);
    return QString(html).replace(emptyBorder, QStringLiteral("\\1=\"1\""));
}

std::unique_ptr<QTextDocument> LoadHtmlPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKorvelError(QStringLiteral("Stránku k tisku %1 nelze přečíst: %2")
                               .arg(QDir::toNativeSeparators(path), file.errorString()));
    auto page = std::make_unique<QTextDocument>();
    // Lines break between words only, as in a browser; Qt would also split a
    // word to squeeze a narrow column.
    QTextOption wrapping = page->defaultTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    page->setDefaultTextOption(wrapping);
    // Linked pictures are named relative to the page.
    page->setBaseUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/')));
    // Both repairs work on the decoded source text, so they have to run before Qt parses it.
    page->setHtml(WithTableBorders(WithEntitySemicolons(DecodeHtmlPage(file.readAll()))));
    return page;
}

void SetUpPrinter(QPrinter &printer, const QTextDocument &page)
{
    // Replaces the whole page layout, so a caller that wants other paper has to set it after this
    // call.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
    const QString title = page.metaInformation(QTextDocument::DocumentTitle);
    printer.setDocName(title.isEmpty() ? QStringLiteral("Korvel") : title);
}

QString PageNumberText(int page, int pageCount)
{
    return QStringLiteral("Strana %1 z %2").arg(page).arg(pageCount);
}

QString PrintDateText(const QDate &day)
{
    // Day and month have no leading zero: 5 March 2026 gives "5. 3. 2026".
    return QStringLiteral("Vytištěno %1").arg(day.toString(QStringLiteral("d. M. yyyy")));
}

// Lays out a clone of the page for this printer, because the paint device and page size change the
// layout. The caller's document stays untouched and can serve the preview and a PDF on different
// paper.
void PrintPage(const QTextDocument &page, QPrinter &printer, const QDate &day)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw EKorvelError(QStringLiteral("Tisk na %1 nelze zahájit.")
                               .arg(printer.printerName().isEmpty() ? printer.outputFileName()
                                                                    : printer.printerName()));
    // The layout is made for the printer, so sizes in points print true.
    std::unique_ptr<QTextDocument> layout(page.clone());
    layout->documentLayout()->setPaintDevice(painter.device());
    const QRectF sheet = printer.pageRect(QPrinter::DevicePixel);
    // Two lines of footer font are reserved; the text sits at the bottom, so the upper line is the
    // gap below the body. A sheet 4000 high with a font height of 50 leaves 3900 for the body.
    const qreal footerHeight = QFontMetricsF(FooterFont(), painter.device()).height() * 2;
    const QRectF body(0, 0, sheet.width(), sheet.height() - footerHeight);
    layout->setPageSize(body.size());
    const int pageCount = layout->pageCount();
    for (int index = 0; index < pageCount; ++index) {
        // Beginning the painter already opened the first sheet; a new page before it would leave a
        // blank one.
        if (index > 0)
            printer.newPage();
        DrawBodyOfPage(painter, *layout, body, index);
        DrawFooter(painter, QRectF(0, body.bottom(), sheet.width(), footerHeight), index + 1,
            pageCount, day);
    }
}

void WritePdf(QTextDocument &page, const QString &pdfPath)
{
    QPrinter paper(QPrinter::HighResolution);
    SetUpPrinter(paper, page);
    // Here the A4 printer only carries the paper layout; the overload below makes the one that
    // writes the file.
    WritePdf(page, pdfPath, paper);
}

void WritePdf(QTextDocument &page, const QString &pdfPath, const QPrinter &paperOf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    // Called for the document title; the next line replaces its A4 layout with the requested
    // paper.
    SetUpPrinter(printer, page);
    printer.setPageLayout(paperOf.pageLayout());
    PrintPage(page, printer);
    // The painter in PrintPage has ended by now, so the result can be judged by the file: a
    // missing or empty one counts as a failure.
    if (!QFileInfo(pdfPath).isFile() || QFileInfo(pdfPath).size() == 0)
        throw EKorvelError(
            QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(QDir::toNativeSeparators(pdfPath)));
}
