// SPDX-License-Identifier: GPL-3.0-or-later
// Datasets: every row of a result held in memory with a cursor over it, the
// way the windows browse and edit data. TDataset is the common interface;
// TQueryDataset (uQueryDataset.h) reads a statement on a connection and writes
// one table by key, TMemoryTable (uMemoryTable.h) keeps rows nowhere else.
//
// A pending edit or insert is posted when the cursor moves (an insert that was
// never changed is dropped instead). Calculated fields are evaluated when a
// row's value is first read and again after the row changed, by one handler
// that a window sets and can suspend.
#pragma once

#include "uDatasetField.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

enum class TDatasetState { Inactive, Browse, Edit, Insert, CalcFields };

struct TLocateOptions
{
    bool caseInsensitive = false;
    bool partialKey = false; // a text that begins with the value matches
};

class TDataset : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<void(TDataset &)>;

    explicit TDataset(QObject *parent = nullptr);
    ~TDataset() override;

    // --- opening and closing -------------------------------------------------
    // Open reads the rows (raises EKorvelError with the database's message and
    // stays inactive); Close drops them and any pending edit.
    void Open();
    void Close();
    bool Active() const { return m_state != TDatasetState::Inactive; }
    TDatasetState State() const { return m_state; }
    bool IsEditing() const
    {
        return m_state == TDatasetState::Edit || m_state == TDatasetState::Insert;
    }
    // Posts a pending edit, reads the rows again and returns to the row with the
    // same key (the same record number when there is no key field). A closed
    // dataset stays closed.
    virtual void Refresh();
    void Requery() { Refresh(); }
    virtual bool IsMemoryTable() const { return false; }

    // --- fields ---------------------------------------------------------------
    int FieldCount() const { return int(m_fields.size()); }
    TDatasetField &Field(int index) const { return *m_fields.at(size_t(index)); }
    QList<TDatasetField *> Fields() const;
    TDatasetField *FindField(const QString &name) const; // names ignore case
    TDatasetField &FieldByName(const QString &name) const; // raises EKorvelError
    // Calculated fields are defined once and survive closing and reopening.
    TDatasetField &AddCalcField(
        const QString &name, TFieldType type, const QString &displayLabel = QString());
    void SetCalcHandler(THandler handler);
    // Suspends the calculation handler (nesting); while suspended, calculated
    // values keep what they were.
    void DisableCalc() { ++m_calcDisabled; }
    void EnableCalc();
    bool CalcEnabled() const { return m_calcDisabled == 0; }

    // --- cursor -----------------------------------------------------------------
    int RecordCount() const { return int(m_rows.size()); }
    bool IsEmpty() const { return m_rows.empty(); }
    // 1-based record number of the current row; 0 when closed or empty.
    int RecNo() const { return m_cursor + 1; }
    void SetRecNo(int recNo);
    // 0-based current row; -1 when closed or empty.
    int CurrentRow() const { return m_cursor; }
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    // --- values of the current row ---------------------------------------------------
    QVariant Value(const QString &field) const { return FieldByName(field).Value(); }
    bool IsNull(const QString &field) const { return FieldByName(field).IsNull(); }
    int AsInteger(const QString &field) const { return FieldByName(field).AsInteger(); }
    double AsFloat(const QString &field) const { return FieldByName(field).AsFloat(); }
    QString AsString(const QString &field) const { return FieldByName(field).AsString(); }
    bool AsBoolean(const QString &field) const { return FieldByName(field).AsBoolean(); }
    QDateTime AsDateTime(const QString &field) const { return FieldByName(field).AsDateTime(); }
    void SetValue(const QString &field, const QVariant &value)
    {
        FieldByName(field).SetValue(value);
    }
    // Any row, for grids and sorting; a calculated value is evaluated on first read.
    QVariant RowValue(int row, const TDatasetField &field) const;
    // Puts a value into the current row's stored copy without writing it and
    // without changing state: for a value the caller has just stored itself
    // (inside the calculation handler, for one).
    void AssignStored(const QString &field, const QVariant &value);
    // The value of a stored field from before the pending edit: the row as read
    // while editing, null for a new row, the current value in browse state.
    QVariant OldValue(const QString &field) const;
    // True when the pending edit assigned the field (even the same value).
    bool FieldModified(const QString &field) const;

    // --- editing -------------------------------------------------------------------
    void Edit();
    void Insert(); // a new row before the current one
    void Append(); // a new row at the end
    void Post();
    void Cancel();
    void Delete();
    // Posts a modified pending row, drops an unchanged inserted one.
    void CheckBrowseMode();
    bool Modified() const { return m_modified; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual bool CanModify() const { return !m_readOnly; }
    // Gives a new row its defaults; runs after Insert/Append.
    void SetNewRecordHandler(THandler handler) { m_onNewRecord = std::move(handler); }
    // Runs before every post; an exception keeps the row pending.
    void SetBeforePostHandler(THandler handler) { m_beforePost = std::move(handler); }
    // Runs the row write of every post, after the before-post handler; it may wrap
    // the write with dependent changes in one transaction. An exception keeps the
    // row pending.
    using TWriteHandler = std::function<void(TDataset &, const std::function<void()> &writeRow)>;
    void SetWriteHandler(TWriteHandler handler) { m_onWrite = std::move(handler); }

    // --- keys, sorting, locating ---------------------------------------------------------
    void SetKeyField(const QString &field) { m_keyField = field; }
    const QString &KeyField() const { return m_keyField; }
    QVariant KeyValue() const; // null without a key field or a current row
    // Client-side sort: "Datum DESC", "Typ, EvCislo", "Tloustka;Dekor". Texts
    // compare in the user's locale ignoring case, nulls first. The sort is kept
    // and applied again after every reopen; an empty text keeps the read order.
    void SetSort(const QString &sort);
    const QString &Sort() const { return m_sort; }
    // Moves to the first row whose field equals the value; false leaves the cursor.
    bool Locate(const QString &field, const QVariant &value, TLocateOptions options = {});
    bool LocateKey(const QVariant &key);

    // --- master and detail ---------------------------------------------------------------
    // Binds this dataset's parameter to a field of the master: when the master's
    // current row (or its value of that field) changes, a pending edit here is
    // posted and, while open, this dataset reads its rows again for the new value.
    // A pending edit here is also posted before the master's cursor moves.
    void SetMaster(TDataset *master, const QString &masterField, const QString &paramName);
    TDataset *Master() const { return m_master; }

signals:
    void StateChange(TDatasetState state);
    // A field of the current row changed; nullptr when the current row or all rows did.
    void DataChange(const TDatasetField *field);
    void AfterScroll();
    void AfterOpen();
    void AfterClose();
    void AfterPost();
    void AfterDelete();
    // For views: all rows replaced, one inserted, removed or changed (0-based).
    void RowsReset();
    void RowInserted(int row);
    void RowRemoved(int row);
    void RowChanged(int row);

protected:
    struct TRow
    {
        QVariantList values; // stored fields, in field order
        QVariantList calc; // calculated fields
        bool calcValid = false;
        quint64 serial = 0; // identifies the row across sorting
    };
    struct TFieldDef
    {
        QString name;
        TFieldType type;
        int size = 0;
    };

    // Reads the rows anew and describes their columns.
    virtual void LoadRows(std::vector<TFieldDef> &defs, std::vector<TRow> &rows) = 0;
    // Stores a pending row; `modified` flags the stored fields that were assigned.
    virtual void WriteRow(TRow &row, bool inserting, const std::vector<bool> &modified) = 0;
    virtual void EraseRow(const TRow &row) = 0;
    // Takes the master's value into the parameter (query datasets bind it).
    virtual void ApplyMasterValue(const QString &param, const QVariant &value);

    TRow NewRow();
    // Defines the stored fields while closed (memory tables).
    void SetFieldDefs(const std::vector<TFieldDef> &defs);
    // Replaces every row, the cursor on the first.
    void ReplaceRows(std::vector<TRow> rows);
    TDatasetField &DataField(int slot) const { return *m_dataFields.at(size_t(slot)); }
    int DataFieldCount() const { return int(m_dataFields.size()); }

private:
    friend class TDatasetField;

    void SetState(TDatasetState state);
    void RebuildFields(const std::vector<TFieldDef> &defs);
    std::vector<const TDatasetField *> CalcFieldList() const;
    void IndexFields();
    void InstallRows(std::vector<TRow> rows);
    void Reload(bool keepPosition);
    bool ApplySort();
    void EmitReset();
    void ScrollTo(int row, bool bof, bool eof);
    void BeginInsert(int position);
    void DropInsertedRow();
    void CheckActive() const;
    void CheckModifiable() const;
    void RemoveRowAt(int row);
    const QVariant &ActiveValue(const TDatasetField &field) const;
    void AssignValue(TDatasetField &field, const QVariant &value);
    void EnsureCalculated(int row) const;
    int ActiveRowIndex() const { return m_calcRow >= 0 ? m_calcRow : m_cursor; }
    void MasterChanged(bool force);
    void DetachMaster();

    std::vector<std::unique_ptr<TDatasetField>> m_dataFields;
    std::vector<std::unique_ptr<TDatasetField>> m_calcFields; // kept across reopen
    std::vector<std::unique_ptr<TDatasetField>> m_retiredFields; // gone from the statement
    std::vector<TDatasetField *> m_fields; // stored, then calculated
    QHash<QString, TDatasetField *> m_byName; // lower-case names

    std::vector<TRow> m_rows;
    quint64 m_nextSerial = 1;
    int m_cursor = -1;
    bool m_bof = true;
    bool m_eof = true;

    TDatasetState m_state = TDatasetState::Inactive;
    bool m_modified = false;
    bool m_readOnly = false;
    TRow m_backup;
    int m_insertReturn = -1; // row to return to when an insert is dropped
    std::vector<bool> m_modifiedFields;

    THandler m_onCalc;
    THandler m_onNewRecord;
    THandler m_beforePost;
    TWriteHandler m_onWrite;
    int m_calcDisabled = 0;
    mutable int m_calcRow = -1;
    mutable TDatasetState m_stateBeforeCalc = TDatasetState::Inactive;

    QString m_keyField;
    QString m_sort;
    QList<TDataset *> m_details;
    TDataset *m_master = nullptr;
    QString m_masterField;
    QString m_masterParam;
    QVariant m_masterValue;
    QList<QMetaObject::Connection> m_masterConnections;
};

// Suspends a dataset's calculation handler for the scope, also when it is left by an exception.
class TCalcSuspend
{
public:
    explicit TCalcSuspend(TDataset &dataset)
        : m_dataset(dataset)
    {
        m_dataset.DisableCalc();
    }
    ~TCalcSuspend() { m_dataset.EnableCalc(); }
    TCalcSuspend(const TCalcSuspend &) = delete;
    TCalcSuspend &operator=(const TCalcSuspend &) = delete;

private:
    TDataset &m_dataset;
};

// Walks every row of a dataset; the body may not move its cursor.
template <typename F> void ForEachRow(TDataset &dataset, F body)
{
    for (dataset.First(); !dataset.Eof(); dataset.Next())
        body();
}

Q_DECLARE_METATYPE(TDatasetState)
