// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbPicture.h"

#include <gif_lib.h>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace shpdb {

namespace {

int WriteToFile(GifFileType *gif, const GifByteType *data, int length)
{
    auto *file = static_cast<QFile *>(gif->UserData);
    return int(file->write(reinterpret_cast<const char *>(data), length));
}

// The image's own colours when there are at most 256 of them, else Qt's palette.
QImage Indexed(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> colours;
    for (int y = 0; y < rgb.height() && colours.size() <= 256; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if (!colours.contains(line[x]) && (colours.append(line[x]), colours.size() > 256))
                break;
    }
    if (colours.size() <= 256)
        return rgb.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    return rgb.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
}

bool SaveGif(const QImage &image, const QString &fileName)
{
    const QImage indexed = Indexed(image);
    const QList<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty())
        return false;
    int bits = 1;
    while ((1 << bits) < int(table.size()))
        ++bits;
    std::vector<GifColorType> colours(size_t(1) << bits);
    for (int i = 0; i < int(table.size()); ++i)
        colours[size_t(i)] = {GifByteType(qRed(table[i])), GifByteType(qGreen(table[i])),
            GifByteType(qBlue(table[i]))};
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    int error = 0;
    GifFileType *gif = EGifOpen(&file, WriteToFile, &error);
    if (!gif)
        return false;
    ColorMapObject *map = GifMakeMapObject(1 << bits, colours.data());
    bool ok = map
        && EGifPutScreenDesc(gif, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK
        && EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifByteType *>(indexed.constScanLine(y)), indexed.width())
            == GIF_OK;
    GifFreeMapObject(map);
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    return ok && file.error() == QFile::NoError;
}

} // namespace

bool SavePicture(const QImage &image, const QString &fileName, QString *error)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    bool ok = false;
    if (image.isNull()) {
        ok = false;
    } else if (suffix == QLatin1String("gif")) {
        ok = SaveGif(image, fileName);
    } else if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp")) {
        ok = image.save(fileName, suffix.toLatin1().constData());
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        ok = image.convertToFormat(QImage::Format_RGB32).save(fileName, "JPG", 90);
    } else {
        if (error)
            *error = QStringLiteral("Neznámý formát obrázku \"%1\".").arg(fileName);
        return false;
    }
    if (!ok && error)
        *error = QStringLiteral("Obrázek \"%1\" nelze uložit.").arg(fileName);
    return ok;
}

} // namespace shpdb
