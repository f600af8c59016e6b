// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDBGrid.h"

#include "dataset/uDatasetModel.h"
#include "dataset/uGridSort.h"
#include "uLook.h"

#include <QHeaderView>

namespace {
// Puts together a table view that leaves cell editing and cell styling to a TGridDelegate; the
// column editors, the styler and the highlighted column live there, and the grid's setters pass
// them on. A title click travels from the header through TitleClicked to whoever connects it, and
// SortGridByColumn then commits the open editor, sorts the dataset and highlights the column. The
// delegate's LeaveCell signal comes back to the grid as a move of the current row.
constexpr int kRowHeight = 17;
}

TDBGrid::TDBGrid(const QString &objectName, QWidget *parent)
    : QTableView(parent)
    , m_delegate(new TGridDelegate(this))
{
    setObjectName(objectName);
    setItemDelegate(m_delegate);
    setAlternatingRowColors(true);
    QPalette p = palette();
    p.setColor(QPalette::AlternateBase, LookColor(TLookColor::AlternateRow));
    p.setColor(QPalette::Base, LookColor(TLookColor::Window));
    setPalette(p);
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->hide();
    horizontalHeader()->setMinimumHeight(kRowHeight + 2);
    horizontalHeader()->setFixedHeight(kRowHeight + 2);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setWordWrap(false);
    // With Qt's own Tab navigation off, Tab leaves the grid through focusNextPrevChild() unless
    // m_tabWraps keeps it inside.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetRowSelect(false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::TitleClicked);
    connect(m_delegate, &TGridDelegate::LeaveCell, this, &TDBGrid::MoveCurrentRow);
}

void TDBGrid::SetColumnEditor(int column, TColumnEditor editor)
{
    m_delegate->SetColumnEditor(column, std::move(editor));
}

void TDBGrid::SetCellStyler(TCellStyler styler)
{
    m_delegate->SetCellStyler(std::move(styler));
    viewport()->update();
}

void TDBGrid::SetRowSelect(bool rowSelect)
{
    m_rowSelect = rowSelect;
    setSelectionBehavior(
        rowSelect ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    setEditTriggers(rowSelect ? QAbstractItemView::NoEditTriggers
                              : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Changing the selection behaviour leaves an existing selection as it was, so the current cell
    // is selected again, widened to its row in row mode. NoUpdate is zero and adds nothing to
    // ClearAndSelect.
    if (currentIndex().isValid())
        selectionModel()->select(currentIndex(),
            QItemSelectionModel::ClearAndSelect
                | (rowSelect ? QItemSelectionModel::Rows : QItemSelectionModel::NoUpdate));
}

void TDBGrid::SetTitleButtons(bool on)
{
    // QHeaderView emits sectionClicked only for clickable sections, so TitleClicked stays silent
    // until this is switched on.
    horizontalHeader()->setSectionsClickable(on);
}

void TDBGrid::HighlightColumn(int column)
{
    m_delegate->SetHighlightedColumn(column);
    viewport()->update();
}

void TDBGrid::FitColumnsToWidth(bool on)
{
    m_fitColumns = on;
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Stretch : QHeaderView::Interactive);
}

void TDBGrid::MoveCurrentRow(int step)
{
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid())
        return;
    // Steps past either end stop at the end: in 10 rows, row 9 with step 1 gives 10, bounded to 9.
    // A valid current index means there is at least one row, so the upper bound is not negative.
    const int row = qBound(0, current.row() + step, model()->rowCount() - 1);
    setCurrentIndex(model()->index(row, current.column()));
}

void TDBGrid::CommitEditor()
{
    if (QWidget *editor = indexWidget(currentIndex()); editor && state() == EditingState) {
        // The value is handed over first, because closeEditor() lets the editor widget go.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TDBGrid::CloseEditorWithoutCommit()
{
    // The RevertModelCache hint also makes the view call revert() on the model.
    if (QWidget *editor = indexWidget(currentIndex()); editor && state() == EditingState)
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

bool TDBGrid::focusNextPrevChild(bool next)
{
    if (!m_tabWraps || !model() || !currentIndex().isValid() || state() == EditingState)
        return QTableView::focusNextPrevChild(next);
    const int columns = model()->columnCount();
    const QModelIndex current = currentIndex();
    // Adding columns - 1 steps back without a negative remainder: of 4 columns, Tab from 3 gives 4
    // % 4 = 0, and Shift+Tab from 0 gives 3 % 4 = 3. The row stays the same when the column wraps.
    const int column = (current.column() + (next ? 1 : columns - 1)) % columns;
    setCurrentIndex(model()->index(current.row(), column));
    return true;
}

void SortGridByColumn(TDBGrid *grid, int column)
{
    if (!grid)
        return;
    auto *model = qobject_cast<TDatasetModel *>(grid->model());
    if (!model)
        return;
    // The typed value has to reach its own row before sorting can move the rows.
    grid->CommitEditor();
    // Only a column that did sort is painted as the sorted one.
    TDatasetField *field = model->ColumnField(column);
    if (field && SortDatasetByGridField(*field))
        grid->HighlightColumn(column);
}
