// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's edit panel: the eight corner and edge buttons and the
// hole list with its edit, add and remove buttons.
#pragma once

#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QToolButton;
class TShpdbPanel;

class TShpdbEditPanel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 300;

    TShpdbEditPanel(TShpdbPanel &owner, QWidget *parent);

    QListWidget *HoleList() const { return m_holes; }
    // The library id of the selected hole, 0 when none is selected.
    int SelectedHole() const;
    void SelectHole(int idHole);
    // After every change of the current shape or of editing.
    void UpdateEditState();
    void RefreshHoles();
    // Shows or hides the panel, asking first when the surface would get too small.
    void Toggle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *AddButton(QWidget *parent, const char *name, const char *glyph, QRect geometry,
        const QString &hint = {});
    void HoleSelectionChanged();
    void DrawCurrent(int idHole);

    TShpdbPanel &m_owner;
    QList<QToolButton *> m_elementButtons;
    QListWidget *m_holes = nullptr;
    QToolButton *m_holeEdit = nullptr;
    QToolButton *m_holeAdd = nullptr;
    QToolButton *m_holeRemove = nullptr;
};
