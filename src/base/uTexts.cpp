// SPDX-License-Identifier: GPL-3.0-or-later
#include "uTexts.h"

QString ApplicationTitle()
{
    return QStringLiteral("brunfeld : Korvel 4.1 CZ");
}

QString HtmlCellText(const QString &text)
{
    if (text.trimmed().isEmpty() || text == QLatin1String("  .  .    "))
        return QStringLiteral("&nbsp");
    return text;
}

QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList items;
    if (text.isEmpty())
        return items;
    QString current;
    qsizetype i = 0;
    while (i < text.size()) {
        if (!separator.isEmpty() && text.mid(i, separator.size()) == separator) {
            items << current;
            current.clear();
            i += separator.size();
        } else {
            current += text.at(i++);
        }
    }
    if (!current.isEmpty())
        items << current;
    return items;
}

namespace {

// Where the first separator, in the order given, that occurs from `from` on stands.
qsizetype FirstSeparatorAt(const QString &text, const QString &separators, qsizetype from)
{
    for (const QChar separator : separators) {
        const qsizetype at = text.indexOf(separator, from);
        if (at >= 0)
            return at;
    }
    return -1;
}

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Where the opening quote of a field starting at `from` stands, or -1 when the
// field is not quoted; blanks may come before the quote.
qsizetype OpeningQuoteAt(const QString &text, qsizetype from, QChar quote)
{
    qsizetype at = from;
    while (at < text.size() && IsBlank(text.at(at)))
        ++at;
    return at < text.size() && text.at(at) == quote ? at : -1;
}

// Reads the quoted field whose opening quote is at `at` into `field` and returns
// where its text ends. Two quotes inside stand for one; text between the closing
// quote and the next separator still belongs to the field, blanks there do not.
qsizetype ReadQuotedField(
    const QString &text, qsizetype at, QChar quote, const QString &separators, QString &field)
{
    qsizetype i = at + 1;
    while (i < text.size()) {
        if (text.at(i) != quote) {
            field += text.at(i++);
        } else if (i + 1 < text.size() && text.at(i + 1) == quote) {
            field += quote;
            i += 2;
        } else {
            break;
        }
    }
    if (i >= text.size())
        return i; // no closing quote: the field runs to the end
    const qsizetype end = FirstSeparatorAt(text, separators, i + 1);
    const QString tail = text.mid(i + 1, end < 0 ? -1 : end - i - 1);
    if (!tail.trimmed().isEmpty())
        field += tail.trimmed();
    return end < 0 ? text.size() : end;
}

} // namespace

QStringList SplitFields(const QString &text, const QString &separators, QChar quote)
{
    QStringList fields;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype opening = quote.isNull() ? -1 : OpeningQuoteAt(text, from, quote);
        qsizetype at = -1;
        if (opening >= 0) {
            QString field;
            at = ReadQuotedField(text, opening, quote, separators, field);
            fields << field;
        } else {
            at = FirstSeparatorAt(text, separators, from);
            fields << text.mid(from, at < 0 ? -1 : at - from);
        }
        if (at < 0 || at >= text.size())
            break;
        from = at + 1;
    }
    return fields;
}
