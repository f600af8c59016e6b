// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShpdbDatabase.h"

#include "shpdbRecord.h"

#include "base/uServerUrl.h"

#include <atomic>
#include <map>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace shpdb {

namespace {

constexpr int kMaxConnections = 64;

// Instances bound to the same file share one connection (a cutting plan binds
// one instance per board); the limit counts distinct files.
struct TSharedConnection
{
    sqlite3 *db = nullptr;
    QString server; // Qt's connection name for a server database
    int users = 0;
};

std::map<QString, TSharedConnection> &SharedConnections()
{
    // Never destroyed: instances may still close theirs while statics go away.
    static auto *connections = new std::map<QString, TSharedConnection>;
    return *connections;
}

QString Quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

class TStatement
{
public:
    TStatement(sqlite3 *db, const QString &sql)
    {
        const QByteArray text = sql.toUtf8();
        m_rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_stmt, nullptr);
    }
    ~TStatement() { sqlite3_finalize(m_stmt); }
    bool Ok() const { return m_rc == SQLITE_OK && m_stmt; }
    sqlite3_stmt *Get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
};

int SqlFail(sqlite3 *db, QString *error, int code)
{
    if (error)
        *error = QStringLiteral("Chyba databáze: %1").arg(QString::fromUtf8(sqlite3_errmsg(db)));
    return code;
}

int ServerFail(const QSqlError &error, QString *message, int code)
{
    if (message) {
        const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
        *message = QStringLiteral("Chyba databáze: %1")
                       .arg(text.section(QLatin1Char('\n'), 0, 0).trimmed());
    }
    return code;
}

// The server folds plain names to lower case; quoted they would not be found.
QString ServerName(const QString &identifier)
{
    return identifier.toLower();
}

} // namespace

bool IsPlainIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    return re.match(name).hasMatch();
}

bool ParseRecordId(const QString &text, qint64 &id)
{
    static const QRegularExpression re(QStringLiteral("^\\s*-?[0-9]{1,18}\\s*$"));
    if (!re.match(text).hasMatch())
        return false;
    bool ok = false;
    id = text.trimmed().toLongLong(&ok);
    return ok;
}

TShapeDatabase::~TShapeDatabase()
{
    Close();
}

void TShapeDatabase::Close()
{
    m_serverRead.reset();
    if (!m_db && m_server.isEmpty())
        return;
    auto &connections = SharedConnections();
    const auto it = connections.find(m_key);
    if (it != connections.end() && --it->second.users <= 0) {
        if (it->second.db)
            sqlite3_close_v2(it->second.db);
        if (!it->second.server.isEmpty()) {
            QSqlDatabase::database(it->second.server, false).close();
            QSqlDatabase::removeDatabase(it->second.server);
        }
        connections.erase(it);
    }
    m_db = nullptr;
    m_server.clear();
    m_key.clear();
}

int TShapeDatabase::OpenServer(const QString &url, QString *error)
{
    auto &connections = SharedConnections();
    if (const auto it = connections.find(url); it != connections.end()) {
        ++it->second.users;
        m_server = it->second.server;
        m_key = url;
        return shpdbOk;
    }
    if (int(connections.size()) >= kMaxConnections) {
        if (error)
            *error = QStringLiteral("Otevřeno příliš mnoho spojení s databází.");
        return shpdbTooManyConnections;
    }
    TServerAddress address;
    QString reason;
    if (!ParseServerUrl(url, address, reason)) {
        if (error)
            *error = reason;
        return shpdbNoDatabase;
    }
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("shpdb-server-%1").arg(++counter);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(address.host);
        if (address.port > 0)
            db.setPort(address.port);
        db.setUserName(address.user);
        db.setDatabaseName(address.database);
        db.setConnectOptions(address.options.join(QLatin1Char(';')));
        if (!db.open()) {
            const int code = ServerFail(db.lastError(), error, shpdbNoDatabase);
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return code;
        }
        QSqlQuery(db).exec(QStringLiteral("SET lock_timeout = '5s'"));
    }
    connections[url] = {nullptr, name, 1};
    m_server = name;
    m_key = url;
    return shpdbOk;
}

int TShapeDatabase::Open(const QString &path, QString *error)
{
    Close();
    m_path = path;
    if (IsServerLocation(path))
        return OpenServer(path, error);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("Databázový soubor \"%1\" neexistuje.").arg(path);
        return shpdbNoDatabase;
    }
    const QString key = QFileInfo(path).canonicalFilePath();
    auto &connections = SharedConnections();
    if (const auto it = connections.find(key); it != connections.end()) {
        ++it->second.users;
        m_db = it->second.db;
        m_key = key;
        return shpdbOk;
    }
    if (int(connections.size()) >= kMaxConnections) {
        if (error)
            *error = QStringLiteral("Otevřeno příliš mnoho spojení s databází.");
        return shpdbTooManyConnections;
    }
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        const int code = SqlFail(db, error, shpdbNoDatabase);
        sqlite3_close_v2(db);
        return code;
    }
    sqlite3_busy_timeout(db, 5000);
    // A file that is not a database fails here rather than at the first read.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr)
        != SQLITE_OK) {
        const int code = SqlFail(db, error, shpdbNoDatabase);
        sqlite3_close_v2(db);
        return code;
    }
    connections[key] = {db, QString(), 1};
    m_db = db;
    m_key = key;
    return shpdbOk;
}

int TShapeDatabase::SetSqlParams(
    const QString &table, const QString &idColumn, const QString &column, QString *error)
{
    for (const QString &name : {table, idColumn, column}) {
        if (!IsPlainIdentifier(name)) {
            if (error)
                *error = QStringLiteral("Neplatný název tabulky nebo sloupce \"%1\".").arg(name);
            return shpdbBadArgument;
        }
    }
    m_table = table;
    m_idColumn = idColumn;
    m_column = column;
    m_serverRead.reset();
    return shpdbOk;
}

int TShapeDatabase::Ready(QString *error)
{
    if (!m_db && m_server.isEmpty()) {
        const int rc = Open(m_path, error);
        if (rc != shpdbOk)
            return rc;
    }
    if (m_table.isEmpty()) {
        if (error)
            *error = QStringLiteral("Není nastavena tabulka a sloupce tvaru.");
        return shpdbNoSqlParams;
    }
    return shpdbOk;
}

int TShapeDatabase::PrepareServerRead(QString *error)
{
    if (m_serverRead)
        return shpdbOk;
    auto query = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_server, false));
    if (!query->prepare(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                .arg(ServerName(m_column), ServerName(m_table), ServerName(m_idColumn))))
        return ServerFail(query->lastError(), error, shpdbNoSqlParams);
    m_serverRead = std::move(query);
    return shpdbOk;
}

int TShapeDatabase::ReadServer(qint64 id, QByteArray &value, QString *error)
{
    if (const int rc = PrepareServerRead(error); rc != shpdbOk)
        return rc;
    QSqlQuery &query = *m_serverRead;
    query.bindValue(0, id);
    if (!query.exec()) {
        const int code = ServerFail(query.lastError(), error, shpdbNoDatabase);
        // A lost connection loses its prepared statements: prepare afresh next time.
        m_serverRead.reset();
        return code;
    }
    const bool found = query.next();
    if (found)
        value = query.isNull(0) ? QByteArray() : query.value(0).toByteArray();
    query.finish();
    if (!found) {
        if (error)
            *error = QStringLiteral("Záznam s id %1 neexistuje.").arg(id);
        return shpdbBadArgument;
    }
    return shpdbOk;
}

int TShapeDatabase::WriteServer(qint64 id, const QByteArray &value, QString *error)
{
    QSqlQuery query(QSqlDatabase::database(m_server, false));
    if (!query.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(ServerName(m_table), ServerName(m_column), ServerName(m_idColumn))))
        return ServerFail(query.lastError(), error, shpdbNoSqlParams);
    query.addBindValue(value);
    query.addBindValue(id);
    if (!query.exec())
        return ServerFail(query.lastError(), error, shpdbNoDatabase);
    if (query.numRowsAffected() == 0) {
        if (error)
            *error = QStringLiteral("Záznam s id %1 neexistuje.").arg(id);
        return shpdbBadArgument;
    }
    return shpdbOk;
}

int TShapeDatabase::Read(qint64 id, QByteArray &value, QString *error)
{
    if (const int rc = Ready(error); rc != shpdbOk)
        return rc;
    if (!m_server.isEmpty())
        return ReadServer(id, value, error);
    TStatement st(m_db,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
            .arg(Quoted(m_column), Quoted(m_table), Quoted(m_idColumn)));
    if (!st.Ok())
        return SqlFail(m_db, error, shpdbNoSqlParams);
    sqlite3_bind_int64(st.Get(), 1, id);
    const int rc = sqlite3_step(st.Get());
    if (rc == SQLITE_DONE) {
        if (error)
            *error = QStringLiteral("Záznam s id %1 neexistuje.").arg(id);
        return shpdbBadArgument;
    }
    if (rc != SQLITE_ROW)
        return SqlFail(m_db, error, shpdbNoDatabase);
    const void *blob = sqlite3_column_blob(st.Get(), 0);
    const int size = sqlite3_column_bytes(st.Get(), 0);
    value = blob ? QByteArray(static_cast<const char *>(blob), size) : QByteArray();
    return shpdbOk;
}

int TShapeDatabase::Write(qint64 id, const QByteArray &value, QString *error)
{
    if (const int rc = Ready(error); rc != shpdbOk)
        return rc;
    if (!m_server.isEmpty())
        return WriteServer(id, value, error);
    TStatement st(m_db,
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
            .arg(Quoted(m_table), Quoted(m_column), Quoted(m_idColumn)));
    if (!st.Ok())
        return SqlFail(m_db, error, shpdbNoSqlParams);
    sqlite3_bind_blob(st.Get(), 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(st.Get(), 2, id);
    if (sqlite3_step(st.Get()) != SQLITE_DONE)
        return SqlFail(m_db, error, shpdbNoDatabase);
    if (sqlite3_changes(m_db) == 0) {
        if (error)
            *error = QStringLiteral("Záznam s id %1 neexistuje.").arg(id);
        return shpdbBadArgument;
    }
    return shpdbOk;
}

} // namespace shpdb
