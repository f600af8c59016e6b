// SPDX-License-Identifier: GPL-3.0-or-later
// The data module's shape set, size synchronisation of part shapes, the part
// measures of both table sets and the part pictures.
#include "test_DMDatabaseShapesFixture.h"

#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "data/uShapeRozmerSync.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"

#include <QFile>
#include <QImage>

namespace {

// The four low bits, one for each side of a rectangle; the value 0x1 used further down bands a
// single side.
constexpr quint32 kAllFour = 0xF;

} // namespace

// The shapes stored and read back on each engine, through the shape library's own connection.
class DMDatabaseShapesOn : public OnEngines<DMDatabaseShapesTest>
{
};

KORVEL_ENGINES(DMDatabaseShapesOn);

TEST_P(DMDatabaseShapesOn, ShapeSetIsBoundToTheOrderParts)
{
    TShapes &set = dm->ZakazkaShapes();
    // Compares addresses, so the set in the instance list must be the very object ZakazkaShapes
    // returns and not a second one.
    EXPECT_EQ(dm->Instances().At(dm->ShapeSetIndex()), &set);
    EXPECT_GE(set.nCID(), 0);
    EXPECT_FALSE(set.AutoSave());
    EXPECT_EQ(set.DatabasePath(), dm->ZakazkaPath());
    EXPECT_EQ(set.TableName(), QStringLiteral("kd_ZakazkaKorpusDilce"));
    EXPECT_EQ(set.IdColumnName(), QStringLiteral("idZakazkaKorpusDilce"));
    EXPECT_EQ(set.ColumnName(), QStringLiteral("Shape"));
}

TEST_P(DMDatabaseShapesOn, ShapeSetIsFreedWithTheModule)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 12, 700, 500);
    const TShape *shape = dm->ZakazkaShape(part);
    ASSERT_NE(shape, nullptr);
    // Both numbers are copied out before the reset, because shape points into the module and must
    // not be read afterwards.
    const int nCID = dm->ZakazkaShapes().nCID();
    const int idShape = shape->IdShape();
    int visible = 0;
    // The library answers 0 on success. The same call has to succeed now, or its failure after the
    // reset would prove nothing about the freeing.
    ASSERT_EQ(SHPDB_GetStoredShapeVisible(nCID, idShape, &visible), 0);

    dm.reset();
    EXPECT_NE(SHPDB_GetStoredShapeVisible(nCID, idShape, &visible), 0);
}

TEST_P(DMDatabaseShapesOn, EmptyShapeColumnGetsFreshRecordThenTheComputedSize)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 12, 700, 500);
    ASSERT_TRUE(StoredShape(true, part).isNull());

    const TShape *shape = dm->ZakazkaShape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_FALSE(StoredShape(true, part).isNull()); // the fresh record went into the row
    // The shape's width comes from the part's Sirka and its height from its Delka, so 700 x 500
    // becomes 500 wide and 700 high.
    EXPECT_EQ(shape->Record().Width, 500.0f);
    EXPECT_EQ(shape->Record().Height, 700.0f);
    EXPECT_EQ(shape->Record().Head, 4);
    EXPECT_EQ(shape->Angle(), 90.0f); // 12 with length and width different
    // The library measures the synchronised outline, not the stored 0 x 0.
    EXPECT_DOUBLE_EQ(dm->DilecPlocha(part, true), 350000.0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_P(DMDatabaseShapesOn, CataloguePartWithoutShapeIsMeasuredAtItsSize)
{
    const int korpus = AddPlainKorpus(false);
    const int part = AddPart(false, korpus, 10, 600, 400);
    // 600 x 400 = 240000. The size comes from the part's row, as there is no stored outline to
    // measure.
    EXPECT_DOUBLE_EQ(dm->DilecPlocha(part, false), 240000.0);
    EXPECT_TRUE(StoredShape(false, part).isNull()); // a measure writes nothing
    EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(part, false), 0.0); // nothing banded yet
}

TEST_P(DMDatabaseShapesOn, MeasuresOfPartsWithoutShapeLeaveTheRowsEmpty)
{
    // The flag chooses the table set: false for the catalogue, true for the orders. Both must
    // behave alike here.
    for (const bool zakazka : {false, true}) {
        const int korpus = AddPlainKorpus(zakazka);
        const int part = AddPart(zakazka, korpus, 12, 700, 500);
        const int other = AddPart(zakazka, korpus, 10, 600, 400);

        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(part, zakazka), 0.0) << zakazka;
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelkaId(part, 1, zakazka), 0.0) << zakazka;
        EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(korpus, zakazka), 0.0) << zakazka;
        // A list with an old entry shows that DilecOlepeniSeznam clears it first, whereas
        // OlepeniBarvyList appends.
        QStringList list{QStringLiteral("1")};
        dm->DilecOlepeniSeznam(part, zakazka, &list);
        EXPECT_TRUE(list.isEmpty()) << zakazka;
        // Measured at the part's size, though nothing is stored.
        EXPECT_DOUBLE_EQ(dm->DilecPlocha(part, zakazka), 350000.0) << zakazka;
        EXPECT_DOUBLE_EQ(dm->DilecPlocha(other, zakazka), 240000.0) << zakazka;
        EXPECT_TRUE(StoredShape(zakazka, part).isNull()) << zakazka;
        EXPECT_TRUE(StoredShape(zakazka, other).isNull()) << zakazka;
    }
    // The shape the orders window opens still goes into the row, and measures the same.
    const int part = AddPart(true, AddPlainKorpus(true), 12, 700, 500);
    // This is the contrast to the measures above: loading through ZakazkaShape stores a fresh
    // record in an empty column.
    ASSERT_NE(dm->ZakazkaShape(part), nullptr);
    EXPECT_FALSE(StoredShape(true, part).isNull());
    EXPECT_DOUBLE_EQ(dm->DilecPlocha(part, true), 350000.0);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

// One part with its orientation code and sizes, and the angle in degrees that the sync must give
// its shape.
struct TRotationCase
{
    int orientace;
    double delka, sirka;
    float angle;
};

// Takes the plain fixture and not the one run per engine, because a parameterised test has a
// single parameter type and here that is the rotation case.
class ShapeRotationCase : public DMDatabaseShapesTest,
                          public ::testing::WithParamInterface<TRotationCase>
{
};

TEST_P(ShapeRotationCase, FollowsOrientationAndProportions)
{
    const TRotationCase c = GetParam();
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, c.orientace, c.delka, c.sirka);
    // The outline is stored at the part's own size, so there is nothing to scale and the result of
    // the sync depends on the rotation alone.
    WriteShape(true, part, BandedRecord(float(c.sirka), float(c.delka), 0, 0));

    TShapes &set = dm->ZakazkaShapes();
    TShape *shape = set.LoadShape(part, true);
    ASSERT_NE(shape, nullptr);
    const bool turned = c.angle != 0.0f;
    // The sync returns true only when it changed something, which here means it turned the shape.
    EXPECT_EQ(dm->ShapeRozmerSync(shape, Z(), true), turned);
    EXPECT_EQ(shape->Angle(), c.angle);
    EXPECT_EQ(shape->Record().Width, float(c.sirka));
    EXPECT_EQ(shape->Record().Height, float(c.delka));
    // Once in place, a second sync changes nothing.
    EXPECT_FALSE(dm->ShapeRozmerSync(shape, Z(), true));
    // The record keeps its unturned sizes; only the layout swaps them. For 12 with 700 x 600 the
    // record stays 600 wide and 700 high, and the layout is 700 wide and 600 high.
    if (turned) {
        EXPECT_EQ(shape->LayoutWidth(), float(c.delka));
        EXPECT_EQ(shape->LayoutHeight(), float(c.sirka));
    }
}

// Codes 12 and 34 turn only when the sides differ, and 20 turns in its 800 x 300 case. Codes 10
// and 33 stay at 0 even with unequal sides.
INSTANTIATE_TEST_SUITE_P(DMDatabaseShapes, ShapeRotationCase,
    ::testing::Values(TRotationCase{12, 600, 600, 0}, // square in 12 keeps rotation 0
        TRotationCase{12, 700, 600, 90}, TRotationCase{34, 720, 560, 90},
        TRotationCase{34, 560, 560, 0}, TRotationCase{20, 800, 300, 90},
        TRotationCase{10, 700, 600, 0}, TRotationCase{33, 720, 560, 0}));

TEST_P(DMDatabaseShapesOn, DifferentSizeIsScaledAndWrittenToTheRow)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 10, 700, 500);
    // The stored outline is 100 x 200 and the part needs 500 x 700, so the width grows 5 times and
    // the height 3.5 times: the sides are scaled separately.
    WriteShape(true, part, BandedRecord(100, 200, kAllFour, 1));

    const TShape *shape = dm->ZakazkaShape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Record().Width, 500.0f);
    EXPECT_EQ(shape->Record().Height, 700.0f);
    EXPECT_EQ(shape->Record().BandMask, kAllFour); // banding survives the resize
    // Read from the row and not from the loaded shape, which proves that the new size was saved.
    const TShapeRecord stored = ReadBack(true, part);
    EXPECT_EQ(stored.Width, 500.0f);
    EXPECT_EQ(stored.Height, 700.0f);
    // Four banded sides at the new size: 2 x (500 + 700) = 2400.
    EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(part, true), 2400.0);
}

TEST_P(DMDatabaseShapesOn, OnlyTheMissingSideTakesThePartSize)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 10, 700, 500);
    WriteShape(true, part, BandedRecord(0, 650, 0, 0));

    // Loaded directly from the set, because ZakazkaShape would already synchronise it and leave
    // the call below nothing to change.
    TShape *shape = dm->ZakazkaShapes().LoadShape(part, false);
    ASSERT_TRUE(ShapeRozmerSync(dm->Parametric(), shape, Z(), true));
    // Only the width was 0, so only it takes the part's 500. The height keeps 650 although the
    // part is 700 long, which gives the area 500 x 650 = 325000.
    EXPECT_EQ(shape->Record().Width, 500.0f);
    EXPECT_EQ(shape->Record().Height, 650.0f); // not 0, so left as it is
    EXPECT_DOUBLE_EQ(shape->ShapeArea(false, 10), 325000.0);
    // A null shape is accepted and reported as unchanged.
    EXPECT_FALSE(ShapeRozmerSync(dm->Parametric(), nullptr, Z(), true));
}

TEST_P(DMDatabaseShapesOn, CarcassBandingDiffersBetweenTableSetsByRoundingOrder)
{
    // Each part bands 2 x (30 + 20.0625) = 100.125 mm: 100.12 rounded (half to even).
    for (const bool zakazka : {false, true}) {
        const int korpus = AddPlainKorpus(zakazka);
        for (int i = 0; i < 3; ++i) {
            // 20.0625 is 20 + 1/16, exact in binary as float and double. The halves that get
            // rounded are therefore true halves and not the result of representation error.
            const int part = AddPart(zakazka, korpus, 10, 30, 20.0625);
            WriteShape(zakazka, part, BandedRecord(20.0625f, 30, kAllFour, 1));
            EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(part, zakazka), 100.12) << zakazka;
        }
        // Catalogue: 300.375 rounded once; orders: three times 100.12.
        EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(korpus, zakazka), zakazka ? 300.36 : 300.38);
    }
    EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(999, false), 0.0);
    EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(999, true), 0.0);
}

TEST_P(DMDatabaseShapesOn, MeasuresByBandingWithHoles)
{
    for (const bool zakazka : {false, true}) {
        const int korpus = AddPlainKorpus(zakazka);
        const int part = AddPart(zakazka, korpus, 10, 600, 400);
        TShapeRecord outline = BandedRecord(400, 600, kAllFour, 3);
        // Moves one side from banding 3 to banding 5, while the mask still bands all four.
        outline.SegBepId[0] = 5; // one segment with another banding
        WriteShape(zakazka, part, outline);
        AddStoredHole(zakazka, part, BandedRecord(100, 50, kAllFour, 7), 100, 100);

        const double all = dm->DilecOlepeniDelka(part, zakazka);
        // The outline gives 2 x (400 + 600) = 2000 and the hole 2 x (100 + 50) = 300.
        EXPECT_DOUBLE_EQ(all, 2000.0 + 300.0) << zakazka; // outline and hole
        const double by3 = dm->DilecOlepeniDelkaId(part, 3, zakazka);
        const double by5 = dm->DilecOlepeniDelkaId(part, 5, zakazka);
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelkaId(part, 7, zakazka), 300.0);
        EXPECT_DOUBLE_EQ(by3 + by5, 2000.0);
        // The test does not fix which side is segment 0, so either side length is accepted; the
        // sum with banding 3 must still be the whole outline.
        EXPECT_TRUE(by5 == 400.0 || by5 == 600.0) << by5;
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelkaId(part, 9, zakazka), 0.0);
        // The area ignores the hole.
        EXPECT_DOUBLE_EQ(dm->DilecPlocha(part, zakazka), 240000.0);

        QStringList list{QStringLiteral("zbytek")};
        dm->DilecOlepeniSeznam(part, zakazka, &list);
        // Sorted because the order of the ids is not part of what is tested. The old entry must be
        // gone and an id used on several sides appears once.
        list.sort();
        EXPECT_EQ(list, (QStringList{"3", "5", "7"}));
        // A null list is accepted, as in OlepeniBarvyList.
        dm->DilecOlepeniSeznam(part, zakazka, nullptr);
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_P(DMDatabaseShapesOn, UnreadableShapeMeasuresZeroAndStaysStored)
{
    for (const bool zakazka : {false, true}) {
        const int korpus = AddPlainKorpus(zakazka);
        const int good = AddPart(zakazka, korpus, 10, 600, 400);
        WriteShape(zakazka, good, BandedRecord(400, 600, kAllFour, 1));
        // The bytes of SampleShape stand in the column but cannot be read as a shape, which is a
        // different case from an empty column.
        const int damaged = AddPart(zakazka, korpus, 10, 600, 400, SampleShape());

        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(damaged, zakazka), 0.0);
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelkaId(damaged, 1, zakazka), 0.0);
        EXPECT_DOUBLE_EQ(dm->DilecPlocha(damaged, zakazka), 0.0);
        QStringList list{QStringLiteral("1")};
        dm->DilecOlepeniSeznam(damaged, zakazka, &list);
        EXPECT_TRUE(list.isEmpty());
        // The carcass total cannot be known either.
        EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(korpus, zakazka), 0.0);
        // The bytes must come back unchanged: the fresh record that fills an empty column must not
        // overwrite data that merely cannot be read.
        EXPECT_EQ(StoredShape(zakazka, damaged).toByteArray(), SampleShape());
        // Its neighbour is still measured.
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(good, zakazka), 2000.0);
    }
    // Loading answers null here, so a caller has to check the pointer before using it.
    EXPECT_EQ(
        dm->ZakazkaShape(AddPart(true, AddPlainKorpus(true), 10, 1, 1, SampleShape())), nullptr);
}

TEST_P(DMDatabaseShapesOn, MissingPartMeasuresZeroWithoutMessages)
{
    for (const bool zakazka : {false, true}) {
        // A key without a row gives zero just as an unreadable shape does, and the check at the
        // end makes sure no error was shown to the user.
        EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(4242, zakazka), 0.0);
        EXPECT_DOUBLE_EQ(dm->DilecPlocha(4242, zakazka), 0.0);
    }
    EXPECT_EQ(dm->ZakazkaShape(4242), nullptr);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_P(DMDatabaseShapesOn, ZakazkaShapeIsReadAfresh)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 10, 600, 400);
    WriteShape(true, part, BandedRecord(400, 600, 0, 0));
    EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(part, true), 0.0);
    ASSERT_NE(dm->ZakazkaShape(part), nullptr);
    EXPECT_EQ(dm->ZakazkaShape(part)->Record().BandMask, 0u);
    // Another container (a window's panel) bands the part meanwhile.
    WriteShape(true, part, BandedRecord(400, 600, 0x1, 2));
    const double banded = dm->DilecOlepeniDelka(part, true);
    EXPECT_TRUE(banded == 400.0 || banded == 600.0) << banded;
    // The pointer is fetched again because a new read frees the shape loaded before; one kept from
    // an earlier call must not be used.
    const TShape *shape = dm->ZakazkaShape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Record().BandMask, 1u);
    // Several reads of the same part leave one shape in the set, so repeated reading does not pile
    // them up.
    EXPECT_EQ(dm->ZakazkaShapes().Count(), 1); // the earlier reads are freed
}

namespace {

int PixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// The bounding box of the banding strip, drawn inside the part's outline
// (red while no banding colour is registered).
QRect BandedRect(const QImage &image)
{
    // Starts as a null rectangle, and uniting it with the first matching pixel gives that pixel's
    // own square. With no match it is returned null, with width and height 0.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Thresholds instead of an exact red let slightly blended edge pixels count, while
            // black and grey lines stay out.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace

TEST_P(DMDatabaseShapesOn, ThirteenthBandingIsDrawnInZelena)
{
    // Colours are registered when the module is made.
    AddOlepeni(13);
    // The module has to be made again after the bandings are inserted. The old one is closed first
    // so that the two do not hold the databases at once.
    dm.reset();
    dm = TDMDatabase::CreateForPath(katalog);

    const int korpus = AddPlainKorpus(true);
    const int twelfth = AddPart(true, korpus, 10, 600, 400);
    WriteShape(true, twelfth, BandedRecord(400, 600, kAllFour, 12));
    const int thirteenth = AddPart(true, korpus, 10, 600, 400);
    WriteShape(true, thirteenth, BandedRecord(400, 600, kAllFour, 13));

    // The keys have no gap here, so banding 12 is at position 11 and takes the last colour,
    // Fuchsie, while banding 13 is at position 12 and wraps to the first, Zelená.
    const QRgb zelena = qRgb(0, 128, 0);
    const QRgb fuchsie = qRgb(255, 0, 255);
    for (const auto &[part, shown, absent] :
        {std::tuple{twelfth, fuchsie, zelena}, std::tuple{thirteenth, zelena, fuchsie}}) {
        const QString file = TDMDatabase::ZakazkaDilecPngFileName(korpus, part);
        // A picture left over from an earlier run would otherwise pass the checks even if nothing
        // were drawn now.
        QFile::remove(file);
        dm->ZakazkaDilecPng(korpus, part);
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        // More than 100 pixels means a drawn strip and not a few stray ones. The other colour must
        // be wholly absent, which shows that the two bandings were not mixed up.
        EXPECT_GT(PixelsOf(image, shown), 100) << part;
        EXPECT_EQ(PixelsOf(image, absent), 0) << part;
        QFile::remove(file);
    }
}

TEST_P(DMDatabaseShapesOn, PartPictureIsAPngInTheTemporaryFolder)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 10, 800, 400);
    WriteShape(true, part, BandedRecord(400, 800, kAllFour, 1));

    const QString file = TDMDatabase::ZakazkaDilecPngFileName(korpus, part);
    // The name puts the part before the carcass, the reverse of the argument order: part 7 of
    // carcass 3 gives Dilce7_3.png.
    EXPECT_EQ(file, GetTempFolder() + QStringLiteral("Dilce%1_%2.png").arg(part).arg(korpus));
    EXPECT_TRUE(file.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR")));
    QFile::remove(file);
    dm->ZakazkaDilecPng(korpus, part);
    QFile png(file);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // Looks at the signature in the file itself, so a picture saved in another format under the
    // .png name would fail.
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
    png.close();
    const QImage image(file);
    ASSERT_FALSE(image.isNull());
    // The part is drawn to fit 200 x 200; the library keeps a margin for the
    // dimension labels around it.
    const QRect drawn = BandedRect(image);
    // The longer side, 800, is scaled to 200, a factor of 1/4, so the width of 400 becomes 100.
    // Two pixels are allowed for rounding and line width.
    EXPECT_NEAR(drawn.height(), 200, 2);
    EXPECT_NEAR(drawn.width(), 100, 2);
    QFile::remove(file);

    // A part that does not exist leaves no file and no message.
    const QString missing = TDMDatabase::ZakazkaDilecPngFileName(korpus, 4242);
    QFile::remove(missing);
    // Must leave quietly: neither an empty file nor a message for a part that is not there.
    dm->ZakazkaDilecPng(korpus, 4242);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_P(DMDatabaseShapesOn, ShapeSetServesMoreLoadsThanTheInstanceHolds)
{
    const int korpus = AddPlainKorpus(true);
    const int part = AddPart(true, korpus, 10, 600, 400);
    // Every ZakazkaShape frees and stores again: as many stores as an instance
    // can hold at once, the way a long session reaches them.
    const int nCID = dm->ZakazkaShapes().nCID();
    const TShapeRecord record = BandedRecord(400, 600, 0, 0);
    // Stores and frees in turn, so the loop holds only one shape at a time. It passes only if the
    // library takes freed places back into use instead of running out after a fixed number of
    // stores.
    for (int i = 0; i < 100000; ++i) {
        int idShape = -1;
        // Ends the test at the first refusal and prints the round in which it came.
        ASSERT_EQ(SHPDB_StoreShape(nCID, &record, 0, 0, 0, &idShape), 0) << i;
        SHPDB_FreeStoredShape(nCID, idShape);
    }
    // After all those rounds the module's own instance must still load a shape and read its width
    // correctly.
    const TShape *shape = dm->ZakazkaShape(part);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Record().Width, 400.0f);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_P(DMDatabaseShapesOn, MeasuresLeaveTheHeldShapeAlone)
{
    const int korpus = AddPlainKorpus(true);
    const int held = AddPart(true, korpus, 10, 600, 400);
    const int other = AddPart(true, korpus, 10, 500, 300);
    WriteShape(true, other, BandedRecord(300, 500, kAllFour, 1));

    // This pointer is kept across the measures below, so they must neither free the shape nor load
    // another in its place within the set.
    const TShape *shape = dm->ZakazkaShape(held);
    ASSERT_NE(shape, nullptr);
    // The other part has four banded sides: 2 x (300 + 500) = 1600. The carcass total is the same,
    // because the held part's shape is a fresh one without banding.
    EXPECT_DOUBLE_EQ(dm->DilecOlepeniDelka(other, true), 1600.0);
    EXPECT_DOUBLE_EQ(dm->KorpusOlepeniDelka(korpus, true), 1600.0);
    EXPECT_DOUBLE_EQ(dm->DilecPlocha(other, true), 150000.0);
    // Still the loaded shape of the set, not freed by the measures.
    EXPECT_EQ(dm->ZakazkaShapes().FindLoaded(held), shape);
    EXPECT_EQ(dm->ZakazkaShapes().Count(), 1);
    EXPECT_EQ(shape->Record().Width, 400.0f);
}
