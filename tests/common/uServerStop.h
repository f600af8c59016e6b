// SPDX-License-Identifier: GPL-3.0-or-later
// The server going away in the middle of an operation: a test-only trigger
// makes the operation's statement wait on the server, and another thread stops
// the cluster as soon as it waits. Every wait is bounded.
#pragma once

#include "common/uPostgresCluster.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <atomic>
#include <thread>

// Every row of a table as text, in the order of its first column, to compare
// before and after.
QStringList TableRows(const QSqlDatabase &db, const QString &table);

// Where a waiting trigger holds the operation: at its statement, or at the
// commit of its transaction (the server then stops while it commits).
enum class TWaitPoint { Statement, Commit };

// Every row written into `table` by `event` ("INSERT", "UPDATE") for which
// `when` holds (over NEW) waits on the server for a minute first, at `point`.
void CreateWaitingTrigger(const QSqlDatabase &db, const QString &table, const QString &event,
    const QString &when, TWaitPoint point = TWaitPoint::Statement);

// Watches the database at `url` from a thread of its own; once a statement
// waits in the trigger, stops the cluster. The caller runs the operation
// meanwhile and then Join()s.
class TStopServerWhileWaiting
{
public:
    TStopServerWhileWaiting(TPostgresCluster &cluster, const QString &url);
    ~TStopServerWhileWaiting();
    TStopServerWhileWaiting(const TStopServerWhileWaiting &) = delete;
    TStopServerWhileWaiting &operator=(const TStopServerWhileWaiting &) = delete;

    // Waits for the thread; true when a statement was seen waiting before the stop.
    bool Join();

private:
    void Watch(const QString &url);

    TPostgresCluster &m_cluster;
    std::atomic<bool> m_seen{false};
    std::thread m_thread;
};
