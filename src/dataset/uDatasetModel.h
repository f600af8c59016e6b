// SPDX-License-Identifier: GPL-3.0-or-later
// Shows a dataset in a grid: one row per record, one column per visible field
// (or the fields named), titles from the display labels. The view's current
// row follows the dataset's and moves it; edits go through the dataset.
#pragma once

#include "uDataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

class QItemSelectionModel;

class TDatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The stored value itself, for editors that work with the number rather
    // than with the text the user reads (which is rounded to 15 digits).
    static constexpr int ValueRole = Qt::UserRole;

    explicit TDatasetModel(TDataset *dataset, QObject *parent = nullptr);

    TDataset *Dataset() const { return m_dataset; }
    // The fields shown, in order; empty shows every visible field.
    void SetColumns(const QStringList &fieldNames);
    TDatasetField *ColumnField(int column) const;
    int FieldColumn(const QString &fieldName) const;
    // Keeps the selection model's current row and the dataset's current row equal;
    // a move the dataset refuses is reported and the selection goes back.
    void SetSelectionModel(QItemSelectionModel *selection);
    // Puts the selection's current row back on the dataset's.
    void FollowDataset();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    // A calculated value could not be evaluated; the grid shows it empty.
    void CalcError(const QString &message) const;

private:
    void ResolveColumns();
    void Reset();
    void FollowSelection(const QModelIndex &current);
    void RowChangedAt(int row);
    bool HoldsAlready(int row, const TDatasetField &field, const QVariant &value) const;

    QPointer<TDataset> m_dataset;
    QStringList m_names;
    QList<TDatasetField *> m_columns;
    QPointer<QItemSelectionModel> m_selection;
    bool m_syncing = false;
    mutable bool m_calcErrorShown = false;
};
