// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uPaths.h"
#include "cutplan/uPlanPrint.h"
#include "uPlanShapesFixture.h"

#include <QDir>
#include <QPdfWriter>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

class PlanPrint : public PlanShapesFixture
{
protected:
    QString Pdf(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    // "P" or "L" per page as pdfinfo reads the page sizes.
    static QString Orientations(const QString &file)
    {
        const QString out = RunTool("/usr/bin/pdfinfo", {"-f", "1", "-l", "999", file});
        QString result;
        const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+)"));
        for (auto m = size.globalMatch(out); m.hasNext();) {
            const auto match = m.next();
            result += match.captured(1).toDouble() > match.captured(2).toDouble() ? "L" : "P";
        }
        return result;
    }

    QTemporaryDir m_dir;
};

TEST_F(PlanPrint, OneDocumentWithOnePagePerBoardAndItsOrientation)
{
    AddStock(2800, 2070, 5, "Buk");
    AddStock(1000, 2800, 5, "Dub");
    TPartRow dub = HandRow(-3, 900, 2500);
    dub.Dekor = QStringLiteral("Dub");
    Compute({HandRow(-1, 2000, 2000), HandRow(-2, 2000, 2000), dub});
    ASSERT_EQ(plans.A->AllDesky().size(), 3u);
    QPdfWriter pdf(Pdf("boards.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    EXPECT_EQ(PrintBoardPlans(*plans.A, *drawing, pdf, {}), 3);
    ASSERT_TRUE(QFileInfo::exists(Pdf("boards.pdf")));
    EXPECT_EQ(Orientations(Pdf("boards.pdf")), "PPL");
}

TEST_F(PlanPrint, LabelsFillTheGridAndLeaveNoEmptyPageNorPictures)
{
    AddStock(2800, 2070, 5, "Buk");
    TPartTable parts;
    for (int i = 1; i <= 24; ++i)
        parts.push_back(HandRow(-i, 300, 200));
    Compute(parts);
    QPdfWriter pdf(Pdf("labels.pdf"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setResolution(300);
    const TLabelsResult result = PrintLabels(*plans.A, *drawing, pdf, {});
    EXPECT_EQ(result.Printed, 24);
    EXPECT_EQ(result.Pages, 1);
    EXPECT_TRUE(result.Skipped.isEmpty());
    EXPECT_EQ(Orientations(Pdf("labels.pdf")), "P");
    // The label texts are in the pictures, not in the text layer; the page is not blank.
    const QString png = RunTool("/usr/bin/pdftoppm",
        {"-r", "100", "-gray", "-singlefile", Pdf("labels.pdf"), Pdf("page")});
    QImage page(Pdf("page.pgm"));
    ASSERT_FALSE(page.isNull()) << png.toStdString();
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 250;
    EXPECT_GT(dark, 24);
    // No picture is left in the temporary folder.
    EXPECT_TRUE(QDir(GetTempFolder())
                    .entryList({QStringLiteral("Korvel_np_*")}, QDir::AllEntries)
                    .isEmpty());
}

} // namespace
