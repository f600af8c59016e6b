// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's tool bar: save, print, the four mouse modes, fit, detail
// and the edit-panel switch.
#pragma once

#include "shapes/uShapeView.h"

#include <QWidget>

class QButtonGroup;
class QToolButton;
class TShpdbPanel;

class TShpdbMenuPanel : public QWidget
{
    Q_OBJECT

public:
    TShpdbMenuPanel(TShpdbPanel &owner, QWidget *parent);

    QToolButton *Button(const QString &name) const;
    // Shows the mode on the four mode buttons.
    void ShowMouseMode(TMouseMode mode);
    void ShowEditButton(bool show);
    void HideDetailButton(bool hide);

private:
    QToolButton *AddButton(const char *name, const QString &hint, const char *glyph);

    TShpdbPanel &m_owner;
    QButtonGroup *m_modes = nullptr;
};
