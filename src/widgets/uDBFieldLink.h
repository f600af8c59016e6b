// SPDX-License-Identifier: GPL-3.0-or-later
// The link of a detail control to one field of a dataset: the control shows the
// current row's value whenever the dataset scrolls, reopens or the field
// changes, looks read-only while the field cannot be changed, and hands the
// user's change to the field, putting the row into edit at the first one. A
// value the user did not touch is never written back.
#pragma once

#include "dataset/uDataset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

class TDBFieldLink : public QObject
{
    Q_OBJECT
public:
    // `show` puts the field's value (null without a row) into the control;
    // `look` makes the control read-only or editable.
    TDBFieldLink(QWidget *control, std::function<void()> show, std::function<void(bool)> look);

    void SetDataSource(TDataset *dataset, const QString &fieldName);
    TDataset *Dataset() const { return m_dataset; }
    const QString &FieldName() const { return m_fieldName; }
    // Null while the dataset is closed or lacks the field.
    TDatasetField *Field() const;
    // The current row's value; null without a row.
    QVariant Value() const;
    // True while the field can take the user's change.
    bool CanModify() const;
    // True while the link itself puts a value into the control: the control's
    // change signals then are not the user's.
    bool Showing() const { return m_showing; }

    // The user's change: the row goes into edit (a row is appended to an empty
    // list) and the field takes the value. Errors are shown and the control
    // shows the field again; false then.
    bool Write(const QVariant &value);
    // Shows the field's value again (the user's text is dropped).
    void Show();

private:
    void Connect();
    void DataChanged(const TDatasetField *field);
    void UpdateLook();

    QWidget *m_control;
    std::function<void()> m_show;
    std::function<void(bool)> m_look;
    QPointer<TDataset> m_dataset;
    QString m_fieldName;
    bool m_showing = false;
    bool m_writing = false;
    QList<QMetaObject::Connection> m_connections;
};
