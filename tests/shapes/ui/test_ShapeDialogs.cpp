// SPDX-License-Identifier: GPL-3.0-or-later
// The corner, edge and hole dialogs and the detail window as the user meets
// them: fields, pictures, Enter and Esc, refusals, a decimal comma, and what
// OK and Storno leave in the part and its row.
#include "shapes/test_ShapesFixture.h"
#include "shapes/ui/uFrmEditCorner.h"
#include "shapes/ui/uFrmEditHole.h"
#include "shapes/ui/uFrmEditSide.h"
#include "shapes/ui/uFrmShapeDetail.h"
#include "shapes/ui/uShapeEditDialogs.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/uShapeHole.h"

#include <functional>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Drives the dialogs the way a user would, finding their widgets by object name and sending real
// key events. Some tests build a dialog, show it and inspect it directly. Others call EditCorner,
// EditSide or EditHole, which return only when the dialog closes, so the answer has to be arranged
// beforehand with AnswerNextModal. The hole tests also need a stored part and a host panel, which
// HoleDialogTest supplies. Beside the dialog's own state, the tests check the value, the part and,
// for a cancelled hole, the stored row.
QLineEdit *Field(QWidget &dialog, const char *name)
{
    return dialog.findChild<QLineEdit *>(QLatin1String(name));
}

// Types into a field as the user does (replacing what it holds).
void Type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    // Clears the selection first, so an empty text would leave the field empty. The dialog sees
    // each key as a separate change.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Runs `answer` on the modal dialog that the next exec() opens.
void AnswerNextModal(const std::function<void(QWidget &)> &answer)
{
    // The timer fires once an event loop runs, which is inside exec() of the dialog opened next.
    // The function is captured by copy because the argument may be a temporary that is gone by
    // then.
    QTimer::singleShot(0, [answer] {
        QWidget *modal = QApplication::activeModalWidget();
        // Ends only this callback when it fails, not the test that arranged it.
        ASSERT_NE(modal, nullptr);
        answer(*modal);
    });
}

class ShapeDialogsTest : public ShapesTest
{
protected:
    // The scripted user interface collects warnings as texts, so a refusal does not stop the test
    // with a message box.
    QStringList Warnings() { return data.Ui().Texts(TScriptedUserInterface::TKind::Warning); }
};

} // namespace

TEST_F(ShapeDialogsTest, CornerDialogShowsTheCornerAndItsEnabledFields)
{
    TFRMEditCorner dialog(eiCornerBR, {coDoubleNotchChamfered, {40, 30, 8, 6}});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Ořezání rohu - spodní pravý roh"));
    EXPECT_EQ(dialog.size(), QSize(664, 344));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("cbOperace"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lvOperace"));
    ASSERT_TRUE(combo && list);
    // The combo box and the picture list offer the same nine operations, and the tests below
    // expect one index to select the same entry in both.
    ASSERT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->itemText(8), QStringLiteral("výřez dvojitý pravoúhlý seříznutý"));
    EXPECT_EQ(list->count(), 9);
    EXPECT_EQ(list->iconSize(), QSize(32, 32));
    EXPECT_EQ(combo->currentIndex(), 8);
    EXPECT_EQ(list->currentRow(), 8);
    EXPECT_EQ(Field(dialog, "edUsekX")->text(), QStringLiteral("40"));
    EXPECT_TRUE(Field(dialog, "edDoplnekUsek2")->isEnabled());

    list->setCurrentRow(7); // the 45-degree chamfer, chosen by its picture
    EXPECT_EQ(combo->currentIndex(), 7);
    // One length describes a 45-degree chamfer, so the X field is locked and the first extra field
    // takes over under another label.
    EXPECT_FALSE(Field(dialog, "edUsekX")->isEnabled());
    EXPECT_TRUE(Field(dialog, "edDoplnekUsek1")->isEnabled());
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblDoplnekUsek1"))->text(),
        QStringLiteral("Délka hrany :"));
    // Now the choice goes through the combo box, to show that the two lists follow each other both
    // ways and the label changes back.
    combo->setCurrentIndex(2);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(dialog.findChild<QLabel *>(QStringLiteral("lblDoplnekUsek1"))->text(),
        QStringLiteral("Doplňující úsek :"));
}

TEST_F(ShapeDialogsTest, ChamferedNotchSwitchedToAChamferAnswersZeroExtraLegs)
{
    TCornerOpValue value{coDoubleNotchChamfered, {40, 30, 8, 6}};
    AnswerNextModal([](QWidget &modal) {
        // Goes from entry 8 to entry 1, a plain chamfer. The legs 40 and 30 are kept, while the
        // extra legs 8 and 6, which a chamfer does not use, must come back as 0.
        modal.findChild<QComboBox *>(QStringLiteral("cbOperace"))->setCurrentIndex(1);
        // Enter is OK also where the focus is in the picture list.
        auto *list = modal.findChild<QListWidget *>(QStringLiteral("lvOperace"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
    });
    ASSERT_TRUE(EditCorner(nullptr, eiCornerTL, value));
    EXPECT_EQ(value.Code, coChamfer);
    EXPECT_FLOAT_EQ(value.Param.X, 40);
    EXPECT_FLOAT_EQ(value.Param.Y, 30);
    EXPECT_FLOAT_EQ(value.Param.A, 0);
    EXPECT_FLOAT_EQ(value.Param.B, 0);
}

TEST_F(ShapeDialogsTest, CornerDialogRefusesZeroAndTakesADecimalComma)
{
    TFRMEditCorner dialog(eiCornerTL, {coChamfer, {40, 30, 0, 0}});
    dialog.show();
    Type(Field(dialog, "edUsekX"), QStringLiteral("0"));
    QTest::keyClick(Field(dialog, "edUsekX"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    // Rejected is also the result of a QDialog that has not been closed yet, so it is the
    // visibility above that shows the dialog was not cancelled.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(Warnings(), QStringList{QStringLiteral("Zadejte prosím nenulové hodnoty")});
    // The dialog must still be usable after the refusal, and 12,5 has to be read as 12.5.
    Type(Field(dialog, "edUsekX"), QStringLiteral("12,5"));
    QTest::keyClick(Field(dialog, "edUsekX"), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FLOAT_EQ(dialog.Value().Param.X, 12.5f);
}

TEST_F(ShapeDialogsTest, EscapeIsStornoAndLeavesTheValue)
{
    TCornerOpValue corner{coChamfer, {40, 30, 0, 0}};
    AnswerNextModal([](QWidget &modal) {
        // The typed 99 must not reach corner, which still holds 40 after Esc.
        Type(Field(modal, "edUsekX"), QStringLiteral("99"));
        QTest::keyClick(Field(modal, "edUsekX"), Qt::Key_Escape);
    });
    EXPECT_FALSE(EditCorner(nullptr, eiCornerTL, corner));
    EXPECT_FLOAT_EQ(corner.Param.X, 40);

    TEdgeOpValue edge{eoCutCentredRect, {0, 5, 40, 5, 20, 20}};
    AnswerNextModal([](QWidget &modal) {
        // Esc is sent to the combo box here, to show that it closes the dialog from there as well.
        QTest::keyClick(modal.findChild<QComboBox *>(QStringLiteral("cbOperace")), Qt::Key_Escape);
    });
    EXPECT_FALSE(EditSide(nullptr, eiEdgeT, edge));
    EXPECT_EQ(edge.Code, eoCutCentredRect);
}

TEST_F(ShapeDialogsTest, EdgeDialogPicturesFieldsAndDefaults)
{
    TFRMEditSide top(eiEdgeT, {eoCutFromPrevRectCorner, {30, 5, 40, 5, 20, 20}});
    EXPECT_EQ(top.windowTitle(), QStringLiteral("Výřez do hrany - horní hrana"));
    EXPECT_EQ(top.size(), QSize(818, 617));
    // Pictures for a horizontal edge lie flat at 192 x 64; those for the right edge below stand
    // upright at 64 x 192.
    EXPECT_EQ(top.OperaceList()->iconSize(), QSize(192, 64));
    EXPECT_EQ(top.OperaceList()->count(), 7);
    EXPECT_TRUE(Field(top, "edUmisteni")->isEnabled());
    // This operation needs no placement, so the field is locked and its former 30 becomes 0.
    top.OperaceCombo()->setCurrentIndex(1);
    EXPECT_FALSE(Field(top, "edUmisteni")->isEnabled());
    EXPECT_EQ(Field(top, "edUmisteni")->text(), QStringLiteral("0"));
    // A zero length does not survive a change of operation: the dialog replaces it with the
    // default 500.
    Type(Field(top, "edDelkaHrany"), QStringLiteral("0"));
    top.OperaceCombo()->setCurrentIndex(2);
    EXPECT_EQ(Field(top, "edDelkaHrany")->text(), QStringLiteral("500"));
    // Changed to code 0 the edge answers the defaults.
    top.OperaceList()->setCurrentRow(0);
    const TEdgeOpValue none = top.Value();
    EXPECT_EQ(none.Code, eoNormal);
    EXPECT_FLOAT_EQ(none.Param.P, 0);
    EXPECT_FLOAT_EQ(none.Param.SW, 0);
    EXPECT_FLOAT_EQ(none.Param.W, 500);
    EXPECT_FLOAT_EQ(none.Param.EW, 0);
    EXPECT_FLOAT_EQ(none.Param.SH, 100);
    EXPECT_FLOAT_EQ(none.Param.EH, 100);

    // Code 9 lies beyond the seven entries counted above, and the dialog then opens on entry 0.
    TFRMEditSide right(eiEdgeR, {9, {}});
    EXPECT_EQ(right.windowTitle(), QStringLiteral("Výřez do hrany - pravá hrana"));
    EXPECT_EQ(right.OperaceList()->iconSize(), QSize(64, 192));
    EXPECT_EQ(right.Index(), 0);
}

TEST_F(ShapeDialogsTest, EdgeDialogTakesADecimalCommaAndEnter)
{
    TEdgeOpValue edge{eoCutFromStartRealCorner, {30, 5, 40, 5, 20, 20}};
    AnswerNextModal([](QWidget &modal) {
        Type(Field(modal, "edUmisteni"), QStringLiteral("30,25"));
        // Key_Enter is the key on the numeric pad, while the corner tests press Key_Return; both
        // have to act as OK.
        QTest::keyClick(Field(modal, "edUmisteni"), Qt::Key_Enter);
    });
    ASSERT_TRUE(EditSide(nullptr, eiEdgeL, edge));
    EXPECT_FLOAT_EQ(edge.Param.P, 30.25f);
    EXPECT_FLOAT_EQ(edge.Param.W, 40);
}

class HoleDialogTest : public ShapeDialogsTest
{
protected:
    // Adds a 600 x 300 part row and loads its shape with automatic saving on, so a change to the
    // part can reach the row without a call to Save. The shape belongs to shapes; the caller only
    // borrows it.
    TShape &Part(float angle = 0)
    {
        shapes->SetAutoSave(true);
        const int id = AddPartRow(RectRecord(600, 300));
        TShape &part = *shapes->LoadShape(id, true);
        if (angle != 0)
            part.SetAngle(angle);
        return part;
    }

    // Made after the fixture has started the shape library.
    void SetUp() override
    {
        ShapeDialogsTest::SetUp();
        hostPanel = std::make_unique<TShpdbPanel>();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the panel goes while the shape library is still running.
        hostPanel.reset();
        ShapeDialogsTest::TearDown();
    }

    std::unique_ptr<TShpdbPanel> hostPanel;
    TShpdbPanel &host() { return *hostPanel; }
};

TEST_F(HoleDialogTest, NewHoleNumbersAndOkAddsIt)
{
    TShape &part = Part();
    // No hole is passed, so the dialog offers a new one. Its 200 x 100 opening lies in the middle
    // of the part: (600 - 200) / 2 = 200 across and (300 - 100) / 2 = 100 down.
    TFRMEditHole dialog(host(), part, nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Otvory v desce"));
    EXPECT_EQ(Field(dialog, "edDelka")->text(), QStringLiteral("200"));
    EXPECT_EQ(Field(dialog, "edHloubka")->text(), QStringLiteral("100"));
    EXPECT_EQ(Field(dialog, "edUmisteniX")->text(), QStringLiteral("200"));
    EXPECT_EQ(Field(dialog, "edUmisteniY1")->text(), QStringLiteral("100"));
    EXPECT_EQ(Field(dialog, "edStredX")->text(), QStringLiteral("100"));
    EXPECT_EQ(Field(dialog, "edNatoceni")->text(), QStringLiteral("0,0"));
    EXPECT_FALSE(Field(dialog, "edUmisteniY2")->isEnabled());
    EXPECT_TRUE(
        dialog.findChild<QLabel *>(QStringLiteral("imgPlatnost"))->property("valid").toBool());
    Type(Field(dialog, "edDelka"), QStringLiteral("250"));
    // The centre follows the length at once, as half of it: 250 / 2 = 125.
    EXPECT_EQ(Field(dialog, "edStredX")->text(), QStringLiteral("125"));
    Type(Field(dialog, "edNatoceni"), QStringLiteral("12,5"));
    // The preview takes the angle while it is being typed, before OK.
    EXPECT_FLOAT_EQ(dialog.Editor().PreviewHole()->Angle(), 12.5f);
    Type(Field(dialog, "edNatoceni"), QStringLiteral("0"));
    QTest::keyClick(Field(dialog, "edDelka"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The part has no hole until the dialog is accepted, and then exactly the one with the edited
    // length.
    ASSERT_EQ(part.HoleCount(), 1);
    EXPECT_FLOAT_EQ(part.HoleAt(0)->Record.Width, 250);
    EXPECT_FLOAT_EQ(part.HoleAt(0)->X(), 200);
}

TEST_F(HoleDialogTest, AnInvalidHoleKeepsTheDialogOpen)
{
    TShape &part = Part();
    TFRMEditHole dialog(host(), part, nullptr);
    dialog.show();
    // A hole 200 long placed at 500 would end at 700, beyond the 600 of the part.
    Type(Field(dialog, "edUmisteniX"), QStringLiteral("500"));
    EXPECT_FALSE(
        dialog.findChild<QLabel *>(QStringLiteral("imgPlatnost"))->property("valid").toBool());
    QTest::keyClick(Field(dialog, "edUmisteniX"), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Warnings(), QStringList{QStringLiteral("Otvor není správně zadán.")});
    EXPECT_EQ(part.HoleCount(), 0);
    dialog.findChild<QPushButton *>(QStringLiteral("btnVystredit"))->click();
    // Pulled back to end at the edge, where the 5 mm clearance is still missing.
    EXPECT_EQ(Field(dialog, "edUmisteniX")->text(), QStringLiteral("400"));
    EXPECT_FLOAT_EQ(dialog.Editor().PreviewHole()->X(), 400);
    // The hole now ends at 590, which leaves 10 mm to the edge and satisfies the clearance.
    Type(Field(dialog, "edUmisteniX"), QStringLiteral("390"));
    EXPECT_TRUE(
        dialog.findChild<QLabel *>(QStringLiteral("imgPlatnost"))->property("valid").toBool());
    QTest::keyClick(Field(dialog, "edUmisteniX"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(part.HoleCount(), 1);
}

TEST_F(HoleDialogTest, DistanceFromTheLowerEdgeAndThePreviewSwitch)
{
    TShape &part = Part();
    TFRMEditHole dialog(host(), part, nullptr);
    dialog.show();
    dialog.findChild<QCheckBox *>(QStringLiteral("cbVzdalenost"))->setChecked(true);
    EXPECT_TRUE(Field(dialog, "edUmisteniY2")->isEnabled());
    EXPECT_FALSE(Field(dialog, "edUmisteniY1")->isEnabled());
    // The distance is measured from the lower edge of the part to the hole, so the upper one
    // follows as 300 - 100 - 20 = 180.
    Type(Field(dialog, "edUmisteniY2"), QStringLiteral("20"));
    EXPECT_EQ(Field(dialog, "edUmisteniY1")->text(), QStringLiteral("180"));
    EXPECT_FLOAT_EQ(dialog.Editor().PreviewHole()->Y(), 180);
    dialog.findChild<QCheckBox *>(QStringLiteral("cbNahled"))->setChecked(false);
    EXPECT_EQ(dialog.width(), 523);
    // Asks whether the preview itself is hidden, independently of whether the dialog is on screen.
    EXPECT_FALSE(dialog.Preview().isVisibleTo(&dialog));
    dialog.findChild<QCheckBox *>(QStringLiteral("cbNahled"))->setChecked(true);
    EXPECT_EQ(dialog.width(), 1010);
}

TEST_F(HoleDialogTest, OnATurnedPartTheTopLeftButtonEditsTheDisplayedCorner)
{
    // With the part turned by 90 degrees, the corner displayed at the top left is the top right
    // one in the record.
    TShape &part = Part(90);
    TFRMEditHole dialog(host(), part, nullptr);
    dialog.show();
    AnswerNextModal([](QWidget &modal) {
        // The corner dialog speaks of the corner as displayed, not as recorded.
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Ořezání rohu - horní levý roh"));
        modal.findChild<QComboBox *>(QStringLiteral("cbOperace"))->setCurrentIndex(3);
        Type(Field(modal, "edUsekX"), QStringLiteral("30"));
        Type(Field(modal, "edUsekY"), QStringLiteral("20"));
        Type(Field(modal, "edDoplnekUsek1"), QStringLiteral("10"));
        QTest::keyClick(Field(modal, "edUsekX"), Qt::Key_Return);
    });
    // Opens the corner dialog and returns only after the callback above has closed it.
    dialog.findChild<QToolButton *>(QStringLiteral("sbTL"))->click();
    const TShapeRecord &hole = dialog.Editor().PreviewHole()->Record;
    EXPECT_EQ(hole.CornerOp[ciTR], coDoubleSlantV);
    // The quarter turn also swaps the legs: the typed X 30 and Y 20 are recorded as X 20 and Y 30.
    EXPECT_FLOAT_EQ(CornerParamOf(hole, ciTR).X, 20);
    EXPECT_FLOAT_EQ(CornerParamOf(hole, ciTR).Y, 30);
    EXPECT_EQ(hole.CornerOp[ciTL], coNormal);
    // Editing a corner must leave the length and the placement of the hole alone.
    EXPECT_EQ(Field(dialog, "edDelka")->text(), QStringLiteral("200"));
    EXPECT_EQ(Field(dialog, "edUmisteniX")->text(), QStringLiteral("200"));
}

TEST_F(HoleDialogTest, StornoWithAutoSaveLeavesShapeAndRowUntouched)
{
    TShape &part = Part();
    THole *hole = part.AddHole(RectRecord(120, 60), 300, 200, 0, 0, 0);
    // Saved before the dialog opens, so the stored bytes, the record and the position taken here
    // are what Storno has to leave.
    part.Save();
    const QByteArray stored = StoredValue(part.Id());
    const TShapeRecord holeRecord = hole->Record;
    bool changed = false;
    // Any change reported to the host would set the flag and also ask for the shape to be saved,
    // so an edit leaking out of the dialog shows up in the checks below.
    host().OnShapeChange = [&](TShpdbPanel *, TShape &, bool &modified) {
        changed = true;
        modified = true;
    };
    AnswerNextModal([](QWidget &modal) {
        // Several kinds of edits are made before Esc, two typed and one by a button, because none
        // of them may outlast the dialog.
        Type(Field(modal, "edDelka"), QStringLiteral("90"));
        Type(Field(modal, "edUmisteniX"), QStringLiteral("10"));
        modal.findChild<QPushButton *>(QStringLiteral("btnVynulovat"))->click();
        QTest::keyClick(Field(modal, "edDelka"), Qt::Key_Escape);
    });
    EXPECT_FALSE(EditHole(nullptr, host(), part, hole));
    EXPECT_FALSE(changed);
    // Automatic saving is on, so even a passing change to the part could have reached the row; the
    // bytes must be the same as before.
    EXPECT_EQ(StoredValue(part.Id()), stored);
    EXPECT_TRUE(SameRecord(hole->Record, holeRecord));
    EXPECT_FLOAT_EQ(hole->X(), 300);
    EXPECT_EQ(part.HoleCount(), 1);
}

TEST_F(HoleDialogTest, DetailWindowMakesTheSingleShapeCurrent)
{
    TShape &part = Part();
    part.SetVisible(true);
    TShapeDetailRequest request;
    request.Prepare = [&](TShpdbPanel &detail) {
        // The detail panel works on copies of the shapes, made before its window is shown.
        shapes->CopyTo(detail.DefaultShapes(), true);
        // Closes the window as soon as its event loop runs, otherwise ShowShapeDetail would wait
        // for a user.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    };
    int current = -1;
    QString title;
    request.Finish = [&](TShpdbPanel &detail) {
        // Reads the state into local variables while the detail panel still exists; it is not to
        // be used after ShowShapeDetail returns.
        current = detail.CurrentShape() ? detail.CurrentShape()->Id() : -1;
        title = detail.window()->windowTitle();
        EXPECT_TRUE(
            detail.window()->isMaximized() || detail.window()->windowState() & Qt::WindowMaximized);
    };
    ShowShapeDetail(nullptr, request);
    // The test never chooses a shape for the detail panel, so being the only one copied is enough
    // to make it current.
    EXPECT_EQ(current, part.Id());
    EXPECT_EQ(title, QStringLiteral("Zobrazení detailu"));
}
