// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/uShellFixture.h"

#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "catalogue/ui/uFrmDilceTyp.h"
#include "catalogue/ui/uFrmOlepeni.h"
#include "catalogue/ui/uFrmPrevodnik.h"
#include "catalogue/ui/uFrmSklad.h"
#include "data/uDMChanges.h"
#include "data/uDMDatabase.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "widgets/uDBGrid.h"
#include "widgets/uFrmPicture.h"
#include "widgets/uQtUserInterface.h"
#include "widgets/uWidgetProcs.h"

#include <functional>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <vector>

namespace {

using TKind = TScriptedUserInterface::TKind;

// The editors over the orders and a catalogue on each engine.
class TEditorTest : public OnEngines<TShellTest>
{
protected:
    // Opens the window through the main window and looks it up again under the same action name.
    // On failure it records a non-fatal failure with the error texts gathered so far and returns
    // null, so the caller must assert on the result before using it.
    template <class TWindow> TWindow *Open(const char *action)
    {
        Main().OpenChild(QLatin1String(action));
        // The cast gives null both when no child stands under this name and when the child is of
        // another class.
        auto *window = dynamic_cast<TWindow *>(Main().ChildWindow(QLatin1String(action)));
        // EXPECT and not ASSERT: a fatal assertion does a bare return, which does not compile in a
        // function that returns a value.
        EXPECT_NE(window, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        return window;
    }

    // Both helpers ask DMDatabase() again on every call, so they mean the program's current
    // module. A test with a second module must take the connection from that module itself.
    static QSqlDatabase Catalogue() { return DMDatabase()->ADOConnectionKorpus(); }
    static QSqlDatabase Orders() { return DMDatabase()->ADOConnectionZakazka(); }

    // Gives null when the window has no action of that name. The tests use the result unchecked,
    // so a renamed action has to be renamed in them too.
    static QAction *Act(TFRMChild *window, const char *name)
    {
        return window->findChild<QAction *>(QLatin1String(name));
    }

    // Moves the grid (and so the dataset) onto the row whose field has the value.
    static void GoTo(TFRMLookupEditor *editor, const QString &field, const QVariant &value)
    {
        // A failed assertion here leaves only this helper. The calling test is marked as failed
        // but runs on, with the dataset on whatever row it was.
        ASSERT_TRUE(editor->Dataset()->Locate(field, value));
    }

    // Clicks a grid title the way the user does.
    static void ClickTitle(TDBGrid *grid, int column)
    {
        // The click lands in the middle of the section, away from the edges where a header starts
        // a resize: a section at 100 that is 80 wide is hit at x = 140. The section position is
        // relative to the viewport, which is also the widget that receives the header's mouse
        // events.
        QHeaderView *header = grid->horizontalHeader();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // Reads the field row by row in the dataset's present order. Rows are addressed by index,
    // without Locate or a move of the grid, so the order can also be checked while a row is being
    // edited.
    static QStringList Column(TFRMLookupEditor *editor, const QString &field)
    {
        QStringList values;
        const TDatasetField &f = editor->Dataset()->FieldByName(field);
        for (int row = 0; row < editor->Dataset()->RecordCount(); ++row)
            values << editor->Dataset()->RowValue(row, f).toString();
        return values;
    }

    // The number of rows of `from` (a table, with a WHERE clause when given).
    static int CountRows(const QSqlDatabase &db, const QString &from)
    {
        return SelectValue(db, QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt();
    }

    // A trigger that makes every `event` ("INSERT", "UPDATE") on the table fail.
    static void RefuseWrites(
        const QSqlDatabase &db, const char *trigger, const char *event, const char *table)
    {
        // The message is what the tests look for in the error text to tell this refusal from any
        // other failure, so it must change together with them.
        CreateRefusingTrigger(db, QLatin1String(trigger),
            QStringLiteral("BEFORE ") + QLatin1String(event), QLatin1String(table),
            QStringLiteral("zápis odmítnut"));
    }

    // Three boards whose stored order is neither their length nor their count order.
    static void AddThreeBoards()
    {
        // Sorted by length these read 2070, 2800, 3050; by count 2, 7, 12; by decor Akát, Buk,
        // dub. Several tests spell out these sequences, so a changed row means changed
        // expectations there.
        ExecSql(Orders(),
            QStringLiteral("INSERT INTO kd_Sklad (Delka, Pocet, Dekor) VALUES "
                           "(2800, 7, 'dub'), (2070, 2, 'Buk'), (3050, 12, 'Akát')"));
    }

    // Gives the part kind `from` the code `to` and saves it.
    static bool SaveKodAs(TFRMLookupEditor *editor, const QString &from, const QString &to)
    {
        // Returns what SaveRecord returned, so one helper serves renames that should succeed and
        // renames that should fail. After a false result the row is still pending, and the caller
        // has to cancel it before moving on.
        GoTo(editor, QStringLiteral("Kod"), from);
        editor->Dataset()->Edit();
        editor->Dataset()->SetValue(QStringLiteral("Kod"), to);
        return editor->SaveRecord();
    }

    static QStringList Items(const QComboBox &combo)
    {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    // Qt gives keyboard focus and shortcuts only to the active window, so tests that send keys or
    // check the focus call this first. It waits, because activation comes from the window system
    // and is not immediate.
    void ActivateMain()
    {
        Main().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main()));
    }
};

KORVEL_ENGINES(TEditorTest);

} // namespace

TEST_P(TEditorTest, EditorsOpenOnceWithTheirCaptionsAndLeaveTheWindowMenuWhenClosed)
{
    struct TCase
    {
        const char *action;
        const char *caption;
    };
    for (const TCase &c :
        {TCase{"aSouborSklad", "Sklad desek"}, TCase{"aCiselnikyPrevodnik", "Převodník korpusů"},
            TCase{"aCiselnikyDilceTyp", "Číselník - Typy dílců"},
            TCase{"aCiselnikyOlepeni", "Číselník - Olepení"}}) {
        SCOPED_TRACE(c.action);
        EXPECT_TRUE(Main().findChild<QAction *>(QLatin1String(c.action))->isEnabled());
        Main().OpenChild(QLatin1String(c.action));
        TFRMChild *first = Main().ChildWindow(QLatin1String(c.action));
        ASSERT_NE(first, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        EXPECT_EQ(first->windowTitle(), QString::fromUtf8(c.caption));
        Main().OpenChild(QLatin1String(c.action));
        // Asking for the same action again must lead to the window already open, not to a second
        // one.
        EXPECT_EQ(Main().ChildWindow(QLatin1String(c.action)), first);
    }
    // Four actions were each opened twice, so four subwindows and not eight.
    EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 4);
    ASSERT_TRUE(Main().CloseAllChildren());
    const QList<QAction *> items = Main().findChild<QMenu *>(QStringLiteral("mnOkna"))->actions();
    // With no child open the menu is down to three entries; a closed window that was still listed
    // would raise the count.
    EXPECT_EQ(items.size(), 3);
}

// Takes one row through its whole life: empty table, new row, saved, edited and cancelled,
// deleted. At each stage the status panels and the enabled actions must match the dataset state.
TEST_P(TEditorTest, ActionsAndStatusFollowTheDatasetState)
{
    auto *editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    // An empty table: nothing to delete.
    EXPECT_EQ(editor->StatusPanelText(0), QStringLiteral("Aktuální režim"));
    EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Prohlížení"));
    // The panels work as pairs, a label followed by its value: 0 and 1 for the mode, 4 and 5 for
    // the number of records.
    EXPECT_EQ(editor->StatusPanelText(4), QStringLiteral("Celkový počet záznamů"));
    EXPECT_EQ(editor->StatusPanelText(5), QStringLiteral("0"));
    EXPECT_FALSE(Act(editor, "aDelete")->isEnabled());
    EXPECT_FALSE(Act(editor, "aSave")->isEnabled());
    EXPECT_TRUE(Act(editor, "aNew")->isEnabled());

    Act(editor, "aNew")->trigger();
    EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Nový záznam"));
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("ABS 2 mm"));
    // A row that is not stored yet can be saved or cancelled but not deleted.
    EXPECT_FALSE(Act(editor, "aDelete")->isEnabled());
    EXPECT_TRUE(Act(editor, "aSave")->isEnabled());
    EXPECT_TRUE(Act(editor, "aCancel")->isEnabled());
    Act(editor, "aSave")->trigger();
    EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Prohlížení"));
    EXPECT_EQ(editor->StatusPanelText(3), QStringLiteral("1"));
    EXPECT_EQ(editor->StatusPanelText(5), QStringLiteral("1"));
    EXPECT_TRUE(Act(editor, "aDelete")->isEnabled());

    editor->Dataset()->Edit();
    editor->Dataset()->SetValue(QStringLiteral("Sirka"), 22);
    // The change goes straight to the dataset, without an action, so the status and the actions
    // must follow the dataset's own state.
    EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Editace"));
    EXPECT_FALSE(Act(editor, "aDelete")->isEnabled());
    Act(editor, "aCancel")->trigger();
    // The row was saved with only Popis filled in. One row with an empty Sirka therefore shows two
    // things: the row survived the cancel, and the 22 never reached the table.
    EXPECT_EQ(CountRows(Orders(), QStringLiteral("kd_Olepeni WHERE Sirka IS NULL")), 1);

    // The answer has to be queued before the action, because the question is asked while trigger()
    // is still running.
    Ui().QueueYesNo(true);
    Act(editor, "aDelete")->trigger();
    EXPECT_EQ(Ui().Texts(TKind::Question), QStringList{"Opravdu si přejete smazat záznam ?"});
    EXPECT_EQ(CountRows(Orders(), QStringLiteral("kd_Olepeni")), 0);
}

// The state is Insert after both key presses, so it cannot show whether the first row was saved.
// Only the value read back from the table does.
TEST_P(TEditorTest, CtrlNSavesThePendingRowFirst)
{
    auto *editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    ActivateMain();
    editor->Grid()->setFocus();
    QTest::keyClick(editor->Grid(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("PVC 0,5"));
    QTest::keyClick(editor->Grid(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT Popis FROM kd_Olepeni")).toString(),
        QStringLiteral("PVC 0,5"));
    // The frame's own Ctrl+N (new catalogue) stayed out of it.
    EXPECT_TRUE(Ui().Texts(TKind::SaveFile).isEmpty());
}

TEST_P(TEditorTest, FailingPostIsShownAndTheRowStaysPending)
{
    // The trigger refuses the INSERT in the database itself, so the failure comes from the real
    // post and not from a check in the editor.
    RefuseWrites(Orders(), "no_banding", "INSERT", "kd_Olepeni");
    auto *editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("ABS"));
    EXPECT_FALSE(editor->SaveRecord());
    ASSERT_EQ(Ui().Texts(TKind::Error).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Error)[0].contains(QStringLiteral("zápis odmítnut")));
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Nový záznam"));
    // "New" first saves the pending row; when that fails the row stays as typed.
    editor->NewRecord();
    // The second attempt to save the same row reports its own error, which makes two in all.
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 2);
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    EXPECT_EQ(editor->Dataset()->AsString(QStringLiteral("Popis")), QStringLiteral("ABS"));
    // The pending row counts as a record although the table is empty. A count of 2 would mean that
    // a second new row had been opened on top of it.
    EXPECT_EQ(editor->Dataset()->RecordCount(), 1);
}

// Sorting and moving to another row both post the edited row first. When that post is refused, the
// sort or move must not happen, and dataset, grid and status must all stay on the row with the
// typed value.
TEST_P(TEditorTest, PostFailingWhileTheGridSortsOrMovesIsShownAndTheViewStaysOnTheRow)
{
    AddThreeBoards();
    RefuseWrites(Orders(), "no_stock", "UPDATE", "kd_Sklad");
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    TDBGrid *grid = editor->Grid();
    const int pocet = editor->Model()->FieldColumn(QStringLiteral("Pocet"));
    struct TCase
    {
        const char *name;
        std::function<void()> act;
    };
    // The lambdas capture the grid and the column by reference. That holds because the cases are
    // run within this function.
    const std::vector<TCase> cases = {
        {"title click sorts", [&] { ClickTitle(grid, pocet); }},
        {"selection moves", [&] { grid->setCurrentIndex(editor->Model()->index(2, pocet)); }},
        {"arrow key moves",
            [&] {
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Down);
            }},
    };
    int errors = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Row 1 is the middle one, the 2800 board with a count of 7, so both moving cases have a
        // row 2 to go to.
        grid->setCurrentIndex(editor->Model()->index(1, pocet));
        ASSERT_EQ(editor->Dataset()->CurrentRow(), 1);
        editor->Dataset()->Edit();
        editor->Dataset()->SetValue(QStringLiteral("Pocet"), 9);
        c.act();
        // The error list grows over the cases, so exactly one more is expected each time: 1, 2, 3.
        // A failure reported twice would break the count at once.
        ASSERT_EQ(Ui().Texts(TKind::Error).size(), ++errors);
        EXPECT_TRUE(Ui().Texts(TKind::Error).last().contains(QStringLiteral("zápis odmítnut")));
        EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Edit);
        EXPECT_EQ(editor->Dataset()->CurrentRow(), 1);
        EXPECT_EQ(editor->Dataset()->AsInteger(QStringLiteral("Pocet")), 9);
        // The grid's current cell is checked apart from the dataset's row, as the selection could
        // have moved on while the dataset stayed.
        EXPECT_EQ(grid->currentIndex().row(), 1);
        EXPECT_EQ(Column(editor, QStringLiteral("Delka")), (QStringList{"2070", "2800", "3050"}));
        EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Editace"));
        // Drops the 9, so that the next case starts from a clean row and no refused edit is left
        // pending at the end.
        editor->CancelRecord();
    }
}

TEST_P(TEditorTest, BadNumberTypedIntoACellIsRefused)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor) "
                       "VALUES (2800, 2070, 18, 5, 'Buk')"));
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    // Column 1 is Sirka here, as the 2070 found in the cell editor confirms.
    const QModelIndex cell = editor->Model()->index(0, 1);
    editor->Grid()->setCurrentIndex(cell);
    editor->Grid()->edit(cell);
    auto *edit = qobject_cast<TCalcEdit *>(editor->Grid()->indexWidget(cell));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("2070"));
    edit->setText(QStringLiteral("20x70"));
    editor->Grid()->CommitEditor();
    // The refused text is quoted in the message, and the field keeps the value it had before the
    // edit.
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Zadaná hodnota [20x70] není platné číslo."});
    EXPECT_EQ(editor->Dataset()->AsFloat(QStringLiteral("Sirka")), 2070);

    editor->Grid()->edit(cell);
    // The cell was opened afresh, so its editor is looked up again; the earlier pointer may belong
    // to a widget already closed.
    edit = qobject_cast<TCalcEdit *>(editor->Grid()->indexWidget(cell));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("2070-2*35"));
    editor->Grid()->CommitEditor();
    ASSERT_TRUE(editor->SaveRecord());
    // The cell takes a calculation, with multiplication before subtraction: 2070 - 2*35 = 2070 -
    // 70 = 2000. Worked from left to right it would give 72380.
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT Sirka FROM kd_Sklad")).toDouble(), 2000);
}

TEST_P(TEditorTest, StockGridSortsByPocetTwiceThenByDecor)
{
    AddThreeBoards();
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    // The order before any click is by length, although the 2800 board was stored first.
    EXPECT_EQ(Column(editor, QStringLiteral("Delka")), (QStringList{"2070", "2800", "3050"}));
    const int pocet = editor->Model()->FieldColumn(QStringLiteral("Pocet"));
    const int dekor = editor->Model()->FieldColumn(QStringLiteral("Dekor"));
    EXPECT_EQ(
        editor->Model()->headerData(pocet, Qt::Horizontal).toString(), QStringLiteral("Počet"));

    ClickTitle(editor->Grid(), pocet);
    // The counts are compared as numbers; as text, 12 would come before 2.
    EXPECT_EQ(Column(editor, QStringLiteral("Pocet")), (QStringList{"2", "7", "12"}));
    EXPECT_EQ(editor->Grid()->HighlightedColumn(), pocet);
    ClickTitle(editor->Grid(), pocet);
    // A second click on the same title turns the order round, while the click on another title
    // below starts ascending again.
    EXPECT_EQ(Column(editor, QStringLiteral("Pocet")), (QStringList{"12", "7", "2"}));
    ClickTitle(editor->Grid(), dekor);
    EXPECT_EQ(Column(editor, QStringLiteral("Dekor")), (QStringList{"Akát", "Buk", "dub"}));
    EXPECT_EQ(editor->Grid()->HighlightedColumn(), dekor);
}

TEST_P(TEditorTest, CtrlClickShowsTheDecorTextureOrNothing)
{
    // The folder is written as the name of the entry, not as its value, and the picture is then
    // saved into that same folder under the decor's name.
    TIniFile(IniFileName())
        .WriteString(
            QStringLiteral("Textures"), Data().File(QStringLiteral("textury/")), QString());
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(190, 140, 90));
    QDir().mkpath(Data().File(QStringLiteral("textury")));
    ASSERT_TRUE(picture.save(Data().File(QStringLiteral("textury/Buk.jpg"))));
    // The lengths 1 and 2 only fix the sort order: row 0 is the decor without a picture, row 1 the
    // one that has Buk.jpg.
    ExecSql(Orders(),
        QStringLiteral(
            "INSERT INTO kd_Sklad (Delka, Dekor) VALUES (1, 'Bez obrázku'), (2, 'Buk')"));
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->DekorList().contains(QStringLiteral("Buk")));
    editor->Grid()->show();
    const auto clickRow = [&](int row) {
        // visualRect gives viewport coordinates, so the click is sent to the viewport and not to
        // the grid.
        const QRect cell = editor->Grid()->visualRect(editor->Model()->index(row, 0));
        QTest::mouseClick(
            editor->Grid()->viewport(), Qt::LeftButton, Qt::ControlModifier, cell.center());
    };
    clickRow(0);
    // The decor without a picture has to come first. Once a viewer has been opened, its absence
    // could no longer be checked.
    EXPECT_EQ(editor->findChild<TFRMPicture *>(), nullptr);
    clickRow(1);
    auto *viewer = editor->findChild<TFRMPicture *>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->windowTitle().endsWith(QStringLiteral("Buk.jpg")));
    viewer->close();
}

TEST_P(TEditorTest, ProtectedPartKindsCannotBeEditedOrDeleted)
{
    ExecSql(
        Catalogue(), QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('d', 'dvířka')"));
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    // Counted after the extra kind was inserted, so deleting that one kind must give exactly one
    // less.
    const int before = CountRows(Catalogue(), QStringLiteral("kd_DilceTyp"));

    GoTo(editor, QStringLiteral("Kod"), QStringLiteral("D"));
    EXPECT_TRUE(editor->CurrentIsProtected());
    EXPECT_TRUE(editor->Grid()->RowSelect());
    // A Yes is waiting although no question is expected. If the protection did not hold, the
    // delete would go through and the checks below would notice.
    Ui().QueueYesNo(true);
    editor->DeleteRecord();
    EXPECT_EQ(Ui().Texts(TKind::Information),
        QStringList{"Tento záznam je chráněn, nelze ho editovat ani smazat!"});
    EXPECT_TRUE(Ui().Texts(TKind::Question).isEmpty());

    // Empties the collected texts, so that the same message can be expected again as the only one.
    Ui().Clear();
    editor->Dataset()->Edit();
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("přepsáno"));
    // The edit was opened on the dataset directly, past the editor's own methods. Pending events
    // are run before the check, since the return to Browse may come through the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
    EXPECT_EQ(Ui().Texts(TKind::Information),
        QStringList{"Tento záznam je chráněn, nelze ho editovat ani smazat!"});
    EXPECT_NE(
        SelectValue(Catalogue(), QStringLiteral("SELECT Popis FROM kd_DilceTyp WHERE Kod = 'D'"))
            .toString(),
        QStringLiteral("přepsáno"));

    // Lower-case "d" is an ordinary kind.
    GoTo(editor, QStringLiteral("Kod"), QStringLiteral("d"));
    // D and d differ only in case, yet protection and row selection apply to D alone. The grid
    // must leave row selection when it moves from one to the other.
    EXPECT_FALSE(editor->CurrentIsProtected());
    EXPECT_FALSE(editor->Grid()->RowSelect());
    Ui().QueueYesNo(true);
    editor->DeleteRecord();
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_DilceTyp")), before - 1);
}

// The code b clashes with a kind already in the catalogue. The user is told, and the row is still
// saved with its description but without the code.
TEST_P(TEditorTest, DuplicateCodeInOtherCaseIsSavedEmpty)
{
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("Kod"), QStringLiteral("b"));
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("druhý bok"));
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_EQ(Ui().Texts(TKind::Information), QStringList{"Zadaný kód [b] již máte v databázi!"});
    const QVariant kod = SelectValue(
        Catalogue(), QStringLiteral("SELECT Kod FROM kd_DilceTyp WHERE Popis = 'druhý bok'"));
    // Either form of an empty code is accepted, NULL or an empty string.
    EXPECT_TRUE(kod.isNull() || kod.toString().isEmpty());
}

TEST_P(TEditorTest, RenamingACodeReachesCarcassPartsInAnyCase)
{
    ExecSql(Catalogue(),
        QStringLiteral(
            "INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('X', 'police'), ('Q', 'jiné')"));
    ExecSql(Catalogue(),
        QStringLiteral(
            "INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'X'), (1, 'x'), (1, 'Q')"));
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(SaveKodAs(editor, QStringLiteral("X"), QStringLiteral("Y")))
        << Ui().Texts(TKind::Error).join('|').toStdString();
    // Parts typed X and x both follow the rename to Y, which makes two. The Q part is there to
    // show that other codes are left alone.
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE Typ = 'Y'")), 2);
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE Typ = 'Q'")), 1);

    // Renaming onto an existing code in other case puts the old code back.
    editor->Dataset()->Edit();
    // The editor is still on the renamed row, and q collides with the stored Q although the case
    // differs.
    editor->Dataset()->SetValue(QStringLiteral("Kod"), QStringLiteral("q"));
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_EQ(Ui().Texts(TKind::Information), QStringList{"Zadaný kód [q] již máte v databázi!"});
    // A row that already had a code gets it back, unlike a new row with a duplicate code, which is
    // saved with an empty one.
    EXPECT_EQ(editor->Dataset()->AsString(QStringLiteral("Kod")), QStringLiteral("Y"));
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE Typ = 'Y'")), 2);
}

// Sets up the same code X in two catalogues and edits only the second. Parts, designations and
// change signals must all come from the module handed to the editor, not from the one DMDatabase()
// returns.
TEST_P(TEditorTest, EditorsWorkOnTheModuleTheyAreGivenNotTheProgramsOne)
{
    const QString path = AddCatalogue(QStringLiteral("Data/Jiný katalog.sqlite"));
    auto other = TDMDatabase::CreateForPath(path);
    const QSqlDatabase catalogue = other->ADOConnectionKorpus();
    ExecSql(catalogue, QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('X', 'jiný')"));
    ExecSql(
        catalogue, QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'x')"));
    ExecSql(catalogue, QStringLiteral("INSERT INTO kd_Korpus (EvCislo) VALUES ('Jen jinde')"));
    // The control row: a part with the code X in the program's own catalogue, which must still be
    // X at the end.
    ExecSql(
        Catalogue(), QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'X')"));
    int announced = 0;
    int announcedByProgram = 0;
    // Declared after the counters, so it is destroyed before them. Its destruction ends both
    // connections, and no signal can reach a counter that is gone.
    QObject watcher;
    QObject::connect(
        &other->Changes(), &TDMChanges::DilceTypChanged, &watcher, [&announced] { ++announced; });
    QObject::connect(&DMDatabase()->Changes(), &TDMChanges::DilceTypChanged, &watcher,
        [&announcedByProgram] { ++announcedByProgram; });
    {
        // The editors are built directly on the other module and not through the main window. The
        // inner block destroys them before the results are counted and before the module itself
        // goes.
        TFRMDilceTyp editor(*other);
        ASSERT_TRUE(SaveKodAs(&editor, QStringLiteral("X"), QStringLiteral("Y")))
            << Ui().Texts(TKind::Error).join('|').toStdString();
        TFRMPrevodnik converter(*other);
        EXPECT_TRUE(converter.KorpusEvCisla().contains(QStringLiteral("Jen jinde")));
    }
    EXPECT_EQ(CountRows(catalogue, QStringLiteral("kd_KorpusDilce WHERE Typ = 'Y'")), 1);
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE Typ = 'X'")), 1);
    // One saved rename is announced once, and only by the module it was made on.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(announcedByProgram, 0);
}

TEST_P(TEditorTest, RenameOfAFailedSaveIsNotCarriedOutLater)
{
    ExecSql(Catalogue(),
        QStringLiteral(
            "INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('X', 'police'), ('Q', 'jiné')"));
    ExecSql(Catalogue(),
        QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'X'), (1, 'x')"));
    // The kind's own table refuses the update, so the save fails before X has become Y anywhere.
    RefuseWrites(Catalogue(), "no_kind_update", "UPDATE", "kd_DilceTyp");
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(SaveKodAs(editor, QStringLiteral("X"), QStringLiteral("Y")));
    editor->CancelRecord();

    // Deleting another kind must not rename the parts of the kind that kept its code.
    GoTo(editor, QStringLiteral("Kod"), QStringLiteral("Q"));
    Ui().QueueYesNo(true);
    editor->DeleteRecord();
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_DilceTyp WHERE Kod = 'Q'")), 0);
    // Both parts must still have the old code; upper() lets one count cover X and x. If the
    // cancelled rename were still remembered, the delete above could carry it out and the count
    // would fall to 0.
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE upper(Typ) = 'X'")), 2);
}

TEST_P(TEditorTest, PartKindWhoseRenameFailsStaysUnsavedAndPending)
{
    ExecSql(
        Catalogue(), QStringLiteral("INSERT INTO kd_DilceTyp (Kod, Popis) VALUES ('X', 'police')"));
    ExecSql(
        Catalogue(), QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ) VALUES (1, 'X')"));
    // This time the parts refuse the update and the kinds do not. The kind could be stored by
    // itself, so finding X still in its table shows that the two changes stand or fall together.
    RefuseWrites(Catalogue(), "no_part_update", "UPDATE", "kd_KorpusDilce");
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(SaveKodAs(editor, QStringLiteral("X"), QStringLiteral("Y")));
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    // The typed code is kept in the pending row, and the user can try again or cancel.
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Edit);
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_DilceTyp WHERE Kod = 'X'")), 1);
    EXPECT_EQ(CountRows(Catalogue(), QStringLiteral("kd_KorpusDilce WHERE Typ = 'X'")), 1);
    editor->CancelRecord();
}

TEST_P(TEditorTest, PartKindKeysEnterMovesDownAndTabWraps)
{
    auto *editor = Open<TFRMDilceTyp>("aCiselnikyDilceTyp");
    ASSERT_NE(editor, nullptr);
    ActivateMain();
    TDBGrid *grid = editor->Grid();
    grid->setFocus();
    const int last = editor->Dataset()->RecordCount() - 1;
    // Starts one row above the last: the first Enter moves down to the last row, the second finds
    // no row below and stays there.
    grid->setCurrentIndex(editor->Model()->index(last - 1, 1));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(editor->Dataset()->CurrentRow(), last);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(editor->Dataset()->CurrentRow(), last);
    QTest::keyClick(grid, Qt::Key_Tab);
    // From column 1 Tab goes round to column 0, and the next Tab moves on to column 1 again.
    EXPECT_EQ(grid->currentIndex().column(), 0);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(grid->currentIndex().column(), 1);
}

TEST_P(TEditorTest, ConverterOffersCatalogueDesignationsAndFollowsKorpusRefresh)
{
    ExecSql(Catalogue(),
        QStringLiteral("INSERT INTO kd_Korpus (EvCislo) VALUES ('K2'), ('K1'), ('K2')"));
    auto *editor = Open<TFRMPrevodnik>("aCiselnikyPrevodnik");
    ASSERT_NE(editor, nullptr);
    // K2 was stored twice and before K1. The list offers each designation once, in sorted order.
    EXPECT_EQ(editor->KorpusEvCisla(), (QStringList{"K1", "K2"}));
    EXPECT_EQ(editor->Grid()->columnWidth(0), 200);
    EXPECT_EQ(editor->Grid()->columnWidth(2), 500);
    ExecSql(Catalogue(), QStringLiteral("INSERT INTO kd_Korpus (EvCislo) VALUES ('A0')"));
    DMDatabase()->KorpusRefresh();
    // The open window takes in A0 through the refresh alone, without being opened again.
    EXPECT_EQ(editor->KorpusEvCisla(), (QStringList{"A0", "K1", "K2"}));

    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("KorpusEvCislo"), QStringLiteral("K1"));
    editor->Dataset()->SetValue(QStringLiteral("ArconEvCislo"), QStringLiteral("AR-77"));
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_EQ(
        SelectValue(Catalogue(),
            QStringLiteral("SELECT ArconEvCislo FROM kd_Prevodnik WHERE KorpusEvCislo = 'K1'"))
            .toString(),
        QStringLiteral("AR-77"));
    // Closing the window ends its part in the refresh.
    ASSERT_TRUE(Main().CloseAllChildren());
    DMDatabase()->KorpusRefresh();
}

TEST_P(TEditorTest, ConverterShowsRowsAddedElsewhereOnKorpusRefreshButKeepsARowBeingTyped)
{
    auto *editor = Open<TFRMPrevodnik>("aCiselnikyPrevodnik");
    ASSERT_NE(editor, nullptr);
    const int before = editor->Dataset()->RecordCount();
    // Written straight to the table, past the editor, the way another part of the program would
    // add a row.
    ExecSql(Catalogue(),
        QStringLiteral(
            "INSERT INTO kd_Prevodnik (ArconEvCislo, Poznamka) VALUES ('N-1', 'import')"));
    DMDatabase()->KorpusRefresh();
    EXPECT_EQ(editor->Dataset()->RecordCount(), before + 1);

    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("ArconEvCislo"), QStringLiteral("AR-78"));
    ExecSql(Catalogue(),
        QStringLiteral(
            "INSERT INTO kd_Prevodnik (ArconEvCislo, Poznamka) VALUES ('N-2', 'import')"));
    DMDatabase()->KorpusRefresh();
    // While a row is being typed, the refresh must not reload the dataset, since that would throw
    // the row away.
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    EXPECT_EQ(editor->Dataset()->AsString(QStringLiteral("ArconEvCislo")), QStringLiteral("AR-78"));
    ASSERT_TRUE(editor->SaveRecord());
    DMDatabase()->KorpusRefresh();
    // The three more are N-1, the typed AR-78 and N-2. The last one was held back while the row
    // was pending and shows only with the refresh after the save.
    EXPECT_EQ(editor->Dataset()->RecordCount(), before + 3);
    ASSERT_TRUE(Main().CloseAllChildren());
}

TEST_P(TEditorTest, ConverterThatCannotReadTheDesignationsAgainReportsItAndLetsTheChangeStand)
{
    auto *editor = Open<TFRMPrevodnik>("aCiselnikyPrevodnik");
    ASSERT_NE(editor, nullptr);
    // Renaming the table makes reading the designations fail but keeps its rows, so that it can be
    // put back at the end.
    ExecSql(Catalogue(), QStringLiteral("ALTER TABLE kd_Korpus RENAME TO kd_KorpusJinde"));
    EXPECT_NO_THROW(DMDatabase()->KorpusRefresh());
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    // The busy state must be closed on the failing path too, or the depth would stay above 0.
    EXPECT_EQ(Ui().BusyDepth(), 0);
    ExecSql(Catalogue(), QStringLiteral("ALTER TABLE kd_KorpusJinde RENAME TO kd_Korpus"));
}

TEST_P(TEditorTest, ConverterThatFailsToOpenLeavesNoRefreshBehind)
{
    ExecSql(Catalogue(), QStringLiteral("DROP TABLE kd_Prevodnik"));
    Main().OpenChild(QStringLiteral("aCiselnikyPrevodnik"));
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aCiselnikyPrevodnik")), nullptr);
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    // The carcass catalogue changing must not reach the window that never opened.
    for (int i = 0; i < 3; ++i) {
        auto *other = Open<TFRMOlepeni>("aCiselnikyOlepeni");
        ASSERT_NE(other, nullptr);
        DMDatabase()->KorpusRefresh();
        other->SubWindow()->close();
        // close() may leave the window to be deleted later, and such deletions wait for the event
        // loop. They are carried out here, so that the window is really gone before the next
        // round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Still the one error from the failed opening. A refresh that reached the abandoned converter
    // would add to it.
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
}

TEST_P(TEditorTest, ArrowKeysAndEnterLeaveTheCellEditor)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Sklad (Delka, Pocet, Dekor) VALUES (1000, 1, 'Buk'), (2000, "
                       "2, 'Dub')"));
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    ActivateMain();
    TDBGrid *grid = editor->Grid();
    const QModelIndex first = editor->Model()->index(0, 3);
    grid->setFocus();
    grid->setCurrentIndex(first);
    grid->edit(first);
    auto *spin = grid->indexWidget(first);
    ASSERT_NE(spin, nullptr);
    spin->setFocus();
    QTest::keyClicks(spin, QStringLiteral("5"));
    // A plain spin box takes the Down key as one step down. Here it has to close the cell editor
    // and move to the next row, so the stored count is the typed 5 and not 4.
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(grid->indexWidget(first), nullptr);
    EXPECT_EQ(grid->currentIndex().row(), 1);
    // Leaving the row posted the value.
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT Pocet FROM kd_Sklad WHERE Delka = 1000"))
                  .toInt(),
        5);

    const QModelIndex decor = editor->Model()->index(1, 4);
    grid->setCurrentIndex(decor);
    grid->edit(decor);
    auto *combo = qobject_cast<QComboBox *>(grid->indexWidget(decor));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Dub"));
    EXPECT_TRUE(editor->DekorList().contains(QStringLiteral("Buk")));
    // The decor is typed into the editable combo and does not come from picking an item.
    combo->setEditText(QStringLiteral("Buk"));
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(grid->indexWidget(decor), nullptr);
    EXPECT_EQ(editor->Dataset()->AsString(QStringLiteral("Dekor")), QStringLiteral("Buk"));
    // Enter only brought the value into the dataset. Moving off the row posts it, after which both
    // rows read Buk.
    QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(CountRows(Orders(), QStringLiteral("kd_Sklad WHERE Dekor = 'Buk'")), 2);
}

TEST_P(TEditorTest, SharedChoiceListsForDecorsAndDatabases)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Sklad (Dekor) VALUES ('Třešeň'), ('buk'), ('Buk')"));
    AddCatalogue(QStringLiteral("Data/Dílna.sqlite"));
    QComboBox combo;
    FillDekorCombo(&combo);
    QStringList items = Items(combo);
    // Decors that differ only in case stay separate entries.
    EXPECT_TRUE(items.contains(QStringLiteral("buk")));
    EXPECT_TRUE(items.contains(QStringLiteral("Buk")));
    EXPECT_TRUE(items.contains(QStringLiteral("Třešeň")));
    FillDatabaseCombo(&combo);
    // The same combo is filled a second time. The exact list shows that the decors from the first
    // call are gone.
    EXPECT_EQ(Items(combo), (QStringList{"Výchozí databáze", "Katalog", "Dílna"}));
}

TEST_P(TEditorTest, UntouchedNewRowIsDroppedNotStoredEmpty)
{
    auto *editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    // The first new row was never touched, so this call drops it and does not save it. The dataset
    // is again in Insert with a single row.
    editor->NewRecord();
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    EXPECT_EQ(editor->Dataset()->RecordCount(), 1);
    ASSERT_TRUE(Main().CloseAllChildren());
    // Closing the window drops the untouched row in the same way, without storing an empty record
    // or refusing to close.
    EXPECT_EQ(CountRows(Orders(), QStringLiteral("kd_Olepeni")), 0);
}

TEST_P(TEditorTest, PendingRowIsSavedWhenTheWindowClosesOrKeepsItOpen)
{
    auto *editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("Melamin"));
    ASSERT_TRUE(Main().CloseAllChildren());
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT Popis FROM kd_Olepeni")).toString(),
        QStringLiteral("Melamin"));

    // Created only now, because the first half of the test needs its INSERT to succeed.
    RefuseWrites(Orders(), "no_banding", "INSERT", "kd_Olepeni");
    editor = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    editor->Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("ABS"));
    // Kept only to compare the address: the module in use must be the very same object after the
    // attempt to switch.
    const TDMDatabase *before = DMDatabase();
    AddCatalogue(QStringLiteral("Data/Jiný.sqlite"));
    Main().OpenDatabase(QStringLiteral("Jiný"));
    // The row could not be saved: the window stays and so does the database it works on.
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aCiselnikyOlepeni")), editor);
    EXPECT_EQ(DMDatabase(), before);
    EXPECT_EQ(editor->Dataset()->AsString(QStringLiteral("Popis")), QStringLiteral("ABS"));
    // With the row cancelled, nothing is left to hold the window open when the test ends.
    editor->CancelRecord();
}

TEST_P(TEditorTest, EditorOpensOnTheFirstRowOfItsSortOrder)
{
    // The row stored first sorts second, so keeping it current after sorting shows.
    AddThreeBoards();
    auto *editor = Open<TFRMSklad>("aSouborSklad");
    ASSERT_NE(editor, nullptr);
    // RecNo counts from 1 while the grid's rows count from 0, so both name the first row. The 2800
    // board, stored first, would be record 2.
    EXPECT_EQ(editor->Dataset()->RecNo(), 1);
    EXPECT_EQ(editor->Dataset()->AsFloat(QStringLiteral("Delka")), 2070);
    EXPECT_EQ(editor->Grid()->currentIndex().row(), 0);
}

TEST_P(TEditorTest, TitleThatCannotSortIsNotPaintedAsSorted)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Sklad (Delka, Pocet, Dekor) VALUES "
                       "(2800, 7, 'dub'), (2070, 2, 'Buk')"));
    TQueryDataset stock(Orders(), QStringLiteral("SELECT * FROM kd_Sklad"));
    // The calculated field has no column in the table, which is why sorting by it cannot work. It
    // is added before Open().
    stock.AddCalcField(QStringLiteral("Plocha"), TFieldType::Float);
    stock.Open();
    TDatasetModel model(&stock);
    model.SetColumns({QStringLiteral("Delka"), QStringLiteral("Plocha")});
    TDBGrid grid(QStringLiteral("DBGTest"));
    grid.SetTitleButtons(true);
    grid.setModel(&model);
    // A bare grid only reports the title click. The sorting is connected by hand here, because no
    // editor window does it.
    QObject::connect(&grid, &TDBGrid::TitleClicked, &grid,
        [&grid](int column) { SortGridByColumn(&grid, column); });
    grid.resize(400, 200);
    grid.show();

    ClickTitle(&grid, 0);
    // Fatal on purpose: unless the first title is highlighted now, finding it highlighted after
    // the second click would prove nothing.
    ASSERT_EQ(grid.HighlightedColumn(), 0);
    ClickTitle(&grid, 1);
    EXPECT_EQ(grid.HighlightedColumn(), 0) << "the calculated column did not sort";
    // The failed sort leaves the earlier order in force, so the highlight and the real order still
    // agree.
    EXPECT_EQ(stock.Sort(), QStringLiteral("Delka ASC"));
}

TEST_P(TEditorTest, AfterAnErrorBoxTheKeysGoBackToTheWindowOfTheError)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Olepeni (Popis, Tloustka, Sirka) VALUES ('ABS', 2, 22)"));
    auto *stock = Open<TFRMSklad>("aSouborSklad");
    // Opened last, so it is the active one. The stock window is the wrong place the focus could
    // fall back to.
    auto *banding = Open<TFRMOlepeni>("aCiselnikyOlepeni");
    ASSERT_TRUE(stock && banding);
    ActivateMain();
    ASSERT_EQ(Main().MdiArea()->activeSubWindow()->widget(), banding);

    // The real message box this time, closed as the user does when it shows.
    std::unique_ptr<TUserInterface> scripted =
        SetUserInterface(std::make_unique<TQtUserInterface>());
    QStringList shown;
    QTimer closer;
    // The message box runs its own event loop and holds up the key press that caused it. The timer
    // fires inside that loop, notes the text and closes the box, so it must be running before the
    // key is sent.
    QObject::connect(&closer, &QTimer::timeout, [&shown] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shown << box->text();
            box->accept();
        }
    });
    closer.start(10);
    TDBGrid *grid = banding->Grid();
    const QModelIndex cell = banding->Model()->index(0, 1);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QWidget *edit = grid->indexWidget(cell);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("abc"));
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::qWait(100); // let activation and the deletion of the cell editor run
    closer.stop();
    // Puts the scripted interface back, since the fixture and its helpers use it for the rest of
    // the run.
    SetUserInterface(std::move(scripted));
    // The main window active again, as after the window manager's turn.
    ActivateMain();

    // The list holds one text for each box that was closed, so this also proves that the error was
    // shown only once.
    EXPECT_EQ(shown, QStringList{"Zadaná hodnota [abc] není platné číslo."});
    EXPECT_EQ(Main().MdiArea()->activeSubWindow()->widget(), banding);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus may be on the grid or on another widget inside the window; what counts is that it
    // lies within the window where the error arose.
    EXPECT_TRUE(banding->isAncestorOf(QApplication::focusWidget()))
        << QApplication::focusWidget()->metaObject()->className();
    EXPECT_FALSE(stock->isAncestorOf(QApplication::focusWidget()));
}
