// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDBDateEdit.h"

#include "widgets/uDBFieldLink.h"

#include <QCalendarWidget>
#include <QTextCharFormat>

// Binds a date edit to one dataset field through m_link, which calls ShowValue() to display the
// field and setReadOnly() to lock the editor. User changes travel back through dateChanged to the
// link's Write(). In both directions 1.1.1900, the minimum date, stands for null.
TDBDateEdit::TDBDateEdit(const QString &objectName, QWidget *parent)
    : QDateEdit(parent)
    , m_link(new TDBFieldLink(
          this, [this] { ShowValue(); }, [this](bool readOnly) { setReadOnly(readOnly); }))
{
    setObjectName(objectName);
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("d.M.yyyy"));
    // The minimum stands for "no date".
    setMinimumDate(QDate(1900, 1, 1));
    setSpecialValueText(QStringLiteral(" "));
    QTextCharFormat weekend;
    weekend.setBackground(QColor(166, 202, 240));
    calendarWidget()->setWeekdayTextFormat(Qt::Saturday, weekend);
    calendarWidget()->setWeekdayTextFormat(Qt::Sunday, weekend);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate &date) {
        // ShowValue() also fires this signal through setDate(); returning here keeps a value that
        // is merely displayed from being written back as an edit.
        if (m_link->Showing())
            return;
        // QDateTime turns the invalid QTime into midnight.
        m_link->Write(date == minimumDate() ? QVariant() : QVariant(QDateTime(date, QTime())));
    });
}

void TDBDateEdit::SetDataSource(TDataset *dataset, const QString &field)
{
    m_link->SetDataSource(dataset, field);
}

void TDBDateEdit::ShowValue()
{
    const QVariant value = m_link->Value();
    const QDate date = value.isNull() ? minimumDate() : value.toDateTime().date();
    if (this->date() != date)
        setDate(date);
}
