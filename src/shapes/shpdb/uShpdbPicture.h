// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files by their ending: PNG, BMP, JPEG through Qt, GIF through giflib.
#pragma once

#include <QImage>
#include <QString>

namespace shpdb {

// False with a Czech reason when the ending is unknown or writing fails.
bool SavePicture(const QImage &image, const QString &fileName, QString *error);

} // namespace shpdb
