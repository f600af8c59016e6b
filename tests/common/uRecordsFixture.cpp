// SPDX-License-Identifier: GPL-3.0-or-later
#include "uRecordsFixture.h"

#include "base/uPaths.h"
#include "db/uSchema.h"
#include "db/uSqlDialect.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

QByteArray SampleShape()
{
    static const char bytes[] = "SHP\x00\x01\x02'\";--\xff\xfe";
    return QByteArray(bytes, sizeof bytes - 1);
}

void RecordsTest::SetUp()
{
    data = std::make_unique<TTestDataFolder>();
    if (Engine() == TEngine::PostgreSql) {
        KORVEL_REQUIRE_POSTGRES(cluster);
        UseOrdersOn(Engine());
    }
    katalog = CatalogueOn(Engine(), data->File(QStringLiteral("Data/Katalog.sqlite")));
    ASSERT_TRUE(EnsureCatalogueDatabase(katalog));
    Open();
}

void RecordsTest::TearDown()
{
    Close();
    data.reset();
}

void RecordsTest::Open()
{
    EnsureOrdersDatabase(OrdersDatabasePath());
    korpusConnection = std::make_unique<TDatabaseConnection>(katalog);
    zakazkaConnection = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
}

void RecordsTest::Close()
{
    zakazkaConnection.reset();
    korpusConnection.reset();
}

int RecordsTest::Insert(const QSqlDatabase &db, const QString &table, const QVariantMap &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query = ExecSql(db,
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(table, values.keys().join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
        values.values());
    try {
        return InsertedKey(query, db);
    } catch (const ESqlError &) {
        return 0; // a table without an automatic key (the plan rows)
    }
}

QVariant RecordsTest::Value(const QSqlDatabase &db, const QString &sql, const QVariantList &binds)
{
    return SelectValue(db, sql, binds);
}

int RecordsTest::Count(
    const QSqlDatabase &db, const QString &table, const QString &where, const QVariantList &binds)
{
    return SelectValue(db,
        QStringLiteral("SELECT COUNT(*) FROM %1%2")
            .arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
        binds)
        .toInt();
}

namespace {

bool OnServer(const QSqlDatabase &db)
{
    return &TSqlDialect::Of(db) == &PostgreSqlDialect();
}

QStringList TableNames(const QSqlDatabase &db)
{
    if (OnServer(db)) {
        QStringList names = db.tables(QSql::Tables);
        names.sort();
        return names;
    }
    QStringList names;
    QSqlQuery tables = ExecSql(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (tables.next())
        names << tables.value(0).toString();
    return names;
}

} // namespace

QString RecordsTest::Dump(const QSqlDatabase &db)
{
    const QStringList names = TableNames(db);
    // The server keeps no row ids; the first column gives the same order each time.
    const QString order =
        OnServer(db) ? QStringLiteral("ORDER BY 1") : QStringLiteral("ORDER BY rowid");
    QStringList lines;
    for (const QString &name : names) {
        QSqlQuery rows = ExecSql(db, QStringLiteral("SELECT * FROM %1 %2").arg(name, order));
        while (rows.next()) {
            QStringList cells{name};
            const QSqlRecord record = rows.record();
            for (int i = 0; i < record.count(); ++i) {
                const QVariant v = record.value(i);
                cells << (v.isNull() ? QStringLiteral("<null>")
                        : v.typeId() == QMetaType::QByteArray
                        ? QString::fromLatin1(v.toByteArray().toHex())
                        : v.toString());
            }
            lines << cells.join(QLatin1Char('|'));
        }
    }
    // The server's key sequences are not rolled back (a failed insert leaves a
    // gap, never a row), so they are not part of the comparison there.
    return lines.join(QLatin1Char('\n'));
}

void RecordsTest::FailInsertAfter(const QSqlDatabase &db, const QString &table, int rows)
{
    CreateRefusingTrigger(db, QStringLiteral("fail_") + table, QStringLiteral("BEFORE INSERT"),
        table, QStringLiteral("vložení selhalo"),
        QStringLiteral("(SELECT COUNT(*) FROM %1) >= %2").arg(table).arg(rows));
}

int RecordsTest::AddKorpus(const QSqlDatabase &db, const QString &evCislo)
{
    const int id = Insert(db, QStringLiteral("kd_Korpus"),
        {{"EvCislo", evCislo}, {"Popis", QStringLiteral("Spodní skříňka")}, {"Posun", 1},
            {"SirkaPocetTyp", "D"}, {"VyskaPocetTyp", "B"}, {"HloubkaPocetTyp", "B"},
            {"SirkaPozice", 0}, {"VyskaPozice", 0}, {"HloubkaPozice", 0}, {"SirkaRelativ", 0},
            {"VyskaRelativ", 0}, {"HloubkaRelativ", 0}});
    const auto part = [&](const char *typ, int orientace, const char *ev, double delka,
                          double sirka, const QVariant &shape) {
        Insert(db, QStringLiteral("kd_KorpusDilce"),
            {{"idKorpus", id}, {"idDilce", 7}, {"Typ", typ}, {"Orientace", orientace},
                {"EvCislo", QString::fromUtf8(ev)}, {"Delka", delka}, {"Sirka", sirka},
                {"Tloustka", 18.0}, {"DelkaPosun", 1}, {"SirkaPosun", 1},
                {"Material", QStringLiteral("DTD")}, {"TezisteX", 1.5}, {"OtoceniZ", 90.0},
                {"Shape", shape}});
    };
    part("B", 33, "Bok levý", 720, 560, SampleShape());
    part("B", 33, "Bok pravý", 720, 560, QVariant());
    part("D", 12, "Dno", 545.7, 560, QVariant());
    part("Z", 17, "Záda", 700, 570, QVariant());
    part("L", 12, "Police", 540, 500, QVariant());
    return id;
}

int RecordsTest::AddDilec(
    const QSqlDatabase &db, const QString &evCislo, double delka, double sirka, double tloustka)
{
    return Insert(db, QStringLiteral("kd_Dilce"),
        {{"EvCislo", evCislo}, {"Popis", QStringLiteral("Popis dílce")}, {"Delka", delka},
            {"Sirka", sirka}, {"Tloustka", tloustka}, {"Material", QStringLiteral("DTD")},
            {"Olepeni", QStringLiteral("AB")}, {"Orientace", 12}, {"DelkaPosun", 1},
            {"SirkaPosun", 0}});
}

int RecordsTest::AddZakazka(const QString &nazev)
{
    return Insert(
        Z(), QStringLiteral("kd_Zakazka"), {{"Nazev", nazev}, {"Datum", "2026-12-18T09:00:00"}});
}

int RecordsTest::AddList(int idZakazka, const QString &nazev)
{
    return Insert(
        Z(), QStringLiteral("kd_ZakazkaList"), {{"idZakazka", idZakazka}, {"Nazev", nazev}});
}

int RecordsTest::AddZakazkaKorpus(int idZakazkaList, const QString &evCislo)
{
    return Insert(Z(), QStringLiteral("kd_ZakazkaKorpus"),
        {{"idZakazkaList", idZakazkaList}, {"EvCislo", evCislo}, {"Typ", QStringLiteral("S60")},
            {"DbKorpus", QStringLiteral("Katalog")}, {"idKorpus", 1}, {"SirkaRelativ", 5},
            {"Posun", 1}});
}

int RecordsTest::AddZakazkaDilec(int idZakazkaKorpus, const QVariantMap &values)
{
    QVariantMap row = {{"idZakazkaKorpus", idZakazkaKorpus}, {"Typ", "B"},
        {"EvCislo", QStringLiteral("Bok")}, {"Delka", 720.0}, {"Sirka", 560.0}, {"Tloustka", 18.0},
        {"Dekor", QStringLiteral("Buk")}, {"Shape", SampleShape()}};
    for (auto it = values.begin(); it != values.end(); ++it)
        row[it.key()] = it.value();
    return Insert(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), row);
}

void RecordsTest::AddPlan(int idZakazkaKorpusDilce)
{
    Insert(Z(), QStringLiteral("kd_NarezovyPlan"),
        {{"idZakazkaKorpusDilce", idZakazkaKorpusDilce}, {"idSklad", 1},
            {"EvCislo", "20261218090000"}});
}

QVariantMap RecordsTest::Row(const QSqlDatabase &db, const QString &table, const QString &key,
    int id, const QStringList &without)
{
    QSqlQuery query =
        ExecSql(db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table, key), {id});
    QVariantMap row;
    if (!query.next())
        return row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        // PostgreSQL reports the names in lower case.
        if (record.fieldName(i).compare(key, Qt::CaseInsensitive) != 0
            && !without.contains(record.fieldName(i), Qt::CaseInsensitive))
            row[record.fieldName(i).toLower()] = record.value(i);
    return row;
}
