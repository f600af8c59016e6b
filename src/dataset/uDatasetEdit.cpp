// SPDX-License-Identifier: GPL-3.0-or-later
// Editing of a dataset's rows: edit, insert, post, cancel and delete.
#include "uDataset.h"

#include "base/uErrors.h"

#include <algorithm>

// Takes the cursor row through its editing states: Edit keeps a backup, BeginInsert puts a fresh
// row into m_rows at once, and Post, Cancel or Delete leads back to browsing. The pending row
// already sits in m_rows at m_cursor, so undoing means restoring m_backup or erasing the inserted
// row. CheckBrowseMode settles pending work first, details before their master, posting a modified
// row and cancelling an untouched one.
void TDataset::CheckBrowseMode()
{
    if (!Active())
        return;
    for (TDataset *detail : std::as_const(m_details))
        detail->CheckBrowseMode();
    if (!IsEditing())
        return;
    if (m_modified)
        Post();
    else
        Cancel();
}

TDataset::TRow TDataset::NewRow()
{
    TRow row;
    row.values = QVariantList(qsizetype(m_dataFields.size()));
    row.calc = QVariantList(qsizetype(m_calcFields.size()));
    row.serial = m_nextSerial++;
    return row;
}

void TDataset::Edit()
{
    CheckModifiable();
    if (IsEditing())
        return;
    if (IsEmpty()) {
        Append();
        return;
    }
    m_backup = m_rows[size_t(m_cursor)];
    m_modifiedFields.assign(m_dataFields.size(), false);
    m_modified = false;
    SetState(TDatasetState::Edit);
}

void TDataset::Insert()
{
    CheckModifiable();
    CheckBrowseMode();
    // An empty dataset leaves the cursor at -1, which is no insert position; the row then goes to
    // 0.
    BeginInsert(std::max(m_cursor, 0));
}

void TDataset::Append()
{
    CheckModifiable();
    CheckBrowseMode();
    BeginInsert(RecordCount());
}

void TDataset::BeginInsert(int position)
{
    m_insertReturn = m_cursor;
    m_rows.insert(m_rows.begin() + position, NewRow());
    m_cursor = position;
    m_bof = m_eof = false;
    m_modifiedFields.assign(m_dataFields.size(), false);
    // The state is complete before anybody hears of the row.
    m_state = TDatasetState::Insert;
    emit RowInserted(position);
    emit StateChange(m_state);
    if (m_onNewRecord) {
        try {
            m_onNewRecord(*this);
        } catch (...) {
            DropInsertedRow();
            throw;
        }
    }
    // Defaults alone do not make a row worth keeping when the cursor moves on.
    m_modified = false;
    emit DataChange(nullptr);
    emit AfterScroll();
}

void TDataset::DropInsertedRow()
{
    const int row = m_cursor;
    m_rows.erase(m_rows.begin() + row);
    // Appending to 3 rows from row 2 puts the new row at 3; dropping it returns to min(2, 2) = 2.
    // An insert into an empty dataset goes back to -1.
    m_cursor = std::min(m_insertReturn, RecordCount() - 1);
    m_bof = m_eof = IsEmpty();
    m_modified = false;
    m_state = TDatasetState::Browse;
    emit RowRemoved(row);
    emit StateChange(m_state);
    emit DataChange(nullptr);
    emit AfterScroll();
}

void TDataset::Post()
{
    CheckActive();
    if (!IsEditing())
        return;
    if (m_beforePost)
        m_beforePost(*this);
    TRow &row = m_rows[size_t(m_cursor)];
    const auto writeRow = [&] {
        WriteRow(row, m_state == TDatasetState::Insert, m_modifiedFields);
    };
    if (!m_onWrite) {
        writeRow();
    } else {
        // A write rolled back by the handler must not leave the new key behind.
        const TRow written = row;
        // When the handler throws, the state and m_modified stay as they were, so the typed values
        // remain pending and can be posted again or cancelled.
        try {
            m_onWrite(*this, writeRow);
        } catch (...) {
            row = written;
            throw;
        }
    }
    row.calcValid = false;
    m_modified = false;
    SetState(TDatasetState::Browse);
    emit RowChanged(m_cursor);
    emit DataChange(nullptr);
    emit AfterPost();
}

void TDataset::Cancel()
{
    if (!Active() || !IsEditing())
        return;
    if (m_state == TDatasetState::Insert) {
        DropInsertedRow();
        return;
    }
    m_rows[size_t(m_cursor)] = m_backup;
    m_modified = false;
    SetState(TDatasetState::Browse);
    emit RowChanged(m_cursor);
    emit DataChange(nullptr);
}

void TDataset::Delete()
{
    CheckActive();
    if (m_state == TDatasetState::Insert) {
        Cancel();
        return;
    }
    // Pending edits are dropped first, so EraseRow gets the row with its values from before the
    // edit.
    Cancel();
    CheckModifiable();
    if (IsEmpty())
        throw EKorvelError(QStringLiteral("Není vybrán žádný záznam."));
    for (TDataset *detail : std::as_const(m_details))
        detail->CheckBrowseMode();
    // The row leaves memory only after EraseRow returns; an exception there keeps it in m_rows.
    EraseRow(m_rows[size_t(m_cursor)]);
    RemoveRowAt(m_cursor);
}

void TDataset::RemoveRowAt(int row)
{
    m_rows.erase(m_rows.begin() + row);
    // The cursor stays on the row that moved up. Deleting row 4 of 5 gives min(4, 3) = 3; deleting
    // the last remaining row gives -1.
    m_cursor = std::min(row, RecordCount() - 1);
    m_bof = m_eof = IsEmpty();
    emit RowRemoved(row);
    emit AfterDelete();
    emit DataChange(nullptr);
    emit AfterScroll();
}

// --- sorting and locating -------------------------------------------------------------------
