// SPDX-License-Identifier: GPL-3.0-or-later
// Redraw of the shape panel: a 2000 x 800 part with four corner operations,
// four C-cuts and ten holes, banded all round, in a 1920 x 1080 panel.
#include "shapes/shpdb/shpdb.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/ui/uShpdbShapePanel.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QImage>

namespace {

TShapeRecord BusyPart()
{
    TShapeRecord r = FreshShapeRecord();
    r.Width = 2000;
    r.Height = 800;
    r.CornerOp[ciTL] = coChamfer;
    CornerParamOf(r, ciTL) = {60, 60, 0, 0};
    r.CornerOp[ciTR] = coRoundOuter;
    CornerParamOf(r, ciTR) = {80, 80, 0, 0};
    r.CornerOp[ciBR] = coDoubleNotch;
    CornerParamOf(r, ciBR) = {60, 40, 0, 0};
    r.CornerOp[ciBL] = coChamfer45;
    CornerParamOf(r, ciBL) = {0, 0, 60, 0};
    for (int edge = eiT; edge <= eiL; ++edge) {
        r.EdgeOp[edge] = eoCutCentredRect;
        r.EdgeParam[edge] = {0, 10, 200, 10, 30, 30};
    }
    r.BandMask = 0xFFFFFFFFu;
    for (int seg = 0; seg < kShapeSegmentCount; ++seg) {
        r.SegBepId[seg] = uint8_t(1 + seg % 4);
        r.SegBepThickness[seg] = 2;
    }
    return r;
}

class TBusyPanel
{
public:
    TBusyPanel()
    {
        panel.resize(1920, 1080);
        panel.show();
        QApplication::processEvents();
        TShape *shape = panel.Shapes()->LoadShape(-1, true);
        shape->SetRecord(BusyPart());
        TShapeRecord hole = FreshShapeRecord();
        hole.Width = 80;
        hole.Height = 40;
        for (int i = 0; i < 10; ++i)
            holes +=
                shape->AddHole(hole, 200 + (i % 5) * 350, i < 5 ? 200 : 520, 0, 0, 0) != nullptr;
        panel.SetCurrentStored(shape->IdShape());
        QApplication::processEvents();
    }
    TShpdbPanel panel;
    int holes = 0;
};

void BM_RedrawBusyPart(benchmark::State &state)
{
    TBusyPanel busy;
    if (busy.holes != 10)
        state.SkipWithError("holes refused");
    const QImage &buffer = busy.panel.ShapePanel().Buffer();
    for (auto _ : state) {
        busy.panel.Redraw();
        benchmark::DoNotOptimize(buffer.constBits());
    }
    state.counters["pixels"] = buffer.width() * buffer.height();
}
BENCHMARK(BM_RedrawBusyPart)->Unit(benchmark::kMillisecond);

// The same with the blit of the buffer to the (offscreen) window.
void BM_RedrawAndRepaintBusyPart(benchmark::State &state)
{
    TBusyPanel busy;
    for (auto _ : state) {
        busy.panel.Redraw();
        busy.panel.ShapePanel().repaint();
    }
}
BENCHMARK(BM_RedrawAndRepaintBusyPart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SHPDB_Init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
