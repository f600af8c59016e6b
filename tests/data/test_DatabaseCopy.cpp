// SPDX-License-Identifier: GPL-3.0-or-later
// A data folder's databases copied to a PostgreSQL server and back.
#include "app/uInitCommand.h"
#include "base/uErrors.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uPostgresCluster.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "db/uDatabaseCopy.h"
#include "db/uMigration.h"
#include "db/uSchema.h"
#include "db/uServerConnection.h"
#include "db/uSqlDialect.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <map>

namespace {

// Every row of every table of the schema in key order, values as text, bytes as hex.
QStringList Rows(const QString &location, TDatabaseKind kind)
{
    TDatabaseConnection connection(location);
    QStringList lines;
    for (const TTableDef &table :
        kind == TDatabaseKind::Catalogue ? CatalogueTables() : OrdersTables()) {
        QSqlQuery rows = ExecSql(connection.Database(),
            QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(table.name)));
        while (rows.next()) {
            QStringList cells{QLatin1String(table.name)};
            for (int i = 0; i < rows.record().count(); ++i) {
                const QVariant v = rows.value(i);
                cells << (v.isNull() ? QStringLiteral("<null>")
                        : v.typeId() == QMetaType::QByteArray
                        ? QString::fromLatin1(v.toByteArray().toHex())
                        : v.toString());
            }
            lines << cells.join(QLatin1Char('|'));
        }
    }
    return lines;
}

QList<QByteArray> Shapes(const QString &location, const QString &table)
{
    TDatabaseConnection connection(location);
    QList<QByteArray> shapes;
    QSqlQuery rows = ExecSql(connection.Database(),
        QStringLiteral("SELECT Shape FROM %1 WHERE Shape IS NOT NULL ORDER BY 1").arg(table));
    while (rows.next())
        shapes << rows.value(0).toByteArray();
    return shapes;
}

class DatabaseCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KORVEL_REQUIRE_POSTGRES(server);
        cluster = server;
        InitializeDataFolder(true);
    }
    TTestDataFolder data;
    TPostgresCluster *cluster = nullptr;
};

} // namespace

TEST_F(DatabaseCopy, DemoGoesToTheServerAndBackWithTheSameRowsAndShapeBytes)
{
    const struct
    {
        QString file;
        TDatabaseKind kind;
        const char *shapes;
        const char *keyTable;
    } cases[] = {
        {DemoDatabasePath(), TDatabaseKind::Catalogue, "kd_KorpusDilce", "kd_Korpus"},
        {OrdersDatabasePath(), TDatabaseKind::Orders, "kd_ZakazkaKorpusDilce", "kd_Sklad"},
    };
    for (const auto &c : cases) {
        const QString server = cluster->NewDatabase();
        const QStringList verified = CopyDatabase(c.file, server, c.kind);
        EXPECT_FALSE(verified.isEmpty());
        const QString back = data.File(QStringLiteral("Zaloha/") + QFileInfo(c.file).fileName());
        CopyDatabase(server, back, c.kind);

        const QStringList original = Rows(c.file, c.kind);
        EXPECT_GT(original.size(), 10);
        EXPECT_EQ(Rows(server, c.kind).size(), original.size());
        EXPECT_EQ(Rows(back, c.kind), original);
        const QList<QByteArray> shapes = Shapes(c.file, QLatin1String(c.shapes));
        // The demo's shapes are in its order; the catalogue's parts have none.
        EXPECT_EQ(shapes.isEmpty(), c.kind == TDatabaseKind::Catalogue) << c.shapes;
        EXPECT_EQ(Shapes(server, QLatin1String(c.shapes)), shapes);
        EXPECT_EQ(Shapes(back, QLatin1String(c.shapes)), shapes);

        // A new row on the server takes the key after the copied ones.
        TDatabaseConnection connection(server);
        const QString key = QLatin1String(c.keyTable) == QLatin1String("kd_Korpus")
            ? QStringLiteral("idKorpus")
            : QStringLiteral("idSklad");
        const int highest = SelectValue(connection.Database(),
            QStringLiteral("SELECT MAX(%1) FROM %2").arg(key, QLatin1String(c.keyTable)))
                                .toInt();
        QSqlQuery insert = ExecSql(connection.Database(),
            QStringLiteral("INSERT INTO %1 (EvCislo) VALUES (?)")
                .arg(QLatin1String(c.keyTable))
                .replace(QStringLiteral("kd_Sklad (EvCislo)"), QStringLiteral("kd_Sklad (Dekor)")),
            {QStringLiteral("nový")});
        EXPECT_EQ(InsertedKey(insert, connection.Database()), highest + 1) << c.keyTable;
    }
}

namespace {

const TColumnDef *AutoKeyOf(const TTableDef &table)
{
    for (const TColumnDef &column : table.columns)
        if (column.type == TColumnType::AutoKey)
            return &column;
    return nullptr;
}

// A row inserted and deleted again in every table with an automatic key: the
// counter is then past the highest key left. Answers the deleted keys by table.
std::map<QString, int> HandOutAndDelete(const QString &location, TDatabaseKind kind)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    std::map<QString, int> deleted;
    for (const TTableDef &table :
        kind == TDatabaseKind::Catalogue ? CatalogueTables() : OrdersTables()) {
        const TColumnDef *key = AutoKeyOf(table);
        if (!key)
            continue;
        QSqlQuery insert = ExecSql(
            db, TSqlDialect::Of(db).InsertReturningKey(QLatin1String(table.name), {}, key->name));
        EXPECT_TRUE(insert.next()) << table.name;
        const int handed = insert.value(0).toInt();
        insert.finish();
        ExecSql(db,
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(table.name), key->name),
            {handed});
        deleted[QLatin1String(table.name)] = handed;
    }
    return deleted;
}

// The key a new row of every table with an automatic key gets.
std::map<QString, int> NextKeys(const QString &location, TDatabaseKind kind)
{
    TDatabaseConnection connection(location);
    const QSqlDatabase db = connection.Database();
    std::map<QString, int> next;
    for (const TTableDef &table :
        kind == TDatabaseKind::Catalogue ? CatalogueTables() : OrdersTables()) {
        if (const TColumnDef *key = AutoKeyOf(table)) {
            QSqlQuery insert = ExecSql(db,
                TSqlDialect::Of(db).InsertReturningKey(QLatin1String(table.name), {}, key->name));
            EXPECT_TRUE(insert.next()) << table.name;
            next[QLatin1String(table.name)] = insert.value(0).toInt();
        }
    }
    return next;
}

std::map<QString, int> Following(std::map<QString, int> keys)
{
    for (auto &[table, key] : keys)
        ++key;
    return keys;
}

} // namespace

// Keys of deleted rows never come back in a copy, either way: labels and
// printouts may carry them. SQLite remembers them in sqlite_sequence, the
// server in its sequences.
TEST_F(DatabaseCopy, KeysOfDeletedRowsAreNotHandedOutAgainInTheCopy)
{
    for (const TDatabaseKind kind : {TDatabaseKind::Catalogue, TDatabaseKind::Orders}) {
        SCOPED_TRACE(kind == TDatabaseKind::Catalogue ? "catalogue" : "orders");
        const QString file =
            kind == TDatabaseKind::Catalogue ? DemoDatabasePath() : OrdersDatabasePath();
        const QStringList rows = Rows(file, kind);
        const std::map<QString, int> inFile = HandOutAndDelete(file, kind);
        EXPECT_EQ(Rows(file, kind), rows);

        const QString server = cluster->NewDatabase();
        CopyDatabase(file, server, kind);
        const std::map<QString, int> onServer = HandOutAndDelete(server, kind);
        EXPECT_EQ(onServer, Following(inFile));

        const QString back = data.File(QStringLiteral("Zaloha/%1.sqlite").arg(int(kind)));
        CopyDatabase(server, back, kind);
        EXPECT_EQ(NextKeys(back, kind), Following(onServer));
        EXPECT_EQ(NextKeys(file, kind), Following(inFile)) << "the source stays as it was";
    }
}

TEST_F(DatabaseCopy, TargetThatHoldsDataIsRefusedAndLeftAlone)
{
    const QString server = cluster->NewDatabase();
    CopyDatabase(OrdersDatabasePath(), server, TDatabaseKind::Orders);
    const QStringList before = Rows(server, TDatabaseKind::Orders);
    EXPECT_THROW(CopyDatabase(OrdersDatabasePath(), server, TDatabaseKind::Orders), EKorvelError);
    EXPECT_EQ(Rows(server, TDatabaseKind::Orders), before);
    const QStringList file = Rows(DemoDatabasePath(), TDatabaseKind::Catalogue);
    EXPECT_THROW(CopyDatabase(server, DemoDatabasePath(), TDatabaseKind::Catalogue), EKorvelError);
    EXPECT_EQ(Rows(DemoDatabasePath(), TDatabaseKind::Catalogue), file);
}

TEST_F(DatabaseCopy, RowTheServerRefusesLeavesTheServerDatabaseEmpty)
{
    {
        TDatabaseConnection orders(OrdersDatabasePath());
        // SQLite keeps a text in a number column; the server does not.
        ExecSql(orders.Database(), "UPDATE kd_Sklad SET Pocet = 'hodně' WHERE idSklad = 1");
    }
    const QString server = cluster->NewDatabase();
    EXPECT_THROW(CopyDatabase(OrdersDatabasePath(), server, TDatabaseKind::Orders), EKorvelError);
    TDatabaseConnection connection(server);
    EXPECT_TRUE(connection.Database().tables(QSql::Tables).isEmpty());
    // Back into a file that fails verification or copying leaves no file.
    const QString back = data.File("Zaloha/Zakazky.sqlite");
    EXPECT_FALSE(QFileInfo::exists(back));
}

// The whole data folder to the server: verified copies, then Korvel.ini switched;
// the program opens it there, and a backup copies it back into files.
TEST_F(DatabaseCopy, DataFolderMovesToTheServerAndBacksUpIntoFiles)
{
    const QString other = data.File("Data/Jiný katalog.sqlite");
    ASSERT_TRUE(QFile::copy(DemoDatabasePath(), other));
    TSettings().SetDatabasePath(QStringLiteral("Jiný katalog"), other);
    const QStringList orders = Rows(OrdersDatabasePath(), TDatabaseKind::Orders);
    const QStringList demo = Rows(DemoDatabasePath(), TDatabaseKind::Catalogue);
    const QString ordersUrl = cluster->NewDatabase(QStringLiteral("korvel_zakazky"));
    cluster->NewDatabase(
        QStringLiteral("Demo")); // made by the administrator; the other is made here

    const QStringList lines = MigrateToServer(ordersUrl);
    EXPECT_TRUE(lines.contains(QStringLiteral("Korvel.ini nyní ukazuje na server.")))
        << lines.join('\n').toStdString();
    const TSettings settings;
    EXPECT_EQ(settings.OrdersDatabaseUrl(), ordersUrl);
    EXPECT_EQ(settings.DatabasePath("Demo"), SameServerDatabase(ordersUrl, "Demo"));
    EXPECT_EQ(settings.DatabasePath("Jiný katalog"), SameServerDatabase(ordersUrl, "Jiný katalog"));
    EXPECT_EQ(settings.KorpusDatabasePath(), SameServerDatabase(ordersUrl, "Demo"));
    EXPECT_EQ(Rows(ordersUrl, TDatabaseKind::Orders), orders);
    EXPECT_EQ(Rows(SameServerDatabase(ordersUrl, "Jiný katalog"), TDatabaseKind::Catalogue), demo);
    {
        const std::unique_ptr<TDMDatabase> dm = TDMDatabase::CreateFromSettings();
        EXPECT_EQ(&TSqlDialect::Of(dm->ADOConnectionZakazka()), &PostgreSqlDialect());
        EXPECT_EQ(&TSqlDialect::Of(dm->ADOConnectionKorpus()), &PostgreSqlDialect());
        EXPECT_EQ(dm->KorpusAlias(), "Demo");
    }
    EXPECT_THROW(MigrateToServer(ordersUrl), EKorvelError) << "already on the server";

    const QString backup = data.File("Zaloha");
    CopyToFolder(backup);
    EXPECT_EQ(Rows(backup + "/Zakazky.sqlite", TDatabaseKind::Orders), orders);
    EXPECT_EQ(Rows(backup + "/Demo.sqlite", TDatabaseKind::Catalogue), demo);
    EXPECT_EQ(Rows(backup + "/Jiný katalog.sqlite", TDatabaseKind::Catalogue), demo);
}

TEST_F(DatabaseCopy, FailedMoveLeavesKorvelIniAsItWas)
{
    {
        TDatabaseConnection orders(OrdersDatabasePath());
        ExecSql(orders.Database(), "UPDATE kd_Sklad SET Pocet = 'hodně' WHERE idSklad = 1");
    }
    cluster->NewDatabase(QStringLiteral("Demo"));
    const QByteArray ini = data.ReadFile("Korvel.ini");
    EXPECT_THROW(MigrateToServer(cluster->NewDatabase()), EKorvelError);
    EXPECT_EQ(data.ReadFile("Korvel.ini"), ini);
    EXPECT_EQ(OrdersDatabasePath(), data.File("Data/Zakazky.sqlite"));
}

// A catalogue whose alias is the orders database's name would land in it.
TEST_F(DatabaseCopy, CatalogueNamedLikeTheOrdersDatabaseIsRefusedBeforeAnyCopy)
{
    const QString ordersUrl = cluster->NewDatabase(QStringLiteral("Demo"));
    const QByteArray ini = data.ReadFile("Korvel.ini");
    try {
        MigrateToServer(ordersUrl);
        FAIL() << "no refusal";
    } catch (const EKorvelError &e) {
        EXPECT_EQ(e.message(),
            QStringLiteral("Katalog Demo patří na serveru do databáze téhož jména, a to je "
                           "databáze zakázek %1; pro zakázky zvolte databázi jiného jména.")
                .arg(ServerDisplayName(ordersUrl)));
    }
    EXPECT_EQ(data.ReadFile("Korvel.ini"), ini);
    TDatabaseConnection connection(ordersUrl);
    EXPECT_TRUE(connection.Database().tables(QSql::Tables).isEmpty());
}
