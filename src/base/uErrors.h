// SPDX-License-Identifier: GPL-3.0-or-later
// The program's plain exception: a Czech message for the standard error box.
#pragma once

#include <QString>
#include <stdexcept>

class EKorvelError : public std::runtime_error
{
public:
    explicit EKorvelError(const QString &message)
        : std::runtime_error(message.toStdString())
    {
    }
    QString message() const { return QString::fromUtf8(what()); }
};

// Shows any exception as the text the user reads.
inline QString ExceptionText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}
