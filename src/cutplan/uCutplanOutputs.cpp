// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutplanOutputs.h"

#include "base/uErrors.h"
#include "base/uPrinting.h"
#include "orders/uReportCommand.h"
#include "orders/uZakazkaReport.h"
#include "uNarezovyPlan.h"
#include "uPlanPartsList.h"
#include "uPlanShapes.h"

#include <functional>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>

namespace {

QString FileValue(const QCommandLineParser &parser, const char *option)
{
    const QString name = QString::fromUtf8(option);
    if (!parser.isSet(name))
        return {};
    const QString file = parser.value(name);
    const QFileInfo info(file);
    if (file.trimmed().isEmpty() || info.fileName().isEmpty())
        throw EKorvelError(QStringLiteral("Volba --%1: chybí název souboru.").arg(name));
    if (!info.absoluteDir().exists())
        throw EKorvelError(QStringLiteral("Volba --%1: složka %2 neexistuje.")
                               .arg(name, QDir::toNativeSeparators(info.absolutePath())));
    return file;
}

int FontIndex(const QCommandLineParser &parser)
{
    if (!parser.isSet(QStringLiteral("font")))
        return 0;
    const QString text = parser.value(QStringLiteral("font")).trimmed();
    for (int i = 0; i < 5; ++i)
        if (text == QString::number(PlanFontMm(i)))
            return i;
    throw EKorvelError(
        QStringLiteral("Volba --font: velikost písma je 2, 3, 5, 10 nebo 15 mm, ne „%1“.")
            .arg(text));
}

// The document is drawn into a temporary file beside the target, which it
// replaces only when complete.
void WritePdfFile(const QString &target, const std::function<void(QPdfWriter &)> &draw)
{
    QTemporaryFile partial(
        QFileInfo(target).absolutePath() + QStringLiteral("/.korvel-XXXXXX.pdf"));
    if (!partial.open())
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(target)));
    partial.close();
    {
        QPdfWriter pdf(partial.fileName());
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setResolution(300);
        draw(pdf);
    }
    QFile::remove(target);
    if (!QFile::rename(partial.fileName(), target))
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(target)));
    partial.setAutoRemove(false);
}

QString Now()
{
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

} // namespace

void DeclareCutplanOutputs(TCommandParser &parser)
{
    parser.AddOption("html", "Zapíše soupis dílců zvoleného plánu jako HTML.", "soubor");
    parser.AddOption("pdf", "Zapíše soupis dílců jako PDF přes korvel-print.", "soubor");
    parser.AddOption(
        "boards-pdf", "Zapíše desky zvoleného plánu do PDF, desku na stranu.", "soubor");
    parser.AddOption("labels-pdf", "Zapíše štítky dílců zvoleného plánu do PDF.", "soubor");
    parser.AddOption("legend-html", "Zapíše legendu olepení jako HTML.", "soubor");
    parser.AddOption("font", "Velikost písma pro tisk v mm: 2 (výchozí), 3, 5, 10 nebo 15.", "mm");
    parser.AddOption("colour", "Barevný tisk desek.");
    parser.AddOption("check-overlap", "Překrytí kót při tisku desek.");
    parser.AddOption("detailed", "Detailní popis dílců.");
    parser.AddOption("texture", "Texturované dílce.");
}

TCutplanOutputs ReadCutplanOutputs(const QCommandLineParser &parser)
{
    TCutplanOutputs o;
    o.html = FileValue(parser, "html");
    o.pdf = FileValue(parser, "pdf");
    o.boardsPdf = FileValue(parser, "boards-pdf");
    o.labelsPdf = FileValue(parser, "labels-pdf");
    o.legendHtml = FileValue(parser, "legend-html");
    o.print.FontIndex = FontIndex(parser);
    o.print.Colour = parser.isSet(QStringLiteral("colour"));
    o.print.CheckOverlap = parser.isSet(QStringLiteral("check-overlap"));
    o.detailed = parser.isSet(QStringLiteral("detailed"));
    o.texture = parser.isSet(QStringLiteral("texture"));
    return o;
}

void WriteCutplanOutputs(const TCutplanOutputs &o, TNarezovyPlan &plan, const QString &planName,
    const TPlanShapes *drawing, const QStringList &bandingRows, QTextStream &out)
{
    const auto written = [&](const QString &what, const QString &file) {
        out << QStringLiteral("%1 plánu %2 zapsán do %3.")
                   .arg(what, planName, QDir::toNativeSeparators(file))
            << Qt::endl;
    };
    if (!o.html.isEmpty() || !o.pdf.isEmpty()) {
        const QString html = PartsListHtml(plan, Now());
        if (!o.html.isEmpty()) {
            WriteHtmlPage(o.html, html);
            written(QStringLiteral("Soupis dílců"), o.html);
        }
        if (!o.pdf.isEmpty()) {
            QTemporaryDir scratch;
            const QString page = QDir(scratch.path()).filePath(PlanPageFileName());
            WriteHtmlPage(page, html);
            WritePdf(page, o.pdf);
            written(QStringLiteral("Soupis dílců (PDF)"), o.pdf);
        }
    }
    if (!o.boardsPdf.isEmpty() && drawing) {
        int pages = 0;
        WritePdfFile(o.boardsPdf,
            [&](QPdfWriter &pdf) { pages = PrintBoardPlans(plan, *drawing, pdf, o.print); });
        out << QStringLiteral("Desky plánu %1 zapsány do %2 (stran: %3).")
                   .arg(planName, QDir::toNativeSeparators(o.boardsPdf), QString::number(pages))
            << Qt::endl;
    }
    if (!o.labelsPdf.isEmpty() && drawing) {
        TLabelsResult labels;
        WritePdfFile(o.labelsPdf, [&](QPdfWriter &pdf) {
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            labels = PrintLabels(plan, *drawing, pdf, o.print);
        });
        out << QStringLiteral("Štítky plánu %1 zapsány do %2 (štítků: %3, stran: %4).")
                   .arg(planName, QDir::toNativeSeparators(o.labelsPdf),
                       QString::number(labels.Printed), QString::number(labels.Pages))
            << Qt::endl;
        if (!labels.Skipped.isEmpty())
            out << QStringLiteral("Bez štítku (tvar dílce nelze přečíst): %1")
                       .arg(labels.Skipped.join(QStringLiteral(", ")))
                << Qt::endl;
    }
    if (!o.legendHtml.isEmpty()) {
        WriteHtmlPage(o.legendHtml, LegendHtml(bandingRows, Now()));
        out << QStringLiteral("Legenda olepení zapsána do %1.")
                   .arg(QDir::toNativeSeparators(o.legendHtml))
            << Qt::endl;
    }
}
