// SPDX-License-Identifier: GPL-3.0-or-later
// An orders database whose parts carry real stored shapes, a started shape
// library, and a computation of both plans drawn in shape containers.
#pragma once

#include "catalogue/uParametric.h"
#include "cutplan/uOrderParts.h"
#include "cutplan/uPlanComputation.h"
#include "cutplan/uPlanShapes.h"
#include "cutplan/uPlanShapeSizes.h"
#include "cutplan/uPlanStore.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "uOrdersFixture.h"

// Puts order parts with stored shapes into a database and runs the cut planning over them. Parts
// go in through the Add methods and Compute loads them from there, so a test adds its parts first
// and computes afterwards. A part's own shape is written through a container that lives only
// during AddShapedPart, while the drawing of the plans is built on `holder`, which is kept between
// computations. The results stay in `plans` and `table`, where PlacedA and the tests look them up.
inline TShapeRecord RectRecord(float width, float height)
{
    TShapeRecord r = FreshShapeRecord();
    r.Width = width;
    r.Height = height;
    return r;
}

// A hole for AddShapedPart: the record gives its shape, x and y its place. The three further
// numbers of AddHole are passed as zero there.
struct THoleSpec
{
    TShapeRecord record;
    float x = 0;
    float y = 0;
};

class PlanShapesFixture : public OrdersFixture
{
protected:
    void SetUp() override
    {
        // A failed start leaves SetUp at once, before the database is set up and the rows below
        // are inserted.
        ASSERT_EQ(SHPDB_Init(), 0);
        OrdersFixture::SetUp();
        const int order = Insert("INSERT INTO kd_Zakazka (Nazev) VALUES (?)", {"Novák"});
        const int sheet = Insert(
            "INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)", {order, "Kuchyň"});
        m_carcass = Insert(
            "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (?, ?)", {sheet, "K1"});
    }

    void TearDown() override
    {
        // The plans go before the drawing they were made with, the drawing before its holder, and
        // the sizes before the parametric object they were built from.
        plans.A.reset();
        plans.B.reset();
        drawing.reset();
        holder.reset();
        sizes.reset();
        parametric.reset();
    }

    // The orders database as the shape library names it: the file or the server URL.
    QString OrdersPath() const { return OrdersDatabasePath(); }

    // An order part of the carcass, without a shape.
    int AddPart(double delka, double sirka, int orientace = 10, const QString &dekor = "Buk")
    {
        return Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Typ, "
                      "Orientace, Delka, Sirka, Tloustka, Dekor) VALUES (?, 'Bok', 'B', ?, ?, ?, "
                      "18, ?)",
            {m_carcass, orientace, delka, sirka, dekor});
    }

    // An order part whose row stores `record` with the holes.
    int AddShapedPart(double delka, double sirka, const TShapeRecord &record,
        const std::vector<THoleSpec> &holes = {}, int orientace = 10)
    {
        // The row has to exist first, because the shape is loaded and saved under its id.
        const int id = AddPart(delka, sirka, orientace);
        TInstances writer;
        TShapes &container = *writer.Instance(writer.NewInstance());
        BindToOrderParts(container, OrdersPath());
        TShape *shape = container.LoadShape(id, false);
        shape->SetRecord(record);
        for (const THoleSpec &hole : holes)
            shape->AddHole(hole.record, hole.x, hole.y, 0, 0, 0);
        // Holes are added before this call, so they are part of what the row stores.
        shape->Save();
        return id;
    }

    // A NULL Shape comes back as an empty array.
    QByteArray StoredValue(int id) const
    {
        return SelectValue(
            Db(), "SELECT Shape FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?", {id})
            .toByteArray();
    }

    // Writes the bytes straight into the column, past the shape library, so a test can store a
    // value the library did not make.
    void PutStoredValue(int id, const QByteArray &value) const
    {
        ExecSql(Db(), "UPDATE kd_ZakazkaKorpusDilce SET Shape = ? WHERE idZakazkaKorpusDilce = ?",
            {value, id});
    }

    int AddOlepeni(const QString &popis, double tloustka = 2, double sirka = 22)
    {
        return Insert("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES (?, ?, ?)",
            {popis, tloustka, sirka});
    }

    // Nothing is inserted: the row reaches the plans through `extra` of Compute. Keys are meant to
    // be negative, as the label negates them: key -3 gives "R3".
    TPartRow HandRow(int key, double delka, double sirka) const
    {
        TPartRow row;
        row.idZakazkaKorpusDilce = key;
        row.Uzivatelsky = true;
        row.Delka = delka;
        row.Sirka = sirka;
        row.Tloustka = 18;
        row.Dekor = QStringLiteral("Buk");
        row.EvCisloKorpus = HandPartCarcassText();
        row.EvCisloDilce = QStringLiteral("R%1").arg(-key);
        return row;
    }

    // Both plans of the order parts in the database (and `extra` rows), laid
    // at their shapes' sizes and drawn.
    void Compute(const TPartTable &extra = {}, double saw = 4,
        std::shared_ptr<TPlanOptions> options = {}, const TDMDatabase *dataModule = nullptr)
    {
        // Earlier plans are dropped before the drawing they used is replaced below.
        plans.A.reset();
        plans.B.reset();
        if (!holder)
            holder = std::make_unique<TInstances>();
        drawing = std::make_unique<TPlanShapes>(*holder, OrdersPath(), dataModule);
        parametric = std::make_unique<TParametric>(QSqlDatabase(), Db());
        sizes = std::make_unique<TShapeSizeProvider>(Db(), OrdersPath(), *parametric);
        table = LoadOrderParts(Db());
        // Extra rows follow those of the database, and the joined table stays in the member for
        // the test to read.
        table.insert(table.end(), extra.begin(), extra.end());
        TComputationInput input;
        input.stock = LoadStock(Db());
        auto parameters = std::make_shared<TPlanParameters>();
        parameters->SirkaPily = saw;
        input.parameters = parameters;
        input.options = options;
        input.connection = Db();
        // Drawing and sizes are passed as bare pointers and stay owned by the fixture, so they
        // must live on after this call.
        input.drawing = drawing.get();
        input.sizes = sizes.get();
        input.textureFile = [](const QString &dekor) { return dekor + QStringLiteral(".jpg"); };
        ComputePlans(plans, table, input);
    }

    // The placed part of plan A with that key.
    TDilec *PlacedA(int key) const
    {
        // Needs a finished Compute, since plans.A is not checked. The first match wins, and a part
        // that was not placed gives null.
        for (TDeska *deska : plans.A->AllDesky())
            for (int r = 0; r < deska->RadekCount(); ++r)
                for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                    if (deska->GetRadek(r)->GetDilec(i)->Key() == key)
                        return deska->GetRadek(r)->GetDilec(i);
        return nullptr;
    }

    int m_carcass = 0;
    TPartTable table;
    std::unique_ptr<TInstances> holder;
    std::unique_ptr<TPlanShapes> drawing;
    std::unique_ptr<TParametric> parametric;
    std::unique_ptr<TShapeSizeProvider> sizes;
    TPlanPair plans;
};
