// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbMenuPanel.h"

#include "uShpdbEditPanel.h"
#include "uShpdbGlyphs.h"
#include "uShpdbPanel.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

// Lays out the row of tool buttons and turns their clicks into calls on the owning panel.
// AddButton appends to the row, so the order of calls here is the order on screen. Buttons are
// found again later by object name, the mode buttons by their TMouseMode value. A mode click goes
// to the owner's view; ShowMouseMode brings a mode back to the buttons.
TShpdbMenuPanel::TShpdbMenuPanel(TShpdbPanel &owner, QWidget *parent)
    : QWidget(parent)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("__MenuPanel"));
    setFixedHeight(28);
    // Has to exist before the first AddButton, which casts layout() to this type and appends to
    // it.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(1);

    connect(AddButton("_btnSaveShapes", QStringLiteral("Uložit"), "MenuSave"),
        &QToolButton::clicked, this, Guarded([this] { m_owner.SaveShapes(); }));
    connect(AddButton("_btnPrintShapes", QStringLiteral("Tisk"), "MenuPrint"),
        &QToolButton::clicked, this, Guarded([this] { m_owner.PrintShapes(); }));
    row->addSpacing(15);

    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    const struct
    {
        const char *name;
        const char *hint;
        const char *glyph;
        TMouseMode mode;
    } modes[] = {
        {"_btnNone", "Výběr", "MenuArrow", mmSelect},
        {"_btnPan", "Posun", "MenuPan", mmPan},
        {"_btnZoomInOut", "Zmenšení / zvětšení", "MenuZoom", mmZoom},
        {"_btnZoomRectangle", "Výřez", "MenuZoomRect", mmZoomRect},
    };
    for (const auto &m : modes) {
        QToolButton *button = AddButton(m.name, QString::fromUtf8(m.hint), m.glyph);
        button->setCheckable(true);
        // The mode doubles as the group id, so idClicked hands the mode back and ShowMouseMode can
        // look a button up by it.
        m_modes->addButton(button, m.mode);
    }
    m_modes->button(mmSelect)->setChecked(true);
    // idClicked follows a user's click but not setChecked, so ShowMouseMode can check a button
    // without sending the mode round again.
    connect(m_modes, &QButtonGroup::idClicked, this,
        [this](int id) { m_owner.View().SetMouseMode(TMouseMode(id)); });

    connect(AddButton("_btnZoomFit", QStringLiteral("Přizpůsobit oknu"), "MenuZoomFit"),
        &QToolButton::clicked, this, Guarded([this] { m_owner.ZoomFit(); }));
    row->addSpacing(5);
    connect(AddButton("_btnDetail", QStringLiteral("Detail"), "MenuDetail"), &QToolButton::clicked,
        this, Guarded([this] { m_owner.ShowDetail(); }));
    row->addSpacing(5);
    // The owner creates its edit panel after this tool bar, so the lambda may ask for EditPanel()
    // at click time but the constructor may not.
    connect(AddButton("_btnPanel", QStringLiteral("Editace"), "MenuPanel"), &QToolButton::clicked,
        this, Guarded([this] { m_owner.EditPanel().Toggle(); }));
    row->addStretch(1);
}

QToolButton *TShpdbMenuPanel::AddButton(const char *name, const QString &hint, const char *glyph)
{
    auto *button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    button->setIcon(ShpdbGlyph(QLatin1String(glyph)));
    button->setIconSize(QSize(20, 20));
    button->setFixedSize(26, 26);
    // A click leaves keyboard focus where it was, so the zoom keys go on reaching the widget that
    // had it.
    button->setFocusPolicy(Qt::NoFocus);
    static_cast<QHBoxLayout *>(layout())->addWidget(button);
    return button;
}

QToolButton *TShpdbMenuPanel::Button(const QString &name) const
{
    return findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly);
}

void TShpdbMenuPanel::ShowMouseMode(TMouseMode mode)
{
    // The group answers null for an id it does not hold, and then the checked button stays as it
    // is.
    if (QAbstractButton *button = m_modes->button(mode))
        button->setChecked(true);
}

void TShpdbMenuPanel::ShowEditButton(bool show)
{
    // Depends on the exact object name given in the constructor; rename both together.
    Button(QStringLiteral("_btnPanel"))->setVisible(show);
}

void TShpdbMenuPanel::HideDetailButton(bool hide)
{
    Button(QStringLiteral("_btnDetail"))->setVisible(!hide);
}
