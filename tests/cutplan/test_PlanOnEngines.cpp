// SPDX-License-Identifier: GPL-3.0-or-later
// The same order stored on SQLite and on PostgreSQL gives the same plans: the
// optimizer gets the parts and the stock in the same order with the same values.
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "common/uEngines.h"
#include "common/uTestDataFolder.h"
#include "cutplan/uCutplanReport.h"
#include "cutplan/uDilec.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanShapes.h"
#include "cutplan/uPlanShapeSizes.h"
#include "cutplan/uPlanStore.h"
#include "data/uDemoData.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShapeInstances.h"

#include <gtest/gtest.h>
#include <QBuffer>

namespace {

// Rows whose order an engine could change: decors differing in case and
// accents only, parts and stock without a decor; and a part whose stored
// shape cannot be read.
void AddRowsOfEveryKind(const QSqlDatabase &db)
{
    const int order = InsertedKey(
        ExecSql(db, "INSERT INTO kd_Zakazka (Nazev) VALUES (?)", {QStringLiteral("Řezání")}), db);
    const int sheet =
        InsertedKey(ExecSql(db, "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)",
                        {order, QStringLiteral("Zkouška")}),
            db);
    const int carcass = InsertedKey(ExecSql(db,
                                        "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) "
                                        "VALUES (?, ?)",
                                        {sheet, QStringLiteral("Uzel")}),
        db);
    const QVariantList decors{QStringLiteral("bílá"), QStringLiteral("Bílá"),
        QStringLiteral("BILA"), QStringLiteral("Čerešeň"), QStringLiteral("cerešeň"), QVariant(),
        QStringLiteral("")};
    int n = 0;
    for (const QVariant &dekor : decors)
        for (int i = 0; i < 3; ++i, ++n)
            ExecSql(db,
                "INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Typ, Delka, Sirka, "
                "Tloustka, Dekor) VALUES (?, ?, 'B', ?, ?, 18, ?)",
                {carcass, QStringLiteral("P%1").arg(n), 300 + 97 * (n % 7), 200 + 61 * (n % 5),
                    dekor});
    ExecSql(db,
        "INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Typ, Delka, Sirka, "
        "Tloustka, Dekor, Shape) VALUES (?, 'Poškozený', 'B', 500, 400, 18, 'Buk', ?)",
        {carcass, QByteArray("to není tvar")});
    for (const QVariant &dekor : decors)
        for (const double delka : {2800.0, 1400.5})
            ExecSql(db,
                "INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor, Cena, Unicolor) "
                "VALUES (?, 2070, 18, 3, ?, 120.25, ?)",
                {delka, dekor, delka < 2000});
}

// Plans A, B and C of every order part of the data folder, written as JSON.
QByteArray PlansOfTheOrders()
{
    TDatabaseConnection orders(OrdersDatabasePath());
    const QSqlDatabase db = orders.Database();
    TParametric parametric(QSqlDatabase(), db);
    TShapeSizeProvider sizes(db, orders.Path(), parametric);
    TInstances holder;
    TPlanShapes drawing(holder, orders.Path());
    TComputationInput input;
    input.stock = LoadStock(db);
    input.parameters = std::make_shared<TPlanParameters>();
    input.options = std::make_shared<TPlanOptions>();
    input.connection = db;
    input.sizes = &sizes;
    input.drawing = &drawing;
    TPlanCSettings planC;
    // The search ends by its work allowance, never by the clock of a busy machine:
    // on one thread it is the same search on both engines.
    planC.timeLimit = 0.2;
    planC.threads = 1;
    planC.safetyFactor = 1e6;
    input.planC = &planC;
    TPartTable table = LoadOrderParts(db);
    EXPECT_GT(table.size(), 40u);
    ResetDilecSequence(); // parts are numbered per process
    TPlanPair plans;
    ComputePlans(plans, table, input);
    QBuffer json;
    json.open(QIODevice::WriteOnly);
    EXPECT_TRUE(WritePlansJson(json,
        {{QStringLiteral("A"), plans.A.get()}, {QStringLiteral("B"), plans.B.get()},
            {QStringLiteral("C"), plans.C.get()}},
        &plans.bounds));
    return json.data();
}

QByteArray PlansOfTheDemoOrderOn(TEngine engine)
{
    TTestDataFolder data;
    UseOrdersOn(engine);
    const QString catalogue = data.File(QStringLiteral("Data/Katalog.sqlite"));
    EXPECT_TRUE(EnsureCatalogueDatabase(catalogue));
    AddDatabaseAlias(catalogue);
    FillDemoCatalogue(catalogue);
    EnsureOrdersDatabase(OrdersDatabasePath());
    EXPECT_TRUE(FillDemoOrders(OrdersDatabasePath(), catalogue, DefaultDatabaseAlias(catalogue)));
    {
        TDatabaseConnection orders(OrdersDatabasePath());
        AddRowsOfEveryKind(orders.Database());
    }
    return PlansOfTheOrders();
}

} // namespace

TEST(PlanOnEngines, TheSameOrderGivesTheSamePlansOnBothEngines)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    ASSERT_EQ(SHPDB_Init(), 0);
    const QByteArray onFile = PlansOfTheDemoOrderOn(TEngine::Sqlite);
    const QByteArray onServer = PlansOfTheDemoOrderOn(TEngine::PostgreSql);
    ASSERT_FALSE(onFile.isEmpty());
    EXPECT_TRUE(onFile.contains("\"idSklad\""));
    EXPECT_TRUE(onFile.contains("\"shapeDamaged\": true"));
    const QList<QByteArray> file = onFile.split('\n');
    const QList<QByteArray> server = onServer.split('\n');
    qsizetype line = 0;
    while (line < file.size() && line < server.size() && file[line] == server[line])
        ++line;
    EXPECT_EQ(server.size(), file.size());
    EXPECT_EQ(line, file.size()) << "from line " << line + 1 << " on, SQLite:\n"
                                 << file.mid(line, 12).join('\n').toStdString() << "\nPostgreSQL:\n"
                                 << server.mid(line, 12).join('\n').toStdString();
}
