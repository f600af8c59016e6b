// SPDX-License-Identifier: GPL-3.0-or-later
// A date field of a dataset in a date edit with a calendar pop-up whose
// Saturdays and Sundays are marked sky blue; a null date shows empty.
#pragma once

#include <QDateEdit>

class TDataset;
class TDBFieldLink;

class TDBDateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit TDBDateEdit(const QString &objectName, QWidget *parent = nullptr);
    void SetDataSource(TDataset *dataset, const QString &field);
    TDBFieldLink *Link() const { return m_link; }

private:
    void ShowValue();

    TDBFieldLink *m_link;
};
