// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDBFieldLink.h"

#include "base/uUserInterface.h"
#include "dataset/uDataset.h"

#include <QWidget>

TDBFieldLink::TDBFieldLink(
    QWidget *control, std::function<void()> show, std::function<void(bool)> look)
    : QObject(control)
    , m_control(control)
    , m_show(std::move(show))
    , m_look(std::move(look))
{
}

void TDBFieldLink::SetDataSource(TDataset *dataset, const QString &fieldName)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_dataset = dataset;
    m_fieldName = fieldName;
    Connect();
    Show();
}

void TDBFieldLink::Connect()
{
    if (!m_dataset)
        return;
    TDataset *dataset = m_dataset;
    m_connections << connect(dataset, &TDataset::DataChange, this, &TDBFieldLink::DataChanged);
    // The row appended by the user's first change on an empty list comes
    // with a scroll; the control already shows what the user typed.
    const auto showUnlessWriting = [this] {
        if (!m_writing)
            Show();
    };
    m_connections << connect(dataset, &TDataset::AfterScroll, this, showUnlessWriting);
    m_connections << connect(dataset, &TDataset::AfterOpen, this, showUnlessWriting);
    m_connections << connect(dataset, &TDataset::AfterClose, this, &TDBFieldLink::Show);
    m_connections << connect(dataset, &TDataset::StateChange, this, &TDBFieldLink::UpdateLook);
}

TDatasetField *TDBFieldLink::Field() const
{
    if (!m_dataset || !m_dataset->Active() || m_fieldName.isEmpty())
        return nullptr;
    return m_dataset->FindField(m_fieldName);
}

QVariant TDBFieldLink::Value() const
{
    const TDatasetField *field = Field();
    if (!field || m_dataset->CurrentRow() < 0)
        return {};
    try {
        return field->Value();
    } catch (const std::exception &) {
        // A calculated value that failed is shown empty; the grid reports it.
        return {};
    }
}

bool TDBFieldLink::CanModify() const
{
    const TDatasetField *field = Field();
    return field && !field->IsCalculated() && !field->ReadOnly() && m_dataset->CanModify();
}

void TDBFieldLink::DataChanged(const TDatasetField *field)
{
    // The user's own change is already in the control as typed.
    if (m_writing)
        return;
    if (!field || field->FieldName().compare(m_fieldName, Qt::CaseInsensitive) == 0)
        Show();
}

void TDBFieldLink::UpdateLook()
{
    m_control->setEnabled(Field() != nullptr);
    m_look(!CanModify());
}

void TDBFieldLink::Show()
{
    UpdateLook();
    m_showing = true;
    struct TDone
    {
        bool &flag;
        ~TDone() { flag = false; }
    } done{m_showing};
    m_show();
}

bool TDBFieldLink::Write(const QVariant &value)
{
    TDatasetField *field = Field();
    if (!field)
        return false;
    const bool written = RunShowingErrors([&] {
        m_writing = true;
        struct TDone
        {
            bool &flag;
            ~TDone() { flag = false; }
        } done{m_writing};
        if (!m_dataset->IsEditing())
            m_dataset->Edit();
        // An append or a new row's defaults may have replaced the field.
        TDatasetField *target = Field();
        if (!target)
            return false;
        target->SetValue(value);
        return true;
    });
    if (!written)
        Show();
    return written;
}
