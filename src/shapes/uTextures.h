// SPDX-License-Identifier: GPL-3.0-or-later
// Decor pictures for filling part drawings. Each picture file is decoded once
// per process and kept until the end, so a texture keeps drawing even when its
// file is later removed.
#pragma once

#include <memory>
#include <QImage>
#include <QString>
#include <vector>

class TTexture
{
public:
    // Loads a ".bmp", ".jpg" or ".jpeg" file; anything else gives no bitmap.
    explicit TTexture(const QString &name);

    // The file name when a bitmap was loaded, otherwise empty.
    QString Name() const { return m_fileName; }
    // The bitmap handle the shape library takes, or null.
    QImage *Handle() { return m_bitmap ? m_bitmap.get() : nullptr; }

private:
    QString m_fileName;
    std::unique_ptr<QImage> m_bitmap;
};

class TTextureCollection
{
public:
    // The first texture whose name equals `name` ignoring case, or null.
    TTexture *FindTexture(const QString &name);
    // Finds or loads; a name that gives no picture is not kept, so it is tried
    // again next time (the file may appear later).
    TTexture *LoadTexture(const QString &name);
    QImage *TextureHandle(const QString &name);
    int Count() const { return int(m_textures.size()); }

private:
    std::vector<std::unique_ptr<TTexture>> m_textures;
};

// The process-wide collection, made by module initialisation.
TTextureCollection &TextureCollection();
void CreateTextureCollection();
void FreeTextureCollection();
