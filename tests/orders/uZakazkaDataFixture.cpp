// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaDataFixture.h"

#include "app/uInitCommand.h"
#include "db/uSqlite.h"

#include <QSqlQuery>

void ZakazkaDataTest::SetUp()
{
    data = std::make_unique<TTestDataFolder>();
    InitializeDataFolder(true);
    dm = TDMDatabase::CreateFromSettings();
}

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

void ZakazkaDataTest::AddPlan(int idZakazkaKorpusDilce) const
{
    Exec(QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo)"
                        " VALUES (?, 1, '20261218090000')"),
        {idZakazkaKorpusDilce});
}
