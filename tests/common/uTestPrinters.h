// SPDX-License-Identifier: GPL-3.0-or-later
// Readable failure messages for Qt values in every test.
#pragma once

#include <ostream>
#include <QByteArray>
#include <QString>
#include <QStringList>

// GoogleTest picks these overloads by argument type when a check fails, so Qt values appear as
// quoted text rather than raw containers.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[';
    // A list of a and b prints as ["a", "b"], an empty one as [].
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << ']';
}

inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}
