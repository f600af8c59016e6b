// SPDX-License-Identifier: GPL-3.0-or-later
// The program's data grid: 17-pixel rows and titles, every second row in
// RGB 249, titles that sort (the clicked column painted in the info-background
// colour), row selection where asked, in-cell editors per column and a hook for
// the colours and fonts of single cells.
#pragma once

#include "uGridDelegate.h"

#include <QTableView>

class TDatasetField;

class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TDBGrid(const QString &objectName, QWidget *parent = nullptr);

    TGridDelegate *Delegate() const { return m_delegate; }
    void SetColumnEditor(int column, TColumnEditor editor);
    void SetCellStyler(TCellStyler styler);
    // Whole rows selected and nothing edited in place, or cells edited in place.
    void SetRowSelect(bool rowSelect);
    bool RowSelect() const { return m_rowSelect; }
    // Titles that react to clicks; a click emits TitleClicked.
    void SetTitleButtons(bool on);
    // Paints the column in the info-background colour and every other in the window colour.
    void HighlightColumn(int column);
    int HighlightedColumn() const { return m_delegate->HighlightedColumn(); }
    // Columns share the width of the grid in proportion to their widths.
    void FitColumnsToWidth(bool on);
    // Tab moves to the next column, from the last one to the first.
    void SetTabWrapsColumns(bool on) { m_tabWraps = on; }
    // Moves the current cell by whole rows, keeping the column.
    void MoveCurrentRow(int step);
    // Hands an open cell editor's value to the model and closes it; or drops it.
    void CommitEditor();
    void CloseEditorWithoutCommit();
    bool IsEditingCell() const { return state() == EditingState; }

signals:
    void TitleClicked(int column);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    TGridDelegate *m_delegate;
    bool m_rowSelect = false;
    bool m_fitColumns = false;
    bool m_tabWraps = false;
};

// A click on a grid title: the grid's dataset is sorted by the column's field
// (the dataset decides which fields sort) and, when it did sort, the column is
// painted in the info-background colour.
void SortGridByColumn(TDBGrid *grid, int column);
