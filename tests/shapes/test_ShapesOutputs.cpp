// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a container and its outputs: layout extents, labels, pictures,
// textures, printing to PDF and DXF read back by an independent reader.
#include "base/uErrors.h"
#include "common/uDxfReader.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeParams.h"
#include "shapes/uShapeVisualParams.h"
#include "test_ShapesFixture.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace {

QString RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "595.276 x 841.89" of the first page.
QSizeF PdfPageSize(const QString &file)
{
    const QString info = RunProgram(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)")).match(info);
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

int CountPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

int NonWhitePixels(const QImage &image)
{
    return image.width() * image.height() - CountPixels(image, qRgb(255, 255, 255));
}

class OutputsTest : public ShapesTest
{
protected:
    TShape *AddPart(float width, float height, float x = 0, float y = 0)
    {
        TShape *shape = shapes->LoadShape(AddPartRow(RectRecord(width, height)), true);
        shape->Position().SetX(x);
        shape->Position().SetY(y);
        return shape;
    }
    // The device pixel of a layout point in the current view.
    QPoint Pixel(float x, float y) const
    {
        float zoom = 0, left = 0, top = 0;
        SHPDB_GetView(shapes->nCID(), &zoom, &left, &top);
        return {int((x - left) * zoom), int((y - top) * zoom)};
    }
    QString Picture(const QString &name, const char *format, QColor colour)
    {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(colour);
        const QString file = data.File(name);
        EXPECT_TRUE(image.save(file, format));
        return file;
    }
};

} // namespace

TEST_F(OutputsTest, LayoutExtentsOfShapesRectanglesAndArrows)
{
    EXPECT_EQ(shapes->LayoutWidth(), 0);
    EXPECT_EQ(shapes->LayoutHeight(), 0);
    shapes->AddRectangle(0, 0, 100, 50);
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 110);
    EXPECT_FLOAT_EQ(shapes->LayoutHeight(), 60);
    shapes->AddArrow(115, 40, 115, 10);
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 125);
    TShape *part = AddPart(600, 300, 50, 20);
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 660);
    EXPECT_FLOAT_EQ(shapes->LayoutHeight(), 330);
    part->SetAngle(90); // laid out 300 wide and 600 high
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 360);
    EXPECT_FLOAT_EQ(shapes->LayoutHeight(), 630);
    part->SetVisible(false);
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 125);
}

TEST_F(OutputsTest, AddDimensionReplacesTheTextOfTheSameLabel)
{
    shapes->AddDimension(3, QStringLiteral("první"), 0, 0, 100, 0, -1);
    shapes->AddDimension(3, QStringLiteral("druhý"), 0, 0, 100, 0, 20);
    ASSERT_EQ(shapes->Dimensions().size(), 1u);
    EXPECT_EQ(shapes->Dimensions()[0].Text, QStringLiteral("druhý"));
    EXPECT_EQ(shapes->Dimensions()[0].FontHeight, -1);
    shapes->AddDimension(3, QStringLiteral("jiná čára"), 0, 0, 100, 1, -1);
    shapes->AddDimension(-1, QStringLiteral("bez dílce"), 0, 0, 100, 0, -1);
    EXPECT_EQ(shapes->Dimensions().size(), 3u);
    shapes->ClearDimensions();
    EXPECT_TRUE(shapes->Dimensions().empty());
}

TEST_F(OutputsTest, SegmentLabelLiesOnTheLaidOutSegment)
{
    TShape *part = AddPart(600, 300, 100, 50);
    part->AddSegmentLabel(1, -1, QStringLiteral("ABS 2"));
    ASSERT_EQ(shapes->Dimensions().size(), 1u);
    const TShapeDimension &label = shapes->Dimensions()[0];
    EXPECT_EQ(label.IdShape, part->IdShape());
    EXPECT_EQ(label.Text, QStringLiteral("ABS 2"));
    EXPECT_FLOAT_EQ(std::min(label.X1, label.X2), 100);
    EXPECT_FLOAT_EQ(std::max(label.X1, label.X2), 700);
    EXPECT_FLOAT_EQ(label.Y1, 50);
    EXPECT_FLOAT_EQ(label.Y2, 50);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, DrawingNeedsADeviceAndRedrawsOnLayoutChanges)
{
    TRectangle &board = shapes->AddRectangle(0, 0, 200, 100);
    shapes->Show(); // no device: nothing drawn, nothing reported
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
    QImage image(300, 200, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->ZoomParams().ZoomFit(true, true);
    shapes->Show();
    EXPECT_EQ(CountPixels(image, qRgb(255, 0, 0)), 0);
    board.SetFillColour(0x0000FF); // red as 0x00BBGGRR; redraws at once
    EXPECT_GT(CountPixels(image, qRgb(255, 0, 0)), 1000);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, PickingShapesAndSegments)
{
    TShape *part = AddPart(600, 300);
    QImage image(400, 400, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->ZoomParams().ZoomFit(true, true);
    shapes->Show();
    const QPoint centre = Pixel(300, 150);
    EXPECT_EQ(shapes->PickShape(centre.x(), centre.y()), part);
    EXPECT_EQ(shapes->PickShape(2, 398), nullptr);
    const QPoint top = Pixel(300, 0);
    const TSegmentPick pick = part->PickSegment(top.x(), top.y() + 1, 5);
    EXPECT_EQ(pick.SegId, 1);
    EXPECT_EQ(pick.HoleId, -1);
    EXPECT_LE(part->PickSegment(centre.x(), centre.y(), 5).SegId, 0);
}

TEST_F(OutputsTest, DrawAloneEmphasisesTheGivenHole)
{
    TShape *part = AddPart(600, 300);
    THole *hole = part->AddHole(RectRecord(100, 50), 200, 100, 0, 0, 0);
    ASSERT_NE(hole, nullptr);
    QImage image(400, 300, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->ZoomParams().ZoomFit(true, true);
    shapes->Show();
    part->DrawAlone();
    const QImage plain = image.copy();
    EXPECT_GT(NonWhitePixels(plain), 0);
    part->DrawAlone(hole);
    EXPECT_NE(image, plain);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, SaveImageDrawsACopyAtOnePixelPerMillimetre)
{
    AddPart(600, 300);
    shapes->AddDimension(-1, QStringLiteral("deska"), 0, 0, 600, 0, -1);
    std::vector<int> initialised;
    holder->SetOnInstanceInit([&](TShapes &c) { initialised.push_back(c.nCID()); });
    const QString file = data.File(QStringLiteral("dilec.png"));
    shapes->SaveImage(file);
    // The copy is made like any container of the holder (banding colours and all).
    ASSERT_EQ(initialised.size(), 2u);
    EXPECT_NE(initialised[1], shapes->nCID());
    const QImage saved(file);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(610, 310)); // 610.5 and 310.5, halves to even
    EXPECT_GT(NonWhitePixels(saved), 1000);
    EXPECT_EQ(holder->Count(), 1); // the temporary copy is gone
    EXPECT_EQ(shapes->Count(), 1);
    EXPECT_FALSE(shapes->DrawParams().HasDevice());
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, SaveImageOfAnEmptyContainerWritesABlankPicture)
{
    const QString file = data.File(QStringLiteral("prazdny.bmp"));
    shapes->SaveImage(file);
    EXPECT_FALSE(QImage(file).isNull());
    shapes->SaveImage(data.File(QStringLiteral("chybi/slozka.png")));
    EXPECT_EQ(Errors().size(), 1);
    EXPECT_TRUE(
        Errors().value(0).startsWith(QStringLiteral("Chyba při ukládání souboru obrázku.")));
}

TEST_F(OutputsTest, TextureBitmapIsSharedAcrossCaseAndOutlivesItsFile)
{
    const QString file = Picture(QStringLiteral("Buk.bmp"), "BMP", QColor(0, 0, 255));
    TShape *first = AddPart(200, 100);
    first->Texture().SetFileName(file);
    const QString file2 = Picture(QStringLiteral("Javor.png"), "PNG", QColor(0, 0, 255));
    TShape *plain = AddPart(200, 100, 0, 120);
    plain->Texture().SetFileName(file2); // not a texture format: drawn without
    EXPECT_EQ(plain->Texture().Bitmap(), nullptr);
    const QString image = data.File(QStringLiteral("textura.png"));
    const QRgb blue = qRgb(0, 0, 255);
    const QRgb fill = qRgb(0xEF, 0xEF, 0xEF); // the outline fill 15724527
    shapes->SaveImage(image);
    QImage saved(image);
    ASSERT_FALSE(saved.isNull());
    const int textured = CountPixels(saved, blue);
    EXPECT_GT(textured, 2000);
    // The second part is drawn with its plain fill, about as large.
    EXPECT_GT(CountPixels(saved, fill), textured / 2);

    ASSERT_TRUE(QFile::remove(file));
    TShape *second = AddPart(200, 100, 0, 240);
    second->Texture().SetFileName(data.Path() + QStringLiteral("BUK.BMP"));
    EXPECT_EQ(second->Texture().Bitmap(), first->Texture().Bitmap());
    shapes->SaveImage(image);
    saved = QImage(image);
    EXPECT_GT(CountPixels(saved, blue), textured * 3 / 2);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, ExportPictureFitsTheLargerSide)
{
    TShape *part = AddPart(600, 300);
    const QString file = data.File(QStringLiteral("Dilce1_1.png"));
    part->ExportPicture(file, 200, 200);
    const QImage picture(file);
    ASSERT_FALSE(picture.isNull());
    // 1/3 pixel per mm: 200 x 100 plus equal margins.
    EXPECT_EQ(picture.width() - picture.height(), 100);
}

struct TPrintCase
{
    float width, height;
    QPageLayout::Orientation before;
    bool landscapePage;
};

void PrintTo(const TPrintCase &c, std::ostream *os)
{
    *os << c.width << "x" << c.height
        << (c.before == QPageLayout::Portrait ? "_from_portrait" : "_from_landscape");
}

class PrintTest : public OutputsTest, public ::testing::WithParamInterface<TPrintCase>
{
};

TEST_P(PrintTest, PrintsToPdfOnThePageThatFitsAndRestoresTheOrientation)
{
    const TPrintCase c = GetParam();
    shapes->AddRectangle(0, 0, c.width, c.height);
    TShape *part = AddPart(c.width / 2, c.height / 2, 10, 10);
    part->Texture().SetFileName(Picture(QStringLiteral("Dub.bmp"), "BMP", Qt::darkYellow));
    shapes->AddDimension(-1, QStringLiteral("Deska 1"), 0, c.height, c.width, c.height, -1);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = data.File(QStringLiteral("tisk.pdf"));
    printer.setOutputFileName(pdf);
    printer.setPageOrientation(c.before);

    shapes->PrintShapes(printer, false, 5, true);

    EXPECT_EQ(printer.pageLayout().orientation(), c.before);
    const QSizeF page = PdfPageSize(pdf);
    ASSERT_FALSE(page.isEmpty()) << RunProgram("pdfinfo", {pdf}).toStdString();
    EXPECT_EQ(page.width() > page.height(), c.landscapePage);
    EXPECT_TRUE(RunProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Deska 1")));
    EXPECT_EQ(holder->Count(), 1);
    EXPECT_FALSE(part->Texture().FileName().isEmpty()); // only the copy printed without
    EXPECT_FLOAT_EQ(shapes->DimParams().MaxPercent(), 2.0f);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(OutputsTest, PrinterThatCannotStartKeepsItsOrientation)
{
    shapes->AddRectangle(0, 0, 1000, 300);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(data.File(QStringLiteral("chybi/tisk.pdf")));
    printer.setPageOrientation(QPageLayout::Portrait);
    EXPECT_THROW(shapes->PrintShapes(printer, true, 5, false), EKorvelError);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(holder->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Orientation, PrintTest,
    ::testing::Values(TPrintCase{1000, 300, QPageLayout::Portrait, true},
        TPrintCase{300, 1000, QPageLayout::Landscape, false},
        TPrintCase{500, 500, QPageLayout::Landscape, false}));

TEST_F(OutputsTest, DxfExportIsReadBackWithItsLayers)
{
    shapes->AddRectangle(0, 0, 800, 400);
    TShape *part = AddPart(600, 300, 10, 10);
    part->EditRecord([](TShapeRecord &record) {
        record.BandMask = 0x1;
        record.SegBepId[0] = 1;
    });
    part->SetText(QStringLiteral("Bok"));
    QImage image(400, 300, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->ZoomParams().ZoomFit(true, true);
    shapes->Show();
    const QString file = data.File(QStringLiteral("deska_1.dxf"));
    shapes->ExportDxf(file, TDxfSettings());
    ASSERT_TRUE(QFile::exists(file));
    const QJsonObject dxf = ReadDxf(file);
    EXPECT_EQ(dxf[QStringLiteral("errors")].toInt(), 0);
    const QStringList layers = DxfUsedLayers(dxf);
    for (const QString &layer : DxfLayerTable())
        EXPECT_TRUE(layers.contains(layer))
            << layer.toStdString() << " in " << layers.join('|').toStdString();
    shapes->ExportDxf(data.File(QStringLiteral("chybi/deska.dxf")), TDxfSettings());
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_TRUE(Errors()[0].startsWith(QStringLiteral("Nepodařilo se vytvořit DXF soubor.")));
}
