// SPDX-License-Identifier: GPL-3.0-or-later
#include "uWidgetProcs.h"

#include "base/uPaths.h"
#include "data/uDMDatabase.h"
#include "uLook.h"

#include <QComboBox>
#include <QPalette>
#include <QWidget>

void SetControlEnabled(QWidget *control, bool enabled)
{
    if (!control)
        return;
    control->setEnabled(enabled);
    QPalette palette = control->palette();
    const QColor colour = LookColor(enabled ? TLookColor::Window : TLookColor::ButtonFace);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, colour);
    control->setPalette(palette);
}

void FillDekorCombo(QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    if (const TDMDatabase *database = DMDatabase())
        combo->addItems(database->DekorList());
}

void FillDatabaseCombo(QComboBox *combo)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItem(QStringLiteral("Výchozí databáze"));
    combo->addItems(GetDatabaseAliases());
}
