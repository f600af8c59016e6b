// SPDX-License-Identifier: GPL-3.0-or-later
// The library's own connection of one instance: reads and writes the shape
// column of one row. The location is a SQLite file or a postgresql:// URL
// (the library's own QPSQL connection to that server database, the password
// from ~/.pgpass or PGPASSWORD). Table and column names must be plain
// identifiers; the record id is always a bound parameter.
#pragma once

#include <QByteArray>
#include <QSqlQuery>
#include <QString>

#include <memory>

struct sqlite3;

namespace shpdb {

bool IsPlainIdentifier(const QString &name);
// Decimal record id ("42"); false for anything else.
bool ParseRecordId(const QString &text, qint64 &id);

class TShapeDatabase
{
public:
    TShapeDatabase() = default;
    ~TShapeDatabase();
    TShapeDatabase(const TShapeDatabase &) = delete;
    TShapeDatabase &operator=(const TShapeDatabase &) = delete;

    // Each returns a TShpdbResult code and, on failure, a Czech reason.
    int Open(const QString &path, QString *error);
    int SetSqlParams(
        const QString &table, const QString &idColumn, const QString &column, QString *error);
    int Read(qint64 id, QByteArray &value, QString *error);
    int Write(qint64 id, const QByteArray &value, QString *error);
    void Close();

private:
    int Ready(QString *error);
    int OpenServer(const QString &url, QString *error);
    int PrepareServerRead(QString *error);
    int ReadServer(qint64 id, QByteArray &value, QString *error);
    int WriteServer(qint64 id, const QByteArray &value, QString *error);

    sqlite3 *m_db = nullptr; // shared with the other instances bound to the same file
    QString m_server; // the shared server connection's name; empty for a file
    QString m_key; // canonical path of that file
    QString m_path;
    QString m_table;
    QString m_idColumn;
    QString m_column;
    // The server read, prepared once: a shape is then one round trip, not three.
    std::unique_ptr<QSqlQuery> m_serverRead;
};

} // namespace shpdb
