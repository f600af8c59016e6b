// SPDX-License-Identifier: GPL-3.0-or-later
#include "uIcons.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Turns image list positions into icons from the SVG resources and renders the logo. The order
// must match TImage: Csv is 12, which picks "csv" and so :/icons/csv.svg. Icons from the list are
// cached after their first use, and each function that reads a resource registers them first.
const char *const kImageFiles[kImageCount] = {
    "new",
    "delete",
    "save",
    "cancel",
    "dimensions",
    "back",
    "copy",
    "print",
    "open",
    "import",
    "edit",
    "picture",
    "csv",
    "refresh",
};

} // namespace

// The resources live in a static library: register them before the first use.
static void EnsureResources()
{
    // The static initialiser runs once, however often this is called.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    Q_UNUSED(registered);
}

QIcon ImageListIcon(TImage image)
{
    return ImageListIcon(static_cast<int>(image));
}

QIcon ImageListIcon(int index)
{
    if (index < 0 || index >= kImageCount)
        return {};
    EnsureResources();
    static QHash<int, QIcon> cache;
    auto found = cache.find(index);
    if (found == cache.end())
        found = cache.insert(
            index, QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(kImageFiles[index]))));
    return *found;
}

QPixmap LogoPixmap(int size)
{
    EnsureResources();
    QPixmap pixmap(size, size);
    // A new pixmap holds undefined pixels, and the SVG may not cover them all.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/logo.svg"));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

QIcon CalculatorIcon()
{
    EnsureResources();
    return QIcon(QStringLiteral(":/icons/calculator.svg"));
}
