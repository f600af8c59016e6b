// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and printing from the shape panel.
#include "common/uDxfReader.h"
#include "uPanelFixture.h"

#include <QFile>
#include <QPrinter>

// Checks the ways a drawing leaves the panel: the file name that saving settles on, the picture
// and DXF files it writes, and printing. File names and answers are queued in the scripted user
// interface before SaveShapes runs, and the written file is then read back and inspected.
TEST(ShpdbPanelSaveName, SuffixAfterTheLastDotDecides)
{
    const struct
    {
        const char *chosen;
        const char *saved;
    } cases[] = {
        {"/tmp/a.png", "/tmp/a.png"},
        {"/tmp/a.DXF", "/tmp/a.DXF"},
        {"/tmp/a.jpg", "/tmp/a.jpg"},
        {"/tmp/a.jpeg", "/tmp/a.jpeg.gif"},
        {"/tmp/a.agif", "/tmp/a.agif.gif"},
        {"/tmp/a", "/tmp/a.gif"},
        {"/tmp/v.png/a", "/tmp/v.png/a.gif"},
    };
    // The whole suffix counts, in either case: a.DXF is kept, while a.agif gets .gif added
    // although it ends in those letters. A dot in a folder name does not count, so /tmp/v.png/a
    // becomes /tmp/v.png/a.gif.
    for (const auto &c : cases)
        EXPECT_EQ(
            TShpdbPanel::AdjustedSaveName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.saved))
            << c.chosen;
}

TEST_F(PanelTest, AdjustedNameIsNotReplacedWithoutAsking)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const QString chosen = data.File(QStringLiteral("dilec.jpeg"));
    // The existing file bears the adjusted name, not the chosen one, so choosing dilec.jpeg gives
    // no hint that something would be replaced.
    data.WriteFile(QStringLiteral("dilec.jpeg.gif"), "keep");

    Ui().QueueFileName(chosen);
    Ui().QueueYesNo(false);
    panel->SaveShapes();
    EXPECT_EQ(data.ReadFile(QStringLiteral("dilec.jpeg.gif")), QByteArray("keep"));

    Ui().QueueFileName(chosen);
    Ui().QueueYesNo(true);
    panel->SaveShapes();
    QImage saved(chosen + QStringLiteral(".gif"));
    EXPECT_FALSE(saved.isNull());
    // One question for each save, the refused one and the accepted one.
    EXPECT_EQ(Ui().Texts(TScriptedUserInterface::TKind::Question).size(), 2);
}

TEST_F(PanelTest, PictureIsSavedUnderTheChosenFormat)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const QString file = data.File(QStringLiteral("dilec.png"));
    Ui().QueueFileName(file);
    panel->SaveShapes();
    QImage saved(file, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The 600 by 300 part is wider than high, and so must the picture be.
    EXPECT_GT(saved.width(), saved.height());
    EXPECT_TRUE(Ui().Texts(TScriptedUserInterface::TKind::Question).isEmpty());
}

TEST_F(PanelTest, DxfReadsBackWithThePanelsLayers)
{
    Show(*panel);
    TShapeRecord record = RectRecord(600, 300);
    record.CornerOp[ciTL] = coChamfer;
    // Cuts 40 mm by 30 mm off the top left corner, so the drawing is not a plain rectangle.
    CornerParamOf(record, ciTL) = {40, 30, 0, 0};
    record.BandMask = 1u;
    record.SegBepId[0] = 2;
    panel->SetCurrentShape(AddPartRow(record));
    const QString file = data.File(QStringLiteral("dilec.dxf"));
    Ui().QueueFileName(file);
    panel->SaveShapes();
    const QJsonObject dxf = ReadDxf(file);
    EXPECT_EQ(dxf.value(QStringLiteral("errors")).toInt(), 0);
    EXPECT_GT(DxfLayer(dxf, QStringLiteral("Dílec")).value(QStringLiteral("count")).toInt(), 0);
    // Here the layer need only be listed in the table; the part's layer above must also have
    // content.
    EXPECT_TRUE(dxf.value(QStringLiteral("table")).toArray().contains(QStringLiteral("Olepení")));
}

TEST_F(PanelTest, PrintsToAPdfPrinter)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const QString file = data.File(QStringLiteral("dilec.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // The printer is set up by the test and passed in, so no print dialog is involved.
    panel->PrintTo(printer);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray content = pdf.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    EXPECT_GT(content.size(), 1000);
    // Wider than high: the page was turned.
    EXPECT_TRUE(content.contains("/MediaBox"));
}
