// SPDX-License-Identifier: GPL-3.0-or-later
// Random records: whatever the builder accepts is a closed clockwise outline
// inside its rectangle with unique, correctly owned segment numbers; whatever
// it refuses leaves a reason. Every call on an empty shape stays harmless.
#include "uShpdbOutline.h"
#include "uShpdbTestSupport.h"

#include <QImage>
#include <QLineF>
#include <random>
#include <set>

namespace {

// Draws random records, passes them straight to the outline builder and checks properties that
// must hold for every accepted result, whatever the numbers were. Counters then make sure that the
// draw produced enough accepted outlines, refusals, arcs and cuts for those checks to mean
// something. The last test goes through the stored-shape calls instead, with a shape that has no
// outline, and ends by giving it a size.
TShapeRecord RandomRecord(std::mt19937 &rng)
{
    // Corner and edge parameters reach 300 while a side may be as short as 50, so many records
    // cannot fit and the refusal path is exercised as well.
    std::uniform_real_distribution<float> size(50, 1200), param(0, 300), small(0, 60);
    static const uint8_t corners[] = {coNormal, coChamfer, coDoubleNotch, coDoubleSlantH,
        coDoubleSlantV, coRoundOuter, coRoundInner, coChamfer45, coDoubleNotchChamfered};
    TShapeRecord r = Rect(size(rng), size(rng));
    for (int c = 0; c < 4; ++c) {
        WithCorner(r, c, corners[rng() % 9], param(rng), param(rng), small(rng), small(rng));
    }
    for (int e = 0; e < 4; ++e)
        if (rng() % 2)
            WithEdge(r, e, uint8_t(rng() % 7), param(rng), small(rng), param(rng), small(rng),
                param(rng), param(rng));
    return r;
}

TEST(OutlineProperties, AcceptedOutlinesAreClosedAndNumbered)
{
    // The fixed seed repeats the same records in the same build, so the i printed on failure
    // identifies one. Distributions and the order of argument evaluation are left open by the
    // standard, so another toolchain may draw different records.
    std::mt19937 rng(20261218);
    int accepted = 0, withArc = 0, withCut = 0;
    for (int i = 0; i < 3000; ++i) {
        const TShapeRecord r = RandomRecord(rng);
        shpdb::TOutline o;
        QString why;
        if (!shpdb::BuildOutline(r, o, &why)) {
            EXPECT_FALSE(why.isEmpty());
            continue;
        }
        ++accepted;
        ASSERT_FALSE(o.IsEmpty());
        std::set<int> numbers;
        withArc += std::any_of(
            o.segments.begin(), o.segments.end(), [](const auto &s) { return s.isArc; });
        // Counts outlines, not segments: the comparison adds 0 or 1. Numbers 1 to 4 belong to the
        // plain edges, so at least three higher edge numbers show that a cut was made.
        withCut += std::count_if(o.segments.begin(), o.segments.end(), [](const auto &s) {
            return s.owner >= eiEdgeT && s.number > 4;
        }) >= 3;
        for (size_t k = 0; k < o.segments.size(); ++k) {
            const shpdb::TSegment &s = o.segments[k],
                                  &next = o.segments[(k + 1) % o.segments.size()];
            // The index wraps round, so the last segment is compared with the first and the
            // outline is proved closed.
            EXPECT_LT(QLineF(s.p2, next.p1).length(), 1e-3) << i;
            EXPECT_TRUE(numbers.insert(s.number).second) << i;
            const std::vector<int> &own = shpdb::ElementNumbers(s.owner);
            EXPECT_NE(std::find(own.begin(), own.end(), s.number), own.end()) << i;
        }
        const QRectF box = o.Bounds();
        EXPECT_GE(box.left(), -1e-3);
        EXPECT_GE(box.top(), -1e-3);
        EXPECT_LE(box.right(), r.Width + 1e-3);
        EXPECT_LE(box.bottom(), r.Height + 1e-3);
        const double area = o.Area(0);
        EXPECT_GT(area, 0) << i;
        EXPECT_LE(area, double(r.Width) * r.Height + 1e-3) << i;
        // One-degree chords lose only about 0.005 percent of a quarter disc, well within the 0.1
        // percent allowed.
        EXPECT_NEAR(o.Area(1), area, area * 1e-3) << i;
    }
    EXPECT_GT(accepted, 300); // the table covers both outcomes
    EXPECT_LT(accepted, 2900);
    // Without these floors the loop could pass without having met a single arc or cut.
    EXPECT_GT(withArc, 50);
    EXPECT_GT(withCut, 50);
}

using EmptyShape = TShpdbTest;

TEST_F(EmptyShape, EveryCallStaysHarmless)
{
    const int id = Store(FreshShapeRecord());
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    // The image goes in by address and has to outlive the drawing and picking calls below.
    ASSERT_EQ(SHPDB_SetDrawParams(cid, &image, 1, 0, 0, 0, 0, 200, 100), 0);
    // Starting at -1 shows that the area call really writes its 0.
    float f = -1, g = -1;
    int i = -1, j = -1;
    unsigned char attr = 0;
    EXPECT_EQ(SHPDB_GetStoredShapeArea(cid, id, -1, 1, 10, &f), 0);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(SHPDB_GetStoredShapeBepLength(cid, id, &f, 1), 0);
    EXPECT_EQ(f, 0);
    EXPECT_EQ(SHPDB_GetStoredShapeLayoutDim(cid, id, &f, &g), 0);
    EXPECT_EQ(SHPDB_GetStoredShapeSegInfo(cid, id, -1, 1, &attr, &i), shpdbSegmentNotFound);
    EXPECT_EQ(SHPDB_ZoomFit(cid, 1, 1, 0, 0), 0);
    EXPECT_EQ(SHPDB_DrawStoredShapes(cid), 0);
    EXPECT_EQ(SHPDB_PickStoredShape(cid, 10, 10, 1, &i), 0);
    // A miss is reported as -1 when picking shapes but as 0 when picking segments.
    EXPECT_EQ(i, -1);
    EXPECT_EQ(SHPDB_PickStoredShapeSeg(cid, id, 5, 10, 10, &i, &j), 0);
    EXPECT_EQ(i, 0);
    const TShapeRecord hole = Rect(10, 10);
    int h = 0;
    ASSERT_EQ(SHPDB_AddStoredShapeHole(cid, id, &hole, 0, 0, 0, 0, 0, &h), 0);
    EXPECT_EQ(SHPDB_IsStoredShapeHoleValid(cid, id, h, 0, 0, 0, 0, &i), 0);
    EXPECT_EQ(i, 0);
    // Scaling gives the empty shape a 600 x 300 size. The hole, untouched at the origin, was
    // invalid before and becomes valid, since with zero clearances it may touch the part's edges.
    EXPECT_EQ(SHPDB_ScaleStoredShape(cid, id, 600, 300, 0), 0);
    EXPECT_EQ(SHPDB_IsStoredShapeHoleValid(cid, id, h, 0, 0, 0, 0, &i), 0);
    EXPECT_EQ(i, 1);
}

} // namespace
