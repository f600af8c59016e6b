// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaDataFixture.h"

#include "app/uInitCommand.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "data/uDemoData.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <QSqlQuery>

// On SQLite one call makes everything and the two addresses are ignored. On PostgreSQL the
// catalogue is made before the order, because the demo order is filled from it. A failed ASSERT
// leaves only this function, so a caller has to check HasFatalFailure() before it uses the data.
void InstallDemoData(TEngine engine, const QString &ordersUrl, const QString &catalogueUrl)
{
    if (engine == TEngine::Sqlite) {
        InitializeDataFolder(true);
        return;
    }
    TPostgresCluster *cluster = TPostgresCluster::Shared();
    ASSERT_NE(cluster, nullptr);
    // Both branches settle where the orders live, so they must come before the first use of
    // OrdersDatabasePath() below.
    if (ordersUrl.isEmpty()) {
        UseOrdersOn(engine);
    } else {
        TSettings settings;
        settings.CreateIfMissing();
        settings.SetOrdersDatabaseUrl(ordersUrl);
    }
    const QString demo =
        catalogueUrl.isEmpty() ? cluster->NewDatabase(QStringLiteral("Demo")) : catalogueUrl;
    ASSERT_TRUE(EnsureCatalogueDatabase(demo));
    FillDemoCatalogue(demo);
    ASSERT_TRUE(EnsureOrdersDatabase(OrdersDatabasePath()));
    TSettings settings;
    // Names the new catalogue and makes it the current one; this has to be stored before the data
    // module is created from the settings.
    settings.SetDatabasePath(DefaultDatabaseAlias(demo), demo);
    settings.SetKorpusDatabasePath(demo);
    ASSERT_TRUE(FillDemoOrders(OrdersDatabasePath(), demo, DefaultDatabaseAlias(demo)));
}

// The order matters: the temporary folder comes first so that settings and databases land in it,
// then the data, and the data module last because it reads both. After a skip or a failure dm
// stays null, so derived fixtures must check before they call Z().
void ZakazkaDataTest::SetUp()
{
    data = std::make_unique<TTestDataFolder>();
    if (Engine() == TEngine::PostgreSql) {
        KORVEL_REQUIRE_POSTGRES(cluster);
    }
    InstallDemoData(Engine());
    if (HasFatalFailure())
        return;
    dm = TDMDatabase::CreateFromSettings();
}

// The data module goes first, since it works on databases and settings in the folder that is
// released after it.
void ZakazkaDataTest::TearDown()
{
    dm.reset();
    data.reset();
}

QVariant ZakazkaDataTest::Value(const QString &sql, const QVariantList &binds) const
{
    return SelectValue(Z(), sql, binds);
}

void ZakazkaDataTest::Exec(const QString &sql, const QVariantList &binds) const
{
    ExecSql(Z(), sql, binds);
}

// A missing designation is recorded as a failure and gives 0, so the test goes on with a key that
// is not the wanted one.
int ZakazkaDataTest::KorpusId(const QString &evCislo) const
{
    const QVariant id =
        Value(QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE EvCislo = ?"),
            {evCislo});
    EXPECT_FALSE(id.isNull()) << evCislo.toStdString();
    return id.toInt();
}

std::vector<int> ZakazkaDataTest::DilecIds(int idZakazkaKorpus) const
{
    QSqlQuery query = ExecSql(Z(),
        QStringLiteral("SELECT idZakazkaKorpusDilce FROM kd_ZakazkaKorpusDilce"
                       " WHERE idZakazkaKorpus = ? ORDER BY idZakazkaKorpusDilce"),
        {idZakazkaKorpus});
    std::vector<int> ids;
    while (query.next())
        ids.push_back(query.value(0).toInt());
    return ids;
}

// The stock key and the plan number are fixed, so parts added by several calls share one plan
// number.
void ZakazkaDataTest::AddPlan(int idZakazkaKorpusDilce) const
{
    Exec(QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo)"
                        " VALUES (?, 1, '20261218090000')"),
        {idZakazkaKorpusDilce});
}
