// SPDX-License-Identifier: GPL-3.0-or-later
// "Zobrazení textury": a decor's texture picture, in a window that fits the
// work area and scrolls when the picture is larger.
#pragma once

#include <QDialog>
#include <QRect>

class QLabel;
class QScrollArea;

class TFRMPicture : public QDialog
{
    Q_OBJECT
public:
    explicit TFRMPicture(QWidget *parent = nullptr);

    // Loads the picture and fits the window to it; false (and nothing shown) when
    // the file is missing or no picture.
    bool LoadPicture(const QString &path);
    QScrollArea *ScrollBox() const { return m_scroll; }

private:
    QScrollArea *m_scroll;
    QLabel *m_image;
};

// Opens the texture picture of `dekor` over `parent`; false when the decor has
// none (or it is no picture).
bool ShowDekorTexture(QWidget *parent, const QString &dekor);

// The window's client rectangle for a picture: the picture's size, narrowed or
// shortened to the work area (less an 11-pixel margin) with room for the scroll
// bar that then appears, centred in the work area.
QRect PictureWindowGeometry(const QSize &picture, const QRect &workArea, int scrollBarExtent);
