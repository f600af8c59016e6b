// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDatasetSort.h"

#include "base/uErrors.h"

#include <QCollator>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <numeric>

// Turns a sort text into field and direction pairs, and orders row indexes by one or more columns
// of values. TSortKeys converts each column once, into collation keys or doubles plus null flags,
// so the sort compares prepared keys instead of variants. Columns must be added in order of
// precedence before Order is called, because the first column that differs decides.
std::vector<TSortItem> ParseSortText(const QString &text)
{
    static const QRegularExpression item(
        QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)(?:\\s+(ASC|DESC))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<TSortItem> items;
    // A blank text means no sorting, but an empty part inside a list, as after a trailing comma,
    // fails the match below and raises.
    if (text.trimmed().isEmpty())
        return items;
    for (const QString &part : text.split(QRegularExpression(QStringLiteral("[,;]")))) {
        const QRegularExpressionMatch match = item.match(part);
        if (!match.hasMatch())
            throw EKorvelError(QStringLiteral("Neplatné řazení „%1“.").arg(text));
        // An omitted direction captures an empty text, which is not DESC, so the item is
        // ascending.
        items.push_back({match.captured(1),
            match.captured(2).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0});
    }
    return items;
}

// The values are indexed by row without a check, so there must be at least m_rowCount of them.
void TSortKeys::AddColumn(const std::vector<QVariant> &values, TFieldType type, bool descending)
{
    TColumn column;
    column.descending = descending;
    column.text = type == TFieldType::String || type == TFieldType::Memo;
    column.nulls.resize(size_t(m_rowCount));
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    if (column.text)
        column.keys.reserve(size_t(m_rowCount));
    else
        column.numbers.resize(size_t(m_rowCount));
    for (int row = 0; row < m_rowCount; ++row) {
        const QVariant &value = values[size_t(row)];
        const bool null = !value.isValid() || value.isNull();
        column.nulls[size_t(row)] = null;
        if (column.text) {
            // A null still adds a key, to keep keys aligned with the row index; Compare tests the
            // null flags first and never reads it.
            column.keys.push_back(collator.sortKey(null ? QString() : value.toString()));
            continue;
        }
        if (null)
            continue;
        double number = 0.0;
        switch (type) {
        case TFieldType::DateTime:
            number = double(TDatasetField::ToDateTime(value).toMSecsSinceEpoch());
            break;
        case TFieldType::Boolean:
            number = value.toBool() ? 1.0 : 0.0;
            break;
        // Every blob keeps 0, so two blobs that are not null count as equal.
        case TFieldType::Blob:
            break;
        default:
            number = value.toDouble();
        }
        column.numbers[size_t(row)] = number;
    }
    m_columns.push_back(std::move(column));
}

int TSortKeys::Compare(const TColumn &column, int a, int b) const
{
    const bool nullA = column.nulls[size_t(a)];
    const bool nullB = column.nulls[size_t(b)];
    int result = 0;
    if (nullA || nullB)
        result = nullA == nullB ? 0 : (nullA ? -1 : 1);
    else if (column.text)
        result = column.keys[size_t(a)].compare(column.keys[size_t(b)]);
    else if (column.numbers[size_t(a)] != column.numbers[size_t(b)])
        result = column.numbers[size_t(a)] < column.numbers[size_t(b)] ? -1 : 1;
    // The sign flip covers nulls too, so a descending column puts them last.
    return column.descending ? -result : result;
}

std::vector<int> TSortKeys::Order() const
{
    std::vector<int> order(static_cast<size_t>(m_rowCount));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        for (const TColumn &column : m_columns)
            if (const int c = Compare(column, a, b))
                return c < 0;
        return false;
    });
    return order;
}
