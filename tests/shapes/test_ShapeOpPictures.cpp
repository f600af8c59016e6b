// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs' pictures come from the shape library's drawing of sample
// records: each operation looks different, and as it is cut.
#include "shapes/uShapeOpPictures.h"
#include "shapes/uShapeOps.h"
#include "test_ShapesFixture.h"

#include <QColor>

namespace {

// Checks the pictures drawn for corner operations, edge operations, hole buttons and hole
// validity. The tests walk the operation catalogues, ask for a picture of each entry at each
// position and compare it with those already collected for that position. Equal images mean that
// two choices could not be told apart. Sizes, pixel ratio and single pixels are checked as well,
// and drawing must not report an error to the user.
class OpPicturesTest : public ShapesTest
{
};

// Looks at alpha only: a picture is blank when no pixel has any opacity. A plain opaque fill is
// therefore not blank, while an image of zero size is.
bool Blank(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace

TEST_F(OpPicturesTest, EveryCornerOperationHasItsOwnPictureAtEveryCorner)
{
    // Counting from TL to BL needs the corner identifiers to be consecutive integers. The picture
    // list is new for each corner, so pictures are compared within one corner only.
    for (int corner = eiCornerTL; corner <= eiCornerBL; ++corner) {
        std::vector<QImage> pictures;
        for (const TCornerOpInfo &op : CornerOpCatalogue()) {
            const QImage picture = CornerOpPicture(op.Code, corner, QSize(32, 32), 1);
            ASSERT_EQ(picture.size(), QSize(32, 32));
            ASSERT_FALSE(Blank(picture)) << op.Code;
            // Comparing with the earlier pictures only still covers each pair once: the third
            // picture is checked against the first and second.
            for (const QImage &other : pictures)
                EXPECT_NE(picture, other) << "corner " << corner << " code " << int(op.Code);
            pictures.push_back(picture);
        }
    }
    // The loop does not compare across corners, so this pair shows that the position changes the
    // picture too.
    EXPECT_NE(CornerOpPicture(coChamfer, eiCornerTL, QSize(32, 32), 1),
        CornerOpPicture(coChamfer, eiCornerBR, QSize(32, 32), 1));
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(OpPicturesTest, TheChamferIsCutAtItsOwnCorner)
{
    // Material at the far corner, none at the cut one.
    const QImage tl = CornerOpPicture(coChamfer, eiCornerTL, QSize(64, 64), 1);
    const QImage plain = CornerOpPicture(coNormal, eiCornerTL, QSize(64, 64), 1);
    // In a 64 x 64 picture (12, 12) lies near the top left, where the chamfer removes material,
    // and (50, 50) near the opposite corner, which must look the same as without the cut.
    EXPECT_NE(tl.pixel(12, 12), plain.pixel(12, 12));
    EXPECT_EQ(tl.pixel(50, 50), plain.pixel(50, 50));
}

TEST_F(OpPicturesTest, EveryEdgeOperationHasItsOwnPictureOnEveryEdge)
{
    for (int edge = eiEdgeT; edge <= eiEdgeL; ++edge) {
        // Top and bottom edges are drawn in a wide picture, left and right edges in a tall one.
        const QSize size = edge == eiEdgeT || edge == eiEdgeB ? QSize(192, 64) : QSize(64, 192);
        std::vector<QImage> pictures;
        for (const TEdgeOpInfo &op : EdgeOpCatalogue()) {
            const QImage picture = EdgeOpPicture(op.Code, edge, size, 1);
            ASSERT_EQ(picture.size(), size);
            ASSERT_FALSE(Blank(picture));
            for (const QImage &other : pictures)
                EXPECT_NE(picture, other) << "edge " << edge << " code " << int(op.Code);
            pictures.push_back(picture);
        }
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}

TEST_F(OpPicturesTest, HoleButtonsAndValidityMarksDiffer)
{
    std::vector<QImage> buttons;
    // One run over corners and edges together, so the edge identifiers must follow the corner ones
    // without a gap.
    for (int element = eiCornerTL; element <= eiEdgeL; ++element) {
        const QImage picture = HoleShapeButtonPicture(element, QSize(47, 46), 1);
        for (const QImage &other : buttons)
            EXPECT_NE(picture, other) << element;
        buttons.push_back(picture);
    }
    const QImage valid = HoleValidityPicture(true, QSize(40, 40), 2);
    const QImage invalid = HoleValidityPicture(false, QSize(40, 40), 2);
    EXPECT_EQ(valid.size(), QSize(80, 80)); // crisp on a high-density screen
    EXPECT_DOUBLE_EQ(valid.devicePixelRatio(), 2);
    EXPECT_NE(valid, invalid);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('\n').toStdString();
}
