// SPDX-License-Identifier: GPL-3.0-or-later
// Order parts laid at their stored shapes' sizes, and the boards drawn in real
// shape containers over a real orders database.
#include "cutplan/uDeska.h"
#include "cutplan/uDesky.h"
#include "data/uDMDatabase.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeVisualParams.h"
#include "uPlanBuilders.h"
#include "uPlanShapesFixture.h"

#include <QImage>

namespace {

// What the part's shape column holds before the measurement: nothing, a readable record, or bytes
// that are no record.
enum class TStored { Nothing, Record, Damaged };

// One row of the size table: the part and its stored shape first, then the expected layout size
// and the record expected in the database afterwards. The layout and the record can differ,
// because turning a part changes its layout size only.
struct TSizeCase
{
    const char *name;
    int orientace;
    double delka, sirka; // the part row
    TStored stored;
    float recordWidth, recordHeight; // of the stored shape
    bool measured; // false: the shape cannot be read
    double layoutSirka, layoutDelka;
    float storedWidthAfter, storedHeightAfter; // the row's record afterwards
};

class ShapeSizes : public OnEnginesWithCases<PlanShapesFixture, TSizeCase>
{
protected:
    // Reads through a container holder of its own, so the result comes from the database and not
    // from a shape the provider may still keep loaded. The record is returned by value and
    // outlives the local holder.
    TShapeRecord ReadBack(int id)
    {
        TInstances reader;
        TShapes &container = *reader.Instance(reader.NewInstance());
        BindToOrderParts(container, OrdersPath());
        return container.LoadShape(id, true)->Record();
    }
};

// Bytes that cannot be read as a shape. Tests also compare the column with them afterwards, to
// show that a damaged value is not overwritten.
const QByteArray kDamaged("to není tvar");

class PlanShapes : public OnEngines<PlanShapesFixture>
{
};

class PlanShapesOnServer : public PlanShapesFixture
{
protected:
    // The test on this fixture stops and starts the server, so it runs on PostgreSQL alone.
    TEngine Engine() const override { return TEngine::PostgreSql; }
};

} // namespace

KORVEL_ENGINES(PlanShapes);

TEST_P(ShapeSizes, LayoutSizeOfTheStoredShape)
{
    const TSizeCase &c = TheCase();
    int id = 0;
    // A case with a record stores it together with the part. The other two start from a plain
    // part, and the damaged one then has its column overwritten.
    if (c.stored == TStored::Record)
        id = AddShapedPart(
            c.delka, c.sirka, RectRecord(c.recordWidth, c.recordHeight), {}, c.orientace);
    else
        id = AddPart(c.delka, c.sirka, c.orientace);
    if (c.stored == TStored::Damaged)
        PutStoredValue(id, kDamaged);
    TParametric parametric(QSqlDatabase(), Db());
    TShapeSizeProvider provider(Db(), OrdersPath(), parametric);
    TPartRow row = Row(id, c.delka, c.sirka);

    const std::optional<TLayoutSize> size = provider.LayoutSize(row);

    ASSERT_EQ(size.has_value(), c.measured);
    if (!c.measured) {
        // There is no size to compare, so the test ends once the stored bytes are confirmed
        // unchanged.
        EXPECT_EQ(StoredValue(id), kDamaged) << "a damaged shape is left as it is";
        return;
    }
    EXPECT_DOUBLE_EQ(size->Sirka, c.layoutSirka);
    EXPECT_DOUBLE_EQ(size->Delka, c.layoutDelka);
    // Read after the measurement, because LayoutSize may itself write: the 400 x 500 record of a
    // 720 x 560 part comes back as 560 x 720.
    const TShapeRecord after = ReadBack(id);
    EXPECT_FLOAT_EQ(after.Width, c.storedWidthAfter);
    EXPECT_FLOAT_EQ(after.Height, c.storedHeightAfter);
}

// Orientation 10 lays the part 560 wide and 720 long, while 12 swaps the two and leaves the stored
// record alone. A square part shows no difference.
INSTANTIATE_TEST_SUITE_P(Cases, ShapeSizes,
    ::testing::Combine(::testing::Values(TEngine::Sqlite, TEngine::PostgreSql),
        ::testing::Values(TSizeCase{"AtThePartsSize", 10, 720, 560, TStored::Record, 560, 720, true,
                              560, 720, 560, 720},
            TSizeCase{"OldSizeIsResizedAndWritten", 10, 720, 560, TStored::Record, 400, 500, true,
                560, 720, 560, 720},
            TSizeCase{"GrainAcrossTheRecordIsTurned", 12, 720, 560, TStored::Record, 560, 720, true,
                720, 560, 560, 720},
            TSizeCase{"SquarePartIsNotTurned", 12, 600, 600, TStored::Record, 600, 600, true, 600,
                600, 600, 600},
            // The row gets a fresh record; the size is the library's copy only.
            TSizeCase{"EmptyColumnTakesThePartsSize", 10, 720, 560, TStored::Nothing, 0, 0, true,
                560, 720, 0, 0},
            TSizeCase{"DamagedShapeIsNotMeasured", 10, 720, 560, TStored::Damaged, 0, 0, false, 0,
                0, 0, 0})),
    [](const auto &info) {
        // GoogleTest needs a unique name for each combination, so the engine is added to the name
        // of the case.
        std::ostringstream name;
        name << std::get<1>(info.param).name << "_" << std::get<0>(info.param);
        return name.str();
    });

TEST_P(PlanShapes, HandPartsKeepTheirOwnSizeWithoutReadingAShape)
{
    TParametric parametric(QSqlDatabase(), Db());
    TShapeSizeProvider provider(Db(), OrdersPath(), parametric);
    // No part row with key -1 exists, so the size has to come from the row passed in.
    const std::optional<TLayoutSize> size = provider.LayoutSize(HandRow(-1, 500, 400));
    ASSERT_TRUE(size.has_value());
    EXPECT_DOUBLE_EQ(size->Sirka, 400);
    EXPECT_DOUBLE_EQ(size->Delka, 500);
}

TEST_P(PlanShapes, BoardsPartsBandingsLabelsAndTextures)
{
    AddStock(400, 400, 5, "Buk"); // tried first and dropped: too small for the shaped part
    AddStock(2800, 2070, 5, "Buk");
    const int white = AddOlepeni("ABS bílá");
    const int beech = AddOlepeni("ABS buk");
    TShapeRecord record = RectRecord(300, 600);
    // Bit n of the mask marks side n as banded and SegBepId[n] holds the banding's id. 0b101
    // therefore bands sides 0 and 2, and the hole's 0b10 its side 1. An id has to fit into one
    // byte.
    record.BandMask = 0b101;
    record.SegBepId[0] = uint8_t(beech);
    record.SegBepId[2] = uint8_t(beech);
    TShapeRecord hole = RectRecord(80, 40);
    hole.BandMask = 0b10;
    hole.SegBepId[1] = uint8_t(white);
    const int shaped = AddShapedPart(600, 300, record, {{hole, 100, 200}});
    auto options = std::make_shared<TPlanOptions>();
    options->Texturovat = true;

    Compute({HandRow(-1, 500, 400)}, 4, options);

    ASSERT_EQ(plans.A->AllDesky().size(), 1u);
    const TDeska &board = *plans.A->AllDesky()[0];
    TShapes *container = drawing->Container(board);
    ASSERT_NE(container, nullptr);
    EXPECT_FALSE(container->ReuseLoaded());
    EXPECT_FALSE(container->AutoSave());
    EXPECT_EQ(container->DatabasePath(), OrdersPath());
    EXPECT_EQ(container->TableName(), QStringLiteral("kd_ZakazkaKorpusDilce"));
    EXPECT_EQ(container->IdColumnName(), QStringLiteral("idZakazkaKorpusDilce"));
    EXPECT_EQ(container->ColumnName(), QStringLiteral("Shape"));
    ASSERT_EQ(container->RectangleCount(), 1);
    const TRectangle &outline = container->RectangleAt(0);
    // The board is drawn with its width across and its length down, 2070 x 2800, starting at the
    // origin.
    EXPECT_EQ(QRectF(QPointF(outline.X1(), outline.Y1()), QPointF(outline.X2(), outline.Y2())),
        QRectF(0, 0, 2070, 2800));
    ASSERT_EQ(container->ArrowCount(), 1);
    const TArrow &arrow = container->ArrowAt(0);
    // The arrow runs along the length, 15 mm outside the right edge (2070 + 15) and 10 mm short of
    // each end.
    EXPECT_EQ(QLineF(arrow.X1(), arrow.Y1(), arrow.X2(), arrow.Y2()), QLineF(2085, 2790, 2085, 10));
    ASSERT_EQ(container->Count(), 2);

    const TDilec &part = *PlacedA(shaped);
    TShape *shape = drawing->Shape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Id(), shaped);
    EXPECT_EQ(shape->HoleCount(), 1);
    // The drawing is placed at the inner rectangle, the part without its kerf. With a kerf of 4
    // that starts 2 mm from the edge.
    EXPECT_FLOAT_EQ(shape->Position().X(), float(part.Inner().X1()));
    EXPECT_FLOAT_EQ(shape->Position().Y(), float(part.Inner().Y1()));
    EXPECT_FLOAT_EQ(shape->Position().X(), 2); // half a kerf inside the board
    EXPECT_EQ(shape->Text(), QStringLiteral("%1 - (1)").arg(part.SequenceNumber()));
    EXPECT_EQ(shape->Texture().FileName(), QStringLiteral("Buk.jpg"));

    const TDilec &hand = *PlacedA(-1);
    TShape *rectangle = drawing->Shape(hand);
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->Id(), -1);
    EXPECT_FLOAT_EQ(rectangle->Record().Width, 400);
    EXPECT_FLOAT_EQ(rectangle->Record().Height, 500);
    EXPECT_FLOAT_EQ(rectangle->Position().Y(), float(hand.Inner().Y1()));

    // The outline's bandings first, then the hole's, each once.
    TOlepeniList &olepeni = plans.A->Olepeni();
    ASSERT_EQ(olepeni.Count(), 2);
    EXPECT_EQ(olepeni.Item(0)->IdOlepeni, beech);
    // The beech banding is registered first but was inserted second, so it gets palette colour 1.
    // The colour depends on the position in the table, not on the order of use.
    EXPECT_EQ(olepeni.Item(0)->Barva, OlepeniBarva(1).Nazev());
    EXPECT_EQ(olepeni.Item(1)->IdOlepeni, white);
    EXPECT_EQ(olepeni.Item(1)->Popis, QStringLiteral("ABS bílá"));
    EXPECT_EQ(olepeni.Item(1)->Barva, OlepeniBarva(0).Nazev());
    EXPECT_EQ(plans.B->Olepeni().Count(), 2);

    // Relabelling and retexturing change the shapes already drawn; the pointers obtained above
    // stay valid and show the new text.
    plans.A->RelabelAll(true);
    EXPECT_EQ(shape->Text(), QStringLiteral("Novák\r\nKuchyň\r\nK1\r\nBok\r\n(1)"));
    EXPECT_EQ(rectangle->Text(), QStringLiteral("Ručně vložené dílce\r\nR1\r\n(1)"));
    plans.A->RetextureAll(false);
    EXPECT_EQ(shape->Texture().FileName(), QString());

    // Two boards (plans A and B); the dropped ones are gone, and so are the
    // rest with their plans.
    EXPECT_EQ(holder->Count(), 2);
    // The drawings go with their plan, so `board`, `part`, `shape` and the other references into
    // plan A must not be used after this.
    plans.A.reset();
    plans.B.reset();
    EXPECT_EQ(holder->Count(), 0);
}

TEST_P(PlanShapes, TurnedPartIsDrawnTurned)
{
    AddStock(2800, 2070, 5, "Buk");
    const int id = AddShapedPart(720, 560, RectRecord(560, 720), {}, 12);

    Compute();

    const TDilec &part = *PlacedA(id);
    EXPECT_DOUBLE_EQ(part.Sirka(), 720);
    EXPECT_DOUBLE_EQ(part.Delka(), 560);
    TShape *shape = drawing->Shape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_FLOAT_EQ(shape->Angle(), 90);
    // The turn lives in the angle. The record stays 560 x 720 and only the layout size is swapped
    // to 720 x 560, so drawing a turned part does not alter its stored shape.
    EXPECT_FLOAT_EQ(shape->Record().Width, 560) << "the record keeps the part's own frame";
    EXPECT_FLOAT_EQ(shape->LayoutWidth(), 720);
    EXPECT_FLOAT_EQ(shape->LayoutHeight(), 560);
}

TEST_P(PlanShapes, UnreadableShapeIsLaidAsAKerfSquareWithoutADrawing)
{
    AddStock(2800, 2070, 5, "Buk");
    const int id = AddPart(720, 560);
    PutStoredValue(id, kDamaged);

    Compute({}, 4);

    const TDilec *part = PlacedA(id);
    ASSERT_NE(part, nullptr);
    EXPECT_DOUBLE_EQ(part->Sirka(), 0);
    EXPECT_DOUBLE_EQ(part->Delka(), 0);
    // A part of size zero still takes up its kerf, 0 + 4, and so keeps a place on the board.
    EXPECT_DOUBLE_EQ(part->Outer().Width(), 4);
    EXPECT_FALSE(part->HasShape());
    EXPECT_EQ(StoredValue(id), kDamaged);
    EXPECT_TRUE(part->Info().ShapeDamaged);
    // The damaged part is reported by the second plan too, so either plan can be asked for it.
    ASSERT_EQ(plans.B->PoskozeneDilce().size(), 1u);
    EXPECT_EQ(plans.B->PoskozeneDilce()[0]->Key(), id);
}

TEST_P(PlanShapes, ComputingAgainWritesNothing)
{
    AddStock(2800, 2070, 5, "Buk");
    AddShapedPart(720, 560, RectRecord(400, 500)); // resized by the first computation
    AddShapedPart(720, 560, RectRecord(560, 720), {}, 12);
    AddPart(500, 300);
    Compute();
    // The snapshot follows the first computation because that one does write: it resizes the 400 x
    // 500 record and fills the empty column of the third part.
    const QStringList before = Rows(QStringLiteral("kd_ZakazkaKorpusDilce"));

    Compute();

    EXPECT_EQ(Rows(QStringLiteral("kd_ZakazkaKorpusDilce")), before);
    EXPECT_EQ(plans.A->AllDesky().size(), 1u);
}

TEST_P(PlanShapes, EveryOneOfManyBoardsIsDrawn)
{
    AddStock(1000, 1000, 100, "Buk");
    // The band on side 0 serves as a mark. A plain rectangle drawn in place of the stored shape
    // would have the right size but no band.
    TShapeRecord banded = RectRecord(900, 900);
    banded.BandMask = 0b1;
    for (int i = 0; i < 80; ++i)
        AddShapedPart(900, 900, banded); // one board each
    Compute();

    ASSERT_EQ(plans.A->AllDesky().size(), 80u);
    for (const TDeska *board : plans.A->AllDesky()) {
        const TDilec &part = *board->GetRadek(0)->GetDilec(0);
        TShape *shape = drawing->Shape(part);
        ASSERT_NE(shape, nullptr) << "board " << board->Number();
        EXPECT_EQ(shape->Record().BandMask, 0b1u)
            << "board " << board->Number() << " read no shape";
    }
    // Two plans with 80 boards each, one container per board.
    EXPECT_EQ(holder->Count(), 160);
    EXPECT_EQ(m_data.Ui().Texts(TScriptedUserInterface::TKind::Error), QStringList());
}

TEST_P(PlanShapes, DataModuleGivesTheBoardsTheBandingColours)
{
    const QString katalog = m_data.File(QStringLiteral("Data/Katalog.sqlite"));
    ASSERT_TRUE(EnsureCatalogueDatabase(katalog));
    auto dataModule = TDMDatabase::CreateForPath(katalog);
    AddStock(2800, 2070, 5, "Buk");
    const int first = AddOlepeni("ABS bílá");
    TShapeRecord record = RectRecord(600, 900);
    // With four banded sides the image holds enough of the banding colour to count.
    record.BandMask = 0b1111;
    for (int s = 0; s < 4; ++s)
        record.SegBepId[s] = uint8_t(first);
    AddShapedPart(900, 600, record);
    const QColor palette = OlepeniBarva(0).Color();
    const auto pixelsOfPalette = [this, &palette](const QString &name) {
        const QString file = m_data.File(name);
        drawing->Container(*plans.A->AllDesky()[0])->SaveImage(file);
        // The conversion gives 32 bits per pixel, which the cast of a scan line to QRgb below
        // depends on.
        const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                count += std::abs(qRed(line[x]) - palette.red()) < 30
                    && std::abs(qGreen(line[x]) - palette.green()) < 30
                    && std::abs(qBlue(line[x]) - palette.blue()) < 30;
        }
        return count;
    };

    Compute({}, 4, {}, dataModule.get());
    EXPECT_GT(pixelsOfPalette(QStringLiteral("s.png")), 500);

    // The plans release their containers from the holder, so they have to go before it is
    // replaced.
    plans.A.reset();
    plans.B.reset();
    holder = std::make_unique<TInstances>(); // a holder without the colours
    Compute({}, 4, {}, nullptr);
    // The same part drawn without the data module has no such pixel, which shows that the colour
    // counted above comes from the bandings.
    EXPECT_EQ(pixelsOfPalette(QStringLiteral("bez.png")), 0);
}

// The server restarts between two computations of one window: the second
// reads every stored shape again, on connections opened anew.
TEST_F(PlanShapesOnServer, ShapesAreReadAgainAfterTheServerCameBack)
{
    AddStock(2800, 2070, 5, "Buk");
    const int turned = AddShapedPart(720, 560, RectRecord(560, 720), {}, 12);
    const int plain = AddShapedPart(600, 300, RectRecord(300, 600));
    // The first computation leaves connections open, and the restart below cuts them. Without it
    // the second one would not have to recover from anything.
    Compute();
    ASSERT_EQ(plans.A->PoskozeneDilce().size(), 0u);
    TPostgresCluster::Shared()->Stop();
    TPostgresCluster::Shared()->Start();

    Compute();

    EXPECT_EQ(plans.A->PoskozeneDilce().size(), 0u) << "a shape was not read after the restart";
    ASSERT_NE(PlacedA(turned), nullptr);
    // 720 is the turned width and 300 below is the stored one, so both checks look at parts whose
    // shapes had to be handled again after the restart.
    EXPECT_DOUBLE_EQ(PlacedA(turned)->Sirka(), 720);
    ASSERT_NE(drawing->Shape(*PlacedA(plain)), nullptr);
    EXPECT_FLOAT_EQ(drawing->Shape(*PlacedA(plain))->Record().Width, 300);
}
