// SPDX-License-Identifier: GPL-3.0-or-later
#include "uReportCommand.h"

#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "data/uDMDatabase.h"
#include "uZakazkaReport.h"
#include "uZakazkaReportScope.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {

// Produces the report of an order or sheet in one of three ways: handed to the print program,
// written as an HTML page, or converted to PDF from such a page. RunReport checks the options,
// opens the orders database and picks the way; a PDF is always made from a page on disk, which is
// a temporary one under this name when no HTML file was asked for. WritePdf and the option and
// database helpers also serve callers outside this file.
const QString kPageName = QStringLiteral("Korvel.html");

// Answers the absolute folder with a closing slash, so a file name can be appended directly:
// "out/a.html" run from /tmp gives "/tmp/out/". The folder is never created.
QString ExistingFolderOf(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.absoluteDir().exists())
        throw EKorvelError(QStringLiteral("Složka %1 neexistuje.")
                               .arg(QDir::toNativeSeparators(info.absolutePath())));
    return info.absolutePath() + QLatin1Char('/');
}

// Writes the page and its pictures; answers the page's path.
QString WritePage(TDMDatabase &dm, const TReportScope &scope, const QString &pagePath)
{
    TZakazkaReportOptions options;
    // The page folder is taken from the page's own path, which keeps the pictures beside the page.
    options.pageFolder = ExistingFolderOf(pagePath);
    const QString html = TZakazkaReport(dm, scope).Build(options);
    WriteHtmlPage(pagePath, html);
    return pagePath;
}

} // namespace

void WritePdf(const QString &pagePath, const QString &pdfPath)
{
    // The temporary file sits in the target's folder, so the final rename stays on one file
    // system. Until auto-removal is switched off, every throw below also deletes it.
    QTemporaryFile partial(ExistingFolderOf(pdfPath) + QStringLiteral(".korvel-XXXXXX.pdf"));
    if (!partial.open())
        throw EKorvelError(QStringLiteral("Soubor PDF %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(pdfPath), partial.errorString()));
    // Closing does not delete the file; its name stays reserved for the print program to write to.
    partial.close();
    QProcess print;
    print.start(PrintProgramPath(), {QStringLiteral("--pdf"), partial.fileName(), pagePath});
    if (!print.waitForStarted())
        throw EKorvelError(QStringLiteral("Tiskový program %1 nelze spustit.")
                               .arg(QDir::toNativeSeparators(PrintProgramPath())));
    // -1 waits without limit; the default would give up after 30 seconds, which a long report
    // could exceed.
    print.waitForFinished(-1);
    if (print.exitStatus() != QProcess::NormalExit || print.exitCode() != 0)
        throw EKorvelError(QStringLiteral("Tiskový program nezapsal PDF %1: %2")
                               .arg(QDir::toNativeSeparators(pdfPath),
                                   QString::fromLocal8Bit(print.readAllStandardError()).trimmed()));
    // QFile::rename does not overwrite an existing file, so the old PDF has to go first. A failed
    // removal surfaces as a failed rename.
    QFile::remove(pdfPath);
    if (!QFile::rename(partial.fileName(), pdfPath))
        throw EKorvelError(
            QStringLiteral("Soubor PDF %1 nelze zapsat.").arg(QDir::toNativeSeparators(pdfPath)));
    // The file now belongs to the caller under its final name, so the destructor must leave it
    // alone.
    partial.setAutoRemove(false);
}

std::unique_ptr<TDMDatabase> OpenOrdersForCommand()
{
    // A server database is named in Korvel.ini; whether it is there the connection tells.
    if (!DatabaseExists(OrdersDatabasePath()))
        throw EKorvelError(
            QStringLiteral("Databáze zakázek %1 neexistuje; vytvořte ji příkazem „korvel init“.")
                .arg(QDir::toNativeSeparators(OrdersDatabasePath())));
    return TDMDatabase::CreateFromSettings();
}

QString FileOption(const TCommandParser &options, const char *name)
{
    if (!options.IsSet(name))
        return {};
    const QString file = options.Value(name);
    // Trimming serves only this test; the value is returned exactly as typed.
    if (file.trimmed().isEmpty())
        throw EUsageError(
            QStringLiteral("Volba --%1: chybí název souboru.").arg(QString::fromUtf8(name)));
    return file;
}

void DeclareReport(TCommandParser &parser)
{
    parser.AddOption("order", "Sestava celé zakázky s tímto klíčem.", "id");
    parser.AddOption("sheet", "Sestava jen zakázkového listu s tímto klíčem.", "id");
    parser.AddOption("html", "Zapíše stránku do souboru, obrázky dílců vedle ní.", "soubor");
    parser.AddOption("pdf", "Zapíše sestavu jako PDF přes korvel-print.", "soubor");
}

int RunReport(TCommandContext &context)
{
    const TReportScope scope = ReportScopeOptions(context.options);
    const QString html = FileOption(context.options, "html");
    const QString pdf = FileOption(context.options, "pdf");
    const std::unique_ptr<TDMDatabase> dm = OpenOrdersForCommand();
    if (html.isEmpty() && pdf.isEmpty()) {
        PrintZakazkaReport(*dm, scope);
        context.out << QStringLiteral("Sestava předána tiskovému programu.") << Qt::endl;
        return 0;
    }
    // Without --html the page and its pictures live only as long as the PDF needs them.
    QTemporaryDir scratch;
    // The scratch folder is created in either case, but its failure matters only when the page
    // goes there. It is deleted on return, so it has to be declared outside the PDF step.
    if (html.isEmpty() && !scratch.isValid())
        throw EKorvelError(QStringLiteral("Dočasnou složku pro sestavu nelze vytvořit."));
    const QString page = WritePage(*dm, scope, html.isEmpty() ? scratch.filePath(kPageName) : html);
    if (!html.isEmpty())
        context.out << QStringLiteral("Stránka zapsána do %1.").arg(QDir::toNativeSeparators(html))
                    << Qt::endl;
    if (!pdf.isEmpty()) {
        WritePdf(page, pdf);
        context.out << QStringLiteral("PDF zapsáno do %1.").arg(QDir::toNativeSeparators(pdf))
                    << Qt::endl;
    }
    return 0;
}
