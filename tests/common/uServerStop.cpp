// SPDX-License-Identifier: GPL-3.0-or-later
#include "uServerStop.h"

#include "db/uSqlite.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

QStringList TableRows(const QSqlDatabase &db, const QString &table)
{
    QSqlQuery query = ExecSql(db, QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
    QStringList rows;
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < query.record().count(); ++i)
            fields << query.value(i).toString();
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}

void CreateWaitingTrigger(const QSqlDatabase &db, const QString &table, const QString &event,
    const QString &when, TWaitPoint point)
{
    // Test statements only: the names and conditions are the test's own.
    ExecSql(db,
        QStringLiteral("CREATE OR REPLACE FUNCTION korvel_wait() RETURNS trigger AS $$ BEGIN "
                       "PERFORM pg_sleep(60); RETURN NEW; END $$ LANGUAGE plpgsql"));
    // A deferred constraint trigger runs when its transaction commits.
    const QString sql = point == TWaitPoint::Statement
        ? QStringLiteral("CREATE TRIGGER korvel_wait BEFORE %1 ON %2 FOR EACH ROW WHEN (%3) "
                         "EXECUTE FUNCTION korvel_wait()")
        : QStringLiteral(
            "CREATE CONSTRAINT TRIGGER korvel_wait AFTER %1 ON %2 DEFERRABLE "
            "INITIALLY DEFERRED FOR EACH ROW WHEN (%3) EXECUTE FUNCTION korvel_wait()");
    ExecSql(db, sql.arg(event, table, when));
}

TStopServerWhileWaiting::TStopServerWhileWaiting(TPostgresCluster &cluster, const QString &url)
    : m_cluster(cluster)
    , m_thread([this, url] { Watch(url); })
{
}

TStopServerWhileWaiting::~TStopServerWhileWaiting()
{
    Join();
}

bool TStopServerWhileWaiting::Join()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_seen;
}

void TStopServerWhileWaiting::Watch(const QString &url)
{
    {
        TDatabaseConnection watcher(url);
        QElapsedTimer waited;
        waited.start();
        while (!m_seen && waited.elapsed() < 30000) {
            m_seen = SelectValue(watcher.Database(),
                         "SELECT COUNT(*) FROM pg_stat_activity WHERE wait_event = 'PgSleep' "
                         "AND datname = current_database()")
                         .toInt()
                > 0;
            if (!m_seen)
                QThread::msleep(20);
        }
    }
    m_cluster.Stop();
}
