// SPDX-License-Identifier: GPL-3.0-or-later
// The setter protocol of the drawing parameters and the routing of their
// notifications through containers and shapes.
#include "shapes/uShapeParams.h"
#include "shapes/uShapeVisualParams.h"
#include "test_ShapesFixture.h"

#include <functional>
#include <QFile>

namespace {

// One recorded notification. changing is true for the call made before a change, which may still
// cancel it, and false for the call made after it.
struct TNote
{
    TShapeBase *sender;
    TParamsKind kind;
    QString property;
    bool changing;
};

class ParamsTest : public ShapesTest
{
protected:
    // The handlers are set before the shape is loaded, because a shape takes over its container's
    // handlers when it is created. Loading and sizing leave notes empty, which several tests rely
    // on when they count notes without clearing first.
    void SetUp() override
    {
        ShapesTest::SetUp();
        Listen(*shapes);
        shape = shapes->LoadShape(-1, false);
        shape->SetRecord(RectRecord(100, 100));
    }
    // Routes both notifications of a container into the one list, so their order can be checked as
    // well as their content.
    void Listen(TShapes &container)
    {
        container.SetNotificationHandlers(
            [this](TShapeBase *sender, TParamsKind kind, bool &cancel, const QString &property) {
                notes.push_back({sender, kind, property, true});
                // Read at the time of the call, so switching cancelNext on or off later takes
                // effect without setting the handlers again.
                cancel = cancelNext;
            },
            [this](TShapeBase *sender, TParamsKind kind, const QString &property) {
                notes.push_back({sender, kind, property, false});
            });
    }
    // Asks the library for its view instead of reading the kept parameter, so a value that was
    // stored but not sent is noticed.
    float LibraryZoom() const
    {
        float zoom = 0, x = 0, y = 0;
        EXPECT_EQ(SHPDB_GetView(shapes->nCID(), &zoom, &x, &y), 0);
        return zoom;
    }
    // Zoom after fitting the shape and drawing one pass.
    float FittedZoom()
    {
        shapes->ZoomParams().ZoomFit(true, false);
        shapes->Show();
        return LibraryZoom();
    }
    // Expects exactly one full change: the note before it, then the note after it, with the same
    // sender, kind and property. The caller must clear notes first if anything was recorded
    // earlier.
    void ExpectChanged(TShapeBase *sender, TParamsKind kind, const char *property)
    {
        // A fatal check, since the loop below reads two entries; it ends this helper only, and the
        // calling test goes on.
        ASSERT_EQ(notes.size(), 2u) << property;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(notes[i].sender, sender) << property;
            EXPECT_EQ(notes[i].kind, kind) << property;
            EXPECT_EQ(notes[i].property, QLatin1String(property));
            EXPECT_EQ(notes[i].changing, i == 0) << property;
        }
    }

    TShape *shape = nullptr;
    std::vector<TNote> notes;
    // Holds for every following change until it is set back, not for one change only.
    bool cancelNext = false;
};

// A property set once to its current value and once to a new one.
struct TSetterCase
{
    const char *property;
    TParamsKind kind;
    // True when the shape itself must be the sender, false when it is the container.
    bool ofShape;
    // With changed false it passes the value the property already has, with true a different one.
    std::function<void(TShapes &, TShape &, bool changed)> set;
    // Finds the parameter object behind the property, so that its Dirty flag and owner can be
    // checked.
    std::function<TParamsBase &(TShapes &, TShape &)> params;
};

// In each setter n picks the new value and the other branch repeats the default. If a default
// changes, the row must follow, or the call meant to be silent becomes a real change. ColorBkg
// appears twice on purpose: the kind alone tells the shape's colour from the rectangle's.
std::vector<TSetterCase> SetterCases()
{
    // The return type is written out because a lambda would otherwise return the parameters by
    // value, and the checks would look at a copy.
    auto shapeParams = [](TShapes &c, TShape &) -> TParamsBase & { return c.ShapeParams(); };
    auto visual = [](TShapes &, TShape &s) -> TParamsBase & { return s.Visual(); };
    auto texture = [](TShapes &, TShape &s) -> TParamsBase & { return s.Texture(); };
    return {
        {"ColorPen", pkShape, false,
            [](TShapes &c, TShape &, bool n) { c.ShapeParams().SetColorPen(n ? 0xFF : 15); },
            shapeParams},
        {"WidthPenBeplast", pkShape, false,
            [](TShapes &c, TShape &, bool n) { c.ShapeParams().SetWidthPenBeplast(n ? 4 : 2); },
            shapeParams},
        {"ColorBkg", pkShape, false,
            [](TShapes &c, TShape &, bool n) { c.ShapeParams().SetColorBkg(n ? 0 : 15724527); },
            shapeParams},
        {"ColorBkg", pkRect, false,
            [](TShapes &c, TShape &, bool n) { c.RectParams().SetColorBkg(n ? 0 : 16777215); },
            [](TShapes &c, TShape &) -> TParamsBase & { return c.RectParams(); }},
        {"DrawBeplast", pkVisual, true,
            [](TShapes &, TShape &s, bool n) { s.Visual().SetDrawBeplast(!n); }, visual},
        {"DrawHoleText", pkVisual, true,
            [](TShapes &, TShape &s, bool n) { s.Visual().SetDrawHoleText(!n); }, visual},
        {"HiHoleID", pkHighlight, true,
            [](TShapes &, TShape &s, bool n) { s.Highlight().SetHiHoleID(n ? -1 : 0); },
            [](TShapes &, TShape &s) -> TParamsBase & { return s.Highlight(); }},
        {"Y", pkPosition, true,
            [](TShapes &, TShape &s, bool n) { s.Position().SetY(n ? 12.5f : 0.0f); },
            [](TShapes &, TShape &s) -> TParamsBase & { return s.Position(); }},
        {"refX", pkTexture, true,
            [](TShapes &, TShape &s, bool n) { s.Texture().SetRefX(n ? 3.0f : 0.0f); }, texture},
        {"scaleY", pkTexture, true,
            [](TShapes &, TShape &s, bool n) { s.Texture().SetScaleY(n ? 2.0f : 1.0f); }, texture},
        {"angle", pkTexture, true,
            [](TShapes &, TShape &s, bool n) { s.Texture().SetAngle(n ? 90.0f : 0.0f); }, texture},
    };
}

} // namespace

// Each row runs the protocol twice. Repeating the current value must leave no trace; a new value
// must give the pair of notes and leave nothing waiting to be sent.
TEST_F(ParamsTest, EqualValueIsSilentNewValueIsSentAndReported)
{
    for (const TSetterCase &c : SetterCases()) {
        notes.clear();
        c.set(*shapes, *shape, false);
        EXPECT_TRUE(notes.empty()) << c.property;
        c.set(*shapes, *shape, true);
        // The cast gives both branches the common base type, which the conditional operator needs
        // for the two pointers.
        ExpectChanged(c.ofShape ? static_cast<TShapeBase *>(shape) : shapes, c.kind, c.property);
        // Dirty is already clear, so the new value went to the library within the setter.
        EXPECT_FALSE(c.params(*shapes, *shape).Dirty) << c.property;
        // Compares addresses, so the owner must be the very object the notes came from and not an
        // equal one.
        EXPECT_EQ(&c.params(*shapes, *shape).Owner()->OnChange,
            c.ofShape ? &shape->OnChange : &shapes->OnChange);
    }
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ParamsTest, EqualValueMakesNoLibraryCall)
{
    // Reads the shape's place from the library's top segment. The smaller X is taken so that the
    // direction in which the segment runs does not matter.
    auto libraryLeft = [&] {
        TShpdbSegment top{};
        EXPECT_EQ(SHPDB_GetStoredShapeSegOne(shapes->nCID(), shape->IdShape(), -1, 1, 0, &top), 0);
        return std::min(top.X1, top.X2);
    };
    // Moved behind the parameters' back: a call with the kept value would move it back.
    ASSERT_EQ(SHPDB_SetStoredShapePos(shapes->nCID(), shape->IdShape(), 40, 0, 1), 0);
    // X is still 0 in the parameters, so this setter must stop before the library and leave the
    // shape at 40.
    shape->Position().SetX(0);
    shape->Position().SetAbs(true);
    EXPECT_FLOAT_EQ(libraryLeft(), 40);
    // A real change of Y sends the whole position, so the kept X of 0 goes along and the shape
    // moves back from 40.
    shape->Position().SetY(1);
    EXPECT_FLOAT_EQ(libraryLeft(), 0);
}

// A cancel in the first notification must stop the value, the library call and the second
// notification alike.
TEST_F(ParamsTest, CancelledChangeKeepsValueAndLibrary)
{
    cancelNext = true;
    shape->Position().SetX(250);
    EXPECT_FLOAT_EQ(shape->Position().X(), 0);
    // A part 100 wide at X 0 gives a layout width of 110. Once the same move is allowed, it
    // becomes 250 + 110 = 360.
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 110);
    shapes->ZoomParams().SetZoom(3);
    EXPECT_FLOAT_EQ(shapes->ZoomParams().Zoom(), 1);
    EXPECT_FLOAT_EQ(LibraryZoom(), 1);
    // View actions ask for permission too, although they set no single property.
    shapes->ZoomParams().ZoomRect(0, 0, 10, 10);
    EXPECT_FLOAT_EQ(LibraryZoom(), 1);
    // Three refused changes leave three notes, each of them the one sent before the change.
    ASSERT_EQ(notes.size(), 3u);
    for (const TNote &note : notes)
        EXPECT_TRUE(note.changing);
    cancelNext = false;
    shape->Position().SetX(250);
    EXPECT_FLOAT_EQ(shapes->LayoutWidth(), 360);
}

// Zoom is the exception to the rule that equal values are silent, because the library's view can
// move without the parameter knowing.
TEST_F(ParamsTest, ZoomIsSentEvenWhenEqualAndNeverBelowOne)
{
    const int nCID = shapes->nCID();
    // Changes the view in the library only; the parameter still holds 1, so the next call passes
    // an equal value.
    ASSERT_EQ(SHPDB_SetView(nCID, 3.0f, 15, 25), 0);
    shapes->ZoomParams().SetZoom(1.0f);
    ExpectChanged(shapes, pkZoom, "Zoom");
    float zoom = 0, x = 0, y = 0;
    SHPDB_GetView(nCID, &zoom, &x, &y);
    EXPECT_FLOAT_EQ(zoom, 1.0f);
    EXPECT_FLOAT_EQ(x, 15); // the view keeps its place
    EXPECT_FLOAT_EQ(y, 25);
    for (float value : {-2.0f, 0.0f}) {
        // Starts from 4, so a call that did not reach the library would be seen.
        SHPDB_SetView(nCID, 4.0f, 0, 0);
        shapes->ZoomParams().SetZoom(value);
        // The parameter keeps the value as given; only what goes to the library is raised to 1.
        EXPECT_FLOAT_EQ(shapes->ZoomParams().Zoom(), value);
        EXPECT_FLOAT_EQ(LibraryZoom(), 1.0f) << value;
    }
    shapes->ZoomParams().SetZoom(2.5f);
    EXPECT_FLOAT_EQ(LibraryZoom(), 2.5f);
}

// One set of inputs for the highlight, with sent as the Hi value expected after Apply.
struct THighlightCase
{
    int hiHoleId, hiSegId, hi, sent;
};

// The segment decides first: without a positive segment Hi becomes 0, even where 7 or 5 was set.
// With one, hole -1 gives 5 and a hole from 0 upwards gives 6, so hole 0 counts as a hole.
TEST_F(ParamsTest, HighlightKindFollowsSegmentAndHole)
{
    const THighlightCase cases[] = {
        {-1, 3, 0, 5},
        {2, 3, 0, 6},
        {0, 1, 0, 6},
        {-1, 0, 7, 0},
        {4, -2, 5, 0},
    };
    for (const THighlightCase &c : cases) {
        THighlightParams &hi = shape->Highlight();
        // Clears the segment left by the row before, so the hole and Hi are set with no segment
        // chosen.
        hi.SetHiSegID(0);
        hi.SetHiHoleID(c.hiHoleId);
        hi.SetHi(c.hi);
        hi.SetHiSegID(c.hiSegId);
        // Raised by hand because the setters have already sent their values, and Apply is to be
        // tested with something to send.
        hi.Dirty = true;
        hi.Apply();
        EXPECT_EQ(hi.Hi(), c.sent) << c.hiHoleId << " " << c.hiSegId;
    }
}

TEST_F(ParamsTest, SegmentHighlightIsDrawnInTheHighlightColour)
{
    QImage image(200, 200, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->ShapeParams().SetColorPenHi(0x0000FF); // red, 0x00BBGGRR
    shapes->ShapeParams().SetWidthPenHi(6);
    // Runs a whole drawing pass and counts the pixels that are exactly red.
    auto redPixels = [&] {
        // Wipes the picture first, or red from an earlier pass would be counted again.
        image.fill(Qt::white);
        shapes->ZoomParams().ZoomFit(true, true);
        shapes->Show();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(255, 0, 0);
        return count;
    };
    EXPECT_EQ(redPixels(), 0);
    shape->Highlight().SetHiHoleID(-1);
    shape->Highlight().SetHiSegID(1);
    // A loose lower limit: the line must clearly be there, but its exact length and edges are left
    // to the drawing.
    EXPECT_GT(redPixels(), 50);
    shape->Highlight().SetHiSegID(0);
    EXPECT_EQ(redPixels(), 0);
}

// A clip setter stores and reports its value at once, but the library learns the new canvas only
// with the next device. The fitted zoom serves as the measure of the canvas the library really
// uses.
TEST_F(ParamsTest, ClipSettersWaitForTheNextDeviceChange)
{
    QImage first(200, 100, QImage::Format_RGB32);
    AttachImage(*shapes, first);
    const float fitted = FittedZoom();
    ASSERT_GT(fitted, 0);
    notes.clear();
    shapes->DrawParams().SetClipBottom(50);
    ExpectChanged(shapes, pkDraw, "ClipBottom");
    // Dirty is clear although the canvas was not resized, so the flag does not tell whether the
    // library knows the clip.
    EXPECT_FALSE(shapes->DrawParams().Dirty);
    EXPECT_FLOAT_EQ(FittedZoom(), fitted); // the library still has the old canvas
    // Same values as stored: nothing to resize.
    shapes->DrawParams().ResizeCanvas(200, 50);
    EXPECT_FLOAT_EQ(FittedZoom(), fitted);
    QImage second(200, 100, QImage::Format_RGB32);
    second.fill(Qt::white);
    // The new device brings the stored ClipBottom of 50 with it. The square shape is limited by
    // the height, so halving that lowers the fitted zoom well below the old one.
    shapes->DrawParams().SetHDC(TShpdbDC(static_cast<QPaintDevice *>(&second)));
    EXPECT_LT(FittedZoom(), fitted * 0.8f);
}

// The device is taken away while the image still exists; after the block a draw through the old
// one would reach a destroyed picture.
TEST_F(ParamsTest, RemovedDeviceIsTakenFromTheLibraryToo)
{
    {
        QImage image(100, 100, QImage::Format_RGB32);
        AttachImage(*shapes, image);
        // Shows that drawing worked with the device, so the failure after the block comes from its
        // removal.
        ASSERT_EQ(SHPDB_DrawStoredShapes(shapes->nCID()), 0);
        shapes->DrawParams().SetHDC(nullptr);
    }
    EXPECT_EQ(SHPDB_DrawStoredShapes(shapes->nCID()), shpdbNoDrawParams);
    // Without a device Show must pass quietly, although the direct library call returns an error.
    shapes->Show();
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ParamsTest, ResizeCanvasSendsTheNewSize)
{
    shapes->DrawParams().ResizeCanvas(400, 400); // no device yet: nothing
    EXPECT_EQ(shapes->DrawParams().ClipRight(), 0);
    QImage image(200, 100, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    const float fitted = FittedZoom();
    notes.clear();
    // The width is already 200, so only ClipBottom changes and a single pair of notes is expected.
    shapes->DrawParams().ResizeCanvas(200, 200);
    ExpectChanged(shapes, pkDraw, "ClipBottom");
    EXPECT_EQ(shapes->DrawParams().ClipBottom(), 200);
    // Doubling the height from 100 to 200 lets the square shape grow to about twice the size; 1.5
    // leaves room for margins.
    EXPECT_GT(FittedZoom(), fitted * 1.5f);
}

// Dimension settings cannot be sent without a device, so they stay Dirty until one is attached.
// From then on a setter sends its value at once.
TEST_F(ParamsTest, DimensionSettingsWaitForTheDeviceContext)
{
    TDimParams &dims = shapes->DimParams();
    EXPECT_TRUE(dims.Dirty);
    dims.SetWidthFont(20);
    EXPECT_TRUE(dims.Dirty);
    bool sentBeforeNotice = false;
    // Takes the place of the recording handler and looks at Dirty at the moment the device is
    // reported. The settings must be sent by then, so a listener that draws at once finds them in
    // force.
    shapes->OnChange = [&](TShapeBase *, TParamsKind kind, const QString &property) {
        if (kind == pkDraw && property == QLatin1String("HDC"))
            sentBeforeNotice = !dims.Dirty;
    };
    QImage image(100, 100, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    EXPECT_TRUE(sentBeforeNotice);
    EXPECT_FALSE(dims.Dirty);
    dims.SetMaxPercent(0.5f);
    EXPECT_FALSE(dims.Dirty);
    EXPECT_EQ(dims.Font(), QStringLiteral("Microsoft Sans Serif"));
}

TEST_F(ParamsTest, ShapesTakeTheContainersHandlersWhenCreated)
{
    // Created after Listen, so it reports without being given handlers of its own.
    TShape *later = shapes->LoadShape(-1, false);
    notes.clear();
    later->Position().SetX(5);
    ExpectChanged(later, pkPosition, "X");
    notes.clear();
    // Clearing the container's handlers also reaches the shapes that already exist, both the early
    // one and the later one.
    shapes->SetNotificationHandlers(nullptr, nullptr);
    later->Position().SetX(6);
    shape->Visual().SetDrawRect(false);
    EXPECT_TRUE(notes.empty());
}

TEST_F(ParamsTest, ViewActionsReportKindZoomWithTheirNames)
{
    QImage image(200, 200, QImage::Format_RGB32);
    AttachImage(*shapes, image);
    shapes->Show();
    // Each action is paired with the name it must report; all of them come as kind zoom from the
    // container.
    const std::pair<const char *, std::function<void(TZoomParams &)>> actions[] = {
        {"ZoomFit", [](TZoomParams &z) { z.ZoomFit(true, true); }},
        {"ZoomRect", [](TZoomParams &z) { z.ZoomRect(10, 10, 60, 60); }},
        {"ZoomMouse", [](TZoomParams &z) { z.ZoomMouse(50, 50, 50, 80, true); }},
        {"Pan", [](TZoomParams &z) { z.Pan(50, 50, 80, 80, true); }},
    };
    for (const auto &[name, act] : actions) {
        notes.clear();
        act(shapes->ZoomParams());
        ExpectChanged(shapes, pkZoom, name);
    }
    shapes->ZoomParams().ZoomFit(true, true);
    shapes->Show();
    const float fitted = LibraryZoom();
    // A quarter of the image's width and height is chosen, so the zoom must rise clearly above the
    // fitted one.
    shapes->ZoomParams().ZoomRect(0, 0, 50, 50);
    EXPECT_GT(LibraryZoom(), fitted * 1.5f);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}

TEST_F(ParamsTest, TextureFileNameLooksUpTheSharedBitmap)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString file = data.File(QStringLiteral("Dub.bmp"));
    // The picture must be on disk before its name is set, since the setter looks the bitmap up by
    // that name.
    ASSERT_TRUE(picture.save(file, "BMP"));
    shape->Texture().SetFileName(file);
    ExpectChanged(shape, pkTexture, "filename");
    QImage *bitmap = shape->Texture().Bitmap();
    ASSERT_NE(bitmap, nullptr);
    TShape *other = shapes->LoadShape(-1, false);
    // The same file in other letter case must give the same pointer, so the lookup ignores case
    // and does not load a second copy.
    other->Texture().SetFileName(data.Path() + QStringLiteral("DUB.BMP"));
    EXPECT_EQ(other->Texture().Bitmap(), bitmap);
    notes.clear();
    shape->Texture().SetFileName(file);
    EXPECT_TRUE(notes.empty());
    // An empty name drops the shape's bitmap without an error.
    shape->Texture().SetFileName(QString());
    EXPECT_EQ(shape->Texture().Bitmap(), nullptr);
    EXPECT_TRUE(Errors().isEmpty()) << Errors().join('|').toStdString();
}
