// SPDX-License-Identifier: GPL-3.0-or-later
// Writes JSON as it goes, in the indented form QJsonDocument gives, so that a
// large plan is never held in memory twice. The caller writes an object's keys
// in the order QJsonObject keeps them (sorted).
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

class TJsonStream
{
public:
    explicit TJsonStream(QIODevice &device);
    TJsonStream(const TJsonStream &) = delete;
    TJsonStream &operator=(const TJsonStream &) = delete;

    // `key` is null inside an array.
    void BeginObject(const char *key = nullptr);
    void EndObject();
    void BeginArray(const char *key);
    void EndArray();
    void Value(const char *key, double value);
    void Value(const char *key, int value);
    void Value(const char *key, bool value);
    void Value(const char *key, const QString &value);
    // Writes what is left; false when the device refused it.
    bool Finish();

    // A number as QJsonDocument writes it.
    static QByteArray NumberText(double value);

private:
    void Element(const char *key);
    void Close(char bracket);
    void Flush();

    QIODevice &m_device;
    QByteArray m_buffer;
    std::vector<bool> m_empty; // per open container: nothing written into it yet
    bool m_ok = true;
};
