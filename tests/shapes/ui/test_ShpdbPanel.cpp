// SPDX-License-Identifier: GPL-3.0-or-later
// The shape panel's surface, tool bar and edit panel with a real container.
#include "shapes/ui/uShpdbEditPanel.h"
#include "shapes/ui/uShpdbMenuPanel.h"
#include "shapes/ui/uShpdbShapePanel.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeVisualParams.h"
#include "uPanelFixture.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>
#include <QToolButton>

// Drives the panel that the PanelTest fixture builds through its own buttons, keys, wheel and
// mouse, and checks the result in the view's mode and zoom, in the pixels of the surface's buffer,
// in the logged events and in the record ReadBack returns. A test that needs a part shows the
// panel first, then adds the row and makes it current, since At translates millimetres through the
// view as it stands at that moment. Tests that compare events clear the log just before the action
// under test, so setup events do not count.
TEST_F(PanelTest, LayoutHasTheNamedPartsAndHints)
{
    const struct
    {
        const char *name;
        const char *hint;
    } buttons[] = {{"_btnSaveShapes", "Uložit"}, {"_btnPrintShapes", "Tisk"}, {"_btnNone", "Výběr"},
        {"_btnPan", "Posun"}, {"_btnZoomInOut", "Zmenšení / zvětšení"},
        {"_btnZoomRectangle", "Výřez"}, {"_btnZoomFit", "Přizpůsobit oknu"},
        {"_btnDetail", "Detail"}, {"_btnPanel", "Editace"}};
    for (const auto &b : buttons) {
        auto *button = panel->findChild<QToolButton *>(QLatin1String(b.name));
        // The checks below dereference the button, so a missing one has to end the test here; the
        // name in the message tells which row of the table failed.
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint));
        EXPECT_FALSE(button->icon().isNull()) << b.name;
    }
    EXPECT_NE(panel->findChild<QWidget *>(QStringLiteral("__MenuPanel")), nullptr);
    EXPECT_NE(panel->findChild<QWidget *>(QStringLiteral("__ShapePanel")), nullptr);
    auto *popup = panel->findChild<QFrame *>(QStringLiteral("__BepDescPanel"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->size(), QSize(175, 40));
    for (const char *name : {"_btnLeftTopCorner", "_btnTopSide", "_btnRightTopCorner",
             "_btnLeftSide", "_btnRightSide", "_btnLeftBottomCorner", "_btnBottomSide",
             "_btnRightBottomCorner", "_btnHoleEdit", "_btnHoleAdd", "_btnHoleRemove"})
        EXPECT_NE(panel->findChild<QToolButton *>(QLatin1String(name)), nullptr) << name;
}

// Clicks the four mode buttons in turn and looks at the whole group after each click, so a button
// that stays checked beside the new one is caught as well as one that does not react.
TEST_F(PanelTest, ModeButtonsAreExclusiveAndSetTheCursor)
{
    Show(*panel);
    const struct
    {
        const char *button;
        TMouseMode mode;
        Qt::CursorShape cursor;
    } cases[] = {{"_btnPan", mmPan, Qt::PointingHandCursor},
        {"_btnZoomInOut", mmZoom, Qt::SizeVerCursor},
        {"_btnZoomRectangle", mmZoomRect, Qt::CrossCursor},
        {"_btnNone", mmSelect, Qt::ArrowCursor}};
    // _btnNone stands last in the table, so mmSelect is reached by leaving another mode instead of
    // being read from an untouched panel.
    for (const auto &c : cases) {
        panel->MenuPanel().Button(QLatin1String(c.button))->click();
        EXPECT_EQ(panel->View().MouseMode(), c.mode);
        EXPECT_EQ(panel->ShapePanel().cursor().shape(), c.cursor);
        // The four modes differ, so the comparison is true for the clicked row alone and exactly
        // one button may be checked.
        for (const auto &other : cases)
            EXPECT_EQ(panel->MenuPanel().Button(QLatin1String(other.button))->isChecked(),
                other.mode == c.mode);
    }
}

TEST_F(PanelTest, MiddlePanShowsPanAndRestoresTheMode)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    // The starting mode is neither pan nor plain selection, so falling back to a fixed default on
    // release would not pass.
    panel->MenuPanel().Button(QStringLiteral("_btnZoomRectangle"))->click();
    PressSurface({200, 200}, Qt::MiddleButton);
    EXPECT_TRUE(panel->MenuPanel().Button(QStringLiteral("_btnPan"))->isChecked());
    EXPECT_EQ(panel->ShapePanel().cursor().shape(), Qt::PointingHandCursor);
    // Released where it was pressed, so the test is about the mode and not about any movement of
    // the view.
    ReleaseSurface({200, 200}, Qt::MiddleButton);
    EXPECT_EQ(panel->View().MouseMode(), mmZoomRect);
    EXPECT_TRUE(panel->MenuPanel().Button(QStringLiteral("_btnZoomRectangle"))->isChecked());
}

TEST_F(PanelTest, ShapeIsDrawnIntoTheSurfacesBufferAtItsScale)
{
    Show(*panel);
    // The buffer is measured in device pixels and size() in logical ones, so they agree only
    // through this ratio: at 1.5, a width of 400 needs 600 pixels.
    const qreal dpr = panel->ShapePanel().devicePixelRatioF();
    EXPECT_EQ(panel->ShapePanel().Buffer().size(), panel->ShapePanel().size() * dpr);
    // No shape is current yet; a blank buffer here shows that the pixels counted later come from
    // the part.
    EXPECT_EQ(NonWhitePixels(), 0);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    // NonWhitePixels samples every second column and row, so 1000 hits stand for roughly 4000
    // painted pixels.
    EXPECT_GT(NonWhitePixels(), 1000);
    panel->resize(500, 400);
    // Lets pending layout and paint events run, so that the sizes compared next belong to the
    // resized window.
    QApplication::processEvents();
    EXPECT_EQ(panel->ShapePanel().Buffer().size(), panel->ShapePanel().size() * dpr);
    // The limit is half the earlier one because the smaller window leaves less surface for the
    // same part.
    EXPECT_GT(NonWhitePixels(), 500);
}

TEST_F(PanelTest, KeysZoomAndFit)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const float fitted = panel->View().Zoom();
    Key(Qt::Key_Plus);
    // The 5 % margin asks for a real zoom step and keeps a rounding difference from passing as
    // one.
    EXPECT_GT(panel->View().Zoom(), fitted * 1.05f);
    Key(Qt::Key_Minus);
    // The first minus answers the plus above; the second has to bring the zoom below the fitted
    // value.
    Key(Qt::Key_Minus);
    EXPECT_LT(panel->View().Zoom(), fitted / 1.05f);
    Key(Qt::Key_Home);
    // The tolerance is relative: a fitted zoom of 1.2 may differ by 0.00012.
    EXPECT_NEAR(panel->View().Zoom(), fitted, fitted * 1e-4);
}

TEST_F(PanelTest, WheelZoomsOnlyOverTheSurface)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const float fitted = panel->View().Zoom();
    // OnMouseWheelZoom takes a global position, so the point is mapped from the menu panel, which
    // lies outside the drawing surface.
    const QPoint outside = panel->MenuPanel().mapToGlobal(QPoint(5, 5));
    // The result tells whether the wheel was used; on false the zoom has to stay as it was.
    EXPECT_FALSE(panel->OnMouseWheelZoom(120, outside));
    EXPECT_FLOAT_EQ(panel->View().Zoom(), fitted);
    EXPECT_TRUE(panel->OnMouseWheelZoom(120, panel->ShapePanel().mapToGlobal(QPoint(100, 100))));
    EXPECT_GT(panel->View().Zoom(), fitted * 1.05f);
}

TEST_F(PanelTest, BandingClickSetsAndClearsUnlessTheHostCancels)
{
    Show(*panel);
    const int id = AddPartRow(RectRecord(600, 300));
    panel->SetCurrentShape(id);
    // (300, 0) is the middle of the 600 mm top edge. Two pixels further down is just inside the
    // part, yet close enough for the click to pick that edge. The point is taken after
    // SetCurrentShape because the view decides where the edge is drawn.
    const QPoint top = At({300, 0}) + QPoint(0, 2);

    cancelBanding = true;
    log.clear();
    ClickSurface(top);
    // The host is asked about segment 1 with hole id -1, which here means the part's own outline.
    // No "after" entry may follow, as a cancelled banding changes nothing.
    EXPECT_EQ(log, QStringList{"bep set 1 -1"});
    EXPECT_EQ(panel->CurrentShape()->Record().BandMask, 0u);
    EXPECT_EQ(ReadBack(id).BandMask, 0u);

    cancelBanding = false;
    log.clear();
    ClickSurface(top);
    // The order follows from the fixture's handler: it logs the question first and then calls
    // SetSegmentBep, which raises the second event.
    EXPECT_EQ(log, (QStringList{"bep set 1 -1", "after 10 SET"}));
    TShapeRecord stored = ReadBack(id);
    // Segment ids count from 1, but mask bits and SegBepId count from 0: segment 1 is bit 0, hence
    // mask 1, and index 0 holds the fixture's bandingId of 3.
    EXPECT_EQ(stored.BandMask, 1u);
    EXPECT_EQ(stored.SegBepId[0], 3);

    log.clear();
    // The same click on a banded segment asks to clear it. The fixture's handler does nothing when
    // set is false, so the clearing itself is the panel's work.
    ClickSurface(top);
    EXPECT_EQ(log, (QStringList{"bep clear 1 -1", "after 10 CLEAR"}));
    stored = ReadBack(id);
    EXPECT_EQ(stored.BandMask, 0u);
    // The banding id has to go together with the mask bit, or the row would keep an id for an edge
    // without banding.
    EXPECT_EQ(stored.SegBepId[0], 0);
}

TEST_F(PanelTest, HoverOverABandedSegmentShowsItsDescriptionOnce)
{
    Show(*panel);
    TShapeRecord record = RectRecord(600, 300);
    // Bit 0 and index 0 of both arrays describe the same segment, the top edge that the mouse is
    // moved over below.
    record.BandMask = 1u;
    record.SegBepId[0] = 4;
    record.SegBepThickness[0] = 2;
    panel->SetCurrentShape(AddPartRow(record));
    int asked = 0;
    panel->OnShapeBepDesc = [&](TShape &, int idOlepeni, QString &text, float thickness) {
        // Counts how often the host is asked for the text, which is what the "once" in the test's
        // name refers to.
        ++asked;
        text = QStringLiteral("ABS %1 / %2 mm").arg(idOlepeni).arg(thickness);
    };
    auto *popup = panel->findChild<QFrame *>(QStringLiteral("__BepDescPanel"));
    MoveOverSurface(At({300, 0}) + QPoint(0, 2));
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(asked, 1);
    // The middle of the part, 150 mm from its nearest edges, so no segment is under the mouse.
    MoveOverSurface(At({300, 150}));
    EXPECT_FALSE(popup->isVisible());
    MoveOverSurface(At({300, 0}) + QPoint(0, 2));
    EXPECT_TRUE(popup->isVisible());
    // Still one call: the second showing uses the description obtained by the first.
    EXPECT_EQ(asked, 1);
    EXPECT_LE(popup->geometry().right(), panel->ShapePanel().width());
}

TEST_F(PanelTest, EditingOffRemovesTheSegmentHighlight)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    MoveOverSurface(At({300, 0}) + QPoint(0, 2));
    // A reference and not a copy, so the checks after SetEditable read the shape's live state.
    THighlightParams &hi = panel->CurrentShape()->Highlight();
    EXPECT_EQ(hi.HiSegID(), 1);
    EXPECT_EQ(hi.Hi(), 5);
    panel->SetEditable(false);
    EXPECT_EQ(hi.HiSegID(), 0);
    EXPECT_EQ(hi.Hi(), 0);
    // isVisibleTo looks at the button's state relative to the panel, so the answer does not depend
    // on the window itself being on screen.
    EXPECT_FALSE(panel->MenuPanel().Button(QStringLiteral("_btnPanel"))->isVisibleTo(panel.get()));
    // Later sends keep it off.
    hi.SetHiHoleID(-1);
    EXPECT_EQ(hi.Hi(), 0);
}

TEST_F(PanelTest, SmallPanelAsksBeforeShowingTheEditPanel)
{
    // Narrow enough for the panel to ask first; the same toggle is tried at 800 by 600 at the end.
    Show(*panel, {400, 500});
    QToolButton *toggle = panel->MenuPanel().Button(QStringLiteral("_btnPanel"));
    // The answer is queued before the click, because the question is put and answered while
    // click() runs.
    Ui().QueueYesNo(false);
    toggle->click();
    EXPECT_FALSE(panel->EditPanel().isVisible());
    ASSERT_EQ(Ui().Texts(TScriptedUserInterface::TKind::Question).size(), 1);
    EXPECT_TRUE(Ui().Texts(TScriptedUserInterface::TKind::Question)
                    .first()
                    .startsWith(QStringLiteral("Zobrazovací plocha je příliš malá")));
    Ui().QueueYesNo(true);
    toggle->click();
    EXPECT_TRUE(panel->EditPanel().isVisible());
    // Hiding needs no answer, so none is queued for this click.
    toggle->click();
    EXPECT_FALSE(panel->EditPanel().isVisible());

    panel->resize(800, 600);
    QApplication::processEvents();
    toggle->click();
    EXPECT_TRUE(panel->EditPanel().isVisible());
    // Four of the steps were clicks that showed or hid the panel, yet the count stays at the two
    // questions from the narrow window: neither hiding nor showing at the larger size asked again.
    EXPECT_EQ(Ui().Texts(TScriptedUserInterface::TKind::Question).size(), 2);
}

TEST_F(PanelTest, EditPanelFollowsTheCurrentShapeAndItsHoles)
{
    Show(*panel);
    auto *corner = panel->findChild<QToolButton *>(QStringLiteral("_btnLeftTopCorner"));
    auto *add = panel->findChild<QToolButton *>(QStringLiteral("_btnHoleAdd"));
    auto *remove = panel->findChild<QToolButton *>(QStringLiteral("_btnHoleRemove"));
    // Without a current shape there is nothing to edit, so the buttons start disabled.
    EXPECT_FALSE(corner->isEnabled());
    EXPECT_FALSE(add->isEnabled());
    const int id = AddPartRow(RectRecord(600, 300));
    panel->SetCurrentShape(id);
    TShape *shape = panel->CurrentShape();
    shape->AddHole(RectRecord(100, 50), 100, 100, 0, 0, 0);
    shape->AddHole(RectRecord(50, 50), 300, 100, 0, 0, 0);
    // The holes were added through the shape itself. Setting the same id again gives the edit
    // panel a chance to read them before its list is checked.
    panel->SetCurrentShape(id);
    EXPECT_TRUE(corner->isEnabled());
    EXPECT_TRUE(add->isEnabled());
    QListWidget *list = panel->EditPanel().HoleList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().endsWith(QStringLiteral(" otvor")));
    // Two holes are listed but none is selected, so there is nothing to remove yet.
    EXPECT_FALSE(remove->isEnabled());
    // SelectHole and SelectedHole work with the hole's id, which is not its place in the list;
    // HoleAt takes the place.
    const int idHole = shape->HoleAt(1)->IdHole();
    panel->EditPanel().SelectHole(idHole);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(panel->EditPanel().SelectedHole(), idHole);

    Ui().QueueYesNo(true);
    log.clear();
    remove->click();
    EXPECT_EQ(shape->HoleCount(), 1);
    EXPECT_EQ(list->count(), 1);
    // One removal has to raise a single event, even though the shape, the list and the stored row
    // all change.
    EXPECT_EQ(log, QStringList{"after 9 RemoveHole"});
    int holes = 0;
    ReadBack(id, &holes);
    EXPECT_EQ(holes, 1);
}

TEST_F(PanelTest, CornerButtonWritesTheChangeAndARefusalKeepsTheRecord)
{
    Show(*panel);
    const int id = AddPartRow(RectRecord(600, 300));
    panel->SetCurrentShape(id);
    auto *corner = panel->findChild<QToolButton *>(QStringLiteral("_btnLeftTopCorner"));
    // A copy, since the click below acts on the live record that it is later compared with.
    const TShapeRecord before = panel->CurrentShape()->Record();

    log.clear();
    // Has to be arranged before the click: the dialog is modal and holds up click(), so the fields
    // are filled from a timer that runs meanwhile.
    OnNextDialog([](QWidget &dialog) {
        SetField(dialog, "cbOperace", 1); // seříznutí
        // 700 exceeds the 600 mm length. The dialog is still closed with OK, so the refusal comes
        // from the value and not from a cancelled dialog.
        SetField(dialog, "edUsekX", 700); // longer than the part
        SetField(dialog, "edUsekY", 100);
        Accept(dialog);
    });
    corner->click();
    // A refused change may touch neither the shape in memory nor the stored row, and it must raise
    // no event.
    EXPECT_TRUE(SameRecord(panel->CurrentShape()->Record(), before));
    EXPECT_TRUE(SameRecord(ReadBack(id), before));
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();

    OnNextDialog([](QWidget &dialog) {
        // Index 1 is the choice that ends up as coChamfer in the stored record.
        SetField(dialog, "cbOperace", 1);
        SetField(dialog, "edUsekX", 40);
        SetField(dialog, "edUsekY", 30);
        Accept(dialog);
    });
    corner->click();
    EXPECT_EQ(log, QStringList{"after 9 ChangeCorner"});
    const TShapeRecord stored = ReadBack(id);
    EXPECT_EQ(stored.CornerOp[ciTL], coChamfer);
    EXPECT_FLOAT_EQ(CornerParamOf(stored, ciTL).X, 40);
}

TEST_F(PanelTest, HoleChosenInTheListStaysEmphasisedAcrossRedraws)
{
    Show(*panel, {900, 600});
    const int id = AddPartRow(RectRecord(600, 300));
    panel->SetCurrentShape(id);
    panel->CurrentShape()->AddHole(RectRecord(100, 50), 100, 100, 0, 0, 0);
    panel->SetCurrentShape(id);
    // Counts pure yellow pixels, the colour of the emphasis. It fetches the buffer anew on each
    // call, as a redraw lies between the calls, and visits every pixel because thin lines could
    // slip through a coarser sample.
    const auto highlighted = [&] {
        const QImage &buffer = panel->ShapePanel().Buffer();
        int count = 0;
        for (int y = 0; y < buffer.height(); ++y)
            for (int x = 0; x < buffer.width(); ++x)
                count += buffer.pixel(x, y) == qRgb(255, 255, 0);
        return count;
    };
    EXPECT_EQ(highlighted(), 0);
    // Covers the question about a small surface should this width still bring it up; the assertion
    // below makes sure that the edit panel really opened.
    Ui().QueueYesNo(true);
    panel->MenuPanel().Button(QStringLiteral("_btnPanel"))->click();
    ASSERT_TRUE(panel->EditPanel().isVisible());
    panel->EditPanel().SelectHole(panel->CurrentShape()->HoleAt(0)->IdHole());
    // No Redraw is called in between, so selecting the hole must itself repaint the surface.
    EXPECT_GT(highlighted(), 50);
    // A full repaint would wipe an emphasis that was merely painted over the finished picture.
    panel->Redraw();
    EXPECT_GT(highlighted(), 50);
    panel->EditPanel().HoleList()->clearSelection();
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(PanelTest, EscapeOverTheSurfaceAbortsTheRubberBandOnly)
{
    Show(*panel);
    panel->SetCurrentShape(AddPartRow(RectRecord(600, 300)));
    const float fitted = panel->View().Zoom();
    panel->MenuPanel().Button(QStringLiteral("_btnZoomRectangle"))->click();
    PressSurface({100, 100}, Qt::LeftButton);
    // The left button is passed as held, which makes this a drag and gives the rubber band its
    // size.
    MoveOverSurface({300, 250}, Qt::LeftButton);
    EXPECT_FALSE(panel->View().RubberBand().isNull());
    // Built by hand instead of with QTest::keyClick, because the accepted flag has to be read
    // after delivery.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&panel->ShapePanel(), &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_TRUE(panel->View().RubberBand().isNull());
    // The mode is still mmZoomRect, so the late release must not zoom to the band that Esc has
    // just dropped.
    ReleaseSurface({300, 250}, Qt::LeftButton);
    EXPECT_FLOAT_EQ(panel->View().Zoom(), fitted);
    // With nothing to abort, Esc is left to the window (a dialog's Storno).
    QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&panel->ShapePanel(), &again);
    // Qt offers an ignored key event to the parent widgets in turn, so this also shows that no
    // widget up to the panel took it.
    EXPECT_FALSE(again.isAccepted());
}

TEST_F(PanelTest, ClickOnAHoleTheProgramDoesNotKnowIsIgnored)
{
    Show(*panel);
    const int id = AddPartRow(RectRecord(600, 300));
    panel->SetCurrentShape(id);
    TShape *shape = panel->CurrentShape();
    // A hole only the library holds.
    TShapeRecord hole = RectRecord(200, 100);
    int idHole = 0;
    // Goes straight to the library and past TShape, so the shape object has no hole with this id
    // although the library draws and picks it.
    ASSERT_EQ(SHPDB_AddStoredShapeHole(
                  panel->Shapes()->nCID(), shape->IdShape(), &hole, 200, 100, 0, 0, 0, &idHole),
        0);
    panel->Redraw();
    const TShapeRecord before = shape->Record();
    // The hole starts at (200, 100) and is 200 mm long, so (300, 100) is the middle of that edge.
    const QPoint onHole = At({300, 100}) + QPoint(0, 2); // the hole's top edge
    // PickSegment works in device pixels, whereas ClickSurface takes the logical point.
    const QPoint device = panel->View().ToDevice(onHole);
    // Makes sure the point really hits the hole; otherwise the empty log below would prove
    // nothing.
    ASSERT_EQ(shape->PickSegment(device.x(), device.y(), 5).HoleId, idHole);
    log.clear();
    ClickSurface(onHole);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
    EXPECT_TRUE(SameRecord(shape->Record(), before));
}

TEST_F(PanelTest, ContainerFromElsewhereIsDrawnAndLetGoWhenThePanelCloses)
{
    // As the cutting plan shows its boards: a plain panel, every shape visible.
    auto plain = std::make_unique<TShpdbPanel>();
    Show(*plain);
    // The board is loaded into the fixture's container and not into the panel's own, which
    // AttachShapes then replaces.
    TShape *board = shapes->LoadShape(AddPartRow(RectRecord(2000, 1000)), true);
    board->AddHole(RectRecord(100, 100), 200, 200, 0, 0, 0);
    plain->AttachShapes(shapes);
    EXPECT_EQ(plain->Shapes(), shapes);
    EXPECT_EQ(plain->CurrentShape(), nullptr);
    const QImage &buffer = plain->ShapePanel().Buffer();
    // No shape is current, yet the middle of the surface is not white, so attaching the container
    // is enough to draw its board.
    EXPECT_NE(buffer.pixel(buffer.width() / 2, buffer.height() / 2), qRgb(255, 255, 255));
    int changes = 0;
    plain->OnShapeAfterChangeParam = [&](TShapeBase *, TParamsKind, const QString &) { ++changes; };
    // The container outlives the panel here. The buffer reference taken above dies with the panel
    // and must not be used from this point on.
    plain.reset();
    // A device left behind would have the container draw into a surface that is gone.
    EXPECT_FALSE(shapes->DrawParams().HasDevice());
    shapes->ZoomParams().ZoomFit(true, true); // no handler of the closed panel runs
    EXPECT_EQ(changes, 0);
}
