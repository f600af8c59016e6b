// SPDX-License-Identifier: GPL-3.0-or-later
// The demo of `korvel init --demo`: its carcasses cut as a carpenter would,
// its order laid completely onto its stock, its shaped parts readable.
#include "app/uInitCommand.h"
#include "base/uErrors.h"
#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "common/uTestDataFolder.h"
#include "cutplan/uNarezovyPlan.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanShapeSizes.h"
#include "cutplan/uPlanStore.h"
#include "data/uDemoData.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QSqlQuery>

namespace {

std::vector<int> Ids(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query = ExecSql(db, sql);
    std::vector<int> ids;
    while (query.next())
        ids.push_back(query.value(0).toInt());
    return ids;
}

struct TSize
{
    double sirka, vyska, hloubka;
};

// The carcass's outer size along the axis the orientation names for a part's
// Délka (delka true) or Šířka; nothing for a part without orientation. An
// orientation is its plane's flag plus the flag of the axis its Délka runs
// along; its Šířka runs along the plane's other axis.
std::optional<double> Along(int orientace, bool delka, const TSize &korpus)
{
    constexpr int kVyska = 1, kHloubka = 2, kSirka = 4;
    const int delkaAxis = orientace & 7;
    int planeAxes = 0;
    switch (orientace & ~7) {
    case 8:
        planeAxes = kSirka | kHloubka;
        break;
    case 16:
        planeAxes = kSirka | kVyska;
        break;
    case 32:
        planeAxes = kHloubka | kVyska;
        break;
    }
    switch (delka ? delkaAxis : planeAxes & ~delkaAxis) {
    case kVyska:
        return korpus.vyska;
    case kHloubka:
        return korpus.hloubka;
    case kSirka:
        return korpus.sirka;
    }
    return std::nullopt;
}

// Every part of the carcass lies inside it, and a back laid over the sides
// covers the carcass's whole front: what a carpenter cuts for it.
void ExpectPartsFit(TParametric &parametric, const QSqlDatabase &db, bool zakazka, int idKorpus,
    const TSize &korpus, const QString &name)
{
    const QString table = zakazka ? "kd_ZakazkaKorpusDilce" : "kd_KorpusDilce";
    const QString key = zakazka ? "idZakazkaKorpusDilce" : "idKorpusDilce";
    const QString owner = zakazka ? "idZakazkaKorpus" : "idKorpus";
    QSqlQuery parts = ExecSql(db,
        QStringLiteral("SELECT %1, Typ, Orientace, EvCislo FROM %2 WHERE %3 = ?")
            .arg(key, table, owner),
        {idKorpus});
    int count = 0;
    while (parts.next()) {
        ++count;
        const int id = parts.value(0).toInt();
        const QString typ = parts.value(1).toString();
        const int orientace = parts.value(2).toInt();
        const QString what = name + " / " + parts.value(3).toString();
        const double delka = parametric.DilecDelkaCalc(id, db, zakazka);
        const double sirka = parametric.DilecSirkaCalc(id, db, zakazka);
        const std::optional<double> delkaMax = Along(orientace, true, korpus);
        const std::optional<double> sirkaMax = Along(orientace, false, korpus);
        ASSERT_TRUE(delkaMax && sirkaMax) << what.toStdString() << " has no orientation";
        EXPECT_GT(delka, 0) << what.toStdString();
        EXPECT_GT(sirka, 0) << what.toStdString();
        EXPECT_LE(delka, *delkaMax) << what.toStdString();
        EXPECT_LE(sirka, *sirkaMax) << what.toStdString();
        if (typ == "Z") {
            EXPECT_DOUBLE_EQ(delka, *delkaMax) << what.toStdString() << " covers the height";
            EXPECT_DOUBLE_EQ(sirka, *sirkaMax) << what.toStdString() << " covers the width";
        }
    }
    EXPECT_GT(count, 0) << name.toStdString();
}

} // namespace

TEST(DemoData, CarcassesHaveSidesBottomTopBackAndShelf)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection catalogue(DemoDatabasePath());
    QSqlQuery kinds = ExecSql(catalogue.Database(),
        "SELECT k.EvCislo, group_concat(DISTINCT d.Typ) FROM kd_Korpus k "
        "JOIN kd_KorpusDilce d ON d.idKorpus = k.idKorpus "
        "GROUP BY k.idKorpus ORDER BY k.EvCislo");
    QStringList rows;
    while (kinds.next()) {
        QStringList typ = kinds.value(1).toString().split(',');
        typ.sort();
        rows << kinds.value(0).toString() + ":" + typ.join("");
    }
    EXPECT_EQ(rows, QStringList({"HD-600:BDLPZ", "SD-600:BDLPZ", "VD-600:BDLPZ"}));
    EXPECT_EQ(SelectValue(catalogue.Database(),
                  "SELECT COUNT(*) FROM kd_KorpusDilce WHERE idDilce NOT IN "
                  "(SELECT idDilce FROM kd_Dilce)")
                  .toInt(),
        0);
}

TEST(DemoData, CatalogueCarcassPartsFitInsideTheirCarcass)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection catalogue(DemoDatabasePath());
    const QSqlDatabase db = catalogue.Database();
    TParametric parametric(db, QSqlDatabase());
    QSqlQuery carcasses = ExecSql(db, "SELECT idKorpus, EvCislo FROM kd_Korpus");
    while (carcasses.next()) {
        const int id = carcasses.value(0).toInt();
        const TSize size{parametric.KorpusSirkaCalc(id, db, false),
            parametric.KorpusVyskaCalc(id, db, false), parametric.KorpusHloubkaCalc(id, db, false)};
        ExpectPartsFit(parametric, db, false, id, size, carcasses.value(1).toString());
    }
}

TEST(DemoData, OrderCarcassesHaveTheirWantedSizesAndTheirPartsFit)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection orders(OrdersDatabasePath());
    TDatabaseConnection catalogue(DemoDatabasePath());
    const QSqlDatabase db = orders.Database();
    TParametric parametric(catalogue.Database(), db);
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Zakazka").toInt(), 1);
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_ZakazkaList").toInt(), 2);
    EXPECT_EQ(SelectValue(db,
                  "SELECT COUNT(DISTINCT Typ) FROM kd_ZakazkaKorpus "
                  "WHERE DbKorpus IS NOT NULL AND DbKorpus <> ''")
                  .toInt(),
        3);
    QSqlQuery carcasses = ExecSql(db,
        "SELECT idZakazkaKorpus, EvCislo, SirkaAbsolut, VyskaAbsolut, HloubkaAbsolut, "
        "SirkaRelativ, VyskaRelativ, HloubkaRelativ FROM kd_ZakazkaKorpus "
        "WHERE DbKorpus IS NOT NULL AND DbKorpus <> ''");
    QSet<QString> sizes;
    int count = 0;
    while (carcasses.next()) {
        ++count;
        const int id = carcasses.value(0).toInt();
        const QString name = carcasses.value(1).toString();
        // The outer size shown in the orders window: computed from the parts plus the shift.
        const TSize size{parametric.KorpusSirkaCalc(id, db, true) + carcasses.value(5).toInt(),
            parametric.KorpusVyskaCalc(id, db, true) + carcasses.value(6).toInt(),
            parametric.KorpusHloubkaCalc(id, db, true) + carcasses.value(7).toInt()};
        for (const auto &[absolut, actual] : {std::pair{carcasses.value(2).toInt(), size.sirka},
                 {carcasses.value(3).toInt(), size.vyska},
                 {carcasses.value(4).toInt(), size.hloubka}})
            if (absolut > 0) {
                EXPECT_DOUBLE_EQ(actual, absolut) << name.toStdString();
            }
        sizes.insert(QStringLiteral("%1x%2").arg(size.sirka).arg(size.vyska));
        ExpectPartsFit(parametric, db, true, id, size, name);
    }
    EXPECT_GE(count, 8);
    EXPECT_LE(count, 10);
    EXPECT_GE(sizes.size(), 6) << "carcasses at different sizes";
}

TEST(DemoData, OrderRefersToTheDemoCatalogue)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection orders(OrdersDatabasePath());
    TDatabaseConnection catalogue(DemoDatabasePath());
    const QSqlDatabase db = orders.Database();
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(DISTINCT upper(Dekor)) FROM kd_Sklad").toInt(), 2);
    EXPECT_GE(SelectValue(db, "SELECT COUNT(*) FROM kd_Olepeni").toInt(), 2);
    EXPECT_EQ(GetDatabasePath("Demo"), DemoDatabasePath());
    QSqlQuery carcasses = ExecSql(db,
        "SELECT idZakazkaKorpus, idKorpus, DbKorpus, Typ FROM kd_ZakazkaKorpus "
        "WHERE DbKorpus IS NOT NULL AND DbKorpus <> ''");
    while (carcasses.next()) {
        EXPECT_EQ(carcasses.value(2).toString(), "Demo");
        EXPECT_EQ(SelectValue(catalogue.Database(),
                      "SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?", {carcasses.value(1)})
                      .toString(),
            carcasses.value(3).toString());
        // Every catalogue part came along, each referring to its catalogue part.
        EXPECT_EQ(
            SelectValue(db, "SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?",
                {carcasses.value(0)})
                .toInt(),
            SelectValue(catalogue.Database(),
                "SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus = ?", {carcasses.value(1)})
                .toInt());
    }
    QSqlQuery parts =
        ExecSql(db, "SELECT idDilce, EvCislo FROM kd_ZakazkaKorpusDilce WHERE idDilce IS NOT NULL");
    while (parts.next())
        EXPECT_EQ(SelectValue(catalogue.Database(),
                      "SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?", {parts.value(0)})
                      .toString(),
            parts.value(1).toString());
    // A node with shelves: a carcass without a catalogue holding free parts.
    EXPECT_GT(SelectValue(db,
                  "SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce d JOIN kd_ZakazkaKorpus k "
                  "ON k.idZakazkaKorpus = d.idZakazkaKorpus WHERE (k.DbKorpus IS NULL OR "
                  "k.DbKorpus = '') AND d.Typ = 'L' AND d.Uzivatelsky = 1")
                  .toInt(),
        0);
}

TEST(DemoData, CuttingPlanPlacesEveryPartOnTheStock)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection orders(OrdersDatabasePath());
    const QSqlDatabase db = orders.Database();
    TParametric parametric(QSqlDatabase(), db);
    TShapeSizeProvider sizes(db, orders.Path(), parametric);
    TComputationInput input;
    input.stock = LoadStock(db);
    input.parameters = std::make_shared<TPlanParameters>();
    input.options = std::make_shared<TPlanOptions>();
    input.connection = db;
    input.sizes = &sizes;
    TPartTable table = LoadOrderParts(db);
    ASSERT_EQ(
        int(table.size()), SelectValue(db, "SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce").toInt());
    TPlanPair plans;
    ComputePlans(plans, table, input);
    for (const TNarezovyPlan *plan : {plans.A.get(), plans.B.get()}) {
        ASSERT_NE(plan, nullptr);
        for (int i = 0; i < plan->NezarazeneCount(); ++i)
            ADD_FAILURE() << "unplaced: "
                          << plan->GetNezarazeny(i)->Info().EvCisloKorpus.toStdString() << " / "
                          << plan->GetNezarazeny(i)->Info().EvCisloDilce.toStdString();
        EXPECT_GT(plan->DeskyCount(), 0);
    }
}

TEST(DemoData, ShapedPartsDecodeWithTheirOperationsAndBandings)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection orders(OrdersDatabasePath());
    const QSqlDatabase db = orders.Database();
    TParametric parametric(QSqlDatabase(), db);
    const std::vector<int> bandings = Ids(db, "SELECT IdOlepeni FROM kd_Olepeni");

    TInstances holder;
    TShapes &set = *holder.Instance(holder.NewInstance());
    set.SetDatabasePath(OrdersDatabasePath());
    set.SetColumnName("Shape");
    set.SetIdColumnName("idZakazkaKorpusDilce");
    set.SetTableName("kd_ZakazkaKorpusDilce");

    bool chamfer = false, cCut = false;
    int holes = 0;
    for (const int id :
        Ids(db, "SELECT idZakazkaKorpusDilce FROM kd_ZakazkaKorpusDilce WHERE Shape IS NOT NULL")) {
        set.Clear();
        const TShape *shape = set.LoadShape(id, true);
        ASSERT_NE(shape, nullptr) << id;
        // The shape has the part's effective size, so the plan lays it as the part.
        EXPECT_FLOAT_EQ(shape->Record().Width, float(parametric.DilecSirkaCalc(id, db, true)))
            << id;
        EXPECT_FLOAT_EQ(shape->Record().Height, float(parametric.DilecDelkaCalc(id, db, true)))
            << id;
        for (int corner = ciTL; corner <= ciBL; ++corner)
            chamfer = chamfer || shape->Record().CornerOp[corner] == coChamfer;
        for (int edge = eiT; edge <= eiL; ++edge)
            cCut = cCut || shape->Record().EdgeOp[edge] == eoCutCentredRect;
        holes += shape->HoleCount();
        QStringList used;
        shape->BandingIds(used);
        EXPECT_FALSE(used.isEmpty()) << id << " is stored for its banding";
        for (const QString &idOlepeni : used)
            EXPECT_NE(
                std::find(bandings.begin(), bandings.end(), idOlepeni.toInt()), bandings.end())
                << "part " << id << " names banding " << idOlepeni.toStdString();
        EXPECT_GT(shape->BepLength(true), 0) << id;
    }
    EXPECT_TRUE(chamfer) << "a corner cut";
    EXPECT_TRUE(cCut) << "a C-cut";
    EXPECT_GT(holes, 0);
}

TEST(DemoData, OrdersGoOnlyIntoTheDataFoldersOrdersDatabase)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    const QString other = DatabaseFolder() + "Jine.sqlite";
    EnsureOrdersDatabase(other);
    TDatabaseConnection orders(OrdersDatabasePath());
    ExecSql(orders.Database(), "DELETE FROM kd_Sklad");
    ExecSql(orders.Database(), "DELETE FROM kd_Zakazka");
    EXPECT_THROW(FillDemoOrders(other, DemoDatabasePath(), "Demo"), EKorvelError);
    TDatabaseConnection untouched(other);
    EXPECT_EQ(SelectValue(untouched.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
    EXPECT_EQ(SelectValue(orders.Database(), "SELECT COUNT(*) FROM kd_Sklad").toInt(), 0);
}

TEST(DemoData, AnOrdersDatabaseWithDataIsLeftAlone)
{
    TTestDataFolder data;
    InitializeDataFolder(true);
    TDatabaseConnection orders(OrdersDatabasePath());
    const QSqlDatabase db = orders.Database();
    ExecSql(db, "DELETE FROM kd_Zakazka");
    const int stock = SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt();
    EXPECT_FALSE(FillDemoOrders(OrdersDatabasePath(), DemoDatabasePath(), "Demo"));
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Zakazka").toInt(), 0);
    EXPECT_EQ(SelectValue(db, "SELECT COUNT(*) FROM kd_Sklad").toInt(), stock);
}

TEST(DemoData, ShapesThatCannotBeWrittenLeaveNoDemoBehind)
{
    TTestDataFolder data;
    InitializeDataFolder(false);
    {
        TDatabaseConnection orders(OrdersDatabasePath());
        ExecSql(orders.Database(),
            "CREATE TRIGGER refuse_shapes BEFORE UPDATE OF Shape ON kd_ZakazkaKorpusDilce "
            "BEGIN SELECT RAISE(ABORT, 'tvary zakázány'); END");
    }
    EXPECT_THROW(InitializeDataFolder(true), EKorvelError);
    TDatabaseConnection orders(OrdersDatabasePath());
    const QSqlDatabase db = orders.Database();
    for (const char *table : {"kd_Zakazka", "kd_ZakazkaList", "kd_ZakazkaKorpus",
             "kd_ZakazkaKorpusDilce", "kd_Sklad", "kd_Olepeni"})
        EXPECT_EQ(SelectValue(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0)
            << table;
}
