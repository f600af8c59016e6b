// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKitchenFile.h"

#include "base/uCodepage.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Turns the raw bytes of a planner's CSV into text, lines and fields, and reads sizes and counts
// from single fields. The caller decodes first, then splits into lines, then fields, and hands one
// field at a time to the Read functions. Those do not throw on bad input: they return either a
// value or a message for the user. No state is kept between calls.
const QByteArray kUtf8Bom("\xEF\xBB\xBF");

// Digits with at most one decimal comma or point, the separator between digits.
std::optional<double> DecimalNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\d+(?:[.,]\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString c = text;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = c.toDouble(&ok); // QString::toDouble is locale-free
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// One number of a dimension field: the digits and separators of the part,
// other characters ("mm", blanks) around them ignored.
std::optional<double> DimensionNumber(const QString &part)
{
    QString kept;
    for (const QChar c : part)
        if (c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char(','))
            kept += c;
    // A digit or separator standing apart ("6 00", "600 ,5") is not one number.
    static const QRegularExpression oneRun(QStringLiteral("^[^\\d.,]*[\\d.,]+[^\\d.,]*$"));
    if (!oneRun.match(part).hasMatch())
        return std::nullopt;
    // One run may still hold two separators: "1.200,5" gets this far and is refused by
    // DecimalNumber.
    const std::optional<double> value = DecimalNumber(kept);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

} // namespace

QString DecodeKitchenFile(const QByteArray &bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    // The order matters: a UTF-8 "č" is two bytes, which a single-byte code page would turn into
    // two wrong characters. Plain ASCII reads the same either way.
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return DecodeCp1250(bytes);
}

QStringList KitchenFileLines(const QString &text)
{
    // CR LF comes first in the pattern so that it counts as one break; otherwise a blank line
    // would follow each such line and the reported line numbers would be wrong.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList KitchenFields(const QString &line)
{
    QStringList fields = line.split(QLatin1Char(';'));
    // One empty field at most is dropped: "a;b;" gives a and b, "a;;" gives a and an empty field.
    // An empty line keeps its single empty field.
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

QString KitchenField(const QStringList &fields, int index)
{
    // value() gives an empty string for an index past the end, where at() would not allow it.
    return fields.value(index);
}

QString KitchenKey(const QString &text)
{
    return text.trimmed().toCaseFolded();
}

TKitchenValue<std::array<double, 3>> ReadKitchenDimensions(const QString &field)
{
    static const QRegularExpression separator(QStringLiteral("[xX\u00D7]"));
    const QString problem = QStringLiteral("Rozměr %1 nelze přečíst!").arg(field);
    const QStringList parts = field.split(separator);
    if (parts.size() != 3)
        return {std::nullopt, problem};
    std::array<double, 3> values{};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> value = DimensionNumber(parts[i]);
        if (!value)
            return {std::nullopt, problem};
        values[size_t(i)] = *value;
    }
    return {values, {}};
}

TKitchenValue<int> ReadKitchenCount(const QString &field)
{
    const QString text = field.trimmed();
    if (text.isEmpty())
        return {1, {}};
    // Nine digits at most keep toInt within range. Text that does not match becomes 0, which the
    // range test below refuses together with a written 0 or 10000.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    const int count = digits.match(text).hasMatch() ? text.toInt() : 0;
    if (count < 1 || count > kKitchenMaxCount)
        return {std::nullopt,
            QStringLiteral("Počet kusů %1 nelze přečíst (celé číslo od 1 do %2).")
                .arg(field)
                .arg(kKitchenMaxCount)};
    return {count, {}};
}

TKitchenValue<double> ReadKitchenSize(const QString &field)
{
    // Stricter than a dimension field: "18 mm" is refused here. The range is left to the caller.
    const std::optional<double> value = DecimalNumber(field.trimmed());
    if (!value)
        return {std::nullopt, QStringLiteral("Rozměr %1 nelze přečíst!").arg(field)};
    return {value, {}};
}
