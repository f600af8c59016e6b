// SPDX-License-Identifier: GPL-3.0-or-later
// DXF files read back by an independent reader (ezdxf): no audit errors, the
// layers named as passed, the expected entities on each.
#include "common/uDxfReader.h"
#include "common/uTestDataFolder.h"
#include "uShpdbTestSupport.h"

#include <QImage>

namespace {

// Exports a drawn cutting plan to DXF and checks the file through the JSON that ReadDxf returns.
// The set-up stores a visible and a hidden part and runs one drawing pass with a board and an
// arrow, because the export takes its layout items from the last pass. Export then writes the file
// with five named layers, and the tests compare entity counts, texts and extents per layer. The
// dimension text is added after the pass and still belongs to it.
class ShpdbDxf : public TShpdbTest
{
protected:
    void SetUp() override
    {
        TShpdbTest::SetUp();
        // The image is left unfilled, since no test here reads its pixels; it serves as the device
        // that a drawing pass needs.
        image = QImage(1200, 800, QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(SHPDB_SetDrawParams(cid, &image, 1, 0, 0, 0, 0, 1200, 800), 0);
        // A board with two parts as the cutting plan draws it.
        TShapeRecord a = Rect(600, 300);
        WithCorner(a, ciTL, coRoundOuter, 50, 50); // circular: a bulge
        WithCorner(a, ciBR, coRoundInner, 60, 30); // elliptic: chords
        WithEdge(a, eiT, eoCutCentredRect, 0, 0, 100, 0, 40, 40);
        a.BandMask = 0b111; // top, right, bottom
        part = Store(a, 10, 10);
        const TShapeRecord hole = Rect(80, 40);
        int h = 0;
        ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, part, &hole, 100, 150, 0, 0, 0, &h), 0);
        ASSERT_EQ(SHPDB_SetStoredShapeText(cid, part, -1, QStringLiteral("1 - Bok (1)")), 0);
        // The hidden part reaches x = 900, so it would show in both the entity count and the
        // largest x if it were exported.
        hidden = Store(Rect(200, 200), 700, 10);
        ASSERT_EQ(SHPDB_SetStoredShapeVisible(cid, hidden, 0), 0);
        ASSERT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
        // Layout items go in before the draw call, which closes the pass they belong to.
        ASSERT_EQ(SHPDB_DrawLayoutRect(cid, 0, 0, 1000, 500, 0, 0x00FFFFFF, 1), 0);
        ASSERT_EQ(SHPDB_DrawLayoutArrow(cid, 1015, 490, 1015, 10, 0, 15, 15, 0), 0);
        ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
        ASSERT_EQ(SHPDB_DrawLayoutDimText(
                      cid, QStringLiteral("7"), QString(), -1, 0, 10, 10, 610, 10, 0, 1, 2),
            0);
    }
    int Export(const QString &file, bool textLayer = true, int dxfUnits = 0)
    {
        // The text layer and the units vary between tests; the other four layers stay switched on.
        // Units 0 write lengths as stored, and 1 writes centimetres.
        return SHPDB_ExportDXF(cid, file, 1, QStringLiteral("Deska"), 1, QStringLiteral("Dílec"),
            textLayer, QStringLiteral("Text"), 1, QStringLiteral("Olepení"), 1,
            QStringLiteral("Kóta"), 0, dxfUnits, 10, 1);
    }
    QImage image;
    int part = -1;
    int hidden = -1;
};

TEST_F(ShpdbDxf, BoardReadsBackWithLayersAndEntities)
{
    TTestDataFolder data;
    const QString file = data.File(QStringLiteral("plán_1.dxf"));
    ASSERT_EQ(Export(file), 0) << LastError().toStdString();
    const QJsonObject r = ReadDxf(file);
    EXPECT_EQ(r[QStringLiteral("errors")].toInt(), 0);
    // The layer names hold Czech letters, so the declared code page must fit the bytes for them to
    // read back unchanged.
    EXPECT_EQ(r[QStringLiteral("encoding")].toString(), QStringLiteral("cp1250"));
    const QStringList table = r[QStringLiteral("table")].toVariant().toStringList();
    for (const char *name : {"Deska", "Dílec", "Text", "Olepení", "Kóta"})
        EXPECT_TRUE(table.contains(QString::fromUtf8(name))) << name;
    const QJsonObject layers = r[QStringLiteral("layers")].toObject();
    const QJsonObject shape = layers[QStringLiteral("Dílec")].toObject();
    EXPECT_EQ(
        shape[QStringLiteral("count")].toInt(), 2); // outline and hole; the hidden part is left out
    EXPECT_EQ(shape[QStringLiteral("closed")].toInt(), 2);
    // One bulge for the circular corner; the elliptic corner is made of straight chords and adds
    // none.
    EXPECT_EQ(shape[QStringLiteral("bulges")].toInt(), 1);
    // The part starts at x = 10 and is 600 wide, so it ends at 610.
    EXPECT_NEAR(shape[QStringLiteral("maxx")].toDouble(), 610, 1e-6);
    const QJsonObject board = layers[QStringLiteral("Deska")].toObject();
    EXPECT_EQ(board[QStringLiteral("count")].toInt(), 3); // rectangle, arrow shaft and head
    // Segments 1 (the top piece before the cut), 2 and 3; the cut's own segments 5..8 are not
    // banded.
    EXPECT_EQ(layers[QStringLiteral("Olepení")].toObject()[QStringLiteral("count")].toInt(), 3);
    const QStringList texts = layers[QStringLiteral("Text")]
                                  .toObject()[QStringLiteral("texts")]
                                  .toVariant()
                                  .toStringList();
    EXPECT_TRUE(texts.contains(QStringLiteral("1 - Bok (1)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("7")));
    const QStringList dims = layers[QStringLiteral("Kóta")]
                                 .toObject()[QStringLiteral("texts")]
                                 .toVariant()
                                 .toStringList();
    // The overall size of the part, apart from the chain of pieces checked below.
    EXPECT_TRUE(dims.contains(QStringLiteral("600")));
    EXPECT_TRUE(dims.contains(QStringLiteral("300")));
    // The chain along the top edge: round corner 50, 200 to the cut, the cut 100, 250 to the end.
    for (const char *chain : {"50", "200", "100", "250"})
        EXPECT_TRUE(dims.contains(QString::fromLatin1(chain))) << chain;
}

TEST_F(ShpdbDxf, LayersSwitchOffAndUnitsConvert)
{
    TTestDataFolder data;
    const QString file = data.File(QStringLiteral("cm.dxf"));
    ASSERT_EQ(Export(file, false, 1), 0);
    const QJsonObject r = ReadDxf(file);
    EXPECT_EQ(r[QStringLiteral("errors")].toInt(), 0);
    const QJsonObject layers = r[QStringLiteral("layers")].toObject();
    // A layer that is switched off is absent from the entities altogether, rather than present
    // with a count of 0.
    EXPECT_FALSE(layers.contains(QStringLiteral("Text")));
    // The right edge at 610 mm becomes 61 cm.
    EXPECT_NEAR(
        layers[QStringLiteral("Dílec")].toObject()[QStringLiteral("maxx")].toDouble(), 61, 1e-6);
}

TEST_F(ShpdbDxf, OnlyTheLastDrawingPassCounts)
{
    TTestDataFolder data;
    // This pass replaces the one from the set-up, so its board and arrow are forgotten, while the
    // stored shapes are drawn again.
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0); // a pass without the board rectangle
    const QString file = data.File(QStringLiteral("b.dxf"));
    ASSERT_EQ(Export(file), 0);
    const QJsonObject layers = ReadDxf(file)[QStringLiteral("layers")].toObject();
    EXPECT_FALSE(layers.contains(QStringLiteral("Deska")));
    EXPECT_TRUE(layers.contains(QStringLiteral("Dílec")));
}

TEST_F(ShpdbDxf, FileErrorsAnswerTheirCodes)
{
    TTestDataFolder data;
    // The folder does not exist, so the file cannot be created; this has its own code and leaves
    // an error text, unlike the bad arguments below.
    EXPECT_EQ(Export(data.File(QStringLiteral("missing/folder/a.dxf"))), shpdbDxfCreate);
    EXPECT_FALSE(LastError().isEmpty());
    // An empty name is refused for a layer that is switched on.
    EXPECT_EQ(SHPDB_ExportDXF(cid, data.File(QStringLiteral("a.dxf")), 1, QString(), 1,
                  QStringLiteral("x"), 1, QStringLiteral("t"), 1, QStringLiteral("b"), 1,
                  QStringLiteral("d"), 0, 0, 10, 1),
        shpdbBadArgument);
    // The layer names are all filled in here, so the refusal comes from the unit code 9.
    EXPECT_EQ(SHPDB_ExportDXF(cid, data.File(QStringLiteral("a.dxf")), 1, QStringLiteral("r"), 1,
                  QStringLiteral("x"), 1, QStringLiteral("t"), 1, QStringLiteral("b"), 1,
                  QStringLiteral("d"), 0, 9, 10, 1),
        shpdbBadArgument);
}

} // namespace
