// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaReport.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "shapes/uShape.h"
#include "uHTMLReport.h"
#include "uZakazkaData.h"
#include "uZakazkaReportSumace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Builds the HTML page of an order or a sheet and saves or prints it. Build hangs lambdas on the
// scope walk; they read the current rows of one private TZakazkaData and append to the report,
// while each part is also fed to a TZakazkaSumace. The summaries are written after the walk, once
// their totals are complete. WriteHtmlPage saves finished HTML, and PrintZakazkaReport builds a
// page in the temporary folder and passes it on.
const QString kPageName = QStringLiteral("Korvel.html");
// As the data module writes them for printing.
constexpr int kPictureSize = 200;

QString Text(const TDataset &d, const char *field)
{
    return d.AsString(QLatin1String(field));
}

// A null field becomes empty text, so it stays distinct from a real 0 on the page.
QString Number(const TDataset &d, const char *field)
{
    return ReportFloatText(d.Value(QLatin1String(field)));
}

QString Date(const TDataset &d)
{
    return ReportDateText(d.AsDateTime(QStringLiteral("Datum")));
}

// Combines the current part row with values the data module works out from the part's key: the
// area and the bandings. The row's Olepeni is kept as text because the summary only compares and
// prints it.
TSumaceDilecInput SumaceInput(TDMDatabase &dm, const TDataset &d, int idZakazkaKorpus)
{
    TSumaceDilecInput p;
    p.idZakazkaKorpusDilce = d.AsInteger(QStringLiteral("idZakazkaKorpusDilce"));
    p.idZakazkaKorpus = idZakazkaKorpus;
    p.sirkaCalc = d.AsFloat(QStringLiteral("SirkaCalc"));
    p.delkaCalc = d.AsFloat(QStringLiteral("DelkaCalc"));
    p.tloustka = d.AsFloat(QStringLiteral("Tloustka"));
    p.dekor = Text(d, "Dekor");
    p.olepeni = Number(d, "Olepeni");
    p.material = Text(d, "Material");
    p.evCislo = Text(d, "EvCislo");
    p.shape = d.Value(QStringLiteral("Shape")).toByteArray();
    p.plocha = dm.DilecPlocha(p.idZakazkaKorpusDilce, true);
    QStringList ids;
    dm.DilecOlepeniSeznam(p.idZakazkaKorpusDilce, true, &ids);
    // The keys arrive as texts. Each gives one banding record, with the length this part uses of
    // that banding.
    for (const QString &text : ids) {
        const int id = text.toInt();
        const TOlepeniInfo info = dm.OlepeniInfo(id);
        p.bandings.push_back({id, info.Popis, info.Tloustka, info.Sirka,
            dm.DilecOlepeniDelkaId(p.idZakazkaKorpusDilce, id, true)});
    }
    return p;
}

// Compares absolute paths, which Qt can form for a file that does not exist; that matters because
// the target has just been removed when this is called.
bool SameFile(const QString &a, const QString &b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

TZakazkaReport::TZakazkaReport(TDMDatabase &dm, const TReportScope &scope)
    : m_dm(dm)
    , m_scope(scope)
{
}

void TZakazkaReport::WritePicture(
    const QString &folder, int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    // Removed first, so a picture that cannot be written now is never an old one.
    const QString target =
        folder + THTMLReport::PictureFileName(idZakazkaKorpus, idZakazkaKorpusDilce);
    QFile::remove(target);
    // When the target is the very path the data module uses for its own pictures, the module
    // writes the file itself.
    if (SameFile(
            target, TDMDatabase::ZakazkaDilecPngFileName(idZakazkaKorpus, idZakazkaKorpusDilce))) {
        m_dm.ZakazkaDilecPng(idZakazkaKorpus, idZakazkaKorpusDilce);
        return;
    }
    // Another folder: straight there, never through the shared temporary folder.
    try {
        // A null shape writes nothing, and since the old file is already gone the part simply has
        // no picture.
        if (const TShape *shape = m_dm.ZakazkaShape(idZakazkaKorpusDilce))
            shape->ExportPicture(target, kPictureSize, kPictureSize);
    } catch (...) {
        // The page then shows no picture for the part.
    }
}

QString TZakazkaReport::Build(const TZakazkaReportOptions &options)
{
    QString folder = options.pageFolder.isEmpty() ? GetTempFolder() : options.pageFolder;
    // File names are appended by plain concatenation, so the slash is required: "out" and "a.png"
    // would otherwise become "outa.png".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // Calling an empty std::function throws, hence the test for callers that want no progress.
    const auto progress = [&options] {
        if (options.progress)
            options.progress();
    };

    THTMLReport report(kPageName, folder);
    QStringList barvy;
    // The list must be filled before the summary object is built, because that takes it in its
    // constructor and looks up banding colours in it.
    m_dm.OlepeniBarvyList(&barvy);
    TZakazkaSumace sumace(barvy);
    TZakazkaData data(m_dm);

    // The lambdas capture local objects by reference. That holds because the walk runs and ends
    // inside this method; the visitor must not be kept beyond it.
    TScopeVisitor visitor;
    visitor.zakazka = [&] {
        const TDataset &z = data.qZakazka();
        report.AddNadpis(Text(z, "Nazev"), Date(z), Text(z, "Popis"));
    };
    visitor.list = [&] {
        progress();
        const TDataset &l = data.qZakazkaList();
        report.AddZakazkaList(Text(l, "Nazev"), Date(l), Text(l, "PocetKorpusu"));
        report.BeginKorpusy();
    };
    // Closes the carcass table that the list callback opened, so the two must stay paired.
    visitor.listEnd = [&] { report.EndTableHr(); };
    visitor.korpus = [&] {
        const TDataset &k = data.qZakazkaKorpus();
        report.AddKorpus(Text(k, "EvCislo"), Number(k, "Sirka"), Number(k, "Vyska"),
            Number(k, "Hloubka"), Number(k, "Olepeni"), Text(k, "Dekor"), Text(k, "Popis"));
    };
    visitor.dilec = [&] {
        progress();
        const TDataset &d = data.qZakazkaKorpusDilce();
        const int idKorpus = data.qZakazkaKorpus().AsInteger(QStringLiteral("idZakazkaKorpus"));
        sumace.Add(SumaceInput(m_dm, d, idKorpus));
        const int idDilec = d.AsInteger(QStringLiteral("idZakazkaKorpusDilce"));
        // With pictures off the file is still removed, so one from an earlier run cannot turn up
        // beside the new page.
        if (options.pictures)
            WritePicture(folder, idKorpus, idDilec);
        else
            QFile::remove(folder + THTMLReport::PictureFileName(idKorpus, idDilec));
        report.AddKorpusDilec(Text(d, "EvCislo"), Number(d, "SirkaCalc"), Number(d, "DelkaCalc"),
            Number(d, "Tloustka"), Number(d, "Olepeni"), Text(d, "Dekor"), Text(d, "Popis"));
    };
    WalkReportScope(data, m_scope, visitor);
    sumace.Write(report);
    return report.GetHtml();
}

void WriteHtmlPage(const QString &fileName, const QString &html)
{
    const QByteArray bytes = EncodeCp1250(html);
    QSaveFile file(fileName);
    // The order matters: commit() comes last and runs only after a full write. QSaveFile writes to
    // a temporary file until then, so on any failure the existing page stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKorvelError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
}

void PrintZakazkaReport(
    TDMDatabase &dm, const TReportScope &scope, const std::function<void()> &progress)
{
    // pageFolder stays empty, so Build puts the pictures in the same temporary folder as the page
    // path given to PrintHtml.
    TZakazkaReportOptions options;
    options.progress = progress;
    const QString html = TZakazkaReport(dm, scope).Build(options);
    PrintHtml(GetTempFolder() + kPageName, html);
}
