// SPDX-License-Identifier: GPL-3.0-or-later
// Detail controls bound to one field of a dataset (TDBFieldLink): a line edit,
// a multi-line memo, a check box, a combo of fixed texts, a look-up combo
// (code and description from another dataset) and a calculator edit for
// numbers. Each writes its field only when the user changed it.
#pragma once

#include "uCalcEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

class TDataset;
class TDBFieldLink;

// Text fields take every keystroke; other fields the finished text.
class TDBEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TDBEdit(const QString &objectName, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    void ShowValue();
    TDBFieldLink *m_link;
    bool m_edited = false;
};

class TDBMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TDBMemo(const QString &objectName, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    void ShowValue();
    TDBFieldLink *m_link;
};

class TDBCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    TDBCheckBox(const QString &objectName, const QString &caption, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    TDBFieldLink *m_link;
};

// A drop-down list of fixed texts; the chosen text is the field's value (an
// empty item stores an empty text). A stored value not in the list shows no item.
class TDBComboBox : public QComboBox
{
    Q_OBJECT
public:
    TDBComboBox(const QString &objectName, const QStringList &items, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    void ShowValue();
    TDBFieldLink *m_link;
};

// Offers the rows of a list dataset as "code – description" and stores the
// code; the list is read again whenever the list dataset changes.
class TDBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TDBLookupComboBox(const QString &objectName, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    void SetListSource(TDataset *list, const QString &keyField, const QString &descriptionField);
    TDBFieldLink *Link() const { return m_link; }
    // The items' texts, as the list offers them.
    QStringList ItemTexts() const;

private:
    void FillItems();
    void ShowValue();
    TDBFieldLink *m_link;
    TDataset *m_list = nullptr;
    QString m_keyField;
    QString m_descriptionField;
    QList<QMetaObject::Connection> m_listConnections;
};

// A number: shows every decimal the stored value has, takes a typed number or
// sum (either decimal separator) and a whole-number field's value rounded
// (halves to even). An empty text stores null.
class TDBCalcEdit : public TCalcEdit
{
    Q_OBJECT
public:
    explicit TDBCalcEdit(const QString &objectName, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    void ShowValue();
    void Typed();
    void Finish();
    void Accepted(double value);
    double Stored(double value) const;
    TDBFieldLink *m_link;
    bool m_dirty = false;
};
