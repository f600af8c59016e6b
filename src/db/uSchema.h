// SPDX-License-Identifier: GPL-3.0-or-later
// The tables of both databases, described once as data: the catalogue
// (template Model.sqlite, copied for every new catalogue) and the orders
// database Data/Zakazky.sqlite. Statements are generated with the column types
// of the connection's dialect.
#pragma once

#include "uSqlDialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct TColumnDef
{
    // The schema names its columns in ASCII literals.
    TColumnDef(const char *columnName, TColumnType columnType, int columnSize = 0)
        : name(QLatin1String(columnName))
        , type(columnType)
        , size(columnSize)
    {
    }
    TColumnDef(QString columnName, TColumnType columnType, int columnSize = 0)
        : name(std::move(columnName))
        , type(columnType)
        , size(columnSize)
    {
    }

    QString name;
    TColumnType type;
    int size = 0; // maximum characters of a Text column, 0 = no stated limit
};

struct TTableDef
{
    const char *name;
    std::vector<TColumnDef> columns;
};

struct TIndexDef
{
    const char *table;
    std::vector<const char *> columns;
    bool unique = false;
};

struct TPartKind
{
    const char *code;
    const char *name;
};

// Raised schema version, kept where the dialect keeps it (SQLite: user_version).
constexpr int kSchemaVersion = 1;

const std::vector<TTableDef> &CatalogueTables();
const std::vector<TTableDef> &OrdersTables();
const std::vector<TIndexDef> &CatalogueIndexes();
const std::vector<TIndexDef> &OrdersIndexes();
// The seven kinds every catalogue carries and nobody may edit or delete.
const std::vector<TPartKind> &ProtectedPartKinds();
bool IsProtectedPartKind(const QString &code);

QString CreateTableSql(const TTableDef &table, const TColumnTypeNames &types);
QString CreateIndexSql(const TIndexDef &index);

// Create the tables (and the protected kinds) in one transaction; raise EKorvelError.
void CreateCatalogueSchema(QSqlDatabase &db);
void CreateOrdersSchema(QSqlDatabase &db);

// Creates the file with its tables when it does not exist; true when it was created.
// A server database without tables gets them, unless its upper()/lower() know
// ASCII letters only: then EKorvelError and nothing is written.
bool EnsureCatalogueDatabase(const QString &path);
bool EnsureOrdersDatabase(const QString &path);

// Brings an opened orders database up to the unique indexes of the schema. An
// index whose table already holds repeated values is left out (nothing stored
// is removed) and tried again at the next opening; a database that cannot be
// written is left as it is. Returns the indexes still missing.
QStringList UpgradeOrdersSchema(const QSqlDatabase &db);
// An existing file must pass SQLite's quick check and hold every table of its
// kind; otherwise EKorvelError names it as damaged. Reads only; a missing file passes.
// A server database must hold every table of its kind or none, and an empty
// one must have case functions that know Czech letters (the program fills it).
void CheckCatalogueDatabase(const QString &path);
void CheckOrdersDatabase(const QString &path);
