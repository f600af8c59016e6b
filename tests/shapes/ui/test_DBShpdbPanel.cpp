// SPDX-License-Identifier: GPL-3.0-or-later
// The data-aware shape panel following a part list on a real SQLite file.
#include "dataset/uQueryDataset.h"
#include "uPanelFixture.h"

#include <QApplication>

namespace {

// Binds the shape panel to a dataset over the part table and checks which shape is current as the
// dataset opens, moves, inserts and posts. The part rows live in a real database, so what the
// panel saved is checked by reading the row back. Shapes already visited stay loaded in the panel,
// and several tests rely on that cache. The dataset needs the connection made by the base fixture,
// and the panel has to go before the dataset it points to.
class DBPanelTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        parts = std::make_unique<TQueryDataset>(connection->Database(),
            QStringLiteral("SELECT idKorpusDilce, EvCislo, Typ FROM kd_KorpusDilce "
                           "ORDER BY idKorpusDilce"));
        parts->SetUpdateTable(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"));
    }
    void TearDown() override
    {
        // The panel was given a plain pointer to parts, so it is destroyed first.
        panel.reset();
        parts.reset();
        PanelTest::TearDown();
    }
    // Gives -1 when no shape is current, a value no stored row is expected to have as its key.
    int CurrentId() const { return panel->CurrentShape() ? panel->CurrentShape()->Id() : -1; }

    std::unique_ptr<TQueryDataset> parts;
};

} // namespace

TEST_F(DBPanelTest, CurrentShapeFollowsTheRowAndNeverLoadsShapeZero)
{
    Show(*panel);
    panel->SetDataSource(parts.get());
    EXPECT_EQ(CurrentId(), -1); // closed
    parts->Open();
    EXPECT_EQ(CurrentId(), -1); // empty
    EXPECT_FALSE(panel->Editing());
    parts->Close();

    // The rows are added while the dataset is closed; opening it runs the query again and finds
    // them.
    const int a = AddPartRow(RectRecord(600, 300));
    const int b = AddPartRow(RectRecord(400, 200));
    parts->Open();
    EXPECT_EQ(CurrentId(), a);
    EXPECT_TRUE(panel->Editing());
    parts->Next();
    EXPECT_EQ(CurrentId(), b);
    // The inserted row has no key until it is posted, so there is no shape to show and nothing to
    // edit.
    parts->Insert();
    EXPECT_EQ(CurrentId(), -1);
    EXPECT_FALSE(panel->Editing());
    parts->Cancel();
    EXPECT_NE(CurrentId(), -1);
    parts->Edit();
    parts->SetValue(QStringLiteral("EvCislo"), QStringLiteral("Nový"));
    parts->Post();
    EXPECT_NE(CurrentId(), -1);
    parts->Close();
    EXPECT_EQ(CurrentId(), -1);
    // The row had no key during the insert, and that must not be taken for id 0. The count of 2
    // stands for a and b alone.
    EXPECT_EQ(panel->Shapes()->FindLoaded(0), nullptr);
    EXPECT_EQ(panel->Shapes()->Count(), 2);
}

TEST_F(DBPanelTest, OnlyTheCurrentRowsShapeIsVisible)
{
    const int a = AddPartRow(RectRecord(600, 300));
    AddPartRow(RectRecord(400, 200));
    Show(*panel);
    panel->SetDataSource(parts.get());
    parts->Open();
    parts->Next();
    // Moving on keeps the first shape loaded and merely hides it, so the count is 2 while one is
    // visible.
    EXPECT_EQ(panel->Shapes()->Count(), 2);
    EXPECT_EQ(panel->Shapes()->VisibleCount(), 1);
    EXPECT_FALSE(panel->Shapes()->FindLoaded(a)->Visible());
}

TEST_F(DBPanelTest, InsertedRowShowsItsShapeOncePosted)
{
    Show(*panel);
    panel->SetDataSource(parts.get());
    parts->Open();
    parts->Append();
    parts->SetValue(QStringLiteral("EvCislo"), QStringLiteral("Police"));
    parts->SetValue(QStringLiteral("Typ"), QStringLiteral("X"));
    EXPECT_EQ(CurrentId(), -1);
    parts->Post();
    // The database assigns the key on Post, and the panel must pick it up without the row being
    // visited again.
    const int key = parts->AsInteger(QStringLiteral("idKorpusDilce"));
    EXPECT_GT(key, 0);
    EXPECT_EQ(CurrentId(), key);
}

TEST_F(DBPanelTest, RowWithoutKeyShowsNoShape)
{
    AddPartRow(RectRecord(600, 300));
    // The key column is present but NULL in its one row, unlike an empty dataset, which has no row
    // at all.
    TQueryDataset keyless(connection->Database(),
        QStringLiteral("SELECT CAST(NULL AS INTEGER) AS idKorpusDilce, EvCislo "
                       "FROM kd_KorpusDilce"));
    Show(*panel);
    panel->SetDataSource(&keyless);
    keyless.Open();
    EXPECT_EQ(CurrentId(), -1);
    EXPECT_EQ(panel->Shapes()->Count(), 0);
    // The dataset is local and ends with this test, before TearDown destroys the panel, so the
    // panel must let go of it here.
    panel->SetDataSource(nullptr);
}

TEST_F(DBPanelTest, ShapeAskedForBeforeTheFirstPaintIsShownWhenReady)
{
    const int id = AddPartRow(RectRecord(600, 300));
    // The panel has not been shown yet, so the request is only remembered: the log stays empty
    // until Show, and then the change is reported exactly once.
    panel->SetCurrentShape(id);
    EXPECT_TRUE(log.isEmpty());
    Show(*panel);
    EXPECT_EQ(CurrentId(), id);
    EXPECT_EQ(log, QStringList{QStringLiteral("change %1").arg(id)});
    // Proves that the shape was really drawn, not just made current.
    EXPECT_GT(NonWhitePixels(), 1000);
}

TEST_F(DBPanelTest, HostAdjustmentIsStoredAndEventsComeInOrder)
{
    const int id = AddPartRow(RectRecord(600, 300));
    Show(*panel);
    panel->OnShapeChange = [&](TShpdbPanel *, TShape &shape, bool &modified) {
        log << QStringLiteral("change");
        shape.EditRecord([&](TShapeRecord &record) { record.Width = 550; });
        // Tells the panel that the host changed the shape. The row then has to hold the width 550
        // in place of 600, as ReadBack confirms below.
        modified = true;
    };
    panel->OnShapeAfterChangeParam = [&](TShapeBase *, TParamsKind kind, const QString &name) {
        log << QStringLiteral("after %1 %2").arg(int(kind)).arg(name);
    };
    // Drops whatever was logged before, so the first entry belongs to this change of shape.
    log.clear();
    panel->SetCurrentShape(id);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first(), QStringLiteral("change"));
    EXPECT_TRUE(log.contains(QStringLiteral("after 3 ZoomFit")));
    // The host must have its say before the view is fitted, otherwise the zoom would be worked out
    // for the old width.
    EXPECT_LT(
        log.indexOf(QStringLiteral("change")), log.indexOf(QStringLiteral("after 3 ZoomFit")));
    EXPECT_FLOAT_EQ(ReadBack(id).Width, 550);

    // Making no shape current tells the host nothing.
    log.clear();
    panel->SetCurrentShape(-1);
    EXPECT_FALSE(log.contains(QStringLiteral("change")));
}

TEST_F(DBPanelTest, DetailWindowWritesBackOnlyTheShapeOnShow)
{
    const int a = AddPartRow(RectRecord(600, 300));
    const int b = AddPartRow(RectRecord(400, 200));
    Show(*panel);
    panel->SetDataSource(parts.get());
    parts->Open();
    parts->Next();
    ASSERT_EQ(CurrentId(), b);
    ASSERT_EQ(panel->Shapes()->Count(), 2); // a is cached from the first row

    // Another seat changes part a meanwhile.
    {
        // Separate instances stand for the other seat. The row of a becomes 610 wide while the
        // copy cached in the panel still says 600.
        TInstances other;
        TShapes &seat = *other.Instance(other.NewInstance());
        Bind(seat);
        TShape *shape = seat.LoadShape(a, true);
        shape->EditRecord([&](TShapeRecord &record) { record.Width = 610; });
        shape->UpdateStored();
        shape->Save();
    }
    int changes = 0;
    panel->OnShapeChange = [&](TShpdbPanel *, TShape &, bool &) { ++changes; };
    // Has to be arranged before ShowDetail, which returns only once the detail window has been
    // closed.
    OnNextDialog([](QWidget &window) {
        auto *detail = window.findChild<TShpdbPanel *>();
        ASSERT_NE(detail, nullptr);
        // Lets the window finish its pending work before its panel is used.
        QApplication::processEvents();
        detail->SetCurrentStored(detail->Shapes()->At(1)->IdShape());
        detail->CurrentShape()->EditRecord([&](TShapeRecord &record) { record.BandMask = 1u; });
        detail->CurrentShape()->UpdateStored();
        window.close();
    });
    panel->ShowDetail();
    EXPECT_FALSE(panel->DetailOpen());
    // Work in the detail window is not reported to the host as a change of shape.
    EXPECT_EQ(changes, 0);
    // Writing back all cached shapes would return a to 600 and lose the other seat's change.
    EXPECT_FLOAT_EQ(ReadBack(a).Width, 610);
    EXPECT_EQ(ReadBack(b).BandMask, 1u);
    // The panel that opened the window must show the edit as well, not only the row.
    EXPECT_EQ(panel->CurrentShape()->Record().BandMask, 1u);
}
