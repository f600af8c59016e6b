// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the orientation codes (a part inside a carcass box, its
// length "d" and width "š" marked, grain along the length) and of the joint
// codes of bottom, top and back (a section through the sides and the part),
// drawn with QPainter at any size.
#pragma once

#include "catalogue/uKatalogDialogs.h"

#include <QPixmap>
#include <QSize>

// Picture `index` (0–5) of the orientation list; a null pixmap for another index.
QPixmap OrientacePixmap(int index, const QSize &size);
// Picture of a joint code; a null pixmap for a code the joint has no picture of.
QPixmap SpojPixmap(TSpojDruh druh, int pozice, const QSize &size);
