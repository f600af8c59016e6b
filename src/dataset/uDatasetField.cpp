// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatasetField.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "db/uSqlite.h"
#include "uDataset.h"

#include <QLocale>

#include <cmath>

namespace {

// Converts one column's values between what a row holds, what callers ask for and what a grid
// shows. Reads take the dataset's active value and writes go back through AssignValue, so the
// field itself stores no data. Normalized brings input to the column's type and raises an error
// for numbers and dates it cannot read, while TextOf produces the shown text. In number and date
// columns blank text counts as null.
QString DateFormat()
{
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    // Without the check, a format that already has "yyyy" would have both halves doubled.
    // "dd.MM.yy" becomes "dd.MM.yyyy", so the century is shown and can be read back.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString DateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return {};
    const QString date = QLocale().toString(value.date(), DateFormat());
    // Midnight stands for a date without a time, so a value at exactly 00:00:00 shows its date
    // alone.
    if (value.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + QLocale().toString(value.time(), QLocale::LongFormat);
}

qint64 IntegerOf(const QVariant &value, const QString &field)
{
    if (value.typeId() == QMetaType::QString)
        return TextToInt(value.toString().trimmed());
    bool ok = false;
    const qint64 whole = value.toLongLong(&ok);
    if (ok)
        return whole;
    const double real = value.toDouble(&ok);
    // Infinity and NaN have no whole number and fall through to the error.
    if (ok && std::isfinite(real))
        return std::llround(real);
    throw EKorvelError(QStringLiteral("Hodnota „%1“ není platné celé číslo pro pole %2.")
                           .arg(value.toString(), field));
}

double RealOf(const QVariant &value, const QString &field)
{
    if (value.typeId() == QMetaType::QString)
        return TextToFloat(value.toString().trimmed());
    bool ok = false;
    const double real = value.toDouble(&ok);
    if (!ok)
        throw EKorvelError(QStringLiteral("Hodnota „%1“ není platné číslo pro pole %2.")
                               .arg(value.toString(), field));
    return real;
}

bool IsBlankText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty();
}

} // namespace

TDatasetField::TDatasetField(
    TDataset &dataset, QString name, TFieldType type, TFieldKind kind, int size)
    : m_dataset(dataset)
    , m_name(std::move(name))
    , m_type(type)
    , m_kind(kind)
    , m_size(size)
{
}

QVariant TDatasetField::Value() const
{
    return m_dataset.ActiveValue(*this);
}

bool TDatasetField::IsNull() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    return !value.isValid() || value.isNull();
}

int TDatasetField::AsInteger() const
{
    // Narrows the 64-bit result, so a column with values beyond the int range has to be read with
    // AsLargeInt.
    return int(AsLargeInt());
}

qint64 TDatasetField::AsLargeInt() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    // Blank text is caught before IntegerOf, which would hand an empty string to the number
    // parser.
    if (value.isNull() || IsBlankText(value))
        return 0;
    if (m_type == TFieldType::Float)
        return RoundToIntHalfEven(value.toDouble());
    return IntegerOf(value, m_name);
}

double TDatasetField::AsFloat() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    if (value.isNull() || IsBlankText(value))
        return 0.0;
    return RealOf(value, m_name);
}

QString TDatasetField::AsString() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    if (value.isNull())
        return {};
    // The display decimals are ignored here: a real with DisplayDecimals of 2 keeps its general
    // format, while DisplayText cuts it to two places.
    switch (m_type) {
    case TFieldType::Float:
        return FloatToText(value.toDouble());
    case TFieldType::Boolean:
    case TFieldType::DateTime:
        return TextOf(value);
    default:
        return value.toString();
    }
}

bool TDatasetField::AsBoolean() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    return !value.isNull() && value.toBool();
}

QDateTime TDatasetField::AsDateTime() const
{
    return ToDateTime(m_dataset.ActiveValue(*this));
}

QByteArray TDatasetField::AsBytes() const
{
    const QVariant &value = m_dataset.ActiveValue(*this);
    return value.isNull() ? QByteArray() : value.toByteArray();
}

QString TDatasetField::DisplayText() const
{
    return TextOf(m_dataset.ActiveValue(*this));
}

void TDatasetField::SetValue(const QVariant &value)
{
    m_dataset.AssignValue(*this, value);
}

// Null comes back as an invalid QVariant whatever the column type. Blank text becomes null in
// number and date columns but stays text in String and Memo columns, so there an empty string and
// null remain different values.
QVariant TDatasetField::Normalized(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (m_type) {
    case TFieldType::String:
    case TFieldType::Memo:
        return value.toString();
    case TFieldType::Integer:
        return IsBlankText(value) ? QVariant() : QVariant(IntegerOf(value, m_name));
    case TFieldType::Float:
        return IsBlankText(value) ? QVariant() : QVariant(RealOf(value, m_name));
    case TFieldType::Boolean:
        // QVariant reads empty text, "0" and "false" as false and other text as true, so text
        // never raises an error here.
        return value.toBool();
    case TFieldType::DateTime: {
        if (IsBlankText(value))
            return {};
        const QDateTime result = ToDateTime(value);
        if (!result.isValid())
            throw EKorvelError(QStringLiteral("Hodnota „%1“ není platné datum pro pole %2.")
                                   .arg(value.toString(), m_name));
        return result;
    }
    case TFieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

QString TDatasetField::TextOf(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (m_type) {
    case TFieldType::Integer:
        return QString::number(value.toLongLong());
    case TFieldType::Float:
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        // With m_decimals at 2, 3.14159 shows as 3.14, using the locale's decimal sign.
        return m_decimals < 0 ? FloatToText(value.toDouble())
                              : QLocale().toString(value.toDouble(), 'f', m_decimals);
    case TFieldType::Boolean:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::DateTime:
        return DateTimeText(ToDateTime(value));
    case TFieldType::Blob:
        return {};
    default:
        return value.toString();
    }
}

// Tries date types first, then SQL text, an ISO date and the user's formats, and returns the first
// valid result. Failure gives an invalid date instead of an exception; Normalized turns that into
// an error and TextOf into an empty text.
QDateTime TDatasetField::ToDateTime(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return {};
    QDateTime result = DateTimeFromSql(text);
    if (result.isValid())
        return result;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return QDateTime(date, QTime(0, 0));
    // A format has to match the whole text, so one with a time cannot take a bare date. The
    // locale's formats come before d.M.yyyy, which still lets 5.3.2024 in where the locale writes
    // dates differently.
    for (const QString &format :
        {DateFormat() + QStringLiteral(" HH:mm:ss"), DateFormat(), QStringLiteral("d.M.yyyy")}) {
        result = QLocale().toDateTime(text, format);
        if (result.isValid())
            return result;
    }
    return {};
}
