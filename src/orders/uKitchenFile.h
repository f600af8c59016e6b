// SPDX-License-Identifier: GPL-3.0-or-later
// The text files of the kitchen planners: decoding, lines, fields and the
// numbers in them. Pure functions, no database; the importer builds on them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// UTF-8 with or without a byte-order mark; anything that is not valid UTF-8 is
// windows-1250, the planners' own code page.
QString DecodeKitchenFile(const QByteArray &bytes);
// Lines ended by CR LF, LF or CR; an empty last line (a final line break) is dropped.
QStringList KitchenFileLines(const QString &text);
// The fields between the semicolons; the text after the last ";" is a field too,
// so a line without its trailing ";" keeps its last value.
QStringList KitchenFields(const QString &line);
// The field at `index`, empty when the line is shorter.
QString KitchenField(const QStringList &fields, int index);
// Group names, item names and numbers compare trimmed and case-folded for every letter.
QString KitchenKey(const QString &text);

// A value read from a field, or the Czech reason why it cannot be read.
template <typename T> struct TKitchenValue
{
    std::optional<T> value;
    QString problem;
    bool Ok() const { return value.has_value(); }
};

// "600x560x720", "600,5 x 560 x 720", "600 mm × 560 mm × 720 mm": exactly three
// numbers separated by x, X or ×, each with a decimal comma or point.
TKitchenValue<std::array<double, 3>> ReadKitchenDimensions(const QString &field);
// A count from 1 to 9999; an empty field is one piece.
TKitchenValue<int> ReadKitchenCount(const QString &field);
// A size with a decimal comma or point, whatever the user's locale.
TKitchenValue<double> ReadKitchenSize(const QString &field);

inline constexpr int kKitchenMaxCount = 9999;
