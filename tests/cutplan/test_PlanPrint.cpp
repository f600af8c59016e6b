// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/uIniFile.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "cutplan/uPlanCompare.h"
#include "cutplan/uPlanPrint.h"
#include "uPlanShapesFixture.h"

#include <QDir>
#include <QImage>
#include <QPdfWriter>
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
    const QString png = RunTool(
        "/usr/bin/pdftoppm", {"-r", "100", "-gray", "-singlefile", Pdf("labels.pdf"), Pdf("page")});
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

namespace {

TEST_F(PlanPrint, BandingMetresPerBandingOfThePlacedParts)
{
    AddStock(2800, 2070, 5, "Buk");
    const int white = AddOlepeni("ABS bílá");
    const int beech = AddOlepeni("ABS buk");
    TShapeRecord record = RectRecord(300, 600);
    record.BandMask = 0b101; // two opposite edges of 600 mm
    record.SegBepId[0] = uint8_t(beech);
    record.SegBepId[2] = uint8_t(beech);
    TShapeRecord hole = RectRecord(80, 40);
    hole.BandMask = 0b10;
    hole.SegBepId[1] = uint8_t(white);
    AddShapedPart(600, 300, record, {{hole, 100, 200}});
    AddShapedPart(600, 300, record);
    Compute();
    std::vector<std::pair<int, double>> metres;
    for (const TBandingMetres &m : BandingMetres(*plans.A, *drawing))
        metres.emplace_back(m.IdOlepeni, m.Metry);
    std::sort(metres.begin(), metres.end());
    const double beechMetres = metres.size() == 2 ? metres[1].second : 0;
    ASSERT_EQ(metres.size(), 2u);
    EXPECT_EQ(metres[0].first, white);
    EXPECT_GT(metres[0].second, 0);
    EXPECT_LT(metres[0].second, 0.1);
    EXPECT_EQ(metres[1].first, beech);
    // Either 300 or 600 mm edges, on both parts, twice each.
    EXPECT_TRUE(beechMetres == 1.2 || beechMetres == 2.4) << beechMetres;
}

TEST_F(PlanPrint, ComparisonSideBySide)
{
    AddStock(2800, 2070, 5, "Buk", 18, 100, true);
    Compute({HandRow(-1, 2000, 1000), HandRow(-2, 2000, 1000), HandRow(-3, 1000, 2700)});
    const std::vector<TPlanComparisonRow> rows =
        ComparePlans(PlanChoices(plans), TZbytekMode::Procenta, 5);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].Caption, "Desek Buk 18 mm");
    EXPECT_EQ(rows[0].Values,
        QStringList({QString::number(plans.A->AllDesky().size()),
            QString::number(plans.B->AllDesky().size())}));
    EXPECT_EQ(rows[1].Caption, "Výtěžnost (%)");
    EXPECT_EQ(rows[1].Values[0], FloatToText(RoundHalfEven(plans.A->Vyteznost(), 2)));
    EXPECT_EQ(rows[4].Caption, "Nezařazené dílce");
    EXPECT_EQ(rows[2].Values[1],
        FloatToText(RoundHalfEven(plans.B->AllDesky().size() * 2.8 * 2.07 * 100, 2)));
}

TEST_F(PlanPrint, LabelSettingsAreRememberedAndADamagedValueIsNoCalibration)
{
    WriteLabelSettings({1.5, -2, 7});
    TLabelSettings s = ReadLabelSettings();
    EXPECT_DOUBLE_EQ(s.OffsetLeft, 1.5);
    EXPECT_DOUBLE_EQ(s.OffsetTop, -2);
    EXPECT_EQ(s.StartCell, 7);
    TIniFile(IniFileName()).WriteString("NarezovyPlan", "StitkyPosunVlevo", "abc");
    s = ReadLabelSettings();
    EXPECT_DOUBLE_EQ(s.OffsetLeft, 0);
    EXPECT_DOUBLE_EQ(s.OffsetTop, -2);
}

} // namespace

namespace {

TEST_F(PlanPrint, APartWhoseShapeCannotBeReadIsListedAndGetsNoLabel)
{
    AddStock(2800, 2070, 5, "Buk");
    const int good = AddShapedPart(600, 300, RectRecord(300, 600));
    const int damaged = AddShapedPart(500, 400, RectRecord(400, 500));
    PutStoredValue(damaged, QByteArray("to není tvar"));
    Compute();
    const std::vector<TUnplacedRow> rows = UnplacedRows(*plans.A);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].Duvod.isEmpty());
    QPdfWriter pdf(Pdf("labels.pdf"));
    const TLabelsResult result = PrintLabels(*plans.A, *drawing, pdf, {});
    EXPECT_EQ(result.Printed, 1) << result.Skipped.join(",").toStdString();
    EXPECT_EQ(result.Skipped.size(), 1);
    const TDilec *placed = PlacedA(good);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(PartLabelText(*placed),
        QStringLiteral("%1 - (1)\n600 x 300 Buk").arg(placed->SequenceNumber()));
}

} // namespace
