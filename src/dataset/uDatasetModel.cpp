// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatasetModel.h"

#include "base/uErrors.h"
#include "base/uGuardedSlot.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>

#include <utility>

// Shows a TDataset as a Qt table and keeps the view's current row and the dataset's cursor
// together. Dataset signals become model notifications; FollowDataset moves the selection to the
// cursor, FollowSelection moves the cursor to the selection, and m_syncing keeps one from setting
// off the other. Cells are read with RowValue, and setData moves the dataset to the edited row
// before it assigns. The columns are plain pointers to the dataset's fields, so they are resolved
// again on a reset and dropped when the dataset is destroyed.
TDatasetModel::TDatasetModel(TDataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    ResolveColumns();
    if (!dataset)
        return;
    connect(dataset, &TDataset::RowsReset, this, &TDatasetModel::Reset);
    // The dataset already holds its new rows; the view hears afterwards, and
    // the selection it moves meanwhile does not move the dataset.
    connect(dataset, &TDataset::RowInserted, this, [this](int row) {
        // The old flag is kept and put back, so a signal arriving inside another synchronised step
        // does not release the guard early. The selection is not moved here: BeginInsert emits
        // AfterScroll at its end, and that calls FollowDataset.
        const bool syncing = std::exchange(m_syncing, true);
        beginInsertRows(QModelIndex(), row, row);
        endInsertRows();
        m_syncing = syncing;
    });
    connect(dataset, &TDataset::RowRemoved, this, [this](int row) {
        const bool syncing = std::exchange(m_syncing, true);
        beginRemoveRows(QModelIndex(), row, row);
        endRemoveRows();
        m_syncing = syncing;
        // Runs after the flag is restored, since FollowDataset does nothing while m_syncing is
        // set.
        FollowDataset();
    });
    connect(dataset, &TDataset::RowChanged, this, &TDatasetModel::RowChangedAt);
    connect(dataset, &TDataset::AfterScroll, this, &TDatasetModel::FollowDataset);
    connect(dataset, &TDataset::destroyed, this, [this] {
        // The fields go away with the dataset, so the view must forget the columns before it asks
        // for another cell.
        beginResetModel();
        m_columns.clear();
        endResetModel();
    });
}

// An empty list selects the visible fields of the dataset. The reset makes attached views drop
// their indexes, which may refer to columns that no longer exist.
void TDatasetModel::SetColumns(const QStringList &fieldNames)
{
    beginResetModel();
    m_names = fieldNames;
    ResolveColumns();
    endResetModel();
}

void TDatasetModel::ResolveColumns()
{
    m_columns.clear();
    if (!m_dataset)
        return;
    if (m_names.isEmpty()) {
        for (TDatasetField *field : m_dataset->Fields())
            if (field->Visible())
                m_columns << field;
        return;
    }
    // Names the dataset does not know are skipped, so the model can have fewer columns than
    // m_names has entries. Visibility is not checked for columns named explicitly.
    for (const QString &name : std::as_const(m_names))
        if (TDatasetField *field = m_dataset->FindField(name))
            m_columns << field;
}

void TDatasetModel::Reset()
{
    const bool syncing = std::exchange(m_syncing, true);
    beginResetModel();
    ResolveColumns();
    // Each reset allows one more report of a failing calculation.
    m_calcErrorShown = false;
    endResetModel();
    m_syncing = syncing;
    // A model reset clears the view's current index, so the cursor row has to be selected again.
    FollowDataset();
}

TDatasetField *TDatasetModel::ColumnField(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : nullptr;
}

int TDatasetModel::FieldColumn(const QString &fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TDatasetModel::SetSelectionModel(QItemSelectionModel *selection)
{
    // Without this the former selection model would go on moving the dataset.
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
    m_selection = selection;
    if (!selection)
        return;
    ConnectGuarded(
        selection, &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex &current, const QModelIndex &) { FollowSelection(current); },
        [this] { FollowDataset(); });
    FollowDataset();
}

void TDatasetModel::FollowDataset()
{
    if (!m_selection || m_syncing || !m_dataset)
        return;
    const int row = m_dataset->CurrentRow();
    const QModelIndex current = m_selection->currentIndex();
    // Leaving a matching row alone keeps the user's column and selection as they are.
    if (current.isValid() && current.row() == row)
        return;
    // The currentRowChanged signal sent by the calls below then returns early from
    // FollowSelection.
    m_syncing = true;
    if (row < 0 || m_columns.isEmpty()) {
        m_selection->clear();
    } else {
        // The user's column is kept where possible: column 5 with only 3 columns left becomes
        // min(5, 2) = 2.
        const int column = current.isValid() ? current.column() : 0;
        m_selection->setCurrentIndex(index(row, std::min(column, int(m_columns.size()) - 1)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    m_syncing = false;
}

void TDatasetModel::FollowSelection(const QModelIndex &current)
{
    if (m_syncing || !m_dataset || !m_dataset->Active() || !current.isValid())
        return;
    if (current.row() == m_dataset->CurrentRow())
        return;
    {
        // A refused move (a pending row that cannot be posted) raises; the
        // guarded connection reports it and the view follows the dataset back.
        const QScopedValueRollback<bool> syncing(m_syncing, true);
        // Record numbers start at 1 and model rows at 0. The AfterScroll signals sent during the
        // move are ignored because of the flag.
        m_dataset->SetRecNo(current.row() + 1);
    }
    // Called outside the block so that the flag is released; it realigns the view if the dataset
    // ended on another row than the one chosen.
    FollowDataset();
}

void TDatasetModel::RowChangedAt(int row)
{
    if (row < 0 || row >= rowCount() || m_columns.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int TDatasetModel::rowCount(const QModelIndex &parent) const
{
    // A table cell has no children, so a valid parent gives 0 rows. An inactive dataset also
    // counts as empty.
    if (parent.isValid() || !m_dataset || !m_dataset->Active())
        return 0;
    return m_dataset->RecordCount();
}

int TDatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TDatasetModel::data(const QModelIndex &index, int role) const
{
    const TDatasetField *field = ColumnField(index.column());
    // An invalid index has column -1, for which ColumnField returns null.
    if (!field || !m_dataset || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return field->IsNumeric() ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                  : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole
        && role != ValueRole)
        return {};
    QVariant value;
    try {
        value = m_dataset->RowValue(index.row(), *field);
    } catch (const std::exception &e) {
        // Painting must go on; the window reports the failure once.
        if (!m_calcErrorShown) {
            // Set before the signal, because a slot that repaints the view would come back here
            // and report the same failure again.
            m_calcErrorShown = true;
            emit CalcError(ExceptionText(e));
        }
        return {};
    }
    if (role == ValueRole)
        return value;
    // A Boolean cell shows only its check box: the display role gives no text, and null reads as
    // unchecked.
    if (field->DataType() == TFieldType::Boolean) {
        if (role == Qt::CheckStateRole)
            return value.toBool() ? Qt::Checked : Qt::Unchecked;
        return role == Qt::EditRole ? QVariant(value.toBool()) : QVariant();
    }
    if (role == Qt::CheckStateRole)
        return {};
    // Editors get dates as dates and everything else as the text the user reads.
    if (role == Qt::EditRole && field->DataType() == TFieldType::DateTime) {
        const QDateTime date = TDatasetField::ToDateTime(value);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    return field->TextOf(value);
}

QVariant TDatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TDatasetField *field = orientation == Qt::Horizontal ? ColumnField(section) : nullptr;
    if (field && role == Qt::DisplayRole)
        return field->DisplayLabel();
    // A check-box column is centred, its title with it.
    if (field && role == Qt::TextAlignmentRole && field->DataType() == TFieldType::Boolean)
        return int(Qt::AlignCenter);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// These flags also decide what setData accepts, so a column refused here cannot be written through
// the model either.
Qt::ItemFlags TDatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const TDatasetField *field = ColumnField(index.column());
    if (!field || !m_dataset || !m_dataset->CanModify() || field->ReadOnly()
        || field->IsCalculated() || field->IsBlob())
        return flags;
    if (field->DataType() == TFieldType::Boolean)
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

bool TDatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TDatasetField *field = ColumnField(index.column());
    if (!field || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role != Qt::EditRole && role != Qt::CheckStateRole)
        return false;
    // A check box sends a Qt::CheckState number: 2 is stored as true, while 0 and the partial
    // state 1 become false.
    const QVariant stored =
        role == Qt::CheckStateRole ? QVariant(value.toInt() == Qt::Checked) : value;
    // An editor left as it was opened changes nothing: the row stays browsing.
    if (HoldsAlready(index.row(), *field, stored))
        return true;
    // Edit works on the cursor row, so the dataset has to be there first; model row 4 is record 5.
    if (index.row() != m_dataset->CurrentRow())
        m_dataset->SetRecNo(index.row() + 1);
    // Returns at once when the row is already being edited or inserted, so changes to several
    // cells gather in one pending row. Nothing is posted here.
    m_dataset->Edit();
    field->SetValue(stored);
    return true;
}

bool TDatasetModel::HoldsAlready(int row, const TDatasetField &field, const QVariant &value) const
{
    // An empty text and a null look the same in a cell.
    const auto blank = [](const QVariant &v) {
        return !v.isValid() || v.isNull()
            || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
    };
    const QVariant current = m_dataset->RowValue(row, field);
    // When either side is blank the answer is settled here: null against spaces is unchanged, null
    // against "5" is a change.
    if (blank(current) || blank(value))
        return blank(current) && blank(value);
    try {
        // Both sides are brought to the column's type first, so a stored number 5 equals the
        // editor's text "5".
        return field.Normalized(current) == field.Normalized(value);
    } catch (const std::exception &) {
        return false; // the assignment reports the bad value
    }
}
