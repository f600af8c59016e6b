// SPDX-License-Identifier: GPL-3.0-or-later
// Dimensions of cut depths and hole positions: in the DXF dimension layer (read
// back by ezdxf), on the drawn image, and laid out without overlapping lines.
#include "common/uDxfReader.h"
#include "common/uTestDataFolder.h"
#include "uShpdbDims.h"
#include "uShpdbTestSupport.h"

#include <QImage>

namespace {

struct TDimLayer
{
    int errors = -1;
    int count = 0;
    QStringList texts;
};

// Texts of the layer "Kóta" and whether the layer holds anything at all.
TDimLayer ReadDimLayer(const QString &file)
{
    const QJsonObject dxf = ReadDxf(file);
    const QJsonObject layer = DxfLayer(dxf, QStringLiteral("Kóta"));
    return {dxf[QStringLiteral("errors")].toInt(-1), layer[QStringLiteral("count")].toInt(),
        DxfTexts(layer)};
}

class ShpdbDims : public TShpdbTest
{
protected:
    void SetUp() override
    {
        TShpdbTest::SetUp();
        image = QImage(900, 500, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        ASSERT_EQ(SHPDB_SetDrawParams(cid, &image, 1, 0, 0, 0, 0, 900, 500), 0);
    }
    // A 600 x 300 part: a centred cut 100 wide in the top edge, flanks `sh` and `eh`
    // deep, and an 80 x 40 hole at (150, 200).
    int StorePart(float sh = 40, float eh = 40, float angle = 0)
    {
        TShapeRecord r = Rect(600, 300);
        WithEdge(r, eiT, eoCutCentredRect, 0, 0, 100, 0, sh, eh);
        const int id = Store(r, 20, 20, angle);
        const TShapeRecord hole = Rect(80, 40);
        int h = 0;
        EXPECT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 150, 200, 0, 0, 0, &h), 0);
        return id;
    }
    void SetDims(int id, bool overall, bool operations)
    {
        ASSERT_EQ(SHPDB_SetStoredShapeVisual(cid, id, 1, overall, operations, 1, 1, 1, 0), 0);
    }
    TDimLayer Export(bool dimLayer = true)
    {
        const QString file = data.File(QStringLiteral("kóty.dxf"));
        EXPECT_EQ(SHPDB_ExportDXF(cid, file, 1, QStringLiteral("Deska"), 1, QStringLiteral("Dílec"),
                      1, QStringLiteral("Text"), 1, QStringLiteral("Olepení"), dimLayer,
                      QStringLiteral("Kóta"), 0, 0, 10, 1),
            0)
            << LastError().toStdString();
        return ReadDimLayer(file);
    }
    // Dark pixels of the image inside a world rectangle shrunk by `margin` pixels.
    int DarkPixels(QRectF world, int margin)
    {
        float zoom = 0, vx = 0, vy = 0;
        EXPECT_EQ(SHPDB_GetView(cid, &zoom, &vx, &vy), 0);
        const QRect r = QRectF((world.left() - vx) * zoom, (world.top() - vy) * zoom,
            world.width() * zoom, world.height() * zoom)
                            .toRect()
                            .adjusted(margin, margin, -margin, -margin);
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 110;
        return dark;
    }
    TTestDataFolder data;
    QImage image;
};

TEST_F(ShpdbDims, CutDepthIsOnTheDimensionLayer)
{
    StorePart(40, 40);
    const TDimLayer dims = Export();
    EXPECT_EQ(dims.errors, 0);
    // The chain of the top edge is 250, 100, 250: "40" comes only from the depth.
    EXPECT_TRUE(dims.texts.contains(QStringLiteral("40"))) << dims.texts.join('|').toStdString();
    EXPECT_EQ(dims.texts.count(QStringLiteral("40")), 1) << "equal flanks get one depth";
}

TEST_F(ShpdbDims, UnequalFlanksGetADepthEach)
{
    StorePart(40, 55);
    const QStringList texts = Export().texts;
    EXPECT_TRUE(texts.contains(QStringLiteral("40"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("55"))) << texts.join('|').toStdString();
}

TEST_F(ShpdbDims, HolePositionAndSizeFollowTheShapeTurned)
{
    for (float angle : {0.0f, 90.0f}) {
        SCOPED_TRACE(angle);
        const int id = StorePart(40, 40, angle);
        const QStringList texts = Export().texts;
        for (const char *t : {"150", "200"})
            EXPECT_TRUE(texts.contains(QString::fromLatin1(t)))
                << t << " in " << texts.join('|').toStdString();
        // The size as the hole is seen: turned with the part.
        EXPECT_TRUE(
            texts.contains(angle == 0 ? QStringLiteral("80 × 40") : QStringLiteral("40 × 80")))
            << texts.join('|').toStdString();
        ASSERT_EQ(SHPDB_FreeStoredShape(cid, id), 0);
    }
}

TEST_F(ShpdbDims, SwitchedOffDimensionsWriteNone)
{
    const int id = StorePart();
    SetDims(id, false, true); // operations only: the depth stays, the holes go
    TDimLayer dims = Export();
    EXPECT_TRUE(dims.texts.contains(QStringLiteral("40")));
    for (const char *t : {"150", "200", "80 × 40", "600"})
        EXPECT_FALSE(dims.texts.contains(QString::fromUtf8(t))) << t;
    SetDims(id, false, false);
    EXPECT_EQ(Export().count, 0);
    SetDims(id, true, true);
    EXPECT_EQ(Export(false).count, 0);
}

TEST_F(ShpdbDims, DrawingShowsTheDepthInsideTheCutAndTheHolePosition)
{
    const int id = StorePart();
    ASSERT_EQ(SHPDB_SetDrawRect(cid, 0x1FFFFFFF, 1, 0, 1, 0x1FFFFFFF), 0);
    ASSERT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
    // Inside the cut (no material there) and between the left edge and the hole.
    const QRectF cut(20 + 250, 20, 100, 40), toHole(20, 20 + 205, 150, 30);
    struct TCase
    {
        bool overall, operations;
        bool inCut, beforeHole;
    };
    for (const TCase c : {TCase{true, true, true, true}, TCase{false, true, true, false},
             TCase{true, false, false, true}, TCase{false, false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.overall << c.operations);
        SetDims(id, c.overall, c.operations);
        image.fill(Qt::white);
        ASSERT_EQ(SHPDB_DrawStoredShapes(cid), 0) << LastError().toStdString();
        EXPECT_EQ(DarkPixels(cut, 3) > 0, c.inCut);
        EXPECT_EQ(DarkPixels(toHole, 3) > 0, c.beforeHole);
    }
}

TEST(ShpdbDimList, RowsOfHolesChainInsteadOfOverlapping)
{
    // Ten holes in two rows of five, as on a busy side panel.
    shpdb::TShape s;
    s.record = Rect(2000, 800);
    ASSERT_TRUE(shpdb::BuildOutline(s.record, s.outline, nullptr));
    for (int i = 0; i < 10; ++i) {
        shpdb::THole h;
        h.id = i + 1;
        h.data.record = Rect(100, 60);
        h.data.x = float(150 + 170 * (i % 5));
        h.data.y = float(200 + 250 * (i / 5));
        ASSERT_TRUE(shpdb::BuildOutline(h.data.record, h.outline, nullptr));
        s.holes.push_back(h);
    }
    std::vector<shpdb::TDimItem> positions;
    int sizes = 0;
    for (const shpdb::TDimItem &d : shpdb::ShapeDimensions(s, true, true)) {
        if (d.kind == shpdb::dkHolePosition)
            positions.push_back(d);
        sizes += d.kind == shpdb::dkHoleSize;
    }
    EXPECT_EQ(sizes, 10);
    ASSERT_EQ(positions.size(), 20u);
    // Two lines on one straight line never share a stretch.
    for (size_t i = 0; i < positions.size(); ++i)
        for (size_t j = i + 1; j < positions.size(); ++j) {
            const shpdb::TDimItem &p = positions[i], &q = positions[j];
            const bool horizontal = std::abs(p.a.y() - p.b.y()) < 1e-6
                && std::abs(q.a.y() - q.b.y()) < 1e-6 && std::abs(p.a.y() - q.a.y()) < 1e-6;
            const bool vertical = std::abs(p.a.x() - p.b.x()) < 1e-6
                && std::abs(q.a.x() - q.b.x()) < 1e-6 && std::abs(p.a.x() - q.a.x()) < 1e-6;
            auto shared = [](double a1, double a2, double b1, double b2) {
                return std::min(std::max(a1, a2), std::max(b1, b2))
                    - std::max(std::min(a1, a2), std::min(b1, b2));
            };
            if (horizontal) {
                EXPECT_LE(shared(p.a.x(), p.b.x(), q.a.x(), q.b.x()), 1e-6) << i << " " << j;
            }
            if (vertical) {
                EXPECT_LE(shared(p.a.y(), p.b.y(), q.a.y(), q.b.y()), 1e-6) << i << " " << j;
            }
        }
    // The first hole of each row from the left edge, the others from their neighbour.
    std::vector<double> values;
    for (const shpdb::TDimItem &d : positions)
        values.push_back(d.value);
    EXPECT_EQ(std::count(values.begin(), values.end(), 150.0), 2);
    EXPECT_EQ(std::count(values.begin(), values.end(), 70.0), 8);
    EXPECT_EQ(std::count(values.begin(), values.end(), 200.0), 5);
    EXPECT_EQ(std::count(values.begin(), values.end(), 190.0), 5);
}

} // namespace
