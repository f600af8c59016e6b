// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the shape library: outline and measures of a busy part, drawing a
// board of 60 parts, writing its DXF.
#include "shpdb.h"

#include <benchmark/benchmark.h>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

TShapeRecord BusyPart()
{
    TShapeRecord r = FreshShapeRecord();
    r.Width = 2000;
    r.Height = 800;
    r.CornerOp[ciTL] = coRoundOuter;
    CornerParamOf(r, ciTL) = {60, 60, 0, 0};
    r.CornerOp[ciTR] = coDoubleNotchChamfered;
    CornerParamOf(r, ciTR) = {80, 60, 10, 10};
    r.CornerOp[ciBR] = coRoundInner;
    CornerParamOf(r, ciBR) = {80, 40, 0, 0};
    r.CornerOp[ciBL] = coChamfer;
    CornerParamOf(r, ciBL) = {50, 50, 0, 0};
    for (int e = 0; e < 4; ++e) {
        r.EdgeOp[e] = eoCutCentredReal;
        r.EdgeParam[e] = {0, 10, 150, 10, 40, 50};
    }
    r.BandMask = 0xFFFFFFFFu;
    return r;
}

struct TLibrary
{
    TLibrary()
    {
        SHPDB_Init();
        SHPDB_InitInstance(&cid);
    }
    ~TLibrary() { SHPDB_DoneInstance(cid); }
    int cid = -1;
};

int StoreBusyPart(int cid, float x = 0, float y = 0)
{
    const TShapeRecord r = BusyPart();
    int id = -1;
    SHPDB_StoreShape(cid, &r, x, y, 0, &id);
    TShapeRecord hole = FreshShapeRecord();
    hole.Width = 100;
    hole.Height = 60;
    hole.CornerOp[ciTL] = coRoundOuter;
    CornerParamOf(hole, ciTL) = {10, 10, 0, 0};
    for (int i = 0; i < 10; ++i) {
        int h = 0;
        SHPDB_AddStoredShapeHole(
            cid, id, &hole, 150 + 170 * (i % 5), 200 + 250 * (i / 5), 0, 0, 0, &h);
    }
    return id;
}

void BM_OutlineAndMeasures(benchmark::State &state)
{
    TLibrary lib;
    const int id = StoreBusyPart(lib.cid);
    const TShapeRecord r = BusyPart();
    for (auto _ : state) {
        SHPDB_UpdateStoredShape(lib.cid, id, -1, &r);
        float area = 0, banding = 0, len = 0;
        SHPDB_GetStoredShapeArea(lib.cid, id, -1, 1, 10, &area);
        SHPDB_GetStoredShapeBepLength(lib.cid, id, &banding, 1);
        for (int seg = 1; seg <= 32; ++seg)
            SHPDB_GetStoredShapeSegLength(lib.cid, id, -1, seg, &len);
        benchmark::DoNotOptimize(area + banding + len);
    }
}
BENCHMARK(BM_OutlineAndMeasures)->Unit(benchmark::kMicrosecond);

void BM_HoleValidityOfTenHoles(benchmark::State &state)
{
    TLibrary lib;
    const int id = StoreBusyPart(lib.cid);
    for (auto _ : state)
        for (int h = 1; h <= 10; ++h) {
            int valid = 0;
            SHPDB_IsStoredShapeHoleValid(lib.cid, id, h, 5, 5, 5, 5, &valid);
            benchmark::DoNotOptimize(valid);
        }
}
BENCHMARK(BM_HoleValidityOfTenHoles)->Unit(benchmark::kMicrosecond);

// A 2800 x 2070 board with 60 parts in a 10 x 6 grid.
void FillBoard(int cid)
{
    for (int i = 0; i < 60; ++i) {
        TShapeRecord r = FreshShapeRecord();
        r.Width = 260;
        r.Height = 320;
        r.CornerOp[ciTL] = coRoundOuter;
        CornerParamOf(r, ciTL) = {30, 30, 0, 0};
        r.EdgeOp[eiB] = eoCutCentredRect;
        r.EdgeParam[eiB] = {0, 0, 80, 0, 30, 30};
        r.BandMask = 0b1111;
        r.SegBepId[0] = 1 + i % 3;
        int id = -1;
        SHPDB_StoreShape(cid, &r, 10 + 275 * (i % 10), 10 + 340 * (i / 10), 0, &id);
        SHPDB_SetStoredShapeText(cid, id, -1, QStringLiteral("%1 - (1)").arg(i + 1));
    }
    for (int b = 1; b <= 3; ++b)
        SHPDB_SetBepCustomProperties(cid, b, 0x000000FFu << (8 * (b - 1)), QString());
}

void DrawBoard(int cid)
{
    SHPDB_DrawLayoutRect(cid, 0, 0, 2800, 2070, 0, 0x00FFFFFF, 1);
    SHPDB_DrawLayoutArrow(cid, 2815, 2060, 2815, 10, 0, 15, 15, 0);
    SHPDB_DrawStoredShapes(cid);
}

void BM_DrawBoardOf60Parts(benchmark::State &state)
{
    TLibrary lib;
    FillBoard(lib.cid);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SHPDB_SetDrawParams(lib.cid, &image, 1, 0, 0, 0, 0, 1920, 1080);
    SHPDB_ZoomFit(lib.cid, 1, 1, 0, 0);
    for (auto _ : state) {
        image.fill(Qt::white);
        DrawBoard(lib.cid);
    }
}
BENCHMARK(BM_DrawBoardOf60Parts)->Unit(benchmark::kMillisecond);

void BM_DxfOfBoardOf60Parts(benchmark::State &state)
{
    TLibrary lib;
    FillBoard(lib.cid);
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    SHPDB_SetDrawParams(lib.cid, &image, 1, 0, 0, 0, 0, 1920, 1080);
    DrawBoard(lib.cid);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("board_1.dxf"));
    for (auto _ : state)
        SHPDB_ExportDXF(lib.cid, file, 1, QStringLiteral("Deska"), 1, QStringLiteral("Dílec"), 1,
            QStringLiteral("Text"), 1, QStringLiteral("Olepení"), 1, QStringLiteral("Kóta"), 0, 0,
            10, 1);
}
BENCHMARK(BM_DxfOfBoardOf60Parts)->Unit(benchmark::kMillisecond);

} // namespace
