// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbPanel.h"

#include "base/uErrors.h"
#include "dataset/uDataset.h"
#include "shapes/uShape.h"

TDBShpdbPanel::TDBShpdbPanel(QWidget *parent)
    : TShpdbPanel(parent)
{
    // One row, one shape: the parts seen before stay cached but hidden.
    SetSingleShapeMode(true);
}

void TDBShpdbPanel::SetDataSource(TDataset *dataset)
{
    if (dataset == m_dataset)
        return;
    for (QMetaObject::Connection &c : m_connections)
        disconnect(c);
    m_dataset = dataset;
    if (dataset) {
        const auto follow = [this] { FollowDataset(); };
        m_connections[0] = connect(dataset, &TDataset::AfterScroll, this, follow);
        m_connections[1] = connect(dataset, &TDataset::AfterOpen, this, follow);
        m_connections[2] = connect(dataset, &TDataset::AfterClose, this, follow);
        m_connections[3] = connect(dataset, &TDataset::AfterPost, this, follow);
        m_connections[4] = connect(dataset, &TDataset::StateChange, this, follow);
    }
    FollowDataset();
}

int TDBShpdbPanel::CurrentRowKey() const
{
    TDataset *ds = m_dataset;
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->State() == TDatasetState::Insert)
        return -1;
    const QString key = IdColumnName();
    if (key.isEmpty() || !ds->FindField(key) || ds->IsNull(key))
        return -1;
    // Keys start at 1: a 0 would be a row without a key, never a shape.
    const int id = ds->AsInteger(key);
    return id > 0 ? id : -1;
}

void TDBShpdbPanel::FollowDataset()
{
    const int id = CurrentRowKey();
    // An edit of the shown row keeps the shape; its post shows it afresh.
    if (m_dataset && m_dataset->State() == TDatasetState::Edit && CurrentShape()
        && CurrentShape()->Id() == id)
        return;
    try {
        SetCurrentShape(id);
    } catch (const EKorvelError &) {
        // The row shows no shape; the library's reason was already shown.
    }
}
