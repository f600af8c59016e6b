// SPDX-License-Identifier: GPL-3.0-or-later
#include "uSchema.h"

#include "base/uErrors.h"
#include "uServerConnection.h"
#include "uSqlite.h"
#include "uTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <tuple>

namespace {

using T = TColumnType;

// Columns shared by the catalogue and the order carcass: joints, shifts and
// fixed outer dimensions of depth, width and height.
std::vector<TColumnDef> CarcassDimensionColumns()
{
    // Only kd_Korpus takes this list. kd_ZakazkaKorpus builds the same 19 names and types in
    // another order in BuildOrdersTables, so a change to a column here has to be made there too.
    return {
        {"HloubkaRelativ", T::Int32},
        {"HloubkaPozice", T::Int16},
        {"HloubkaV1", T::Real},
        {"HloubkaV2", T::Real},
        {"SirkaRelativ", T::Int32},
        {"SirkaPozice", T::Int16},
        {"SirkaV1", T::Real},
        {"SirkaV2", T::Real},
        {"VyskaRelativ", T::Int32},
        {"VyskaPozice", T::Int16},
        {"VyskaV1", T::Real},
        {"VyskaV2", T::Real},
        {"Posun", T::Bool},
        {"HloubkaPocetTyp", T::Text, 1},
        {"SirkaPocetTyp", T::Text, 1},
        {"VyskaPocetTyp", T::Text, 1},
        {"HloubkaAbsolut", T::Int32},
        {"SirkaAbsolut", T::Int32},
        {"VyskaAbsolut", T::Int32},
    };
}

std::vector<TColumnDef> Concat(std::vector<TColumnDef> a, const std::vector<TColumnDef> &b)
{
    // a is the function's own copy, so the caller's list stays as it was. The order of the
    // arguments becomes the order of the columns in CREATE TABLE.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Columns shared by the catalogue and the order part in a carcass: its place,
// kind and sizes.
std::vector<TColumnDef> PartSizeColumns()
{
    // kd_KorpusDilce and kd_ZakazkaKorpusDilce both take these nine columns; kd_Dilce lists its
    // similar ones itself and does not follow a change made here.
    return {
        {"Orientace", T::Int16},
        {"Typ", T::Text, 1},
        {"EvCislo", T::Text, 50},
        {"Delka", T::Real},
        {"DelkaPosun", T::Bool},
        {"Sirka", T::Real},
        {"SirkaPosun", T::Bool},
        {"Tloustka", T::Real},
        {"Material", T::Text, 50},
    };
}

// Filled during static initialization, while the table lists that use it are built on the first
// call of CatalogueTables() or OrdersTables(). A static initializer in another source file must
// not call those two, as it could run before this vector has its values.
const std::vector<TColumnDef> kCentreAndRotation = {
    {"TezisteX", T::Real},
    {"TezisteY", T::Real},
    {"TezisteZ", T::Real},
    {"OtoceniX", T::Real},
    {"OtoceniY", T::Real},
    {"OtoceniZ", T::Real},
};

std::vector<TTableDef> BuildCatalogueTables()
{
    // Each table here starts with its AutoKey column, which RecordSql::KeyColumn looks for. The
    // nested Concat calls read from the inside out: kd_KorpusDilce gets 3 key columns, 9 for
    // sizes, 6 for centre and rotation, then Popis and Shape, 20 in all.
    return {
        {"kd_Korpus",
            Concat({{"idKorpus", T::AutoKey}, {"EvCislo", T::Text, 50}, {"Popis", T::Memo}},
                CarcassDimensionColumns())},
        {"kd_KorpusDilce",
            Concat(Concat(Concat({{"idKorpusDilce", T::AutoKey}, {"idKorpus", T::Int32},
                                     {"idDilce", T::Int32}},
                              PartSizeColumns()),
                       kCentreAndRotation),
                {{"Popis", T::Memo}, {"Shape", T::Blob}})},
        {"kd_Dilce",
            {{"idDilce", T::AutoKey}, {"EvCislo", T::Text, 50}, {"Popis", T::Memo},
                {"Delka", T::Real}, {"Sirka", T::Real}, {"Tloustka", T::Real},
                {"Material", T::Text, 50}, {"Olepeni", T::Text, 4}, {"Orientace", T::Int16},
                {"DelkaPosun", T::Bool}, {"SirkaPosun", T::Bool}}},
        {"kd_DilceTyp", {{"idDilceTyp", T::AutoKey}, {"Kod", T::Text, 1}, {"Popis", T::Text, 50}}},
        {"kd_Prevodnik",
            {{"idPrevodnik", T::AutoKey}, {"ArconEvCislo", T::Text, 50},
                {"KorpusEvCislo", T::Text, 50}, {"Poznamka", T::Memo}}},
    };
}

std::vector<TTableDef> BuildOrdersTables()
{
    std::vector<TColumnDef> orderCarcass = {{"idZakazkaKorpus", T::AutoKey},
        {"idZakazkaList", T::Int32}, {"idKorpus", T::Int32}, {"DbKorpus", T::Text, 255},
        {"EvCislo", T::Text, 50}, {"Popis", T::Memo}};
    // The order carcass lists each dimension's fields together.
    for (const char *dimension : {"Hloubka", "Sirka", "Vyska"})
        for (const auto &[suffix, type, size] :
            std::vector<std::tuple<const char *, TColumnType, int>>{{"Absolut", T::Int32, 0},
                {"Relativ", T::Int32, 0}, {"Pozice", T::Int16, 0}, {"PocetTyp", T::Text, 1},
                {"V1", T::Real, 0}, {"V2", T::Real, 0}})
            orderCarcass.push_back({QLatin1String(dimension) + QLatin1String(suffix), type, size});
    // The loops above added 3 x 6 = 18 columns, from HloubkaAbsolut to VyskaV2; with the 6 at the
    // start and these last two the table has 26.
    orderCarcass.push_back({"Posun", T::Bool});
    orderCarcass.push_back({"Typ", T::Text, 50});

    // kd_NarezovyPlan alone has no AutoKey column, so RecordSql::KeyColumn, and CopyRows through
    // it, raises for that table. Its rows are told apart by idZakazkaKorpusDilce, which has a
    // unique index in OrdersIndexes.
    return {
        {"kd_Zakazka",
            {{"idZakazka", T::AutoKey}, {"Nazev", T::Text, 255}, {"Datum", T::DateTime},
                {"Popis", T::Memo}}},
        // idZakazka is 32-bit like the key it refers to.
        {"kd_ZakazkaList",
            {{"idZakazkaList", T::AutoKey}, {"idZakazka", T::Int32}, {"Nazev", T::Text, 255},
                {"Datum", T::DateTime}}},
        {"kd_ZakazkaKorpus", orderCarcass},
        {"kd_ZakazkaKorpusDilce",
            Concat(Concat(Concat(Concat({{"idZakazkaKorpusDilce", T::AutoKey},
                                            {"idZakazkaKorpus", T::Int32}, {"idDilce", T::Int32},
                                            {"DbKorpus", T::Text, 255}},
                                     PartSizeColumns()),
                              {{"Uzivatelsky", T::Bool}}),
                       kCentreAndRotation),
                {{"Dekor", T::Text, 255}, {"Popis", T::Memo}, {"Shape", T::Blob}})},
        {"kd_Sklad",
            {{"idSklad", T::AutoKey}, {"Delka", T::Real}, {"Sirka", T::Real}, {"Tloustka", T::Real},
                {"Pocet", T::Int32}, {"Dekor", T::Text, 255}, {"Cena", T::Real},
                {"Unicolor", T::Bool}}},
        {"kd_Olepeni",
            {{"IdOlepeni", T::AutoKey}, {"Popis", T::Text, 255}, {"Tloustka", T::Real},
                {"Sirka", T::Real}}},
        {"kd_NarezovyPlan",
            {{"idZakazkaKorpusDilce", T::Int32}, {"idSklad", T::Int32}, {"CenaHruba", T::Real},
                {"CenaCista", T::Real}, {"Datum", T::DateTime}, {"EvCislo", T::Text, 50}}},
    };
}

void ExecAll(QSqlDatabase &db, const QStringList &statements)
{
    // A statement that raises leaves the function before Commit, so the list takes effect as a
    // whole or not at all.
    TTransaction transaction(db);
    for (const QString &sql : statements)
        ExecSql(db, sql);
    transaction.Commit();
}

QStringList SchemaStatements(const TSqlDialect &dialect, const std::vector<TTableDef> &tables,
    const std::vector<TIndexDef> &indexes)
{
    // The order matters: an index can be made only on a table that exists, and the schema version
    // is written last, when everything it stands for is there.
    QStringList statements;
    for (const TTableDef &table : tables)
        statements << CreateTableSql(table, dialect.ColumnTypes());
    for (const TIndexDef &index : indexes)
        statements << CreateIndexSql(index);
    statements << dialect.SetSchemaVersion(kSchemaVersion);
    return statements;
}

QStringList PresentTables(const QSqlDatabase &db)
{
    // QSql::Tables leaves out views and system tables, so a fresh server database gives an empty
    // list. Tables of other programs are listed too and make the database count as not empty.
    return db.tables(QSql::Tables);
}

QString MissingTable(const QStringList &present, const std::vector<TTableDef> &tables)
{
    // Names are compared without regard to case because CreateTableSql does not quote them and
    // PostgreSQL folds such names to lower case: kd_Korpus is listed as kd_korpus. Only the first
    // missing table is reported.
    for (const TTableDef &table : tables)
        if (!present.contains(QLatin1String(table.name), Qt::CaseInsensitive))
            return QStringLiteral("chybí tabulka %1").arg(QLatin1String(table.name));
    return {};
}

// A server database is made by its administrator; the program fills an empty
// one with its tables in one transaction (a second seat doing the same at once
// fails and finds the tables made).
bool EnsureServerDatabase(
    const QString &url, const std::vector<TTableDef> &tables, void (*create)(QSqlDatabase &))
{
    TDatabaseConnection connection(url);
    QSqlDatabase db = connection.Database();
    // One table of whatever origin is enough to leave the database alone. Whether the tables are
    // the right ones is decided by RequireSoundDatabase, not here.
    if (!PresentTables(db).isEmpty())
        return false;
    RequireCzechCaseMapping(db, url);
    try {
        create(db);
    } catch (const EKorvelError &) {
        // When another seat won the race, its complete set of tables is now visible and the result
        // is false, as for a database found ready. Otherwise the first error goes on to the
        // caller.
        if (MissingTable(PresentTables(db), tables).isEmpty())
            return false;
        throw;
    }
    return true;
}

bool EnsureDatabase(const QString &path, void (*create)(QSqlDatabase &))
{
    // A file that exists is not opened or judged here, even an empty or damaged one; that is left
    // to RequireSoundDatabase.
    if (QFileInfo::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Built under a name of its own so that an interrupted run never leaves a
    // half-made database and two runs at once never build into the same file.
    TPartialDatabase partial(path);
    // The connection lives only inside this block, so it is closed before MoveIntoPlace moves the
    // file.
    try {
        TDatabaseConnection connection(partial.Path(), true);
        QSqlDatabase db = connection.Database();
        create(db);
        // Without a write-ahead log the whole content is in the one file that gets moved; a log
        // left beside it would keep the partial file's name and be lost to the database.
        ExecSql(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    } catch (const EKorvelError &e) {
        // The user knows only the final path, so the temporary name is replaced in the message.
        throw EKorvelError(e.message().replace(partial.Path(), path));
    }
    // Never replaces: a database another run made meanwhile is kept.
    if (partial.MoveIntoPlace())
        return true;
    // The move failed. A file at the path now means that another run finished first, so this one
    // reports false; with no file there the failure is a real one.
    if (QFileInfo::exists(path))
        return false;
    throw EKorvelError(QStringLiteral("Databázi %1 nelze vytvořit.").arg(path));
}

// Why the file is not a sound database with our tables; empty when it is.
QString DatabaseDamage(const QString &path, const std::vector<TTableDef> &tables)
{
    sqlite3 *handle = nullptr;
    // Encoding the path keeps a ?, # or % in a folder name from being read as part of the URI.
    // mode=ro means that a missing file is not created and the checked one is not changed.
    const QByteArray uri = QUrl::fromLocalFile(path).toEncoded() + "?mode=ro";
    QString damage;
    if (sqlite3_open_v2(uri.constData(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it carries the message and
        // still has to be closed, which the common exit below does.
        damage = QString::fromUtf8(sqlite3_errmsg(handle));
    } else {
        // Another run may be writing for a moment: wait as the connections do.
        sqlite3_busy_timeout(handle, kSqliteBusyTimeoutMs);
        QStringList present;
        bool checked = false;
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA quick_check", -1, &statement, nullptr)
            == SQLITE_OK) {
            // quick_check gives a single row "ok" for a sound file, otherwise rows describing
            // problems, of which the first is kept.
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const QString line = QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
                checked = checked || line == QLatin1String("ok");
                if (line != QLatin1String("ok") && damage.isEmpty())
                    damage = line;
            }
        }
        sqlite3_finalize(statement);
        // No "ok" and no problem row means that the check itself could not run, for instance on a
        // file that is not an SQLite database or one that stayed locked. The handle then holds the
        // reason.
        if (!checked && damage.isEmpty())
            damage = QString::fromUtf8(sqlite3_errmsg(handle));
        // If this query cannot be prepared, present stays empty and the loop below reports the
        // first table of the schema as missing, so the file does not pass.
        if (damage.isEmpty()
            && sqlite3_prepare_v2(handle, "SELECT name FROM sqlite_master WHERE type = 'table'", -1,
                   &statement, nullptr)
                == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                present << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
            sqlite3_finalize(statement);
        }
        for (const TTableDef &table : tables)
            if (damage.isEmpty()
                && !present.contains(QLatin1String(table.name), Qt::CaseInsensitive))
                damage = QStringLiteral("chybí tabulka %1").arg(QLatin1String(table.name));
    }
    // Reached on every path, after the error text was copied into damage. Closing a null handle
    // does nothing.
    sqlite3_close_v2(handle);
    return damage;
}

// An empty server database passes when the program may fill it; one that
// cannot be reached raises the connection's own message.
QString ServerDatabaseDamage(const QString &url, const std::vector<TTableDef> &tables)
{
    const TDatabaseConnection connection(url);
    const QStringList present = PresentTables(connection.Database());
    // Case mapping matters only while the program may still create its tables here; a database
    // that has tables is judged by their names alone.
    if (present.isEmpty())
        RequireCzechCaseMapping(connection.Database(), url);
    return present.isEmpty() ? QString() : MissingTable(present, tables);
}

void RequireSoundDatabase(const QString &path, const std::vector<TTableDef> &tables)
{
    if (IsServerLocation(path)) {
        const QString damage = ServerDatabaseDamage(path, tables);
        if (!damage.isEmpty())
            throw EKorvelError(
                QStringLiteral("Databáze %1 na serveru není databáze programu Korvel (%2). "
                               "Nic se v ní nezměnilo.")
                    .arg(ServerDisplayName(path), damage));
        return;
    }
    // A file that does not exist passes, because there is nothing to damage; EnsureDatabase
    // creates a database at such a path.
    if (!QFileInfo::exists(path))
        return;
    const QString damage = DatabaseDamage(path, tables);
    if (!damage.isEmpty())
        throw EKorvelError(
            QStringLiteral("Databáze %1 je poškozená nebo to není databáze programu Korvel (%2). "
                           "Soubor zůstal beze změny.")
                .arg(QDir::toNativeSeparators(path), damage));
}

QStringList ColumnNames(const TIndexDef &index)
{
    QStringList columns;
    for (const char *c : index.columns)
        columns << QLatin1String(c);
    return columns;
}

// Unique indexes have names of their own, so an older plain index of the same
// columns does not hide a missing unique one.
QString IndexName(const TIndexDef &index)
{
    // The name follows from the columns: {"DbKorpus", "idKorpus"} on kd_ZakazkaKorpus gives
    // ix_kd_ZakazkaKorpus_DbKorpus_idKorpus. Changing the columns of an index therefore makes a
    // new one under a new name and leaves the old one in existing databases.
    return QStringLiteral("%1_%2_%3")
        .arg(index.unique ? QStringLiteral("ux") : QStringLiteral("ix"), QLatin1String(index.table),
            ColumnNames(index).join(QLatin1Char('_')));
}

bool IndexExists(const QSqlDatabase &db, const TIndexDef &index)
{
    // Looks for the name only; the columns of an index found under it are not compared.
    return SelectValue(db, TSqlDialect::Of(db).CountIndexes(), {IndexName(index)}).toInt() > 0;
}

bool HasRepeatedValues(const QSqlDatabase &db, const TIndexDef &index)
{
    // Rows with a NULL in an indexed column are left out, since a unique index accepts several of
    // them. Values 7, 7, NULL give one group of two, so a row comes back and the result is true;
    // 7, NULL, NULL give no row and false.
    const QStringList columns = ColumnNames(index);
    const QString list = columns.join(QStringLiteral(", "));
    return SelectValue(db,
        QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT NULL GROUP BY %3 "
                       "HAVING COUNT(*) > 1 LIMIT 1")
            .arg(QLatin1String(index.table), columns.join(QStringLiteral(" IS NOT NULL AND ")),
                list))
        .isValid();
}

} // namespace

const std::vector<TTableDef> &CatalogueTables()
{
    // Built once, on the first call, and kept until the program ends, so references to the list
    // and its tables stay valid; RecordSql hands out such references.
    static const std::vector<TTableDef> tables = BuildCatalogueTables();
    return tables;
}

const std::vector<TTableDef> &OrdersTables()
{
    static const std::vector<TTableDef> tables = BuildOrdersTables();
    return tables;
}

const std::vector<TIndexDef> &CatalogueIndexes()
{
    // An entry without a third value is a plain index, so repeated values are allowed in all of
    // these.
    static const std::vector<TIndexDef> indexes = {
        {"kd_KorpusDilce", {"idKorpus"}},
        {"kd_KorpusDilce", {"idDilce"}},
        {"kd_KorpusDilce", {"Typ"}},
        {"kd_Korpus", {"EvCislo"}},
        {"kd_DilceTyp", {"Kod"}},
        {"kd_Prevodnik", {"KorpusEvCislo"}},
    };
    return indexes;
}

const std::vector<TIndexDef> &OrdersIndexes()
{
    // DbKorpus stands before idKorpus and idDilce because each catalogue counts its own keys: the
    // same number can occur in two catalogues, and only the pair tells them apart.
    static const std::vector<TIndexDef> indexes = {
        {"kd_ZakazkaList", {"idZakazka"}},
        {"kd_ZakazkaKorpus", {"idZakazkaList"}},
        {"kd_ZakazkaKorpus", {"DbKorpus", "idKorpus"}},
        {"kd_ZakazkaKorpusDilce", {"idZakazkaKorpus"}},
        {"kd_ZakazkaKorpusDilce", {"DbKorpus", "idDilce"}},
        {"kd_ZakazkaKorpusDilce", {"Dekor"}}, // the decor list reads it whole, distinct
        // A part is cut once: a second plan row for it is refused.
        {"kd_NarezovyPlan", {"idZakazkaKorpusDilce"}, true},
        {"kd_NarezovyPlan", {"idSklad"}},
        {"kd_Sklad", {"Dekor"}},
    };
    return indexes;
}

const std::vector<TPartKind> &ProtectedPartKinds()
{
    // The codes have to stay single ASCII characters: kd_DilceTyp.Kod holds one character and
    // IsProtectedPartKind compares them as Latin-1. The names may have Czech letters, as they are
    // read as UTF-8.
    static const std::vector<TPartKind> kinds = {
        {"D", "Dno"},
        {"P", "Půda"},
        {"Z", "Záda"},
        {"B", "Bok"},
        {"V", "Vnitřní bok"},
        {"O", "Obkladový bok"},
        {"M", "Mezistěna"},
    };
    return kinds;
}

bool IsProtectedPartKind(const QString &code)
{
    // The comparison is exact, so "B" is protected while "b" and an empty code are not.
    for (const TPartKind &kind : ProtectedPartKinds())
        if (code == QLatin1String(kind.code))
            return true;
    return false;
}

QString CreateTableSql(const TTableDef &table, const TColumnTypeNames &types)
{
    // The engines differ only in the type names that types supplies. There is no IF NOT EXISTS on
    // purpose of control flow: a second creation raises, and EnsureServerDatabase relies on that
    // error to notice another seat.
    QStringList columns;
    for (const TColumnDef &column : table.columns)
        columns << QStringLiteral("%1 %2").arg(column.name, types.Name(column.type, column.size));
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

QString CreateIndexSql(const TIndexDef &index)
{
    // IF NOT EXISTS goes by the name alone, so the statement can be repeated but does not alter an
    // index that already has this name.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), IndexName(index),
            QLatin1String(index.table), ColumnNames(index).join(QStringLiteral(", ")));
}

void CreateCatalogueSchema(QSqlDatabase &db)
{
    // Tables and kinds together: a server database is never left with tables only.
    TTransaction transaction(db);
    // ExecAll opens and commits a transaction of its own inside the one above, so TTransaction has
    // to support nesting; the outer Commit is the one that makes tables and kinds final.
    ExecAll(db, SchemaStatements(TSqlDialect::Of(db), CatalogueTables(), CatalogueIndexes()));
    for (const TPartKind &kind : ProtectedPartKinds())
        ExecSql(db, QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES (?, ?)"),
            {QString::fromUtf8(kind.code), QString::fromUtf8(kind.name)});
    transaction.Commit();
}

void CreateOrdersSchema(QSqlDatabase &db)
{
    // The orders database starts without rows, so the transaction in ExecAll covers all of it.
    ExecAll(db, SchemaStatements(TSqlDialect::Of(db), OrdersTables(), OrdersIndexes()));
}

QStringList UpgradeOrdersSchema(const QSqlDatabase &db)
{
    // Collects the names of the unique indexes that are still absent at the end; an empty list
    // means that all of them are in place. Absent plain indexes are neither made nor reported.
    QStringList missing;
    for (const TIndexDef &index : OrdersIndexes()) {
        if (!index.unique)
            continue;
        try {
            if (IndexExists(db, index))
                continue;
            // The check and the index are one step against a second seat writing meanwhile.
            TTransaction transaction(db, TTransaction::Immediate);
            // With repeated values the unique index could not be made. The transaction then ends
            // without Commit, the rows stay as they are and the index is reported as missing.
            if (!HasRepeatedValues(db, index)) {
                ExecSql(db, CreateIndexSql(index));
                transaction.Commit();
                continue;
            }
        } catch (const EKorvelError &) {
            // Read-only or busy: the database works without it; the next opening tries again.
        }
        // Reached in two ways: repeated values were found, or a statement raised. The other paths
        // have already moved on to the next index.
        missing << IndexName(index);
    }
    return missing;
}

bool EnsureCatalogueDatabase(const QString &path)
{
    // The same string is either a server URL or a file path, and this test picks the way. The
    // result is true only when this call made the database, false when one was already there.
    if (IsServerLocation(path))
        return EnsureServerDatabase(path, CatalogueTables(), CreateCatalogueSchema);
    return EnsureDatabase(path, CreateCatalogueSchema);
}

bool EnsureOrdersDatabase(const QString &path)
{
    if (IsServerLocation(path))
        return EnsureServerDatabase(path, OrdersTables(), CreateOrdersSchema);
    return EnsureDatabase(path, CreateOrdersSchema);
}

void CheckCatalogueDatabase(const QString &path)
{
    RequireSoundDatabase(path, CatalogueTables());
}

void CheckOrdersDatabase(const QString &path)
{
    RequireSoundDatabase(path, OrdersTables());
}
