// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's view state over a real container drawing into an image.
#include "shapes/uShapeParams.h"
#include "shapes/uShapeView.h"
#include "shapes/uShapeVisualParams.h"
#include "test_ShapesFixture.h"

#include <QSignalSpy>

namespace {

// Drives a TShapeView with presses, moves, releases and wheel turns and checks zoom, origin, mouse
// mode, hover and signals. The view works on a real container that draws into an image, and each
// test runs once per device pixel ratio. Mouse points are given in logical pixels, while the
// view's zoom and origin relate to device pixels, so expected distances are multiplied by the
// ratio. A requested fit takes effect only with a drawing pass, which is why views are compared
// through snapshots that draw first.
struct TViewSnapshot
{
    float zoom;
    QPointF origin;
};

// The test parameter is the device pixel ratio. SetUp leaves the view fitted to a single 600 x 300
// part, which is the starting point of the tests.
class ShapeViewTest : public ShapesTest, public ::testing::WithParamInterface<qreal>
{
protected:
    void SetUp() override
    {
        ShapesTest::SetUp();
        const qreal dpr = GetParam();
        // 400 x 300 logical pixels; at ratio 2 the image has 800 x 600 device pixels.
        image = QImage(int(400 * dpr), int(300 * dpr), QImage::Format_RGB32);
        // The container is given a pointer to this image, so the member must stay in place for as
        // long as the container draws.
        AttachImage(*shapes, image);
        shape = shapes->LoadShape(AddPartRow(RectRecord(600, 300)), true);
        view.SetDevicePixelRatio(dpr);
        view.SetShapes(shapes);
        view.SetCurrentShape(shape);
        Fit();
    }
    // Fitting is done with the next drawing pass.
    void Draw()
    {
        image.fill(Qt::white);
        shapes->Show();
    }
    void Fit()
    {
        view.ZoomFit();
        Draw();
    }
    TViewSnapshot Snapshot()
    {
        // Without this pass a fit requested just before would not yet show in Zoom and Origin.
        Draw();
        return {view.Zoom(), view.Origin()};
    }
    void ExpectSameView(const TViewSnapshot &a, const TViewSnapshot &b)
    {
        EXPECT_NEAR(a.zoom, b.zoom, 1e-4);
        EXPECT_NEAR(a.origin.x(), b.origin.x(), 0.05);
        EXPECT_NEAR(a.origin.y(), b.origin.y(), 0.05);
    }
    // The logical point where world point `mm` is shown.
    QPoint At(QPointF mm) { return view.WorldToScreen(mm).toPoint(); }

    QImage image;
    TShape *shape = nullptr;
    TShapeView view;
};

} // namespace

TEST_P(ShapeViewTest, WorldAndScreenAgreeWithTheLibrarysPicking)
{
    const QPointF corner(600, 300);
    EXPECT_NEAR(view.ScreenToWorld(view.WorldToScreen(corner)).x(), 600, 0.01);
    // Logical pixels: a 600 mm part fitted into 400 logical pixels is under 400 wide.
    const QPointF left = view.WorldToScreen({0, 0}), right = view.WorldToScreen({600, 0});
    // At ratio 2 the part is up to 800 device pixels wide, so a result in device pixels would
    // break the upper limit. The lower limit shows that the fit uses most of the width.
    EXPECT_GT(right.x() - left.x(), 300);
    EXPECT_LE(right.x() - left.x(), 400);
    EXPECT_EQ(view.HoverAt(At({300, 150})).Shape, shape);
    // 700 mm is 100 mm beyond the right edge, so nothing is hit.
    EXPECT_EQ(view.HoverAt(At({700, 150})).Shape, nullptr);
}

TEST_P(ShapeViewTest, HoverPicksSegmentsWithinFiveLogicalPixels)
{
    const QPoint topMiddle = At({300, 0});
    struct TCase
    {
        int below;
        int segId;
    } cases[] = {{2, 1}, {4, 1}, {9, 0}};
    // 2 and 4 pixels below the top edge are within reach of segment 1. At 9 pixels the point is
    // still inside the part but belongs to no segment.
    for (const TCase &c : cases) {
        const TViewHover hover = view.HoverAt(topMiddle + QPoint(0, c.below));
        EXPECT_EQ(hover.Shape, shape) << c.below;
        // The max treats a negative segment number and 0 alike, as no segment.
        EXPECT_EQ(std::max(hover.SegId, 0), c.segId) << c.below;
        EXPECT_EQ(hover.HoleId, -1);
    }
    const QPoint rightMiddle = At({600, 150}) - QPoint(3, 0);
    EXPECT_EQ(view.HoverAt(rightMiddle).SegId, 2);
}

TEST_P(ShapeViewTest, HoverReportsTheBandingOfABandedSegment)
{
    EXPECT_FALSE(view.HoverAt(At({300, 0}) + QPoint(0, 2)).Banded);
    shape->EditRecord(
        [&](TShapeRecord &record) { record.BandMask = 1u; }); // segment 1, the top edge
    // -1 addresses the outline instead of a hole. The thickness and id given here are what the
    // hover has to report below.
    shape->SetSegmentBep(-1, 1, 2.0f, 7);
    shape->UpdateStored();
    const TViewHover hover = view.HoverAt(At({300, 0}) + QPoint(0, 2));
    EXPECT_TRUE(hover.Banded);
    EXPECT_EQ(hover.IdOlepeni, 7);
    EXPECT_FLOAT_EQ(hover.Thickness, 2.0f);
}

TEST_P(ShapeViewTest, MiddleDragPansAndRestoresThePreviousMode)
{
    view.SetMouseMode(mmZoomRect);
    QSignalSpy modes(&view, &TShapeView::MouseModeChanged);
    const TViewSnapshot before = Snapshot();
    view.Press(TViewButton::Middle, {100, 100}, false);
    EXPECT_EQ(view.MouseMode(), mmPan);
    view.Move(Qt::MiddleButton, {150, 120});
    const TViewSnapshot moved = Snapshot();
    EXPECT_NEAR(moved.zoom, before.zoom, 1e-5);
    // The drawing follows the mouse: the world point under it moved with it.
    EXPECT_NEAR((before.origin.x() - moved.origin.x()) * before.zoom, 50 * GetParam(), 1.0);
    EXPECT_NEAR((before.origin.y() - moved.origin.y()) * before.zoom, 20 * GetParam(), 1.0);
    view.Release(TViewButton::Middle, {150, 120});
    EXPECT_EQ(view.MouseMode(), mmZoomRect);
    EXPECT_FALSE(view.MiddlePan());
    // One signal when the press switches to panning and one when the release switches back; the
    // move in between sends none.
    ASSERT_EQ(modes.count(), 2);
    EXPECT_EQ(modes.at(0).at(0).value<TMouseMode>(), mmPan);
    EXPECT_EQ(modes.at(1).at(0).value<TMouseMode>(), mmZoomRect);
}

TEST_P(ShapeViewTest, MiddleDoubleClickFitsWithoutChangingTheMode)
{
    const TViewSnapshot fitted = Snapshot();
    view.SetMouseMode(mmZoom);
    view.ZoomSteps(5, {50, 50});
    EXPECT_GT(Snapshot().zoom, fitted.zoom * 1.3f);
    view.Press(TViewButton::Middle, {10, 10}, false);
    view.Release(TViewButton::Middle, {10, 10});
    // The last argument marks a double click. The calls follow the order of real events: a plain
    // press and release first, then the double press and its release.
    view.Press(TViewButton::Middle, {10, 10}, true);
    view.Release(TViewButton::Middle, {10, 10});
    ExpectSameView(Snapshot(), fitted);
    EXPECT_EQ(view.MouseMode(), mmZoom);
}

TEST_P(ShapeViewTest, ZoomRectangleDraggedBackwardsZoomsToTheSameArea)
{
    view.SetMouseMode(mmZoomRect);
    QSignalSpy bands(&view, &TShapeView::RubberBandChanged);
    const QPoint a(60, 50), b(220, 160);
    const TViewSnapshot fitted = Snapshot();
    TViewSnapshot results[2];
    const QPoint drags[2][2] = {{a, b}, {b, a}};
    for (int i = 0; i < 2; ++i) {
        view.Press(TViewButton::Left, drags[i][0], false);
        view.Move(Qt::LeftButton, drags[i][1]);
        // The band is the same for both drag directions: from (60, 50) to (220, 160), with the top
        // left corner first even when the drag started at the bottom right.
        EXPECT_EQ(view.RubberBand(), QRect(a, b));
        view.Release(TViewButton::Left, drags[i][1]);
        EXPECT_TRUE(view.RubberBand().isNull());
        results[i] = Snapshot();
        // Back to the fitted view, so that the second drag selects the same world area as the
        // first.
        Fit();
    }
    EXPECT_GT(results[0].zoom, fitted.zoom * 1.5f);
    ExpectSameView(results[0], results[1]);
    // At least three changes for each of the two drags.
    EXPECT_GE(bands.count(), 6);
}

TEST_P(ShapeViewTest, SmallWheelDeltasGatherToWholeStepsBothWays)
{
    const TViewSnapshot start = Snapshot();
    const QPoint at(200, 150);
    // Three deltas of 30 make 90, short of the 120 of a full step, so the zoom must not move yet.
    // The fourth completes the step.
    for (int i = 0; i < 3; ++i)
        view.Wheel(30, at);
    EXPECT_NEAR(Snapshot().zoom, start.zoom, 1e-6);
    view.Wheel(30, at);
    const float in = Snapshot().zoom;
    EXPECT_GT(in, start.zoom * 1.05f);
    // Four times -30 is one whole step back. As it is made at the same point, the origin returns
    // along with the zoom.
    for (int i = 0; i < 4; ++i)
        view.Wheel(-30, at);
    ExpectSameView(Snapshot(), start);
    view.Wheel(-120, at);
    EXPECT_LT(Snapshot().zoom, start.zoom / 1.05f);
}

TEST_P(ShapeViewTest, WheelIsIgnoredDuringAMiddlePan)
{
    const TViewSnapshot start = Snapshot();
    view.Press(TViewButton::Middle, {100, 100}, false);
    // False tells the caller that the wheel was not used. The zoom must also be unchanged after
    // the pan ends.
    EXPECT_FALSE(view.Wheel(120, {100, 100}));
    view.Release(TViewButton::Middle, {100, 100});
    ExpectSameView(Snapshot(), start);
}

TEST_P(ShapeViewTest, EscapeAbortsAPanAndARubberBand)
{
    const TViewSnapshot start = Snapshot();
    view.SetMouseMode(mmPan);
    view.Press(TViewButton::Left, {100, 100}, false);
    view.Move(Qt::LeftButton, {180, 140});
    EXPECT_GT(std::abs(Snapshot().origin.x() - start.origin.x()), 1.0);
    EXPECT_TRUE(view.Abort());
    ExpectSameView(Snapshot(), start);
    view.Move(Qt::LeftButton, {200, 200}); // the drag is over
    ExpectSameView(Snapshot(), start);

    view.SetMouseMode(mmZoomRect);
    view.Press(TViewButton::Left, {50, 50}, false);
    view.Move(Qt::LeftButton, {150, 150});
    EXPECT_FALSE(view.RubberBand().isNull());
    EXPECT_TRUE(view.Abort());
    EXPECT_TRUE(view.RubberBand().isNull());
    // The release that follows an aborted band must not zoom to the area it had covered.
    view.Release(TViewButton::Left, {150, 150});
    ExpectSameView(Snapshot(), start);
    EXPECT_FALSE(view.Abort());
}

TEST_P(ShapeViewTest, HoverHighlightsTheSegmentAndEditingOffClearsIt)
{
    // A move without a button is a plain hover, here 2 pixels inside the top edge.
    view.Move(Qt::NoButton, At({300, 0}) + QPoint(0, 2));
    EXPECT_EQ(shape->Highlight().HiSegID(), 1);
    EXPECT_EQ(shape->Highlight().Hi(), 5);
    view.SetEditing(false);
    EXPECT_EQ(shape->Highlight().HiSegID(), 0);
    EXPECT_EQ(shape->Highlight().Hi(), 0);
    // The same hover as before, now with editing off, must not bring the highlight back.
    view.Move(Qt::NoButton, At({300, 0}) + QPoint(0, 2));
    EXPECT_EQ(shape->Highlight().HiSegID(), 0);
}

TEST_P(ShapeViewTest, LeftClickInSelectModeReportsTheDevicePoint)
{
    QSignalSpy clicks(&view, &TShapeView::SegmentClicked);
    view.Press(TViewButton::Left, {30, 40}, false);
    view.Release(TViewButton::Left, {30, 40});
    ASSERT_EQ(clicks.count(), 1);
    // The signal carries device pixels: (30, 40) is reported as (60, 80) at ratio 2.
    EXPECT_EQ(clicks.at(0).at(0).toPoint(), (QPointF(30, 40) * GetParam()).toPoint());
    view.SetEditing(false);
    view.Press(TViewButton::Left, {30, 40}, false);
    view.Release(TViewButton::Left, {30, 40});
    // Still the one click from before: with editing off, a press and release report nothing.
    EXPECT_EQ(clicks.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, ShapeViewTest, ::testing::Values(1.0, 2.0));
