// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDataset.h"

#include "base/uErrors.h"
#include "uDatasetSort.h"

#include <algorithm>

namespace {

// An invalid variant and a valid but null one both count as null, so callers need not care which
// of the two a row holds.
bool IsNullValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// Null equals only null here, so a null key is never taken for 0. The null test comes first, which
// keeps the variant comparison to two real values.
bool SameValue(const QVariant &a, const QVariant &b)
{
    if (IsNullValue(a) || IsNullValue(b))
        return IsNullValue(a) == IsNullValue(b);
    return a == b;
}

// A null on either side is settled before the type switch, so partialKey cannot make a null row
// match a text. The remaining cases compare by the field's type and not by the types the two
// variants carry.
bool Matches(const TDatasetField &field, const QVariant &stored, const QVariant &wanted,
    TLocateOptions options)
{
    if (IsNullValue(wanted) || IsNullValue(stored))
        return IsNullValue(wanted) && IsNullValue(stored);
    const Qt::CaseSensitivity cs =
        options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
    switch (field.DataType()) {
    case TFieldType::String:
    case TFieldType::Memo: {
        const QString text = stored.toString();
        const QString key = wanted.toString();
        return options.partialKey ? text.startsWith(key, cs) : text.compare(key, cs) == 0;
    }
    case TFieldType::Integer:
    case TFieldType::Boolean:
        // Both sides go through Normalized, so they are compared in the field's own form even when
        // the caller passes another variant type.
        return field.Normalized(stored) == field.Normalized(wanted);
    case TFieldType::Float:
        // The comparison is exact, with no tolerance: a searched value that differs from the
        // stored one in its last bit is not found.
        return stored.toDouble() == field.Normalized(wanted).toDouble();
    case TFieldType::DateTime:
        return TDatasetField::ToDateTime(stored) == TDatasetField::ToDateTime(wanted);
    case TFieldType::Blob:
        return stored.toByteArray() == wanted.toByteArray();
    }
    return false;
}

} // namespace

TDataset::TDataset(QObject *parent)
    : QObject(parent)
{
}

TDataset::~TDataset()
{
    // Leaves its own master first, then unhooks the datasets that follow this one. Their links are
    // cleared by hand because calling their DetachMaster would remove entries from m_details while
    // the loop walks it.
    DetachMaster();
    for (TDataset *detail : std::as_const(m_details)) {
        for (const QMetaObject::Connection &connection : std::as_const(detail->m_masterConnections))
            disconnect(connection);
        detail->m_masterConnections.clear();
        detail->m_master = nullptr;
    }
}

// --- opening and closing ------------------------------------------------------------

void TDataset::Open()
{
    if (Active())
        return;
    std::vector<TFieldDef> defs;
    std::vector<TRow> rows;
    // The rows are read into locals before any member changes, so an exception here leaves the
    // dataset inactive with its earlier fields.
    LoadRows(defs, rows);
    RebuildFields(defs);
    // Needs the rebuilt fields: the value lists are sized by them and the kept sort looks its
    // columns up among them.
    InstallRows(std::move(rows));
    m_modified = false;
    // The state changes before AfterOpen because details answer that signal by checking whether
    // their master is active.
    SetState(TDatasetState::Browse);
    emit AfterOpen();
    EmitReset();
}

void TDataset::Close()
{
    if (!Active())
        return;
    // A pending edit goes with the rows and is not posted. The fields stay, so pointers to them
    // remain usable and read null while there is no row.
    m_rows.clear();
    m_cursor = -1;
    m_bof = m_eof = true;
    m_modified = false;
    SetState(TDatasetState::Inactive);
    emit AfterClose();
    EmitReset();
}

void TDataset::Refresh()
{
    if (!Active())
        return;
    // Comes before the reload, so a post that raises leaves the present rows and the pending edit
    // in place.
    CheckBrowseMode();
    Reload(true);
}

// Reads the rows again without passing through the inactive state. With keepPosition the cursor
// returns to the row with the old key, or to the old position when no stored key field can be
// searched; otherwise it stays on the first row.
void TDataset::Reload(bool keepPosition)
{
    // The key and the position must be taken now, while the old rows are still installed.
    const QVariant key = KeyValue();
    const int row = m_cursor;
    std::vector<TFieldDef> defs;
    std::vector<TRow> rows;
    LoadRows(defs, rows);
    RebuildFields(defs);
    InstallRows(std::move(rows));
    if (keepPosition) {
        const TDatasetField *keyField = m_keyField.isEmpty() ? nullptr : FindField(m_keyField);
        // A calculated key is not searched for; the position is used instead, as if there were no
        // key field.
        if (keyField && keyField->IsCalculated())
            keyField = nullptr;
        int found = -1;
        for (int i = 0; keyField && !IsNullValue(key) && i < RecordCount(); ++i)
            if (SameValue(m_rows[size_t(i)].values[keyField->m_slot], key)) {
                found = i;
                break;
            }
        // With 5 rows left and an old index of 7, min(7, 4) puts the cursor on the last row. An
        // empty result gives −1 and moves nothing. A key that was searched for and not found
        // leaves the cursor on the first row.
        if (!keyField)
            found = std::min(row, RecordCount() - 1);
        if (found >= 0) {
            m_cursor = found;
            m_bof = m_eof = false;
        }
    }
    // Sent for a reload too, so details read their rows again even when the master value is
    // unchanged.
    emit AfterOpen();
    EmitReset();
}

void TDataset::InstallRows(std::vector<TRow> rows)
{
    for (TRow &row : rows) {
        // Every list gets exactly one entry per field, since values are later indexed by slot
        // unchecked. Short rows are padded with null values.
        row.values.resize(qsizetype(m_dataFields.size()));
        row.calc = QVariantList(qsizetype(m_calcFields.size()));
        row.calcValid = false;
        // Numbering starts at 1 and continues across reloads, which leaves 0 free to mean "no
        // current row" in ApplySort.
        row.serial = m_nextSerial++;
    }
    m_rows = std::move(rows);
    m_cursor = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    try {
        ApplySort();
    } catch (const std::exception &) {
        // A kept sort naming a column the new statement lacks, or a calculated
        // sort field that fails, leaves the read order.
    }
    // ApplySort moves the cursor along with the row it was on, so it is set back to the first row
    // of the sorted order.
    m_cursor = m_rows.empty() ? -1 : 0;
}

void TDataset::ReplaceRows(std::vector<TRow> rows)
{
    CheckActive();
    // The edited row is about to be replaced, so the edit is cancelled and not posted.
    if (IsEditing())
        Cancel();
    InstallRows(std::move(rows));
    EmitReset();
}

void TDataset::EmitReset()
{
    // Views hear of the new rows before anything reacts to the current one. A detail may reload on
    // DataChange; the AfterScroll that follows finds the same master value and does not reload it
    // again.
    emit RowsReset();
    emit DataChange(nullptr);
    emit AfterScroll();
}

void TDataset::SetState(TDatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit StateChange(state);
}

void TDataset::CheckActive() const
{
    if (!Active())
        throw EKorvelError(QStringLiteral("Data nejsou otevřena."));
    // CalcFields counts as active, so it needs its own test. This is what stops a calculation
    // handler from moving the cursor, sorting or locating.
    if (m_state == TDatasetState::CalcFields)
        throw EKorvelError(QStringLiteral("Během výpočtu nelze s daty pracovat."));
}

void TDataset::CheckModifiable() const
{
    CheckActive();
    if (!CanModify())
        throw EKorvelError(QStringLiteral("Data jsou jen pro čtení."));
}

// --- fields --------------------------------------------------------------------------------

QList<TDatasetField *> TDataset::Fields() const
{
    return QList<TDatasetField *>(m_fields.begin(), m_fields.end());
}

TDatasetField *TDataset::FindField(const QString &name) const
{
    // Retired fields are not in the index, so they can be reached only through a pointer obtained
    // earlier.
    return m_byName.value(name.toLower(), nullptr);
}

TDatasetField &TDataset::FieldByName(const QString &name) const
{
    if (TDatasetField *field = FindField(name))
        return *field;
    throw EKorvelError(QStringLiteral("Pole %1 neexistuje.").arg(name));
}

void TDataset::SetFieldDefs(const std::vector<TFieldDef> &defs)
{
    // Installed rows are laid out by the current slots; changing the fields under them would break
    // that match.
    if (Active())
        throw EKorvelError(QStringLiteral("Pole lze definovat jen u zavřených dat."));
    RebuildFields(defs);
}

// Matches the new columns to existing fields by name, ignoring case, and renumbers their slots.
// The clash with calculated names is checked before anything is moved, so that error leaves the
// field lists as they were.
void TDataset::RebuildFields(const std::vector<TFieldDef> &defs)
{
    std::vector<std::unique_ptr<TDatasetField>> fields;
    fields.reserve(defs.size());
    for (const TDatasetField *calc : CalcFieldList())
        for (const TFieldDef &def : defs)
            if (calc->m_name.compare(def.name, Qt::CaseInsensitive) == 0)
                throw EKorvelError(
                    QStringLiteral("Pole %1 je v datech i mezi počítanými.").arg(def.name));
    for (const TFieldDef &def : defs) {
        // A field that survives a reopen keeps its settings and its address.
        auto same = std::find_if(m_dataFields.begin(), m_dataFields.end(), [&](const auto &field) {
            // A field already taken over is null here. If a statement returns the same name twice,
            // the first column reuses the old field and the second gets a new one.
            return field && field->m_name.compare(def.name, Qt::CaseInsensitive) == 0;
        });
        std::unique_ptr<TDatasetField> field;
        if (same != m_dataFields.end()) {
            field = std::move(*same);
            field->m_type = def.type;
            field->m_size = def.size;
        } else {
            field = std::make_unique<TDatasetField>(
                *this, def.name, def.type, TFieldKind::Data, def.size);
        }
        // The slot is the position in a row's values list, so fields must be numbered in the order
        // of the columns.
        field->m_slot = int(fields.size());
        fields.push_back(std::move(field));
    }
    // A field the new statement lacks stays alive for whoever still holds it, reading null.
    for (auto &old : m_dataFields)
        if (old) {
            // Slot −1 makes reads return null and assignments raise. If the column comes back
            // later it gets a new field object; the retired one is not revived.
            old->m_slot = -1;
            old->m_index = -1;
            m_retiredFields.push_back(std::move(old));
        }
    m_dataFields = std::move(fields);
    IndexFields();
}

std::vector<const TDatasetField *> TDataset::CalcFieldList() const
{
    std::vector<const TDatasetField *> list;
    for (const auto &field : m_calcFields)
        list.push_back(field.get());
    return list;
}

// Must run after every change to either field list. Stored fields come first: with 5 stored
// fields, the second calculated one has slot 1 but index 6.
void TDataset::IndexFields()
{
    m_fields.clear();
    m_byName.clear();
    for (const auto &field : m_dataFields)
        m_fields.push_back(field.get());
    for (const auto &field : m_calcFields)
        m_fields.push_back(field.get());
    for (size_t i = 0; i < m_fields.size(); ++i) {
        m_fields[i]->m_index = int(i);
        // Of two stored fields with the same name, the later one is found by name; the earlier can
        // still be reached by index.
        m_byName.insert(m_fields[i]->m_name.toLower(), m_fields[i]);
    }
    m_modifiedFields.assign(m_dataFields.size(), false);
}

TDatasetField &TDataset::AddCalcField(
    const QString &name, TFieldType type, const QString &displayLabel)
{
    if (FindField(name))
        throw EKorvelError(QStringLiteral("Pole %1 již existuje.").arg(name));
    auto field = std::make_unique<TDatasetField>(*this, name, type, TFieldKind::Calculated);
    field->m_slot = int(m_calcFields.size());
    field->SetDisplayLabel(displayLabel);
    TDatasetField &added = *field;
    m_calcFields.push_back(std::move(field));
    // Rows already loaded get an entry for the new slot and are marked for calculation on their
    // next read.
    for (TRow &row : m_rows) {
        row.calc.append(QVariant());
        row.calcValid = false;
    }
    // The backup grows as well, since AssignStored writes into its calculated values by slot.
    m_backup.calc.append(QVariant());
    IndexFields();
    return added;
}

void TDataset::SetCalcHandler(THandler handler)
{
    m_onCalc = std::move(handler);
    // Only marks the rows; the new handler runs when a value is next read, and no signal is sent
    // from here.
    for (TRow &row : m_rows)
        row.calcValid = false;
}

void TDataset::EnableCalc()
{
    // A surplus call is ignored, so the count cannot drop below zero and cancel a later
    // DisableCalc.
    if (m_calcDisabled > 0)
        --m_calcDisabled;
}

// --- values -----------------------------------------------------------------------------------

const QVariant &TDataset::ActiveValue(const TDatasetField &field) const
{
    // The result is a reference, so a missing value needs an object that outlives the call. A
    // reference into a row holds only until the rows change.
    static const QVariant null;
    // During a calculation this is the row being calculated, not the cursor's, so a handler can
    // read fields by name without moving anything.
    const int row = ActiveRowIndex();
    if (row < 0 || row >= RecordCount() || field.m_slot < 0)
        return null;
    if (field.IsCalculated()) {
        EnsureCalculated(row);
        return m_rows[size_t(row)].calc[field.m_slot];
    }
    return m_rows[size_t(row)].values[field.m_slot];
}

QVariant TDataset::RowValue(int row, const TDatasetField &field) const
{
    // A field of another dataset gives null, because its slot would point at an unrelated column
    // here.
    if (row < 0 || row >= RecordCount() || &field.m_dataset != this || field.m_slot < 0)
        return {};
    if (field.IsCalculated()) {
        EnsureCalculated(row);
        return m_rows[size_t(row)].calc[field.m_slot];
    }
    return m_rows[size_t(row)].values[field.m_slot];
}

// Runs the handler for one row on demand. It is const because reads trigger it, hence the
// const_cast. The state and row are switched for the duration, so the handler's reads and
// assignments land on this row.
void TDataset::EnsureCalculated(int row) const
{
    const TRow &stored = m_rows[size_t(row)];
    // The test of m_calcRow prevents nesting: a handler that reads a calculated field gets
    // whatever is stored so far and does not start another calculation.
    if (stored.calcValid || !m_onCalc || m_calcDisabled > 0 || m_calcRow >= 0)
        return;
    auto *self = const_cast<TDataset *>(this);
    TRow &target = self->m_rows[size_t(row)];
    // Marked first so a failing handler is not run again for every read.
    target.calcValid = true;
    // Cleared first, so a field the handler leaves unassigned reads null and not its previous
    // result.
    for (QVariant &value : target.calc)
        value = QVariant();
    // Restores the state in a destructor, so an exception from the handler cannot leave the
    // dataset stuck in CalcFields.
    struct TRestore
    {
        TDataset *dataset;
        ~TRestore()
        {
            dataset->m_calcRow = -1;
            dataset->m_state = dataset->m_stateBeforeCalc;
        }
    } restore{self};
    m_stateBeforeCalc = m_state;
    m_calcRow = row;
    // Set directly and not through SetState, so a mere read does not send StateChange.
    self->m_state = TDatasetState::CalcFields;
    m_onCalc(*self);
}

// Has two paths. Inside the calculation handler only calculated fields can be set, silently and on
// the row being calculated. Otherwise a pending edit is required and the change goes to the
// cursor's row with signals.
void TDataset::AssignValue(TDatasetField &field, const QVariant &value)
{
    if (field.m_slot < 0)
        throw EKorvelError(QStringLiteral("Pole %1 v datech již není.").arg(field.FieldName()));
    if (m_state == TDatasetState::CalcFields) {
        if (!field.IsCalculated())
            throw EKorvelError(
                QStringLiteral("Pole %1 nelze během výpočtu měnit.").arg(field.FieldName()));
        m_rows[size_t(m_calcRow)].calc[field.m_slot] = field.Normalized(value);
        return;
    }
    if (!IsEditing())
        throw EKorvelError(QStringLiteral("Data nejsou v režimu úprav."));
    if (field.ReadOnly())
        throw EKorvelError(QStringLiteral("Pole %1 nelze měnit.").arg(field.FieldName()));
    const QVariant normalized = field.Normalized(value);
    TRow &row = m_rows[size_t(m_cursor)];
    if (field.IsCalculated()) {
        // Does not count as a modification. The value lasts until a stored field changes, after
        // which the handler calculates the row afresh on the next read.
        row.calc[field.m_slot] = normalized;
    } else {
        row.values[field.m_slot] = normalized;
        m_modifiedFields[size_t(field.m_slot)] = true;
        m_modified = true;
        // Invalidated before the signals below, so listeners that read calculated fields get
        // values based on the new one.
        row.calcValid = false;
    }
    emit RowChanged(m_cursor);
    emit DataChange(&field);
}

void TDataset::AssignStored(const QString &name, const QVariant &value)
{
    TDatasetField &field = FieldByName(name);
    const int row = ActiveRowIndex();
    if (!Active() || row < 0 || field.m_slot < 0)
        throw EKorvelError(QStringLiteral("Data nemají aktuální záznam."));
    const QVariant normalized = field.Normalized(value);
    QVariantList &values =
        field.IsCalculated() ? m_rows[size_t(row)].calc : m_rows[size_t(row)].values;
    // Calculated values are not invalidated here, unlike in AssignValue, so those depending on
    // this field stay as they are until the row is next marked for calculation.
    values[field.m_slot] = normalized;
    // A value stored by the caller survives cancelling a pending edit, also
    // when it was stored while that row was being calculated.
    const TDatasetState state = m_state == TDatasetState::CalcFields ? m_stateBeforeCalc : m_state;
    const bool editing = state == TDatasetState::Edit || state == TDatasetState::Insert;
    // The backup belongs to the cursor's row, so it is touched only when that is the row written.
    if (editing && row == m_cursor)
        (field.IsCalculated() ? m_backup.calc : m_backup.values)[field.m_slot] = normalized;
    // The row is only partly calculated at this point, so listeners are not told.
    if (m_state == TDatasetState::CalcFields)
        return;
    emit RowChanged(row);
    emit DataChange(&field);
}

QVariant TDataset::OldValue(const QString &name) const
{
    const TDatasetField &field = FieldByName(name);
    if (field.IsCalculated())
        throw EKorvelError(
            QStringLiteral("Pole %1 je počítané a nemá původní hodnotu.").arg(field.FieldName()));
    if (m_state == TDatasetState::Insert)
        return {};
    if (m_state == TDatasetState::Edit && field.m_slot >= 0)
        return m_backup.values.value(field.m_slot);
    // Also reached inside a calculation, where the state is CalcFields even if an edit is pending;
    // the handler then gets the current value.
    return field.Value();
}

bool TDataset::FieldModified(const QString &name) const
{
    const TDatasetField &field = FieldByName(name);
    return IsEditing() && !field.IsCalculated() && field.m_slot >= 0
        && m_modifiedFields[size_t(field.m_slot)];
}

QVariant TDataset::KeyValue() const
{
    if (m_keyField.isEmpty() || ActiveRowIndex() < 0)
        return {};
    const TDatasetField *field = FindField(m_keyField);
    return field ? ActiveValue(*field) : QVariant();
}

void TDataset::ApplyMasterValue(const QString &, const QVariant &) { }

// --- cursor ---------------------------------------------------------------------------------

void TDataset::ScrollTo(int row, bool bof, bool eof)
{
    // The flags are updated even when the row stays the same: Next on the last row sets Eof
    // without sending any signal.
    const bool moved = row != m_cursor;
    m_cursor = row;
    m_bof = bof;
    m_eof = eof;
    if (!moved)
        return;
    emit DataChange(nullptr);
    emit AfterScroll();
}

void TDataset::First()
{
    CheckActive();
    // Must precede the emptiness test below, since dropping an unchanged inserted row can leave
    // the dataset empty.
    CheckBrowseMode();
    ScrollTo(IsEmpty() ? -1 : 0, true, IsEmpty());
}

void TDataset::Last()
{
    CheckActive();
    CheckBrowseMode();
    ScrollTo(RecordCount() - 1, IsEmpty(), true);
}

void TDataset::Next()
{
    MoveBy(1);
}

void TDataset::Prior()
{
    MoveBy(-1);
}

void TDataset::MoveBy(int distance)
{
    CheckActive();
    CheckBrowseMode();
    if (IsEmpty()) {
        m_bof = m_eof = true;
        return;
    }
    // Read after CheckBrowseMode, which may have changed the cursor or the number of rows.
    const int wanted = m_cursor + distance;
    const int row = std::clamp(wanted, 0, RecordCount() - 1);
    // Eof is set only by a step past the end. With 3 rows, a step of 1 from index 1 lands on 2
    // with Eof false; the next one wants 3, stays on 2 and sets Eof. Loops that run until Eof
    // therefore still visit the last row.
    ScrollTo(row, distance < 0 && wanted<0, distance> 0 && wanted > RecordCount() - 1);
}

void TDataset::SetRecNo(int recNo)
{
    CheckActive();
    CheckBrowseMode();
    if (IsEmpty())
        return;
    // With 5 rows, record 0 gives the first row and record 99 the last. Both flags are cleared
    // even at the ends.
    ScrollTo(std::clamp(recNo - 1, 0, RecordCount() - 1), false, false);
}

// --- editing --------------------------------------------------------------------------------

void TDataset::SetSort(const QString &sort)
{
    // Parsed for its errors alone: a malformed text raises before the kept sort is replaced, also
    // on a closed dataset, where field names cannot be checked yet.
    ParseSortText(sort);
    if (!Active()) {
        m_sort = sort.trimmed();
        return;
    }
    CheckActive();
    for (const TSortItem &item : ParseSortText(sort))
        FieldByName(item.field);
    CheckBrowseMode();
    m_sort = sort.trimmed();
    // False means an empty sort: the rows stay in their present order and no signal is sent.
    if (ApplySort()) {
        emit RowsReset();
        emit DataChange(nullptr);
    }
}

// Returns whether a sort is set, even with fewer than two rows to order. All keys are gathered
// before any row is moved, so an unknown field or a failing handler leaves the order intact.
bool TDataset::ApplySort()
{
    const std::vector<TSortItem> items = ParseSortText(m_sort);
    if (items.empty() || m_rows.size() < 2)
        return !items.empty();
    TSortKeys keys(RecordCount());
    std::vector<QVariant> values(m_rows.size());
    for (const TSortItem &item : items) {
        const TDatasetField &field = FieldByName(item.field);
        for (int row = 0; row < RecordCount(); ++row)
            values[size_t(row)] = RowValue(row, field);
        keys.AddColumn(values, field.DataType(), item.descending);
    }
    // The row is remembered by serial because its index changes. If serials 7, 8, 9 become 9, 7, 8
    // with the cursor on 7, the cursor goes from 0 to 1.
    const quint64 current = m_cursor >= 0 ? m_rows[size_t(m_cursor)].serial : 0;
    std::vector<TRow> sorted;
    sorted.reserve(m_rows.size());
    for (int index : keys.Order())
        sorted.push_back(std::move(m_rows[size_t(index)]));
    m_rows = std::move(sorted);
    for (int row = 0; current && row < RecordCount(); ++row)
        if (m_rows[size_t(row)].serial == current)
            m_cursor = row;
    return true;
}

bool TDataset::Locate(const QString &name, const QVariant &value, TLocateOptions options)
{
    CheckActive();
    const TDatasetField &field = FieldByName(name);
    // A pending edit is dealt with even if nothing matches afterwards; an unknown field name
    // raises before that.
    CheckBrowseMode();
    for (int row = 0; row < RecordCount(); ++row)
        if (Matches(field, RowValue(row, field), value, options)) {
            ScrollTo(row, false, false);
            return true;
        }
    return false;
}

bool TDataset::LocateKey(const QVariant &key)
{
    if (m_keyField.isEmpty())
        throw EKorvelError(QStringLiteral("Data nemají klíčové pole."));
    return Locate(m_keyField, key);
}

// --- master and detail ------------------------------------------------------------------------

void TDataset::SetMaster(TDataset *master, const QString &masterField, const QString &paramName)
{
    // Any earlier master is released first, so passing null simply detaches.
    DetachMaster();
    if (!master)
        return;
    m_master = master;
    m_masterField = masterField;
    m_masterParam = paramName;
    // The master keeps this list so that its destructor can clear the pointer held here.
    master->m_details.append(this);
    m_masterConnections
        << connect(master, &TDataset::AfterOpen, this, [this] { MasterChanged(true); })
        << connect(master, &TDataset::AfterClose, this, [this] { MasterChanged(true); })
        << connect(master, &TDataset::AfterScroll, this, [this] { MasterChanged(false); })
        << connect(master, &TDataset::DataChange, this, [this](const TDatasetField *field) {
               if (!field || field->FieldName().compare(m_masterField, Qt::CaseInsensitive) == 0)
                   MasterChanged(false);
           });
    m_masterValue = QVariant();
    // The starting value is only handed to the parameter; no rows are read here, so an open
    // dataset keeps its rows until the next read.
    if (master->Active() && master->m_cursor >= 0)
        if (const TDatasetField *field = master->FindField(masterField))
            m_masterValue = field->Value();
    ApplyMasterValue(m_masterParam, m_masterValue);
}

void TDataset::DetachMaster()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_masterConnections))
        disconnect(connection);
    m_masterConnections.clear();
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = nullptr;
}

void TDataset::MasterChanged(bool force)
{
    if (!m_master || m_master->m_state == TDatasetState::CalcFields)
        return;
    QVariant value;
    if (m_master->Active() && m_master->m_cursor >= 0)
        if (const TDatasetField *field = m_master->FindField(m_masterField))
            value = field->Value();
    // One move of the master sends both DataChange and AfterScroll; the second finds the value
    // unchanged, so the rows are read once.
    if (!force && SameValue(value, m_masterValue))
        return;
    m_masterValue = value;
    // Done before the check for being open, so a closed detail opens later with the current master
    // value.
    ApplyMasterValue(m_masterParam, value);
    if (!Active())
        return;
    CheckBrowseMode();
    // The position is not kept, because the rows now belong to another master value or to a master
    // that was read again.
    Reload(false);
}
