// SPDX-License-Identifier: GPL-3.0-or-later
// Server databases: URLs, the dialect on a real server, transactions of two
// seats, the error codes the callers tell apart, a server that is gone.
#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uServerConnection.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <functional>

namespace {

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KORVEL_REQUIRE_POSTGRES(server);
        cluster = server;
        url = cluster->NewDatabase();
        ASSERT_TRUE(EnsureOrdersDatabase(url));
    }
    int Count(const QSqlDatabase &db, const QString &dekor)
    {
        return SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad WHERE Dekor = ?", {dekor}).toInt();
    }
    TTestDataFolder data;
    TPostgresCluster *cluster = nullptr;
    QString url;
};

} // namespace

TEST(ServerUrl, WrongOrPasswordCarryingUrlsAreRefusedBeforeAnyConnection)
{
    struct Case
    {
        const char *url;
        const char *message;
    };
    const Case cases[] = {
        {"postgresql://dilna:tajne@server/korvel",
            "Heslo k databázovému serveru nepatří do adresy ani do souboru Korvel.ini; uložte ho "
            "do "
            "souboru ~/.pgpass nebo do proměnné PGPASSWORD."},
        {"postgresql://dilna@server/",
            "Adresa databázového serveru postgresql://dilna@server/ není platná: chybí název "
            "databáze."},
        {"postgresql://dilna@server/korvel?sslmod=require",
            "Adresa databázového serveru postgresql://dilna@server/korvel?sslmod=require není "
            "platná: neznámý parametr sslmod."},
        {"postgresql://dilna@server/korvel?sslmode=require%20host%3Djinam",
            "Adresa databázového serveru "
            "postgresql://dilna@server/korvel?sslmode=require%20host%3Djinam "
            "není platná: hodnota parametru sslmode."},
    };
    for (const Case &c : cases) {
        const QString name = NewConnectionName(QStringLiteral("url"));
        try {
            OpenServerDatabase(QString::fromUtf8(c.url), name);
            ADD_FAILURE() << c.url;
        } catch (const EKorvelError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message)) << c.url;
        }
        EXPECT_FALSE(QSqlDatabase::contains(name)) << c.url;
    }
    EXPECT_TRUE(IsServerLocation("postgresql://dilna@server/korvel"));
    EXPECT_TRUE(IsServerLocation("POSTGRES://dilna@server/korvel"));
    EXPECT_FALSE(IsServerLocation("/data/postgresql/Zakazky.sqlite"));
    EXPECT_EQ(ServerDatabaseName("postgresql://dilna@server:5433/korvel_zakazky?sslmode=require"),
        "korvel_zakazky");
    EXPECT_EQ(EngineName("postgresql://dilna@server/korvel"), "PostgreSQL");
    EXPECT_EQ(EngineName("C:/Korvel/Data/Zakazky.sqlite"), "SQLite");
}

TEST(ServerUrl, KorvelIniNeverStoresAPassword)
{
    TTestDataFolder data;
    TSettings settings;
    settings.CreateIfMissing();
    EXPECT_THROW(
        settings.SetOrdersDatabaseUrl("postgresql://dilna:tajne@server/korvel"), EKorvelError);
    EXPECT_THROW(
        settings.SetDatabasePath("Katalog", "postgres://dilna:tajne@server/katalog"), EKorvelError);
    EXPECT_THROW(
        settings.SetKorpusDatabasePath("postgresql://dilna:tajne@server/katalog"), EKorvelError);
    EXPECT_FALSE(data.ReadFile("Korvel.ini").contains("tajne"));
    settings.SetOrdersDatabaseUrl(" postgresql://dilna@server/korvel?sslmode=verify-full ");
    EXPECT_EQ(
        TSettings().OrdersDatabaseUrl(), "postgresql://dilna@server/korvel?sslmode=verify-full");
    EXPECT_EQ(OrdersDatabasePath(), "postgresql://dilna@server/korvel?sslmode=verify-full");
    settings.SetOrdersDatabaseUrl(QString());
    EXPECT_EQ(OrdersDatabasePath(), data.File("Data/Zakazky.sqlite"));
}

TEST_F(ServerTest, ConnectionsGetThePostgreSqlDialect)
{
    TDatabaseConnection connection(url);
    EXPECT_EQ(&TSqlDialect::Of(connection.Database()), &PostgreSqlDialect());
    EXPECT_EQ(connection.Path(), url);
}

TEST_F(ServerTest, UpperAndLowerKnowCzechLetters)
{
    TDatabaseConnection connection(url);
    const QSqlDatabase db = connection.Database();
    EXPECT_EQ(
        SelectValue(db, "SELECT upper(?)", {"třešeň žluťoučká"}).toString(), "TŘEŠEŇ ŽLUŤOUČKÁ");
    EXPECT_EQ(SelectValue(db, "SELECT lower(?)", {"ĎÁBELSKÉ ÓDY"}).toString(), "ďábelské ódy");
    ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Třešeň"});
    EXPECT_EQ(Count(db, "Třešeň"), 1);
    EXPECT_EQ(
        SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad WHERE upper(Dekor) = upper(?)", {"TŘEŠEŇ"})
            .toInt(),
        1);
}

// The server refuses a text longer than its column; the reason is told in Czech
// and the server's own words stay for the administrator.
TEST_F(ServerTest, TextLongerThanItsColumnIsRefusedInCzech)
{
    TDatabaseConnection connection(url);
    try {
        ExecSql(connection.Database(), "INSERT INTO kd_Sklad (Dekor) VALUES (?)",
            {QString(256, QLatin1Char('x'))});
        ADD_FAILURE() << "the server stored a text longer than its column";
    } catch (const ESqlError &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Text je delší, než databáze pro tento údaj dovoluje (")))
            << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("255"))) << e.what();
        EXPECT_FALSE(e.IsConnectionLost());
    }
    EXPECT_EQ(SelectValue(connection.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}

// upper() of a C or POSIX database knows ASCII only: the program refuses to
// make its tables there, whichever kind, and a check before writing says so.
TEST_F(ServerTest, DatabaseWhoseCaseFunctionsKnowAsciiOnlyGetsNoTables)
{
    const struct
    {
        const char *ctype;
        bool (*ensure)(const QString &);
        void (*check)(const QString &);
    } cases[] = {
        {"C", EnsureOrdersDatabase, CheckOrdersDatabase},
        {"POSIX", EnsureCatalogueDatabase, CheckCatalogueDatabase},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.ctype);
        const QString ascii = cluster->NewDatabase({}, c.ctype);
        for (const auto &step : {std::function<void()>([&] { c.ensure(ascii); }),
                 std::function<void()>([&] { c.check(ascii); })}) {
            try {
                step();
                ADD_FAILURE() << "no refusal";
            } catch (const EKorvelError &e) {
                // The server records POSIX as C.
                EXPECT_TRUE(e.message().contains(
                    QStringLiteral("Databáze %1 na serveru má národní prostředí (LC_CTYPE) C,")
                        .arg(ServerDisplayName(ascii))))
                    << e.what();
                EXPECT_TRUE(e.message().contains(
                    QStringLiteral("createdb --locale=cs_CZ.UTF-8 -E UTF8 -T template0 \"%1\"")
                        .arg(ServerDatabaseName(ascii))))
                    << e.what();
                EXPECT_TRUE(e.message().contains("--locale=C.UTF-8")) << e.what();
            }
        }
        TDatabaseConnection connection(ascii);
        EXPECT_TRUE(connection.Database().tables(QSql::Tables).isEmpty());
    }
    // The cluster's own databases (C.UTF-8) pass: the fixture made its tables.
    EXPECT_NO_THROW(CheckOrdersDatabase(url));
    EXPECT_NO_THROW(CheckCatalogueDatabase(cluster->NewDatabase()));
}

TEST_F(ServerTest, HostileTextsAndBytesAreStoredLiterally)
{
    TDatabaseConnection connection(url);
    const QSqlDatabase db = connection.Database();
    const QString hostile = "'); DROP TABLE kd_Sklad;-- \"x\" ; $$ \\ ? $1 E'\\\\'";
    const QByteArray bytes("\x00\x01'\"\\;--\xff\xfe", 11);
    ExecSql(db, "INSERT INTO kd_ZakazkaKorpusDilce (EvCislo, Popis, Shape) VALUES (?, ?, ?)",
        {hostile, hostile.repeated(3), bytes});
    QSqlQuery row = ExecSql(db, "SELECT EvCislo, Popis, Shape FROM kd_ZakazkaKorpusDilce");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), hostile);
    EXPECT_EQ(row.value(1).toString(), hostile.repeated(3));
    EXPECT_EQ(row.value(2).toByteArray(), bytes);
}

TEST_F(ServerTest, UniqueViolationIsAConstraintError)
{
    TDatabaseConnection connection(url);
    const QSqlDatabase db = connection.Database();
    ExecSql(
        db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (?, ?)", {7, 1});
    try {
        ExecSql(db, "INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad) VALUES (?, ?)",
            {7, 2});
        FAIL() << "a second plan row for part 7";
    } catch (const ESqlError &e) {
        EXPECT_TRUE(e.IsConstraint()) << e.what();
        EXPECT_FALSE(e.message().startsWith("ERROR")) << e.what();
        EXPECT_FALSE(e.message().contains('\n')) << e.what();
    }
}

TEST_F(ServerTest, SchemaIsMadeOnceAndFoundByTheOpening)
{
    EXPECT_FALSE(EnsureOrdersDatabase(url)) << "the tables are there";
    EXPECT_NO_THROW(CheckOrdersDatabase(url));
    TDatabaseConnection connection(url);
    EXPECT_EQ(
        SelectValue(connection.Database(), TSqlDialect::Of(connection.Database()).CountIndexes(),
            {"ux_kd_NarezovyPlan_idZakazkaKorpusDilce"})
            .toInt(),
        1);
    EXPECT_TRUE(UpgradeOrdersSchema(connection.Database()).isEmpty());
    // A server database that holds other tables is not ours.
    const QString other = cluster->NewDatabase();
    {
        TDatabaseConnection foreign(other);
        ExecSql(foreign.Database(), "CREATE TABLE ucetnictvi (id INTEGER)");
    }
    EXPECT_FALSE(EnsureOrdersDatabase(other));
    try {
        CheckOrdersDatabase(other);
        FAIL();
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(
            e.message().contains("není databáze programu Korvel (chybí tabulka kd_Zakazka)"))
            << e.what();
    }
}

TEST_F(ServerTest, KeysComeFromTheSequenceAndInsertsHandThemBack)
{
    TDatabaseConnection connection(url);
    const QSqlDatabase db = connection.Database();
    const TSqlDialect &dialect = TSqlDialect::Of(db);
    QSqlQuery first = ExecSql(
        db, dialect.InsertReturningKey("kd_Sklad", {"Dekor", "Pocet"}, "idSklad"), {"Buk", 3});
    ASSERT_TRUE(first.next());
    const int key = first.value(0).toInt();
    EXPECT_EQ(SelectValue(db, dialect.LastInsertedKey()).toInt(), key);
    QSqlQuery plain = ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Dub"});
    EXPECT_EQ(InsertedKey(plain, db), key + 1);
}

// A server's own error inside a transaction (after which the server refuses
// every statement until the rollback) is that error, not a lost connection:
// the connection is neither reported broken nor opened anew.
TEST_F(ServerTest, AnErrorInsideATransactionIsNoLostConnection)
{
    TDatabaseConnection connection(url);
    const QSqlDatabase db = connection.Database();
    try {
        TTransaction transaction(db, TTransaction::Immediate);
        ExecSql(db, "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        ExecSql(db, "SELECT * FROM kd_NeniTabulka");
        ADD_FAILURE() << "a missing table was read";
    } catch (const ESqlError &e) {
        EXPECT_FALSE(e.IsConnectionLost()) << e.what();
        EXPECT_TRUE(e.message().contains("kd_neni")) << e.what();
    }
    EXPECT_EQ(Count(db, "Buk"), 0);
    EXPECT_EQ(ConnectionOpening(db), 0);
}

TEST_F(ServerTest, StoppedServerGivesACzechMessageWithoutWaiting)
{
    TDatabaseConnection open(url);
    cluster->Stop();
    QElapsedTimer timer;
    timer.start();
    try {
        ExecSql(open.Database(), "INSERT INTO kd_Sklad (Dekor) VALUES (?)", {"Buk"});
        ADD_FAILURE() << "the statement ran without a server";
    } catch (const ESqlError &e) {
        EXPECT_TRUE(e.IsConnectionLost()) << e.what();
    }
    try {
        TDatabaseConnection next(url);
        ADD_FAILURE() << "connected without a server";
    } catch (const EKorvelError &e) {
        EXPECT_TRUE(e.message().startsWith(
            QStringLiteral("Databázi %1 nelze otevřít: ").arg(ServerDisplayName(url))))
            << e.what();
    }
    EXPECT_LT(timer.elapsed(), 30000);
    cluster->Start();
    TDatabaseConnection again(url);
    EXPECT_EQ(SelectValue(again.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}
