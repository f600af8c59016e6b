// SPDX-License-Identifier: GPL-3.0-or-later
#include "uFrmPicture.h"

#include "base/uPaths.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

// Shows a decor's texture in a dialog of fixed size. ShowDekorTexture finds the file, creates the
// dialog and opens it only after LoadPicture has read the image. LoadPicture then takes size and
// position from PictureWindowGeometry, which works on plain numbers and touches no widget.
QRect PictureWindowGeometry(const QSize &picture, const QRect &workArea, int scrollBarExtent)
{
    const int availableWidth = workArea.width() - 11;
    const int availableHeight = workArea.height() - 11;
    int width = picture.width();
    int height = picture.height();
    if (width > availableWidth) {
        height += scrollBarExtent;
        width = availableWidth;
    }
    // The height tested here already includes the horizontal bar. With 989 x 689 available and a
    // 16-pixel bar, a 1200 x 680 picture grows to 696, is cut to 689, and its width stays capped
    // at 989.
    if (height > availableHeight) {
        height = availableHeight;
        // The vertical bar now takes room the horizontal one may need as well.
        width = qMin(width + scrollBarExtent, availableWidth);
    }
    const int left = workArea.left() + qRound((availableWidth - width) / 2.0);
    const int top = workArea.top() + qRound((availableHeight - height) / 2.0);
    return QRect(left, top, width, height);
}

TFRMPicture::TFRMPicture(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FRMPicture"));
    setWindowTitle(QStringLiteral("Zobrazení textury"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("imgTextura"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sbTextura"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_image);
    // The label keeps its own size, so a picture larger than the window brings up the scroll bars
    // instead of being squeezed.
    m_scroll->setWidgetResizable(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
}

bool TFRMPicture::LoadPicture(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    // Applies the orientation stored in the file, so the size used below is that of the picture as
    // seen.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setWindowTitle(windowTitle() + QLatin1Char(' ') + path);
    m_image->setPixmap(QPixmap::fromImage(image));
    m_image->resize(image.size());
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect workArea = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const QRect geometry = PictureWindowGeometry(image.size(), workArea, extent);
    setFixedSize(geometry.size());
    move(geometry.topLeft());
    return true;
}

bool ShowDekorTexture(QWidget *parent, const QString &dekor)
{
    if (dekor.isEmpty())
        return false;
    const QString file = FindTextureFile(dekor);
    if (file.isEmpty())
        return false;
    auto *viewer = new TFRMPicture(parent);
    // open() returns at once, so the dialog frees itself on closing; one that failed to load is
    // never shown and is deleted by hand.
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    if (!viewer->LoadPicture(file)) {
        delete viewer;
        return false;
    }
    viewer->open();
    return true;
}
