// SPDX-License-Identifier: GPL-3.0-or-later
// An orders database (a file in a temporary folder, or a server database) whose
// parts are the furniture-like parts of uFurnitureParts.h with stored shapes at
// their sizes: every edge banded, every third part with a hole, doors with their
// grain across the record (turned when laid).
#pragma once

#include "common/uBenchEngines.h"
#include "cutplan/uNarezovyPlan.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanShapeSizes.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "uFurnitureParts.h"

#include <memory>
#include <QTemporaryDir>

struct TStoredShapeOrders
{
    explicit TStoredShapeOrders(TEngine engine)
        : location(BenchDatabase(engine, dir.filePath(QStringLiteral("Zakazky.sqlite"))))
    {
    }

    QTemporaryDir dir;
    QString location;
    std::unique_ptr<TDatabaseConnection> orders;
    TPartTable table; // as the plan window loads it

    const QString &Path() const { return location; }
};

constexpr int kPartsPerCarcass = 15;

inline int InsertStoredPart(const QSqlDatabase &db, int carcass, const TPartRow &row)
{
    return InsertedKey(
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, Typ, Orientace, "
                           "Delka, Sirka, Tloustka, Dekor, EvCislo, Uzivatelsky) "
                           "VALUES (?, 'K', ?, ?, ?, ?, ?, ?, 0)"),
            {carcass, row.idZakazkaKorpusDilce % 6 == 3 ? 12 : 10, row.Delka, row.Sirka,
                row.Tloustka, row.Dekor, row.EvCisloDilce}),
        db);
}

inline void StorePartShape(TShapes &set, int id, const TPartRow &row)
{
    TShape *shape = set.LoadShape(id, false);
    shape->EditRecord([&](TShapeRecord &record) {
        record.Width = float(row.Sirka);
        record.Height = float(row.Delka);
        record.BandMask = 0xF;
        for (int s = 0; s < 4; ++s) {
            record.SegBepId[s] = quint8(1 + (id + s) % 12);
            record.SegBepThickness[s] = 2.0f;
        }
    });
    if (id % 3 == 0) {
        TShapeRecord hole = FreshShapeRecord();
        hole.Width = 40;
        hole.Height = 60;
        shape->AddHole(hole, 50, 50, 0, 0, 0);
    }
    shape->WriteToDatabase(true);
    set.Clear();
}

// The order, its sheet, the bandings and the parts in carcasses of 15; the parts' keys.
inline std::vector<int> InsertOrderParts(const QSqlDatabase &db, const TPartTable &parts)
{
    std::vector<int> ids;
    TTransaction transaction(db);
    ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')"));
    ExecSql(db, QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'L')"));
    for (int i = 1; i <= 12; ++i)
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES (?, 2, 22)"),
            {QStringLiteral("Hrana %1").arg(i)});
    int carcass = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Carcasses of a usual size: a part's effective size reads its whole carcass.
        if (i % kPartsPerCarcass == 0)
            carcass = InsertedKey(ExecSql(db,
                                      QStringLiteral("INSERT INTO kd_ZakazkaKorpus "
                                                     "(idZakazkaList, EvCislo) VALUES (1, ?)"),
                                      {QStringLiteral("K%1").arg(i / kPartsPerCarcass + 1)}),
                db);
        ids.push_back(InsertStoredPart(db, carcass, parts[i]));
    }
    transaction.Commit();
    return ids;
}

inline std::unique_ptr<TStoredShapeOrders> MakeStoredShapeOrders(
    int count, TEngine engine = TEngine::Sqlite)
{
    auto o = std::make_unique<TStoredShapeOrders>(engine);
    EnsureOrdersDatabase(o->Path());
    o->orders = std::make_unique<TDatabaseConnection>(o->Path());
    const QSqlDatabase db = o->orders->Database();
    const TPartTable parts = FurnitureParts(count, false);
    const std::vector<int> ids = InsertOrderParts(db, parts);
    TInstances holder;
    TShapes &set = *holder.Instance(holder.NewInstance());
    BindToOrderParts(set, o->Path());
    for (size_t i = 0; i < parts.size(); ++i)
        StorePartShape(set, ids[i], parts[i]);
    o->table = LoadOrderParts(db);
    return o;
}
