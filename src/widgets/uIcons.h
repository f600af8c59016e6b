// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures: the shared image list of the tool bars, drawn as SVG
// and kept in the resources, and the logo.
#pragma once

#include <QIcon>
#include <QPixmap>

// Positions in the image list; the tool bars of every window pick by these.
enum class TImage {
    New = 0,
    Delete = 1,
    Save = 2,
    Cancel = 3,
    Dimensions = 4,
    Back = 5,
    Copy = 6,
    Print = 7,
    Open = 8,
    Import = 9,
    Edit = 10,
    Picture = 11,
    Csv = 12,
    Refresh = 13,
};

constexpr int kImageCount = 14;
// Tool bar pictures are 32 x 32.
constexpr int kImageSize = 32;

QIcon ImageListIcon(TImage image);
QIcon ImageListIcon(int index); // an unknown index gives a null icon
QPixmap LogoPixmap(int size);
// The small button of the calculator edit.
QIcon CalculatorIcon();
