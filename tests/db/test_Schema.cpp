// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QSqlQuery>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace {

// The tables as the workshop's data is laid out, written out independently of
// the schema code: "name:type" with key, int, real, text, blob (bool, dates and
// memos are stored as int and text).
const std::map<QString, QStringList> kCatalogue = {
    {"kd_Korpus",
        {"idKorpus:key", "EvCislo:text", "Popis:text", "HloubkaRelativ:int", "HloubkaPozice:int",
            "HloubkaV1:real", "HloubkaV2:real", "SirkaRelativ:int", "SirkaPozice:int",
            "SirkaV1:real", "SirkaV2:real", "VyskaRelativ:int", "VyskaPozice:int", "VyskaV1:real",
            "VyskaV2:real", "Posun:int", "HloubkaPocetTyp:text", "SirkaPocetTyp:text",
            "VyskaPocetTyp:text", "HloubkaAbsolut:int", "SirkaAbsolut:int", "VyskaAbsolut:int"}},
    {"kd_KorpusDilce",
        {"idKorpusDilce:key", "idKorpus:int", "idDilce:int", "Orientace:int", "Typ:text",
            "EvCislo:text", "Delka:real", "DelkaPosun:int", "Sirka:real", "SirkaPosun:int",
            "Tloustka:real", "Material:text", "TezisteX:real", "TezisteY:real", "TezisteZ:real",
            "OtoceniX:real", "OtoceniY:real", "OtoceniZ:real", "Popis:text", "Shape:blob"}},
    {"kd_Dilce",
        {"idDilce:key", "EvCislo:text", "Popis:text", "Delka:real", "Sirka:real", "Tloustka:real",
            "Material:text", "Olepeni:text", "Orientace:int", "DelkaPosun:int", "SirkaPosun:int"}},
    {"kd_DilceTyp", {"idDilceTyp:key", "Kod:text", "Popis:text"}},
    {"kd_Prevodnik",
        {"idPrevodnik:key", "ArconEvCislo:text", "KorpusEvCislo:text", "Poznamka:text"}},
};

const std::map<QString, QStringList> kOrders = {
    {"kd_Zakazka", {"idZakazka:key", "Nazev:text", "Datum:text", "Popis:text"}},
    {"kd_ZakazkaList", {"idZakazkaList:key", "idZakazka:int", "Nazev:text", "Datum:text"}},
    {"kd_ZakazkaKorpus",
        {"idZakazkaKorpus:key", "idZakazkaList:int", "idKorpus:int", "DbKorpus:text",
            "EvCislo:text", "Popis:text", "HloubkaAbsolut:int", "HloubkaRelativ:int",
            "HloubkaPozice:int", "HloubkaPocetTyp:text", "HloubkaV1:real", "HloubkaV2:real",
            "SirkaAbsolut:int", "SirkaRelativ:int", "SirkaPozice:int", "SirkaPocetTyp:text",
            "SirkaV1:real", "SirkaV2:real", "VyskaAbsolut:int", "VyskaRelativ:int",
            "VyskaPozice:int", "VyskaPocetTyp:text", "VyskaV1:real", "VyskaV2:real", "Posun:int",
            "Typ:text"}},
    {"kd_ZakazkaKorpusDilce",
        {"idZakazkaKorpusDilce:key", "idZakazkaKorpus:int", "idDilce:int", "DbKorpus:text",
            "Orientace:int", "Typ:text", "EvCislo:text", "Delka:real", "DelkaPosun:int",
            "Sirka:real", "SirkaPosun:int", "Tloustka:real", "Material:text", "Uzivatelsky:int",
            "TezisteX:real", "TezisteY:real", "TezisteZ:real", "OtoceniX:real", "OtoceniY:real",
            "OtoceniZ:real", "Dekor:text", "Popis:text", "Shape:blob"}},
    {"kd_Sklad",
        {"idSklad:key", "Delka:real", "Sirka:real", "Tloustka:real", "Pocet:int", "Dekor:text",
            "Cena:real", "Unicolor:int"}},
    {"kd_Olepeni", {"IdOlepeni:key", "Popis:text", "Tloustka:real", "Sirka:real"}},
    {"kd_NarezovyPlan",
        {"idZakazkaKorpusDilce:int", "idSklad:int", "CenaHruba:real", "CenaCista:real",
            "Datum:text", "EvCislo:text"}},
};

QString Kind(const QString &declared, bool primaryKey)
{
    if (primaryKey)
        return "key";
    static const std::map<QString, QString> kinds = {
        {"INTEGER", "int"}, {"REAL", "real"}, {"TEXT", "text"}, {"BLOB", "blob"}};
    const auto it = kinds.find(declared.toUpper());
    return it == kinds.end() ? declared : it->second;
}

std::map<QString, QStringList> ReadTables(const QSqlDatabase &db)
{
    std::map<QString, QStringList> tables;
    QSqlQuery names = ExecSql(db,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'kd\\_%' ESCAPE '\\'");
    while (names.next()) {
        const QString table = names.value(0).toString();
        QSqlQuery columns = ExecSql(db, "PRAGMA table_info(" + table + ")");
        while (columns.next())
            tables[table] << columns.value(1).toString() + ":"
                    + Kind(columns.value(2).toString(), columns.value(5).toInt() > 0);
    }
    return tables;
}

void ExpectTables(
    const std::map<QString, QStringList> &actual, const std::map<QString, QStringList> &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto &[table, columns] : expected) {
        ASSERT_TRUE(actual.count(table)) << table.toStdString();
        EXPECT_EQ(actual.at(table), columns) << table.toStdString();
    }
}

// The server's information schema in the same "name:kind" form; the server
// keeps the names in lower case.
std::map<QString, QStringList> ReadServerTables(const QSqlDatabase &db)
{
    static const std::map<QString, QString> kinds = {{"integer", "int"}, {"smallint", "int"},
        {"double precision", "real"}, {"text", "text"}, {"character varying", "text"},
        {"bytea", "blob"}};
    std::map<QString, QStringList> tables;
    QSqlQuery columns = ExecSql(db,
        "SELECT table_name, column_name, data_type, COALESCE(column_default, '') "
        "FROM information_schema.columns WHERE table_schema = current_schema() "
        "ORDER BY table_name, ordinal_position");
    while (columns.next()) {
        const QString type = columns.value(2).toString();
        const bool key = columns.value(3).toString().startsWith("nextval(");
        const auto kind = kinds.find(type);
        tables[columns.value(0).toString()] << columns.value(1).toString() + ":"
                + (key                        ? QString("key")
                        : kind == kinds.end() ? type
                                              : kind->second);
    }
    return tables;
}

std::map<QString, QStringList> LowerCase(const std::map<QString, QStringList> &tables)
{
    std::map<QString, QStringList> lower;
    for (const auto &[table, columns] : tables)
        for (const QString &column : columns)
            lower[table.toLower()]
                << column.section(':', 0, 0).toLower() + ":" + column.section(':', 1);
    return lower;
}

// The schema made from the same data on a server database.
class SchemaOnServer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KORVEL_REQUIRE_POSTGRES(server);
        cluster = server;
    }
    TTestDataFolder data;
    TPostgresCluster *cluster = nullptr;
};

} // namespace

TEST_F(SchemaOnServer, CatalogueAndOrdersHaveEveryColumnInOrderAndTheKinds)
{
    const QString catalogue = cluster->NewDatabase();
    const QString orders = cluster->NewDatabase();
    ASSERT_TRUE(EnsureCatalogueDatabase(catalogue));
    ASSERT_TRUE(EnsureOrdersDatabase(orders));
    {
        TDatabaseConnection connection(catalogue);
        ExpectTables(ReadServerTables(connection.Database()), LowerCase(kCatalogue));
        QSqlQuery kinds =
            ExecSql(connection.Database(), "SELECT Kod FROM kd_DilceTyp ORDER BY idDilceTyp");
        QStringList codes;
        while (kinds.next())
            codes << kinds.value(0).toString();
        EXPECT_EQ(codes, QStringList({"D", "P", "Z", "B", "V", "O", "M"}));
    }
    TDatabaseConnection connection(orders);
    ExpectTables(ReadServerTables(connection.Database()), LowerCase(kOrders));
    // Every index of the schema data is there, the plan's one unique.
    for (const TIndexDef &index : OrdersIndexes()) {
        QStringList columns;
        for (const char *c : index.columns)
            columns << QString::fromLatin1(c).toLower();
        const QString name = QString("%1_%2_%3")
                                 .arg(index.unique ? "ux" : "ix", QString::fromLatin1(index.table),
                                     QStringList(columns).join('_'))
                                 .toLower();
        const QString definition = SelectValue(
            connection.Database(), "SELECT indexdef FROM pg_indexes WHERE indexname = ?", {name})
                                       .toString();
        EXPECT_FALSE(definition.isEmpty()) << name.toStdString();
        EXPECT_EQ(definition.startsWith("CREATE UNIQUE INDEX"), index.unique) << name.toStdString();
    }
}

TEST(Schema, CatalogueTemplateHasEveryColumnInOrder)
{
    TTestDataFolder data;
    ASSERT_TRUE(EnsureCatalogueDatabase(data.File("Model.sqlite")));
    TDatabaseConnection connection(data.File("Model.sqlite"));
    ExpectTables(ReadTables(connection.Database()), kCatalogue);
}

TEST(Schema, OrdersDatabaseHasEveryColumnInOrder)
{
    TTestDataFolder data;
    ASSERT_TRUE(EnsureOrdersDatabase(data.File("Data/Zakazky.sqlite")));
    TDatabaseConnection connection(data.File("Data/Zakazky.sqlite"));
    ExpectTables(ReadTables(connection.Database()), kOrders);
}

TEST(Schema, TemplateCarriesTheSevenProtectedKinds)
{
    TTestDataFolder data;
    EnsureCatalogueDatabase(data.File("Model.sqlite"));
    TDatabaseConnection connection(data.File("Model.sqlite"));
    QSqlQuery kinds =
        ExecSql(connection.Database(), "SELECT Kod, Popis FROM kd_DilceTyp ORDER BY idDilceTyp");
    QStringList codes;
    while (kinds.next())
        codes << kinds.value(0).toString() + "=" + kinds.value(1).toString();
    ASSERT_EQ(codes.size(), 7);
    EXPECT_EQ(codes.mid(0, 4), QStringList({"D=Dno", "P=Půda", "Z=Záda", "B=Bok"}));
    for (const char *code : {"D", "P", "Z", "B", "V", "O", "M"})
        EXPECT_TRUE(IsProtectedPartKind(code)) << code;
    EXPECT_FALSE(IsProtectedPartKind("d")) << "protection compares the exact upper-case code";
    EXPECT_FALSE(IsProtectedPartKind("L"));
}

TEST(Schema, EveryForeignKeyColumnIsIndexed)
{
    TTestDataFolder data;
    EnsureOrdersDatabase(data.File("z.sqlite"));
    EnsureCatalogueDatabase(data.File("m.sqlite"));
    const struct
    {
        const char *file;
        const char *table;
        const char *column;
    } keys[] = {
        {"m.sqlite", "kd_KorpusDilce", "idKorpus"},
        {"m.sqlite", "kd_KorpusDilce", "idDilce"},
        {"z.sqlite", "kd_ZakazkaList", "idZakazka"},
        {"z.sqlite", "kd_ZakazkaKorpus", "idZakazkaList"},
        {"z.sqlite", "kd_ZakazkaKorpusDilce", "idZakazkaKorpus"},
        {"z.sqlite", "kd_NarezovyPlan", "idZakazkaKorpusDilce"},
        {"z.sqlite", "kd_NarezovyPlan", "idSklad"},
    };
    for (const auto &k : keys) {
        TDatabaseConnection connection(data.File(k.file));
        QSqlQuery explain(connection.Database());
        explain.exec(
            QString("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE %2 = 5").arg(k.table, k.column));
        ASSERT_TRUE(explain.next());
        EXPECT_TRUE(explain.value(3).toString().contains("USING INDEX"))
            << k.table << "." << k.column << ": " << explain.value(3).toString().toStdString();
    }
}

TEST(Schema, OrderSheetKeyHoldsKeysBeyondSixteenBits)
{
    TTestDataFolder data;
    EnsureOrdersDatabase(data.File("z.sqlite"));
    TDatabaseConnection connection(data.File("z.sqlite"));
    ExecSql(connection.Database(), "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)",
        {70000, "List"});
    EXPECT_EQ(
        SelectValue(connection.Database(), "SELECT idZakazka FROM kd_ZakazkaList").toInt(), 70000);
}

TEST(Schema, ExistingDatabaseIsLeftAlone)
{
    TTestDataFolder data;
    const QString path = data.File("Data/Zakazky.sqlite");
    EXPECT_TRUE(EnsureOrdersDatabase(path));
    {
        TDatabaseConnection connection(path);
        ExecSql(
            connection.Database(), "INSERT INTO kd_Sklad (Dekor, Pocet) VALUES (?, ?)", {"Buk", 3});
    }
    EXPECT_FALSE(EnsureOrdersDatabase(path));
    TDatabaseConnection connection(path);
    EXPECT_EQ(SelectValue(connection.Database(), "SELECT Pocet FROM kd_Sklad").toInt(), 3);
    EXPECT_EQ(SelectValue(connection.Database(), "PRAGMA user_version").toInt(), kSchemaVersion);
    EXPECT_FALSE(QFileInfo::exists(path + ".new"));
}

TEST(Schema, PostgreSqlStatementsUseItsTypes)
{
    const TTableDef &sklad = OrdersTables()[4];
    ASSERT_STREQ(sklad.name, "kd_Sklad");
    EXPECT_EQ(CreateTableSql(sklad, PostgreSqlColumnTypes()),
        "CREATE TABLE kd_Sklad (idSklad SERIAL PRIMARY KEY, Delka DOUBLE PRECISION, "
        "Sirka DOUBLE PRECISION, Tloustka DOUBLE PRECISION, Pocet INTEGER, "
        "Dekor VARCHAR(255), Cena DOUBLE PRECISION, Unicolor INTEGER)");
}

// An orders database made before the plan table refused a second row for a part.
TEST(Schema, OpeningAddsThePlanUniqueIndexOnceOldDuplicatesAreGone)
{
    TTestDataFolder data;
    const QString path = data.File("Data/Zakazky.sqlite");
    EnsureOrdersDatabase(path);
    TDatabaseConnection connection(path);
    const QSqlDatabase db = connection.Database();
    const QString unique = "ux_kd_NarezovyPlan_idZakazkaKorpusDilce";
    ExecSql(db, "DROP INDEX " + unique);
    ExecSql(db,
        "CREATE INDEX ix_kd_NarezovyPlan_idZakazkaKorpusDilce "
        "ON kd_NarezovyPlan (idZakazkaKorpusDilce)");
    for (int part : {5, 5, 6})
        ExecSql(db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (?, 1)",
            {part});
    ExecSql(db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce) VALUES (NULL)");
    ExecSql(db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce) VALUES (NULL)");

    EXPECT_EQ(UpgradeOrdersSchema(db), QStringList{unique}) << "duplicates: left out";
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 5)
        << "nothing stored is removed";

    ExecSql(db,
        "DELETE FROM kd_NarezovyPlan WHERE rowid = (SELECT MAX(rowid) FROM "
        "kd_NarezovyPlan WHERE idZakazkaKorpusDilce = 5)");
    EXPECT_EQ(UpgradeOrdersSchema(db), QStringList());
    EXPECT_THROW(
        ExecSql(db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (6, 2)"),
        ESqlError);
    EXPECT_EQ(UpgradeOrdersSchema(db), QStringList()) << "a second opening finds it";
}

TEST(Schema, ReadOnlyDatabaseOpensWithoutTheUniqueIndex)
{
    TTestDataFolder data;
    const QString path = data.File("Data/Zakazky.sqlite");
    EnsureOrdersDatabase(path);
    {
        TDatabaseConnection connection(path);
        ExecSql(connection.Database(), "DROP INDEX ux_kd_NarezovyPlan_idZakazkaKorpusDilce");
    }
    {
        QSqlDatabase readOnly = QSqlDatabase::addDatabase("QSQLITE", "schema-ro");
        readOnly.setDatabaseName(path);
        readOnly.setConnectOptions("QSQLITE_OPEN_READONLY");
        ASSERT_TRUE(readOnly.open());
        EXPECT_EQ(
            UpgradeOrdersSchema(readOnly), QStringList{"ux_kd_NarezovyPlan_idZakazkaKorpusDilce"});
        readOnly.close();
    }
    QSqlDatabase::removeDatabase("schema-ro");
}

// Another run of the program writing to the database at start-up is not damage:
// the check waits for its lock as the program's own connections do.
TEST(Schema, CheckWaitsForAnotherRunsWriteLock)
{
    TTestDataFolder data;
    const QString path = data.File("Data/Zakazky.sqlite");
    EnsureOrdersDatabase(path);
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(
                  other, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    EXPECT_NO_THROW(CheckOrdersDatabase(path));
    release.join();
    sqlite3_close(other);
}
