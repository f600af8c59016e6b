// SPDX-License-Identifier: GPL-3.0-or-later
// One order filled the same way on SQLite files and on a PostgreSQL server
// (a database of Czech collation) gives the same listing, report pages,
// pictures and CSV export byte for byte: equal texts that differ only in case,
// nulls, rows moved by updates, dates with a time and Czech letters included.
#include "uZakazkaDataFixture.h"

#include "base/uCodepage.h"
#include "base/uPaths.h"
#include "data/uDMDatabase.h"
#include "db/uSqlite.h"
#include "orders/uCsvExport.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaListing.h"
#include "orders/uZakazkaReport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

namespace {

struct TOutput
{
    QStringList listing;
    QByteArray orderPage;
    QByteArray sheetPage;
    QMap<QString, QByteArray> pictures;
    QByteArray orderCsv;
    QByteArray sheetCsv;
};

QByteArray ReadFile(const QString &file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    return f.readAll();
}

int Key(const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
{
    return SelectValue(db, sql, binds).toInt();
}

// Orders and sheets whose rows tie in the windows' sort orders or lack the
// sorted value, with updates in between (a server moves an updated row to the
// end of its table).
void FillTheSameWay(TDMDatabase &dm, int &idZakazka, int &idZakazkaList)
{
    const QSqlDatabase z = dm.ADOConnectionZakazka();
    for (const QVariant &datum : {QVariant(), QVariant(QStringLiteral("2026-12-01T00:00:00"))})
        ExecSql(z, QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum) VALUES (?, ?)"),
            {datum.isNull() ? QStringLiteral("Bez data") : QStringLiteral("Stejné datum"), datum});
    ExecSql(z, QStringLiteral("UPDATE kd_Zakazka SET Popis = ? WHERE idZakazka = 1"),
        {QStringLiteral("Kuchyň ve 2. patře")});
    ExecSql(z, QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum, Popis) VALUES (?, ?, ?)"),
        {QStringLiteral("Zkouška <řazení> & \"spol\""), QStringLiteral("2026-12-03T14:05:00"),
            QVariant()});
    idZakazka = Key(z, QStringLiteral("SELECT MAX(idZakazka) FROM kd_Zakazka"));
    for (const auto &[nazev, datum] : {std::pair{"čelní stěna", QVariant("2026-12-04T09:30:00")},
             std::pair{"Čelní stěna", QVariant()}, std::pair{"Chodba", QVariant("2026-12-05")}}) {
        ExecSql(z,
            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev, Datum) VALUES (?, ?, ?)"),
            {idZakazka, QString::fromUtf8(nazev), datum});
    }
    idZakazkaList = Key(z,
        QStringLiteral("SELECT MIN(idZakazkaList) FROM kd_ZakazkaList"
                       " WHERE idZakazka = ?"),
        {idZakazka});
    const int idKorpus = Key(dm.ADOConnectionKorpus(),
        QStringLiteral("SELECT idKorpus FROM kd_Korpus WHERE EvCislo = 'SD-600'"));
    // Three carcasses of one number in two spellings, a wider one in between.
    const int first = dm.ZakazkaKorpusAdd(idZakazkaList, idKorpus, QStringLiteral("Buk"), 1, 600,
        720, 560, QStringLiteral("K1"), QString());
    dm.ZakazkaKorpusAdd(idZakazkaList, idKorpus, QStringLiteral("buk"), 1, 800, 720, 560,
        QStringLiteral("k1"), QString());
    dm.ZakazkaKorpusAdd(idZakazkaList, idKorpus, QStringLiteral("Třešeň"), 1, 600, 720, 560,
        QStringLiteral("K1"), QString());
    ASSERT_GT(first, 0);
    ExecSql(z, QStringLiteral("UPDATE kd_ZakazkaKorpus SET Popis = ? WHERE idZakazkaKorpus = ?"),
        {QStringLiteral("změněno"), first});
    // Parts of equal numbers, one moved by an update, one without a decor.
    QSqlQuery parts = ExecSql(z,
        QStringLiteral("SELECT idZakazkaKorpusDilce FROM kd_ZakazkaKorpusDilce"
                       " WHERE idZakazkaKorpus = ? ORDER BY idZakazkaKorpusDilce"),
        {first});
    std::vector<int> ids;
    while (parts.next())
        ids.push_back(parts.value(0).toInt());
    ASSERT_GE(ids.size(), 3u);
    ExecSql(z,
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET EvCislo = ?, Dekor = ? WHERE "
                       "idZakazkaKorpusDilce = ?"),
        {QStringLiteral("Díl"), QVariant(), ids[0]});
    ExecSql(z,
        QStringLiteral(
            "UPDATE kd_ZakazkaKorpusDilce SET EvCislo = ? WHERE idZakazkaKorpusDilce = ?"),
        {QStringLiteral("díl"), ids[1]});
    ExecSql(z,
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Popis = ? WHERE idZakazkaKorpusDilce = ?"),
        {QStringLiteral("posunutý"), ids[0]});
    // A node of free parts: a null decor, decimals, a number only in case apart.
    const int uzel = dm.ZakazkaUzelAdd(idZakazkaList, QStringLiteral("Police"),
        QStringLiteral("Police"), QStringLiteral("Volné dílce"), false);
    ASSERT_GT(uzel, 0);
    dm.ZakazkaDilecFreeAdd(uzel, 2, 562.5, 300.25, 18, QStringLiteral("P"), QStringLiteral("PL"),
        QStringLiteral("DTD"), QStringLiteral("Police; levá"), QString());
    dm.ZakazkaDilecFreeAdd(uzel, 1, 800.5, 280, 18, QStringLiteral("P"), QStringLiteral("pl"),
        QStringLiteral("DTD"), QStringLiteral("Police pravá"), QStringLiteral("Ořech"));
    dm.ZakazkaDilecFreeAdd(uzel, 1, 0.1 + 0.2, 280, 18, QStringLiteral("P"), QStringLiteral("PL"),
        QStringLiteral("DTD"), QString(), QStringLiteral("ořech"));
}

// A new server database comparing and sorting texts as a Czech server does;
// one of the cluster's default locale where the system has no Czech locale.
QString CzechDatabase(TPostgresCluster &cluster, const QString &name)
{
    TDatabaseConnection admin(cluster.Url(QStringLiteral("postgres")));
    ExecSql(
        admin.Database(), QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
    try {
        ExecSql(admin.Database(),
            QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE template0 LOCALE 'cs_CZ.UTF-8'")
                .arg(name));
    } catch (const ESqlError &) {
        return cluster.NewDatabase(name);
    }
    return cluster.Url(name);
}

// The listing, the pages, pictures and exports of the demo order and the filled
// one on one engine.
TOutput Produce(TEngine engine)
{
    TOutput output;
    TTestDataFolder data;
    if (engine == TEngine::PostgreSql) {
        TPostgresCluster &cluster = *TPostgresCluster::Shared();
        InstallDemoData(engine, CzechDatabase(cluster, QStringLiteral("korvel_zakazky_cs")),
            CzechDatabase(cluster, QStringLiteral("Demo")));
    } else {
        InstallDemoData(engine);
    }
    if (::testing::Test::HasFatalFailure())
        return output;
    const std::unique_ptr<TDMDatabase> dm = TDMDatabase::CreateFromSettings();
    int idZakazka = 0;
    int idZakazkaList = 0;
    FillTheSameWay(*dm, idZakazka, idZakazkaList);
    if (::testing::Test::HasFatalFailure())
        return output;
    {
        TZakazkaData orders(*dm);
        output.listing = ListingText(ReadZakazkaListing(orders, {}));
    }
    QTemporaryDir folder;
    TZakazkaReportOptions options;
    options.pageFolder = folder.path();
    output.orderPage = EncodeCp1250(TZakazkaReport(*dm, {idZakazka, 0}).Build(options));
    output.sheetPage = EncodeCp1250(TZakazkaReport(*dm, {0, idZakazkaList}).Build(options));
    output.orderPage += EncodeCp1250(TZakazkaReport(*dm, {1, 0}).Build(options));
    for (const QString &name : QDir(folder.path()).entryList(QDir::Files, QDir::Name))
        output.pictures.insert(name, ReadFile(folder.filePath(name)));
    const QString csv = folder.filePath(QStringLiteral("export.csv"));
    ExportZakazkaCsv(*dm, {idZakazka, 0}, csv);
    output.orderCsv = ReadFile(csv);
    ExportZakazkaCsv(*dm, {1, 0}, csv);
    output.orderCsv += ReadFile(csv);
    ExportZakazkaCsv(*dm, {0, idZakazkaList}, csv);
    output.sheetCsv = ReadFile(csv);
    return output;
}

// Where two outputs part.
std::string FirstDifference(const QByteArray &a, const QByteArray &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 120);
    return "SQLite: …" + DecodeCp1250(a.mid(from, 240)).toStdString() + "\nPostgreSQL: …"
        + DecodeCp1250(b.mid(from, 240)).toStdString();
}

} // namespace

TEST(ReportOnBothEngines, TheSameOrderGivesByteIdenticalPagesPicturesAndCsv)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    const TOutput files = Produce(TEngine::Sqlite);
    ASSERT_FALSE(HasFatalFailure());
    const TOutput server = Produce(TEngine::PostgreSql);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(files.orderPage.isEmpty());
    ASSERT_FALSE(files.orderCsv.isEmpty());
    EXPECT_EQ(files.listing, server.listing);
    EXPECT_TRUE(files.orderPage == server.orderPage)
        << FirstDifference(files.orderPage, server.orderPage);
    EXPECT_TRUE(files.sheetPage == server.sheetPage)
        << FirstDifference(files.sheetPage, server.sheetPage);
    EXPECT_TRUE(files.orderCsv == server.orderCsv)
        << FirstDifference(files.orderCsv, server.orderCsv);
    EXPECT_TRUE(files.sheetCsv == server.sheetCsv)
        << FirstDifference(files.sheetCsv, server.sheetCsv);
    EXPECT_EQ(files.pictures.keys(), server.pictures.keys());
    EXPECT_GT(files.pictures.size(), 10);
    for (auto it = files.pictures.cbegin(); it != files.pictures.cend(); ++it)
        EXPECT_TRUE(server.pictures.value(it.key()) == it.value()) << it.key().toStdString();
}
