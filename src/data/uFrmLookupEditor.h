// SPDX-License-Identifier: GPL-3.0-or-later
// The common pattern of the four lookup-table editors: a tool bar with "new",
// "delete", "save" and "cancel", the grey note about sorting, an editable grid
// over one table and six status panels with the mode and the record counts.
#pragma once

#include "app/uFrmChild.h"

#include <QStringList>

class QAction;
class QLabel;
class TDBGrid;

enum class TEditorMode { Browse, Edit, Insert };

class TFRMLookupEditor : public TFRMChild
{
    Q_OBJECT
public:
    TFRMLookupEditor(TFRMMain *main, const QString &objectName, const QString &caption);

    TDBGrid *Grid() const { return m_grid; }
    QString StatusPanelText(int panel) const;
    static QString ModeText(TEditorMode mode);

protected:
    // Sets the four actions and the panels from the mode and the row counts.
    void ShowState(TEditorMode mode, int recordNumber, int recordCount);
    // Room above the grid for an editor's own labels.
    void AddAboveGrid(QWidget *widget);

    QAction *m_aNew;
    QAction *m_aDelete;
    QAction *m_aSave;
    QAction *m_aCancel;

private:
    QAction *NewAction(const char *name, const QString &caption, int image, const QKeySequence &key);

    TDBGrid *m_grid;
    QList<QLabel *> m_panels;
    class QVBoxLayout *m_layout;
};
