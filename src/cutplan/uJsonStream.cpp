// SPDX-License-Identifier: GPL-3.0-or-later
#include "uJsonStream.h"

#include <cmath>
#include <QIODevice>
#include <QLocale>

namespace {

constexpr qsizetype kFlushAt = 1 << 16;

void AppendEscaped(QByteArray &out, const QString &text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text.toUtf8()) {
        const uchar u = uchar(c);
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20) {
                out += "\\u00";
                out += hex[u >> 4];
                out += hex[u & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace

TJsonStream::TJsonStream(QIODevice &device)
    : m_device(device)
{
}

QByteArray TJsonStream::NumberText(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("null");
    // Whole numbers a double holds exactly are written as integers.
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (value == std::floor(value) && std::abs(value) <= kExact)
        return QByteArray::number(qint64(value));
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

void TJsonStream::Element(const char *key)
{
    if (!m_empty.empty()) {
        m_buffer += m_empty.back() ? "\n" : ",\n";
        m_empty.back() = false;
        m_buffer += QByteArray(qsizetype(4 * m_empty.size()), ' ');
    }
    if (key) {
        m_buffer += '"';
        m_buffer += key;
        m_buffer += "\": ";
    }
}

void TJsonStream::BeginObject(const char *key)
{
    Element(key);
    m_buffer += '{';
    m_empty.push_back(true);
}

void TJsonStream::EndObject()
{
    Close('}');
}

void TJsonStream::BeginArray(const char *key)
{
    Element(key);
    m_buffer += '[';
    m_empty.push_back(true);
}

void TJsonStream::EndArray()
{
    Close(']');
}

void TJsonStream::Close(char bracket)
{
    m_empty.pop_back();
    m_buffer += '\n';
    m_buffer += QByteArray(qsizetype(4 * m_empty.size()), ' ');
    m_buffer += bracket;
    if (m_empty.empty())
        m_buffer += '\n';
    if (m_buffer.size() >= kFlushAt)
        Flush();
}

void TJsonStream::Value(const char *key, double value)
{
    Element(key);
    m_buffer += NumberText(value);
}

void TJsonStream::Value(const char *key, int value)
{
    Element(key);
    m_buffer += QByteArray::number(value);
}

void TJsonStream::Value(const char *key, bool value)
{
    Element(key);
    m_buffer += value ? "true" : "false";
}

void TJsonStream::Value(const char *key, const QString &value)
{
    Element(key);
    AppendEscaped(m_buffer, value);
}

void TJsonStream::Flush()
{
    if (m_ok && !m_buffer.isEmpty() && m_device.write(m_buffer) != m_buffer.size())
        m_ok = false;
    m_buffer.clear();
}

bool TJsonStream::Finish()
{
    Flush();
    return m_ok;
}
