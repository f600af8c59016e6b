// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKitchenImportFixture.h"

#include "base/uSettings.h"
#include "db/uSqlite.h"
#include "orders/uKitchenReader.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

// The path starts at the source directory compiled into the test, so the working directory of the
// run does not matter.
QString KitchenImportTest::FixturePath(const QString &name)
{
    return QStringLiteral(KORVEL_SOURCE_DIR "/tests/orders/fixtures/") + name;
}

// A file that cannot be opened is recorded as a failure, but the test goes on with an empty array.
QByteArray KitchenImportTest::Fixture(const QString &name)
{
    QFile file(FixturePath(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// Each line starts with its table's name, followed by the columns in stored order, so lists taken
// before and after an import can be compared directly. Sorting by the first column keeps the order
// stable between calls. A null and an empty text both come out as nothing between the bars, so a
// change from one to the other does not show.
QStringList KitchenImportTest::Snapshot() const
{
    QStringList rows;
    for (const QString &table :
        {QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("kd_ZakazkaKorpusDilce")}) {
        QSqlQuery query = ExecSql(Z(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        while (query.next()) {
            QStringList values{table};
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

void KitchenImportTest::Catalogue(const QString &sql, const QVariantList &binds) const
{
    ExecSql(dm->ADOConnectionKorpus(), sql, binds);
}

void KitchenImportTest::AddConverter(const QString &arcon, const QString &korpus) const
{
    Catalogue(
        QStringLiteral("INSERT INTO kd_Prevodnik (ArconEvCislo, KorpusEvCislo) VALUES (?, ?)"),
        {arcon, korpus});
}

// The trigger's name is fixed, as AllowKorpusy() drops it by that name; the two must be changed
// together.
void KitchenImportTest::RefuseKorpus(const QString &evCislo, const QString &message) const
{
    // Test text only: the number is a literal of the test.
    CreateRefusingTrigger(Z(), QStringLiteral("import_fails"), QStringLiteral("BEFORE INSERT"),
        QStringLiteral("kd_ZakazkaKorpus"), message,
        QStringLiteral("NEW.EvCislo = '%1'").arg(evCislo));
}

// Needs an earlier RefuseKorpus(), as dropping a trigger that does not exist is an error. On
// PostgreSQL the trigger is dropped through its table and its function is a separate object. The
// trigger must go first, because the function cannot be dropped while a trigger still uses it.
void KitchenImportTest::AllowKorpusy() const
{
    if (Engine() == TEngine::Sqlite) {
        Exec(QStringLiteral("DROP TRIGGER import_fails"));
        return;
    }
    Exec(QStringLiteral("DROP TRIGGER import_fails ON kd_ZakazkaKorpus"));
    Exec(QStringLiteral("DROP FUNCTION import_fails()"));
}

void KitchenImportTest::SetDoplnky() const
{
    TSettings().ReplaceDoplnky(
        {}, {QStringLiteral("Pracovní deska"), QStringLiteral("Sokl;Sokl přední")});
}

// Makes a new reader for each call, so nothing carries over from a plan read earlier. It uses dm,
// so SetUp() must have succeeded.
TKitchenImportPlan KitchenImportTest::Plan(
    TKitchenFormat format, const QByteArray &content, int sheet) const
{
    return TKitchenReader(*dm, format, sheet).Read(content);
}
