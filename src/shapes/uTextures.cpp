// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTextures.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

const char *PictureFormat(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.endsWith(QLatin1String("bmp")))
        return "bmp";
    if (lower.endsWith(QLatin1String("jpg")) || lower.endsWith(QLatin1String("jpeg")))
        return "jpeg";
    return nullptr;
}

std::unique_ptr<TTextureCollection> &Global()
{
    static std::unique_ptr<TTextureCollection> collection;
    return collection;
}

} // namespace

TTexture::TTexture(const QString &name)
{
    const char *format = PictureFormat(name);
    if (!format || !QFileInfo(name).isFile())
        return;
    QImageReader reader(name, format);
    reader.setDecideFormatFromContent(false);
    QImage picture = reader.read();
    if (picture.isNull())
        return;
    m_bitmap = std::make_unique<QImage>(std::move(picture));
    m_fileName = name;
}

TTexture *TTextureCollection::FindTexture(const QString &name)
{
    for (const auto &texture : m_textures)
        if (texture->Name().compare(name, Qt::CaseInsensitive) == 0)
            return texture.get();
    return nullptr;
}

TTexture *TTextureCollection::LoadTexture(const QString &name)
{
    if (TTexture *found = FindTexture(name))
        return found;
    auto texture = std::make_unique<TTexture>(name);
    if (!texture->Handle())
        return nullptr;
    m_textures.push_back(std::move(texture));
    return m_textures.back().get();
}

QImage *TTextureCollection::TextureHandle(const QString &name)
{
    if (name.isEmpty())
        return nullptr;
    TTexture *texture = LoadTexture(name);
    return texture ? texture->Handle() : nullptr;
}

TTextureCollection &TextureCollection()
{
    if (!Global())
        CreateTextureCollection();
    return *Global();
}

void CreateTextureCollection()
{
    Global() = std::make_unique<TTextureCollection>();
}

void FreeTextureCollection()
{
    Global().reset();
}
