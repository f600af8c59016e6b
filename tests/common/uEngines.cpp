// SPDX-License-Identifier: GPL-3.0-or-later
#include "uEngines.h"

#include "base/uSettings.h"

#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include <QFileInfo>

// Points a test's databases at the chosen engine and plants triggers that make chosen statements
// fail. With SQLite nothing is set up: the orders URL comes back empty and the catalogue stays the
// given file. Otherwise the shared cluster supplies a new database, and a null cluster gives the
// same results as SQLite. The trigger helpers choose their SQL by the connection's dialect, so
// creating and dropping must use the same name and table.
QString UseOrdersOn(TEngine engine)
{
    if (engine == TEngine::Sqlite)
        return {};
    TPostgresCluster *cluster = TPostgresCluster::Shared();
    if (!cluster)
        return {};
    const QString url = cluster->NewDatabase();
    TSettings settings;
    settings.CreateIfMissing();
    settings.SetOrdersDatabaseUrl(url);
    return url;
}

QString CatalogueOn(TEngine engine, const QString &file)
{
    if (engine == TEngine::Sqlite)
        return file;
    TPostgresCluster *cluster = TPostgresCluster::Shared();
    // Named as the file, so the default alias is the same on both engines.
    return cluster ? cluster->NewDatabase(QFileInfo(file).completeBaseName()) : file;
}

void CreateRefusingTrigger(const QSqlDatabase &db, const QString &name, const QString &event,
    const QString &table, const QString &message, const QString &when)
{
    // Test statements only: the message is ours, never a user's text.
    if (&TSqlDialect::Of(db) == &PostgreSqlDialect()) {
        // The server takes no subquery in a trigger's WHEN: the check goes in the body.
        const QString raise = QStringLiteral("RAISE EXCEPTION '%1';").arg(message);
        // The function must exist before the trigger that names it. On DELETE, NEW is null, so
        // COALESCE returns OLD; a null from a BEFORE row trigger would silently skip the row when
        // the condition is false.
        ExecSql(db,
            QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN %2 "
                           "RETURN COALESCE(NEW, OLD); END $$ LANGUAGE plpgsql")
                .arg(name,
                    when.isEmpty() ? raise
                                   : QStringLiteral("IF %1 THEN %2 END IF;").arg(when, raise)));
        ExecSql(db,
            QStringLiteral("CREATE TRIGGER %1 %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                .arg(name, event, table));
        return;
    }
    ExecSql(db,
        QStringLiteral("CREATE TRIGGER %1 %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
            .arg(name, event, table,
                when.isEmpty() ? QString() : QStringLiteral("WHEN %1").arg(when), message));
}

void DropRefusingTrigger(const QSqlDatabase &db, const QString &name, const QString &table)
{
    if (&TSqlDialect::Of(db) == &PostgreSqlDialect()) {
        ExecSql(db, QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
        // Dropped second, because PostgreSQL refuses to drop a function that a trigger still
        // depends on.
        ExecSql(db, QStringLiteral("DROP FUNCTION %1()").arg(name));
        return;
    }
    ExecSql(db, QStringLiteral("DROP TRIGGER %1").arg(name));
}
