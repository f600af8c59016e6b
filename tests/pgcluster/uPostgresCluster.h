// SPDX-License-Identifier: GPL-3.0-or-later
// A throwaway PostgreSQL cluster for the tests or benchmarks of one process:
// initdb into a temporary folder, the server on a Unix socket in that folder
// only, stopped and removed when the process ends. As root the server runs as
// "nobody". Without the server programs (or when it cannot start) there is no
// cluster and Unavailable() tells why; every wait is bounded.
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

class TPostgresCluster
{
public:
    // The process's cluster, started at the first call; nullptr when unavailable.
    static TPostgresCluster *Shared();
    // Why there is no cluster (empty when there is one).
    static QString Unavailable();

    ~TPostgresCluster();

    // A new empty database; its URL (postgresql://korvel@localhost/name?host=<socket
    // folder>). A given name replaces the database of that name left by an earlier test.
    // A given `ctype` is the database's character classification (LC_CTYPE, from
    // template0, through the system's locales rather than the cluster's ICU one).
    QString NewDatabase(const QString &name = {}, const QString &ctype = {});
    // The URL of a database of this cluster.
    QString Url(const QString &database) const;
    // The URL with %1 in place of the database name (NewServerDatabase's form).
    QString UrlTemplate() const;
    // Stops the server at once (the "server went away" cases) and starts it again.
    void Stop();
    void Start();

private:
    TPostgresCluster() = default;
    QString Init();
    QString RunServerTool(const QString &tool, const QStringList &arguments, int timeoutMs) const;

    QTemporaryDir m_dir;
    bool m_running = false;
};

// Makes the database `name` afresh (a database of that name is dropped first, its
// sessions ended) on the server `serverUrl` names, with %1 in place of the
// database, with the `ctype` NewDatabase takes; answers its URL. Raises
// EKorvelError when the server refuses.
QString NewServerDatabase(const QString &serverUrl, const QString &name, const QString &ctype = {});
