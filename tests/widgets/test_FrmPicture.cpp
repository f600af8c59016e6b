// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uTestDataFolder.h"
#include "widgets/uFrmPicture.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

struct TPictureCase
{
    QSize picture;
    // Order is x, y, width, height, as in the QRect constructor.
    QRect expected;
};

TEST(FrmPicture, GeometryFitsTheWorkArea)
{
    const QRect work(0, 0, 1011, 811); // 1000 x 800 available
    const TPictureCase cases[] = {
        {{400, 300}, {300, 250, 400, 300}},
        {{1500, 300}, {0, 243, 1000, 314}}, // too wide: room for the horizontal bar
        {{400, 1200}, {293, 0, 414, 800}}, // too high: room for the vertical bar
        {{3000, 2000}, {0, 0, 1000, 800}}, // both
    };
    for (const TPictureCase &c : cases) {
        SCOPED_TRACE(c.picture.width());
        EXPECT_EQ(PictureWindowGeometry(c.picture, work, 14), c.expected);
    }
    // A work area that does not start at the origin keeps the window inside it.
    EXPECT_EQ(PictureWindowGeometry({400, 300}, QRect(100, 50, 1011, 811), 14),
        QRect(400, 300, 400, 300));
}

TEST(FrmPicture, LargePictureOpensScrollableWithinTheScreen)
{
    TTestDataFolder data;
    const QString path = data.File(QStringLiteral("Buk velký.jpg"));
    // Both sides must exceed the primary screen's work area, or the scroll bar checks below would
    // fail.
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(QColor(200, 160, 110));
    ASSERT_TRUE(image.save(path));
    TFRMPicture viewer;
    ASSERT_TRUE(viewer.LoadPicture(path));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Zobrazení textury ") + path);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(viewer.width(), work.width());
    EXPECT_LE(viewer.height(), work.height());
    // Qt delays resize events for hidden widgets, so the scroll ranges are read only after
    // showing.
    viewer.show();
    EXPECT_GT(viewer.ScrollBox()->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(viewer.ScrollBox()->verticalScrollBar()->maximum(), 0);
}

TEST(FrmPicture, MissingOrBrokenFileShowsNothing)
{
    TTestDataFolder data;
    data.WriteFile(QStringLiteral("rozbity.jpg"), "not a picture");
    TFRMPicture viewer;
    EXPECT_FALSE(viewer.LoadPicture(data.File(QStringLiteral("chybi.jpg"))));
    EXPECT_FALSE(viewer.LoadPicture(data.File(QStringLiteral("rozbity.jpg"))));
    // After two failed loads the title still carries no path.
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("Zobrazení textury"));
}
