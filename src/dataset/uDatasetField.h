// SPDX-License-Identifier: GPL-3.0-or-later
// One column of a dataset: its metadata (name, type, size, memo, calculated),
// the settings a window gives it (title, visibility, tag) and typed access to
// the value of the dataset's current row.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TDataset;

enum class TFieldType { Integer, Float, String, Memo, Boolean, DateTime, Blob };
enum class TFieldKind { Data, Calculated };

class TDatasetField
{
public:
    TDatasetField(TDataset &dataset, QString name, TFieldType type, TFieldKind kind, int size = 0);
    TDatasetField(const TDatasetField &) = delete;
    TDatasetField &operator=(const TDatasetField &) = delete;

    TDataset &Dataset() const { return m_dataset; }
    const QString &FieldName() const { return m_name; }
    TFieldType DataType() const { return m_type; }
    TFieldKind Kind() const { return m_kind; }
    bool IsCalculated() const { return m_kind == TFieldKind::Calculated; }
    bool IsMemo() const { return m_type == TFieldType::Memo; }
    bool IsBlob() const { return m_type == TFieldType::Blob; }
    bool IsText() const { return m_type == TFieldType::String || m_type == TFieldType::Memo; }
    bool IsNumeric() const { return m_type == TFieldType::Integer || m_type == TFieldType::Float; }
    // Maximum characters of a text column; 0 when the column states none.
    int Size() const { return m_size; }
    // Position in TDataset::Fields().
    int Index() const { return m_index; }

    // The grid title; the field name until a window sets one.
    QString DisplayLabel() const { return m_label.isEmpty() ? m_name : m_label; }
    void SetDisplayLabel(const QString &label) { m_label = label; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Free for the window; the grid sort keeps a memory table's direction here.
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }
    // Decimal places shown for a real; -1 (the default) shows the general format.
    int DisplayDecimals() const { return m_decimals; }
    void SetDisplayDecimals(int decimals) { m_decimals = decimals; }

    // Values of the current row (of the row being calculated inside the
    // calculation handler). Null reads as 0, false, an empty text or an
    // invalid date; IsNull tells null apart.
    QVariant Value() const;
    bool IsNull() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    QString AsString() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // The text a grid shows: numbers and dates in the user's locale.
    QString DisplayText() const;

    // Assigns through the dataset (edit or insert state, or inside the calculation handler).
    void SetValue(const QVariant &value);
    void Clear() { SetValue(QVariant()); }

    // Conversions shared by the dataset and the grid model.
    QVariant Normalized(const QVariant &value) const;
    QString TextOf(const QVariant &value) const;
    static QDateTime ToDateTime(const QVariant &value);

private:
    friend class TDataset;
    TDataset &m_dataset;
    QString m_name;
    TFieldType m_type;
    TFieldKind m_kind;
    int m_size = 0;
    int m_index = -1;
    int m_slot = -1; // index into the row's stored or calculated values
    QString m_label;
    bool m_visible = true;
    bool m_readOnly = false;
    int m_tag = 0;
    int m_decimals = -1;
};
