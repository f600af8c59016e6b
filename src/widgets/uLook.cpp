// SPDX-License-Identifier: GPL-3.0-or-later
#include "uLook.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

// Gives the program one style and one set of colours. ApplyLook installs the Fusion style and the
// palette built here, while LookColor serves code that paints by itself. The palette takes its
// row, tooltip, link and hint colours from LookColor; the button and highlight colours are written
// out in both places and must be changed together.
QPalette CalmPalette()
{
    const QColor window(0xee, 0xf1, 0xf4);
    const QColor text(0x1f, 0x2a, 0x33);
    const QColor button(0xe4, 0xe9, 0xee);
    const QColor highlight(0x3d, 0x6e, 0x99);
    QPalette p;
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, LookColor(TLookColor::AlternateRow));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, LookColor(TLookColor::InfoBackground));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::Link, LookColor(TLookColor::Link));
    p.setColor(QPalette::LinkVisited, LookColor(TLookColor::Link));
    p.setColor(QPalette::PlaceholderText, LookColor(TLookColor::Hint));
    p.setColor(QPalette::Light, Qt::white);
    p.setColor(QPalette::Midlight, QColor(0xf4, 0xf6, 0xf8));
    p.setColor(QPalette::Mid, QColor(0xb8, 0xc2, 0xcc));
    p.setColor(QPalette::Dark, QColor(0x8d, 0x99, 0xa5));
    p.setColor(QPalette::Shadow, QColor(0x5b, 0x67, 0x73));
    const QColor disabledText(0x8d, 0x99, 0xa5);
    // Setting a role without a group covers the disabled state too, so these exceptions have to
    // come after the general colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabledText);
    p.setColor(QPalette::Disabled, QPalette::Base, button);
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x9a, 0xae, 0xc0));
    return p;
}

} // namespace

void ApplyLook(QApplication &app)
{
    // The application takes ownership of the style. The palette follows it, so that ours is the
    // one in force.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setPalette(CalmPalette());
}

QColor LookColor(TLookColor color)
{
    switch (color) {
    case TLookColor::Window:
        // White, unlike the palette's Window role, which is the light grey behind the controls.
        return Qt::white;
    case TLookColor::ButtonFace:
        return QColor(0xe4, 0xe9, 0xee);
    case TLookColor::InfoBackground:
        return QColor(0xfb, 0xf5, 0xd8);
    case TLookColor::MenuHighlight:
        return QColor(0x3d, 0x6e, 0x99);
    case TLookColor::MenuBar:
        return QColor(0xdd, 0xe3, 0xe9);
    case TLookColor::AlternateRow:
        return QColor(249, 249, 249);
    case TLookColor::Link:
        return QColor(0x00, 0x00, 0x80);
    case TLookColor::Hint:
        return QColor(0x80, 0x80, 0x80);
    }
    // A value outside the enumeration gives an invalid colour.
    return {};
}
