// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogFixture.h"

#include "base/uPaths.h"
#include "data/uDemoData.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

// The base class must run first, because the second catalogue is placed by the engine and the data
// folder it prepares. A skip or a fatal failure there ends only the base method, so it is checked
// here before going on.
void KatalogTest::SetUp()
{
    ZakazkaDataTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    druhyPath = DemoCatalogue(QStringLiteral("Druhy"));
    DruhyExec(QStringLiteral("UPDATE kd_Korpus SET EvCislo = ? WHERE idKorpus = 1"),
        {QStringLiteral("SK-800")});
    DruhyExec(QStringLiteral(
        "UPDATE kd_KorpusDilce SET Delka = 764 WHERE idKorpus = 1 AND Typ IN ('D', 'P')"));
    DruhyExec(QStringLiteral("DELETE FROM kd_Prevodnik"));
    DruhyExec(QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES (?, ?)"),
        {QStringLiteral("X"), QStringLiteral("Lišta")});
    DruhyExec(QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Delka, Sirka, Tloustka, Material,"
                             " Orientace) VALUES (?, 800, 40, 18, ?, NULL)"),
        {QStringLiteral("Lišta 800"), QStringLiteral("DTD")});
    // DruhyExec() closes its connection and returns nothing, so the new key is read back by the
    // evidence number.
    listaId = DruhyValue(QStringLiteral("SELECT idDilce FROM kd_Dilce WHERE EvCislo = ?"),
        {QStringLiteral("Lišta 800")})
                  .toInt();
    AddDatabaseAlias(druhyPath);
}

// Failures are recorded with EXPECT because ASSERT cannot be used in a method that returns a
// value. A catalogue that could not be created therefore marks the test as failed, but the path is
// still returned.
QString KatalogTest::DemoCatalogue(const QString &alias) const
{
    const QString location =
        CatalogueOn(Engine(), DatabaseFolder() + alias + DatabaseFileExtension());
    EXPECT_TRUE(EnsureCatalogueDatabase(location));
    FillDemoCatalogue(location);
    return location;
}

// Opens a connection of its own for the one query, as DruhyExec() does, so neither depends on
// which catalogue dm has open. Both need druhyPath, which SetUp() fills before their first use.
QVariant KatalogTest::DruhyValue(const QString &sql, const QVariantList &binds) const
{
    TDatabaseConnection connection(druhyPath);
    return SelectValue(connection.Database(), sql, binds);
}

void KatalogTest::DruhyExec(const QString &sql, const QVariantList &binds) const
{
    TDatabaseConnection connection(druhyPath);
    ExecSql(connection.Database(), sql, binds);
}

// Reads the catalogue that dm has open, in contrast to DruhyValue(), which reads the second one.
QVariant KatalogTest::KorpusValue(const QString &sql, const QVariantList &binds) const
{
    return SelectValue(dm->ADOConnectionKorpus(), sql, binds);
}

// The lowest key stands for the demo sheet, so sheets added later with higher keys do not change
// the result. An empty table gives 0.
int KatalogTest::ListId() const
{
    return Value(QStringLiteral("SELECT MIN(idZakazkaList) FROM kd_ZakazkaList")).toInt();
}
