// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the shape object model on a real catalogue database: loading the
// parts of a carcass with their holes and summing their banding, copying a
// board container, and saving it as a picture.
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "shapes/shpdb/shpdb.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "shapes/uShapeVisualParams.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QTemporaryDir>
#include <vector>

namespace {

// Times loading shapes from a catalogue and summing their banding, copying a filled container, and
// writing it as a picture. A catalogue made on first use stores the parts, and each benchmark
// binds its own container to that table before loading from it. The copy and picture benchmarks
// fill their board once ahead of the loop, while the loading benchmark starts with an empty
// container in every iteration.
constexpr int kParts = 40;

// A catalogue with kParts part rows, each a banded 600 x 400 part with one hole.
class TCatalogue
{
public:
    TCatalogue()
    {
        // Comes first because the constructor itself goes on to load, edit and save shapes.
        SHPDB_Init();
        path = dir.filePath(QStringLiteral("Katalog.sqlite"));
        EnsureCatalogueDatabase(path);
        connection = std::make_unique<TDatabaseConnection>(path);
        TInstances holder;
        TShapes &shapes = *holder.Instance(holder.NewInstance());
        Bind(shapes);
        for (int i = 0; i < kParts; ++i) {
            ExecSql(connection->Database(),
                QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus) VALUES (1)"));
            // The highest key is that of the row just inserted, since nothing else adds parts to
            // this new database and its keys grow.
            const int id = SelectValue(connection->Database(),
                QStringLiteral("SELECT max(idKorpusDilce) FROM kd_KorpusDilce"))
                               .toInt();
            ids.push_back(id);
            TShape *shape = shapes.LoadShape(id, true);
            shape->EditRecord([](TShapeRecord &record) {
                record.Width = 600;
                record.Height = 400;
                // The four low bits stand for the four edges, so 0xF bands all of them.
                record.BandMask = 0xF;
            });
            TShapeRecord hole = FreshShapeRecord();
            hole.Width = 80;
            hole.Height = 40;
            shape->AddHole(hole, 100, 100, 0, 0, 0);
            // Writes the size, banding and hole to the part row; the benchmarks use other
            // containers and see only what was stored.
            shape->Save();
        }
    }
    // Tells a container which database, table, key column and shape column to use. It has to run
    // before the first LoadShape, which is given nothing but a key.
    void Bind(TShapes &shapes) const
    {
        shapes.SetDatabasePath(path);
        shapes.SetColumnName(QStringLiteral("Shape"));
        shapes.SetIdColumnName(QStringLiteral("idKorpusDilce"));
        shapes.SetTableName(QStringLiteral("kd_KorpusDilce"));
    }

    QTemporaryDir dir;
    QString path;
    std::unique_ptr<TDatabaseConnection> connection;
    std::vector<int> ids;
};

TCatalogue &Catalogue()
{
    // Built once, on the first call, and shared by all the benchmarks. Each of them calls this
    // before its timed loop, so the building is not measured.
    static TCatalogue catalogue;
    return catalogue;
}

// A board: a rectangle and the parts laid out in rows.
void FillBoard(TShapes &shapes)
{
    shapes.AddRectangle(0, 0, 2800, 2070);
    int n = 0;
    for (int id : Catalogue().ids) {
        TShape *shape = shapes.LoadShape(id, true);
        // Four parts to a row, with n / 4 as integer division: the sixth part has n = 5 and lands
        // at x 700, y 200. The last of the 40 has n = 39 and lands at x 2100, y 1800.
        shape->Position().SetX(float(n % 4) * 700);
        shape->Position().SetY(float(n / 4) * 200);
        ++n;
    }
}

void BM_LoadPartsAndSumBanding(benchmark::State &state)
{
    TCatalogue &catalogue = Catalogue();
    for (auto _ : state) {
        // A new holder and container each time hold no shapes yet, so every part has to be loaded
        // again. Creating and destroying them is part of the measured time.
        TInstances holder;
        TShapes &shapes = *holder.Instance(holder.NewInstance());
        shapes.SetAutoSave(false);
        catalogue.Bind(shapes);
        for (int id : catalogue.ids)
            shapes.LoadShape(id, true);
        benchmark::DoNotOptimize(shapes.SumBepLength(false, true));
    }
    state.SetItemsProcessed(state.iterations() * kParts);
}
BENCHMARK(BM_LoadPartsAndSumBanding)->Unit(benchmark::kMillisecond);

void BM_CopyBoard(benchmark::State &state)
{
    TInstances holder;
    TShapes &board = *holder.Instance(holder.NewInstance());
    board.SetReuseLoaded(false);
    Catalogue().Bind(board);
    FillBoard(board);
    for (auto _ : state) {
        const int nCID = holder.NewInstance();
        board.CopyTo(*holder.Instance(nCID), true);
        // Frees the copy within the iteration, so the holder does not gather one more board with
        // each pass; the time covers creating, copying and freeing.
        holder.FreeInstance(nCID);
    }
}
BENCHMARK(BM_CopyBoard)->Unit(benchmark::kMillisecond);

void BM_SaveBoardImage(benchmark::State &state)
{
    TInstances holder;
    TShapes &board = *holder.Instance(holder.NewInstance());
    board.SetReuseLoaded(false);
    Catalogue().Bind(board);
    FillBoard(board);
    // One name for all iterations, so the pictures do not pile up, and it lies in the catalogue's
    // temporary folder, which is removed with it.
    const QString file = Catalogue().dir.filePath(QStringLiteral("deska.png"));
    for (auto _ : state)
        board.SaveImage(file);
}
BENCHMARK(BM_SaveBoardImage)->Unit(benchmark::kMillisecond);

} // namespace
