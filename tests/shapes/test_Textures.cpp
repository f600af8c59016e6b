// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uTestDataFolder.h"
#include "shapes/uTextures.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>

namespace {

// Saves small pictures into a test folder and asks a TTextureCollection for their handles. The
// tests cover when a handle is shared, which files give none, and that a bitmap is kept while a
// failure is not.
class TextureTest : public ::testing::Test
{
protected:
    QString Picture(const QString &name, const char *format, QColor colour = Qt::darkYellow)
    {
        // The format argument decides the encoding and the name only the ending, so the two can be
        // chosen separately.
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = data.File(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }
    TTestDataFolder data;
    TTextureCollection textures;
};

} // namespace

TEST_F(TextureTest, NamesDifferingInCaseShareOneBitmap)
{
    const QString path = Picture("Buk.bmp", "BMP");
    QImage *first = textures.TextureHandle(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size(), QSize(8, 6));
    // The whole path is put in upper case and the folder is then restored, so only the file name
    // differs: BUK.BMP against Buk.bmp.
    EXPECT_EQ(
        textures.TextureHandle(path.toUpper().replace(data.Path().toUpper(), data.Path())), first);
    EXPECT_EQ(textures.Count(), 1);
}

TEST_F(TextureTest, JpegAndJpgEndingsDecodeAsJpeg)
{
    for (const char *name : {"Dub.jpg", "Olše.JPEG", "Jasan.jpeg"}) {
        QImage *handle = textures.TextureHandle(Picture(name, "JPEG", Qt::red));
        ASSERT_NE(handle, nullptr) << name;
        // JPEG is lossy, so the red is checked with a margin instead of for exactly 255.
        EXPECT_GT(qRed(handle->pixel(3, 3)), 200) << name;
    }
}

TEST_F(TextureTest, OtherFormatsUnreadableAndMissingFilesGiveNoHandle)
{
    data.WriteFile("Rozbitý.jpg", "to není obrázek");
    // This PNG is a sound picture and is still refused because of its format.
    EXPECT_EQ(textures.TextureHandle(Picture("Javor.png", "PNG")), nullptr);
    EXPECT_EQ(textures.TextureHandle(data.File("Rozbitý.jpg")), nullptr);
    EXPECT_EQ(textures.TextureHandle(data.File("Chybí.bmp")), nullptr);
    EXPECT_EQ(textures.TextureHandle(""), nullptr);
    EXPECT_EQ(textures.Count(), 0);
}

TEST_F(TextureTest, KeptBitmapOutlivesItsFile)
{
    const QString path = Picture("Třešeň.bmp", "BMP");
    QImage *handle = textures.TextureHandle(path);
    ASSERT_TRUE(QFile::remove(path));
    // With the file gone, the same pointer can only come from the kept bitmap.
    EXPECT_EQ(textures.TextureHandle(path), handle);
    EXPECT_FALSE(handle->isNull());
}

TEST_F(TextureTest, FailedNameIsTriedAgainLater)
{
    const QString path = data.File("Wenge.jpg");
    // This failure must not be remembered, or the picture saved next would stay without a handle.
    EXPECT_EQ(textures.TextureHandle(path), nullptr);
    Picture("Wenge.jpg", "JPEG");
    EXPECT_NE(textures.TextureHandle(path), nullptr);
}
