// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on a real image: banding colour, layout items, the view, pictures.
#include "common/uTestDataFolder.h"
#include "uShpdbTestSupport.h"

#include <QImage>
#include <QPainter>

namespace {

// Draws stored shapes through the SHPDB_* calls and judges the result by single pixels, by the
// view read back and by picture files. The fixture hands the library one white 800 x 500 image; a
// drawing test then stores shapes, sets or fits a view, draws and looks at pixels. That order
// matters, because a world point has a known pixel only once the view is settled. Repeated passes
// paint over the earlier picture without a refill. Colour arguments carry red in the low byte.
constexpr unsigned kRed = 0x000000FF; // 0x00BBGGRR
constexpr unsigned kGreen = 0x0000FF00;

class ShpdbDrawing : public TShpdbTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, since the drawing parameters below are registered for `cid`.
        TShpdbTest::SetUp();
        image = QImage(800, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        ASSERT_EQ(SHPDB_SetDrawParams(cid, &image, 1, 0, 0, 0, 0, 800, 500), 0);
    }
    // Device pixel of a world point under the current view.
    QPoint Pixel(double x, double y) const
    {
        // The view is read afresh on each call, so a pixel kept in a variable goes stale once the
        // view changes. With zoom 2 and origin (-30, -10), world (0, 0) gives ((0 + 30) * 2, (0 +
        // 10) * 2) = (60, 20).
        float zoom = 0, vx = 0, vy = 0;
        EXPECT_EQ(SHPDB_GetView(cid, &zoom, &vx, &vy), 0);
        return QPoint(int(std::lround((x - vx) * zoom)), int(std::lround((y - vy) * zoom)));
    }
    bool Near(QColor c, int r, int g, int b) const
    {
        // Each channel may be off by up to 39, which leaves room for blended edge pixels. White
        // still fails against the 192 grey fill, as 255 - 192 = 63.
        return std::abs(c.red() - r) < 40 && std::abs(c.green() - g) < 40
            && std::abs(c.blue() - b) < 40;
    }
    QImage image;
};

TEST_F(ShpdbDrawing, BandedEdgeShowsItsBandingColour)
{
    TShapeRecord r = Rect(600, 300);
    r.BandMask = 1u << 0; // top
    // Index 0 pairs with bit 0 of the mask: both belong to segment 1, the top edge.
    r.SegBepId[0] = 3;
    const int id = Store(r);
    ASSERT_EQ(SHPDB_SetBepCustomProperties(cid, 3, kRed, QStringLiteral("ABS 2 mm")), 0);
    ASSERT_EQ(SHPDB_SetDrawShape(cid, 0, 1, 65535, 3, 255, 4, 0x00C0C0C0), 0);
    ASSERT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0) << LastError().toStdString();
    (void)id;
    // Just inside the banded top edge: red; inside the plain bottom edge: the fill.
    const QPoint top = Pixel(300, 0) + QPoint(0, 3);
    const QPoint bottom = Pixel(300, 300) - QPoint(0, 4);
    EXPECT_TRUE(Near(image.pixelColor(top), 255, 0, 0))
        << image.pixelColor(top).name().toStdString();
    EXPECT_TRUE(Near(image.pixelColor(bottom), 192, 192, 192))
        << image.pixelColor(bottom).name().toStdString();
    // Outside the part the banding strip does not spill.
    EXPECT_FALSE(Near(image.pixelColor(Pixel(300, 0) - QPoint(0, 4)), 255, 0, 0));
    // An unregistered banding id takes the banding pen colour.
    r.SegBepId[0] = 4;
    // The banding pen turns green here, so a green strip can come neither from the red registered
    // for id 3 nor from the first pass.
    ASSERT_EQ(SHPDB_SetDrawShape(cid, 0, 1, 65535, 3, kGreen, 4, 0x00C0C0C0), 0);
    // The library draws its stored record, so the changed id has to be written back before the
    // next pass. The view stays as it was, which keeps `top` valid.
    ASSERT_EQ(SHPDB_UpdateStoredShape(cid, id, -1, &r), 0);
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    EXPECT_TRUE(Near(image.pixelColor(top), 0, 255, 0))
        << image.pixelColor(top).name().toStdString();
}

// The fit is asked for before the board and arrow are added, yet the drawn view must hold them
// too. The shape alone ends at x = 700, while the board and arrow reach 2830.
TEST_F(ShpdbDrawing, FitTakesTheLayoutItemsOfThePass)
{
    Store(Rect(600, 300), 100, 100);
    ASSERT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
    ASSERT_EQ(SHPDB_DrawLayoutRect(cid, 0, 0, 2800, 2070, 0, 0x00FFFFFF, 1), 0);
    ASSERT_EQ(SHPDB_DrawLayoutArrow(cid, 2815, 2060, 2815, 10, 0, 15, 15, 0), 0);
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    // The arrow shaft stands at x = 2815 and its head is taken to reach 15 further, hence 2830.
    const QPoint tl = Pixel(0, 0), br = Pixel(2830, 2070);
    EXPECT_TRUE(image.rect().contains(tl));
    EXPECT_TRUE(image.rect().contains(br));
    // The board outline was painted once the view was known.
    const QPoint edge = Pixel(1400, 0);
    // At this zoom (at most 500 / 2070, about 0.24) the line can fall between two pixel rows, so
    // the darkest of three rows is taken.
    int darkest = 255;
    for (int dy = -1; dy <= 1; ++dy)
        darkest = std::min(darkest, image.pixelColor(edge + QPoint(0, dy)).lightness());
    EXPECT_LT(darkest, 160);
    EXPECT_EQ(SHPDB_DrawLayoutDimText(
                  cid, QStringLiteral("3"), QString(), -1, 0, 100, 100, 700, 100, 0, 1, 2),
        0);
}

TEST_F(ShpdbDrawing, ZoomAndPanFollowTheMouse)
{
    Store(Rect(600, 300));
    ASSERT_EQ(SHPDB_SetView(cid, 2, 0, 0), 0);
    ASSERT_EQ(SHPDB_Pan(cid, 100, 100, 100, 100, 1), 0);
    // The mouse moved 60 and 20 pixels; at zoom 2 that is 30 and 10 world units, and the origin
    // moves the opposite way to (-30, -10).
    ASSERT_EQ(SHPDB_Pan(cid, 100, 100, 160, 120, 0), 0);
    float zoom = 0, x = 0, y = 0;
    ASSERT_EQ(SHPDB_GetView(cid, &zoom, &x, &y), 0);
    EXPECT_FLOAT_EQ(zoom, 2);
    EXPECT_FLOAT_EQ(x, -30);
    EXPECT_FLOAT_EQ(y, -10);
    // Six pixels down zoom in by 10 % about the start point, which stays put.
    ASSERT_EQ(SHPDB_SetView(cid, 2, 0, 0), 0);
    ASSERT_EQ(SHPDB_ZoomMouse(cid, 200, 100, 200, 100, 1), 0);
    ASSERT_EQ(SHPDB_ZoomMouse(cid, 200, 100, 200, 106, 0), 0);
    ASSERT_EQ(SHPDB_GetView(cid, &zoom, &x, &y), 0);
    EXPECT_NEAR(zoom, 2.2, 1e-5);
    // Pixel 200 showed world x = 200 / 2 = 100 before the zoom and must still show it at 2.2.
    EXPECT_NEAR(x + 200 / zoom, 100, 1e-4);
    // A rubber band dragged either way zooms to the same view.
    float z1 = 0, x1 = 0, y1 = 0;
    ASSERT_EQ(SHPDB_SetView(cid, 1, 0, 0), 0);
    ASSERT_EQ(SHPDB_ZoomRect(cid, 100, 50, 300, 150), 0);
    ASSERT_EQ(SHPDB_GetView(cid, &z1, &x1, &y1), 0);
    // The rectangle is given in pixels, so the view is reset first; otherwise the same corners
    // would mean another world area.
    ASSERT_EQ(SHPDB_SetView(cid, 1, 0, 0), 0);
    ASSERT_EQ(SHPDB_ZoomRect(cid, 300, 150, 100, 50), 0);
    ASSERT_EQ(SHPDB_GetView(cid, &zoom, &x, &y), 0);
    EXPECT_FLOAT_EQ(zoom, z1);
    EXPECT_FLOAT_EQ(x, x1);
    // The band is 200 x 100 pixels on an 800 x 500 canvas: the width allows zoom 4, the height 5.
    // The smaller one governs, and the bound of 3.5 leaves room for a margin.
    EXPECT_GT(z1, 3.5);
}

TEST_F(ShpdbDrawing, PainterOfTheCallerAndNoDevice)
{
    Store(Rect(600, 300));
    ASSERT_EQ(SHPDB_SetDrawParams(cid, nullptr, 1, 0, 0, 0, 0, 800, 500), 0);
    EXPECT_EQ(SHPDB_DrawStoredShapes(cid), shpdbNoDrawParams);
    QImage page(800, 500, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    {
        // The inner block ends the painter before the page is read. The library must leave a
        // caller's painter active, which is checked while it is still in scope.
        QPainter painter(&page);
        ASSERT_EQ(SHPDB_SetDrawParams(cid, &painter, 1, 0, 0, 0, 0, 800, 500), 0);
        ASSERT_EQ(SHPDB_SetView(cid, 1, -10, -10), 0);
        ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
        EXPECT_TRUE(painter.isActive());
    }
    // The origin of -10 at zoom 1 shifts everything by 10 pixels: this is world (290, 140), inside
    // the part. The pixel on the next line is world (690, 440), beyond it.
    EXPECT_NE(page.pixelColor(300, 150), QColor(Qt::white)); // the part's fill
    EXPECT_EQ(page.pixelColor(700, 450), QColor(Qt::white));
}

TEST_F(ShpdbDrawing, AloneAndWithAHoleEmphasised)
{
    const int a = Store(Rect(600, 300));
    Store(Rect(100, 100), 700, 0);
    const TShapeRecord hole = Rect(100, 100);
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, a, &hole, 250, 100, 0, 0, 0, &h), 0);
    ASSERT_EQ(SHPDB_SetView(cid, 1, -10, -10), 0);
    TShpdbDrawFlags flags;
    TShpdbDrawSpec selection;
    selection.IdShape = a;
    ASSERT_EQ(SHPDB_DrawStoredShapesEx(cid, &flags, &selection), 0);
    // World (750, 50) is the middle of the second shape, so it would be painted if the selection
    // did not restrict the pass to `a`.
    EXPECT_EQ(image.pixelColor(760, 60), QColor(Qt::white)); // the other shape is not drawn
    // The hole spans 250 to 350 by 100 to 200, so its centre (300, 150) lands on pixel (310, 160).
    const QColor holeBefore = image.pixelColor(310, 160);
    selection.Mode = 4;
    selection.IdHole = h;
    ASSERT_EQ(SHPDB_DrawStoredShapesEx(cid, &flags, &selection), 0);
    EXPECT_NE(image.pixelColor(310, 160), holeBefore);
    selection.IdHole = h + 1;
    EXPECT_EQ(SHPDB_DrawStoredShapesEx(cid, &flags, &selection), shpdbHoleNotFound);
    EXPECT_EQ(SHPDB_DrawStoredShapesEx(cid, nullptr, &selection), shpdbBadArgument);
}

struct TPictureCase
{
    const char *file;
};

// GoogleTest finds this by argument-dependent lookup and shows the file name for a case, so it
// must stay in the namespace of the type.
void PrintTo(const TPictureCase &c, std::ostream *os)
{
    *os << c.file;
}

class PictureFiles : public TShpdbTest, public ::testing::WithParamInterface<TPictureCase>
{
};

TEST_P(PictureFiles, WrittenByEndingAndReadBack)
{
    TTestDataFolder data;
    QImage picture(120, 80, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(20, 40, 200));
    const QString file = data.File(QString::fromLatin1(GetParam().file));
    ASSERT_EQ(SHPDB_SaveBitmap(&picture, file), 0);
    const QImage back(file);
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), picture.size());
    const QColor c = back.pixelColor(60, 40);
    // The tolerance allows for JPEG loss and for the limited palette of GIF.
    EXPECT_NEAR(c.blue(), 200, 12);
    EXPECT_NEAR(c.red(), 20, 12);
}

// The upper-case ending checks that the format is chosen without regard to case.
INSTANTIATE_TEST_SUITE_P(Formats, PictureFiles,
    ::testing::Values(TPictureCase{"a.png"}, TPictureCase{"b.bmp"}, TPictureCase{"c.jpg"},
        TPictureCase{"d.GIF"}, TPictureCase{"Dílec ž.png"}));

TEST_F(ShpdbDrawing, PictureErrorsAndOnePartAtAScale)
{
    TTestDataFolder data;
    EXPECT_EQ(SHPDB_SaveBitmap(&image, data.File(QStringLiteral("a.tiff"))), shpdbPictureFile);
    EXPECT_EQ(SHPDB_SaveBitmap(&image, data.File(QStringLiteral("missing/folder/a.png"))),
        shpdbPictureFile);
    TShapeRecord r = Rect(600, 300);
    WithCorner(r, ciTL, coRoundOuter, 50, 50);
    const int id = Store(r, 40, 40);
    ASSERT_EQ(SHPDB_SetStoredShapeText(cid, id, -1, QStringLiteral("Bok\nlevý")), 0);
    const QString file = data.File(QStringLiteral("Dilce1_2.png"));
    ASSERT_EQ(SHPDB_ExportStoredShape(cid, id, file, 0.5f, 10, 10), 0) << LastError().toStdString();
    const QImage back(file);
    // 600 * 0.5 + 2 * 10 = 320 and 300 * 0.5 + 2 * 10 = 170: the margins are in pixels and not
    // scaled, and the position (40, 40) adds nothing.
    EXPECT_EQ(back.size(), QSize(320, 170));
    EXPECT_EQ(SHPDB_ExportStoredShape(cid, id, data.File(QStringLiteral("x.png")), 0, 0, 0),
        shpdbBadArgument);
}

} // namespace

namespace {

TEST_F(ShpdbDrawing, TextureFillsTheMaterialButNotTheHoles)
{
    const int id = Store(Rect(600, 300));
    const TShapeRecord hole = Rect(100, 100);
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 250, 100, 0, 0, 0, &h), 0);
    QImage texture(16, 16, QImage::Format_RGB32);
    texture.fill(QColor(150, 90, 30));
    ASSERT_EQ(SHPDB_SetStoredShapeTextureB(cid, id, -1, &texture, 1, 0, 0, 0, 0), 0);
    texture.fill(Qt::black); // the library keeps its own copy
    ASSERT_EQ(SHPDB_SetView(cid, 1, -10, -10), 0);
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    // Pixel (100, 200) is world (90, 190), plain material; pixel (310, 160) below is the centre of
    // the hole.
    EXPECT_TRUE(Near(image.pixelColor(100, 200), 150, 90, 30))
        << image.pixelColor(100, 200).name().toStdString();
    EXPECT_FALSE(Near(image.pixelColor(310, 160), 150, 90, 30));
    // With these flags the texture is no longer drawn, although it was set and never removed.
    ASSERT_EQ(SHPDB_SetStoredShapeVisual(cid, id, 1, 1, 1, 1, 1, 1, 0), 0);
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    EXPECT_FALSE(Near(image.pixelColor(100, 200), 150, 90, 30));
    EXPECT_EQ(SHPDB_SetStoredShapeTextureB(cid, id, -1, &texture, 0, 0, 0, 0, 0), shpdbBadArgument);
}

TEST_F(ShpdbDrawing, TurnedPartIsDrawnInItsLayoutFrame)
{
    TShapeRecord r = Rect(600, 300);
    r.BandMask = 1u << 1; // record right edge: on top when turned
    r.SegBepId[1] = 7;
    const int id = Store(r, 0, 0, 90);
    ASSERT_EQ(SHPDB_SetBepCustomProperties(cid, 7, kRed, QString()), 0);
    // Overall and operation dimensions are off, so no dimension line can colour the pixels tested
    // just outside the part.
    ASSERT_EQ(SHPDB_SetStoredShapeVisual(cid, id, 0, 0, 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(SHPDB_SetView(cid, 0.5f, -50, -50), 0); // the part covers (25, 25) - (175, 325)
    ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    EXPECT_TRUE(Near(image.pixelColor(100, 27), 255, 0, 0))
        << image.pixelColor(100, 27).name().toStdString();
    EXPECT_FALSE(Near(image.pixelColor(27, 200), 255, 0, 0));
    // At half scale y = 320 is world 590, inside the turned height of 600, and 332 is world 614,
    // outside. Likewise x = 170 and 182 are world 290 and 314 around the width of 300. An unturned
    // part would fail these checks.
    EXPECT_NE(image.pixelColor(100, 320), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(100, 332), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(170, 200), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(182, 200), QColor(Qt::white));
}

} // namespace
