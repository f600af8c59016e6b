// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window on the demo data inside the started main window.
#include "app/ui/uFrmMain.h"
#include "app/uInitCommand.h"
#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "catalogue/ui/uFrmDST.h"
#include "common/uScriptedUserInterface.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/ui/uFrmZakazka.h"
#include "orders/uZakazkaData.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/uShape.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBGrid.h"
#include "widgets/uFrmPicture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Runs the real main window on a temporary data folder and opens the orders window in it. m_window
// is a plain pointer to a window the main window looks after: once CloseWindow() has returned true
// it must not be used until Open() has set it again.
class FrmZakazka : public ::testing::Test
{
protected:
    // The demo data must be in the folder before the main window starts on it. The folder itself
    // already exists, because m_data is built with the fixture.
    void SetUp() override
    {
        InitializeDataFolder(true);
        StartMain();
    }

    // Objects given to deleteLater() are deleted only when their events are handled, so these are
    // sent by hand while the data folder is still there.
    void TearDown() override
    {
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The fixed size gives the splitters and grids the same room in each run. A failed ASSERT
    // leaves only this method, so the texts of the recorded errors are put into the failure
    // message.
    void StartMain()
    {
        m_main = std::make_unique<TFRMMain>();
        ASSERT_TRUE(m_main->Start()) << Ui().Texts(TKind::Error).join('\n').toStdString();
        m_main->resize(1400, 900);
        m_main->show();
        Open();
    }

    // Also used to open the window again after CloseWindow(), which makes m_window point to the
    // new one.
    void Open()
    {
        auto *open = m_main->findChild<QAction *>(QStringLiteral("aSouborZakazka"));
        ASSERT_TRUE(open && open->isEnabled()) << "Zakázky is offered in the main window";
        m_main->OpenChild(QStringLiteral("aSouborZakazka"));
        m_window =
            dynamic_cast<TFRMZakazka *>(m_main->ChildWindow(QStringLiteral("aSouborZakazka")));
        ASSERT_NE(m_window, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        QApplication::processEvents();
    }

    // Closes the window the way the user does; true when it went.
    bool CloseWindow()
    {
        // The window may refuse to close, for example when its data cannot be saved. If it agrees,
        // the deletion is only posted, so it is carried out here before the main window is asked
        // whether the child is still there.
        m_window->SubWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_main->ChildWindow(QStringLiteral("aSouborZakazka")) == nullptr;
    }

    TScriptedUserInterface &Ui() { return m_data.Ui(); }
    TZakazkaData &D() { return m_window->Data(); }
    QSqlDatabase Z() { return DMDatabase()->ADOConnectionZakazka(); }
    QVariant Value(const QString &sql, const QVariantList &binds = {})
    {
        return SelectValue(Z(), sql, binds);
    }
    TDBGrid *Grid(const char *name) { return m_window->findChild<TDBGrid *>(QLatin1String(name)); }

    // Gives 0 when no carcass has this number.
    int KorpusId(const QString &evCislo)
    {
        return Value(
            QStringLiteral("SELECT idZakazkaKorpus FROM kd_ZakazkaKorpus WHERE EvCislo = ?"),
            {evCislo})
            .toInt();
    }

    // Makes the sheet holding that carcass and the carcass current.
    void GoToKorpus(const QString &evCislo)
    {
        const int idList = Value(QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaKorpus"
                                                " WHERE EvCislo = ?"),
            {evCislo})
                               .toInt();
        // The sheet comes first, as the carcass is then looked for among the rows of the current
        // sheet.
        ASSERT_TRUE(D().LocateZakazkaList(idList));
        ASSERT_TRUE(D().LocateKorpus(KorpusId(evCislo)));
    }

    // Sends the key straight to the grid, whichever widget has the focus, and lets the posted
    // events run so that the checks after it see the finished state.
    void Key(const char *grid, int key)
    {
        QTest::keyClick(Grid(grid), Qt::Key(key));
        QApplication::processEvents();
    }

    // Declared before m_main, so it is destroyed after it and the folder outlives the windows that
    // use it.
    TTestDataFolder m_data;
    std::unique_ptr<TFRMMain> m_main;
    TFRMZakazka *m_window = nullptr;
};

// Goes through both list modes from the keyboard. Return and Enter each open a row, and Escape and
// Backspace each lead back. The same action objects serve both modes, so their texts, visibility
// and enabled state have to follow the mode.
TEST_F(FrmZakazka, OpensOnTheDemoOrderAndSwitchesBetweenCarcassesAndParts)
{
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("Zakázky"));
    EXPECT_EQ(D().qZakazka().AsString(QStringLiteral("Nazev")), QStringLiteral("Kuchyň Novákovi"));
    EXPECT_EQ(m_window->ListMode(), TListMode::Korpusy);
    EXPECT_EQ(m_window->KorpusTitle()->text(), QStringLiteral("  Seznam korpusů a uzlů"));
    EXPECT_TRUE(m_window->Action(QStringLiteral("aKorpusNew"))->isEnabled());
    EXPECT_FALSE(m_window->Action(QStringLiteral("aKorpusBack"))->isEnabled());
    ASSERT_FALSE(D().qZakazkaKorpus().IsEmpty());
    // The title checked after opening is the one for a carcass; a node would give another.
    ASSERT_FALSE(D().KorpusIsUzel()) << "the demo sheet starts with a carcass";
    const QString evCislo = D().qZakazkaKorpus().AsString(QStringLiteral("EvCislo"));

    Key("DBGKorpus", Qt::Key_Return);
    EXPECT_EQ(m_window->ListMode(), TListMode::Dilce);
    EXPECT_EQ(
        m_window->KorpusTitle()->text(), QStringLiteral("  Seznam dílců v korpusu ") + evCislo);
    EXPECT_TRUE(D().qZakazkaKorpusDilce().Active());
    EXPECT_FALSE(m_window->Action(QStringLiteral("aKorpusdNodeNew"))->isVisible());
    EXPECT_EQ(
        m_window->Action(QStringLiteral("aKorpusNew"))->text(), QStringLiteral("Založení dílce"));
    EXPECT_TRUE(m_window->Action(QStringLiteral("aKorpusBack"))->isEnabled());

    Key("DBGKorpusDilce", Qt::Key_Escape);
    EXPECT_EQ(m_window->ListMode(), TListMode::Korpusy);
    // The part rows are open only while they are listed, so going back must close their dataset.
    EXPECT_FALSE(D().qZakazkaKorpusDilce().Active());

    // U1 is a node, so the title has another wording and the size action is disabled for its
    // parts.
    GoToKorpus(QStringLiteral("U1"));
    Key("DBGKorpus", Qt::Key_Enter);
    EXPECT_EQ(m_window->KorpusTitle()->text(), QStringLiteral("  Seznam dílců v uzlu U1"));
    EXPECT_FALSE(m_window->Action(QStringLiteral("aKorpusSVH"))->isEnabled());
    Key("DBGKorpusDilce", Qt::Key_Backspace);
    EXPECT_EQ(m_window->ListMode(), TListMode::Korpusy);
}

// Typing is enough to put the order into editing. Until it is saved the sheet cannot be typed into
// and new sheets or carcasses cannot be started; saving lifts the lock again.
TEST_F(FrmZakazka, EditingAnOrderMakesTheSheetReadOnlyAndWaitsWithTheListActions)
{
    auto *nazev = m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaNazev"));
    auto *listNazev = m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaListNazev"));
    ASSERT_TRUE(nazev && listNazev);
    QTest::keyClicks(nazev, QStringLiteral(" 2"));
    EXPECT_EQ(D().qZakazka().State(), TDatasetState::Edit);
    EXPECT_TRUE(listNazev->isReadOnly());
    EXPECT_TRUE(m_window->Action(QStringLiteral("aZakazkaSave"))->isEnabled());
    EXPECT_FALSE(m_window->Action(QStringLiteral("aZakazkaListNew"))->isEnabled());
    EXPECT_FALSE(m_window->Action(QStringLiteral("aKorpusNew"))->isEnabled());
    m_window->Action(QStringLiteral("aZakazkaSave"))->trigger();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka WHERE Nazev = ?"),
                  {QStringLiteral("Kuchyň Novákovi 2")})
                  .toInt(),
        1);
    EXPECT_FALSE(listNazev->isReadOnly());
}

// Each message in its situation; the situations are made through the window.
struct TMessageCase
{
    // The action is a pointer to a method of the window, so one test body can call any of them on
    // m_window.
    const char *situation;
    void (TFRMZakazka::*action)();
    const char *message;
};

class FrmZakazkaMessage : public FrmZakazka, public ::testing::WithParamInterface<TMessageCase>
{
protected:
    // Three situations return early. "no sheet" and "no carcass" share the last part: both need a
    // new order, and "no carcass" goes on to add a sheet. A name that is not known here would end
    // up as "no sheet".
    void MakeSituation(const QString &situation)
    {
        if (situation == QLatin1String("no order")) {
            ExecSql(Z(), QStringLiteral("DELETE FROM kd_Zakazka"));
            // The rows were deleted behind the window's back, so its dataset must be read again to
            // notice.
            DMDatabase()->ZakazkaRefresh();
            return;
        }
        if (situation == QLatin1String("sheet editing")) {
            D().qZakazkaList().Edit();
            return;
        }
        if (situation == QLatin1String("empty node")) {
            const int id = DMDatabase()->ZakazkaUzelAdd(
                D().qZakazkaList().AsInteger(QStringLiteral("idZakazkaList")), QStringLiteral("U9"),
                QString(), QString(), false);
            // The node was added by the data module and not through the dataset, so it can be
            // located only after a refresh. Opening it then switches to the part list, where the
            // actions speak of parts.
            DMDatabase()->ZakazkaKorpusRefresh();
            ASSERT_TRUE(D().LocateKorpus(id));
            m_window->OpenKorpus();
            ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
            return;
        }
        // A new order, saved, without sheets.
        m_window->ZakazkaNew();
        // The order gets a name before it is saved, as one without a name leads to a question when
        // the window closes.
        D().qZakazka().SetValue(QStringLiteral("Nazev"), QStringLiteral("Prázdná"));
        m_window->ZakazkaSave();
        ASSERT_TRUE(D().qZakazkaList().IsEmpty());
        if (situation == QLatin1String("no carcass")) {
            m_window->ZakazkaListNew();
            m_window->ZakazkaListSave();
            ASSERT_FALSE(D().qZakazkaList().IsEmpty());
            ASSERT_TRUE(D().qZakazkaKorpus().IsEmpty());
        }
    }
};

TEST_P(FrmZakazkaMessage, ShowsItsMessageAndChangesNothing)
{
    const TMessageCase &c = GetParam();
    MakeSituation(QLatin1String(c.situation));
    // Counted after the situation has been made, since that adds or deletes rows itself. The
    // recorded messages are cleared for the same reason, so what follows comes from the action
    // alone.
    const int zakazky = Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka")).toInt();
    const int listy = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList")).toInt();
    const int korpusy = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus")).toInt();
    Ui().Clear();
    (m_window->*c.action)();
    // The whole list is compared, so a second message would fail the test just as a missing one
    // would.
    EXPECT_EQ(Ui().Texts(TKind::Information), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka")).toInt(), zakazky);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList")).toInt(), listy);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus")).toInt(), korpusy);
    // A row that was started but not posted is not in the table and would escape the counts above;
    // the dataset's state shows it.
    EXPECT_NE(D().qZakazkaList().State(), TDatasetState::Insert) << "nothing inserted";
}

// Delete, copy, edit and size appear both for "no carcass" and for "empty node": the same method
// must word its message by the list that is shown.
const TMessageCase kMessageCases[] = {
    {"no order", &TFRMZakazka::ZakazkaListNew, "Musíte nejprve založit novou zakázku!"},
    {"no sheet", &TFRMZakazka::ZakazkaListDelete, "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", &TFRMZakazka::ZakazkaListCopy, "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", &TFRMZakazka::KorpusNew, "Musíte nejprve založit nový zakázkový list!"},
    {"no sheet", &TFRMZakazka::KorpusNodeNew, "Musíte nejprve založit nový zakázkový list!"},
    {"sheet editing", &TFRMZakazka::ZakazkaListCopy,
        "Zakázkový list je v editačním režimu. Nejprve data zakázkového listu uložte nebo"
        " vraťte a pak opakujte akci!"},
    {"no carcass", &TFRMZakazka::KorpusDelete, "V seznamu neexistuje žádný korpus!"},
    {"no carcass", &TFRMZakazka::KorpusCopy, "V seznamu neexistuje žádný korpus!"},
    {"no carcass", &TFRMZakazka::KorpusSVH, "V seznamu neexistuje žádný korpus!"},
    {"no carcass", &TFRMZakazka::KorpusEdit, "V seznamu neexistuje žádný korpus nebo uzel!"},
    {"empty node", &TFRMZakazka::KorpusDelete, "V seznamu neexistuje žádný dílec!"},
    {"empty node", &TFRMZakazka::KorpusCopy, "V seznamu neexistuje žádný dílec!"},
    {"empty node", &TFRMZakazka::KorpusEdit, "V seznamu neexistuje žádný dílec!"},
    {"empty node", &TFRMZakazka::KorpusSVH, "V seznamu neexistuje žádný dílec!"},
};

INSTANTIATE_TEST_SUITE_P(Situations, FrmZakazkaMessage, ::testing::ValuesIn(kMessageCases),
    [](const ::testing::TestParamInfo<TMessageCase> &info) {
        // Test names may not contain spaces, so they become underscores. The index keeps names
        // unique where a situation repeats: the second case is "no_sheet_1" and the third
        // "no_sheet_2".
        return QString::fromLatin1(info.param.situation)
                   .replace(QLatin1Char(' '), QLatin1Char('_'))
                   .toStdString()
            + "_" + std::to_string(info.index);
    });

// One cell drawn by the grid's delegate, as the user sees it.
QImage PaintCell(TDBGrid *grid, int row, int column)
{
    const QModelIndex index = grid->model()->index(row, column);
    QImage image(qMax(grid->columnWidth(column), 80), 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = image.rect();
    option.font = grid->font();
    option.palette = grid->palette();
    // Enabled is the only state given. A selected or focused cell could be drawn in other colours,
    // which would hide the mark being tested.
    option.state = QStyle::State_Enabled;
    option.widget = grid;
    QPainter painter(&image);
    grid->itemDelegate()->paint(&painter, option, index);
    return image;
}

// The darkest grey of the drawn text: a text colour is never darker than itself.
int DarkestGrey(const QImage &image)
{
    // Starts at white, so a white image without any text gives 255. Smoothed edges of letters are
    // lighter than their core and do not disturb the minimum.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = qMin(darkest, qGray(image.pixel(x, y)));
    return darkest;
}

// One strongly red pixel is enough. Pure red (255, 0, 0) passes, while a smoothed edge halfway to
// white, about (255, 128, 128), does not, and neither do grey or black text.
bool HasRed(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90)
                return true;
        }
    return false;
}

// Checks the marks on drawn pixels, because the colour exists only in the painting and not in the
// grid's data.
TEST_F(FrmZakazka, CuttingPlanMarksArePaintedThroughTheCellStyler)
{
    const int k5 = KorpusId(QStringLiteral("K5"));
    // Puts each part of K5 into a plan, as the carcass is marked only when none of its parts is
    // left out. The refresh after it lets the carcass rows take in the new state.
    ExecSql(Z(),
        QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo)"
                       " SELECT idZakazkaKorpusDilce, 1, '20261218090000'"
                       " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
        {k5});
    DMDatabase()->ZakazkaKorpusRefresh();
    GoToKorpus(QStringLiteral("K5"));
    TDBGrid *grid = Grid("DBGKorpus");
    const int complete = D().qZakazkaKorpus().CurrentRow();
    // Picks a neighbour for comparison, row 1 when K5 is row 0 and row 0 otherwise, so the sheet
    // needs at least two rows.
    const int other = complete == 0 ? 1 : 0;

    DMDatabase()->SetKontrola(true);
    ASSERT_TRUE(m_window->Kontrola());
    // Silver is 192 in all three channels, so its grey is 192 as well; the range from 180 to 200
    // leaves some room for the drawing of the text.
    const int silver = DarkestGrey(PaintCell(grid, complete, 0));
    EXPECT_GE(silver, 180) << "a carcass all of whose parts are in the plan is silver";
    EXPECT_LE(silver, 200);
    EXPECT_LT(DarkestGrey(PaintCell(grid, other, 0)), 120) << "the others keep the grid's colour";

    // A part with a stored width of 0 is red, in every cell of its row.
    GoToKorpus(QStringLiteral("U1"));
    // The width is changed before the part list is opened, so the list reads the stored 0 when it
    // loads.
    ExecSql(Z(),
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Sirka = 0 WHERE idZakazkaKorpus = ?"),
        {KorpusId(QStringLiteral("U1"))});
    m_window->OpenKorpus();
    EXPECT_TRUE(HasRed(PaintCell(Grid("DBGKorpusDilce"), 0, 0)));

    DMDatabase()->SetKontrola(false);
    EXPECT_FALSE(m_window->Kontrola());
    EXPECT_FALSE(HasRed(PaintCell(Grid("DBGKorpusDilce"), 0, 0)))
        << "with the check off nothing is marked";
    // Back in the carcass list, the row that was silver must be dark again too: the switch covers
    // both grids.
    m_window->KorpusBack();
    EXPECT_LT(DarkestGrey(PaintCell(grid, complete, 0)), 120);
}

// The dialogs are replaced by functions that fill in the result and return true, as if the user
// had confirmed. The test then follows which row is current after each step, since the next copy
// works on that row.
TEST_F(FrmZakazka, AddedAndCopiedRowsBecomeCurrent)
{
    TZakazkaDialogs dialogs;
    const int idKorpus = SelectValue(
        DMDatabase()->ADOConnectionKorpus(), QStringLiteral("SELECT MIN(idKorpus) FROM kd_Korpus"))
                             .toInt();
    dialogs.KorpusNovy = [idKorpus](QWidget *, TDMDatabase &, int, TKorpusNovyResult &result) {
        result.IdKorpus = idKorpus;
        result.EvCislo = QStringLiteral("K-NOVY");
        result.Dekor = QStringLiteral("Bílá");
        result.Sirka = 900;
        result.Vyska = 720;
        result.Hloubka = 560;
        return true;
    };
    dialogs.UzelNovy = [](QWidget *, TDMDatabase &, TUzelNovyResult &result) {
        result.EvCislo = QStringLiteral("U-NOVY");
        result.Popis = QStringLiteral("Ruční dílce");
        return true;
    };
    dialogs.DilecNovy = [](QWidget *, TDMDatabase &dm, int, bool uzel, TDilecNovyResult &result) {
        // The dialog has to be told that the part goes into a node, because the list was opened
        // from one.
        EXPECT_TRUE(uzel);
        result.IdDilce = SelectValue(dm.ADOConnectionKorpus(),
            QStringLiteral("SELECT MIN(idDilce) FROM kd_Dilce WHERE Orientace > 0"))
                             .toInt();
        result.Delka = 640;
        result.Sirka = 320;
        result.Tloustka = 18;
        result.Dekor = QStringLiteral("Bílá");
        return true;
    };
    m_window->SetDialogs(dialogs);
    TQueryDataset &korpus = D().qZakazkaKorpus();

    m_window->KorpusNew();
    ASSERT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    // The highest key belongs to the row inserted last, so this compares the current row with the
    // new one.
    const int novy =
        Value(QStringLiteral("SELECT MAX(idZakazkaKorpus) FROM kd_ZakazkaKorpus")).toInt();
    EXPECT_EQ(korpus.AsInteger(QStringLiteral("idZakazkaKorpus")), novy);
    EXPECT_EQ(korpus.AsString(QStringLiteral("EvCislo")), QStringLiteral("K-NOVY"));
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Sirka")), 900);
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Vyska")), 720);
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Hloubka")), 560);

    m_window->KorpusCopy();
    const int kopie =
        Value(QStringLiteral("SELECT MAX(idZakazkaKorpus) FROM kd_ZakazkaKorpus")).toInt();
    // A higher key proves that the copy is a row of its own and that the current row moved on from
    // the original.
    EXPECT_GT(kopie, novy);
    EXPECT_EQ(korpus.AsInteger(QStringLiteral("idZakazkaKorpus")), kopie);

    m_window->KorpusNodeNew();
    EXPECT_EQ(korpus.AsString(QStringLiteral("EvCislo")), QStringLiteral("U-NOVY"));
    // The new node is current, so it is the one that opens. From here on KorpusNew() and
    // KorpusCopy() work on parts instead of carcasses, hence the part counts of 1 and then 2.
    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    m_window->KorpusNew();
    TQueryDataset &dilce = D().qZakazkaKorpusDilce();
    ASSERT_EQ(dilce.RecordCount(), 1);
    EXPECT_DOUBLE_EQ(dilce.AsFloat(QStringLiteral("DelkaCalc")), 640);
    m_window->KorpusCopy();
    ASSERT_EQ(dilce.RecordCount(), 2);
    EXPECT_EQ(dilce.AsInteger(QStringLiteral("idZakazkaKorpusDilce")),
        Value(QStringLiteral("SELECT MAX(idZakazkaKorpusDilce) FROM kd_ZakazkaKorpusDilce"))
            .toInt());

    // Returns to the carcass list before the sheet itself is copied. The copy becomes current and
    // carries the old name with a suffix.
    m_window->KorpusBack();
    TQueryDataset &list = D().qZakazkaList();
    const QString nazev = list.AsString(QStringLiteral("Nazev"));
    m_window->ZakazkaListCopy();
    EXPECT_EQ(list.AsString(QStringLiteral("Nazev")), nazev + QStringLiteral(" - kopie"));
}

// The carcass shows its first part's decor: changing that part's decor shows
// the new decor on the carcass row, as the stored order and the listing have it.
TEST_F(FrmZakazka, ChangingTheFirstPartsDecorChangesTheCarcassDecor)
{
    GoToKorpus(QStringLiteral("K5"));
    const QString before = D().qZakazkaKorpus().AsString(QStringLiteral("Dekor"));
    // Chooses a decor that differs from the present one; otherwise the checks would hold without
    // any change.
    const QString novy =
        before == QStringLiteral("Bílá") ? QStringLiteral("Buk") : QStringLiteral("Bílá");
    TZakazkaDialogs dialogs;
    dialogs.DilecEdit = [novy](QWidget *, TDMDatabase &, bool, const TDilecNovyResult &,
                            TDilecNovyResult &result) {
        result.Dekor = novy;
        return TDialogAnswer::Ok;
    };
    m_window->SetDialogs(dialogs);
    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    // The first part is the one with the lowest key in the carcass, and it must be made current
    // because KorpusEdit() changes the current part.
    const int first = Value(QStringLiteral("SELECT MIN(idZakazkaKorpusDilce) FROM"
                                           " kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
        {KorpusId(QStringLiteral("K5"))})
                          .toInt();
    ASSERT_TRUE(D().qZakazkaKorpusDilce().LocateKey(first));
    m_window->KorpusEdit();
    ASSERT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    ASSERT_EQ(Value(QStringLiteral("SELECT Dekor FROM kd_ZakazkaKorpusDilce"
                                   " WHERE idZakazkaKorpusDilce = ?"),
                  {first})
                  .toString(),
        novy);
    // Checked twice: the carcass row must be up to date while its parts are still listed, and it
    // must stay so after going back.
    EXPECT_EQ(D().qZakazkaKorpus().AsString(QStringLiteral("Dekor")), novy);
    m_window->KorpusBack();
    EXPECT_EQ(D().qZakazkaKorpus().AsString(QStringLiteral("Dekor")), novy);
}

// Follows a banding set in the drawing panel through to the part's own banding length and on to
// the total of its carcass.
TEST_F(FrmZakazka, BandingAPartInThePanelChangesTheCarcassTotal)
{
    GoToKorpus(QStringLiteral("U2"));
    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    m_window->Panel()->grab(); // the surface draws and takes the current part's shape
    QApplication::processEvents();
    TShape *shape = m_window->Panel()->CurrentShape();
    ASSERT_NE(shape, nullptr);
    const double before = D().qZakazkaKorpus().AsFloat(QStringLiteral("Olepeni"));
    const double partBefore = D().qZakazkaKorpusDilce().AsFloat(QStringLiteral("Olepeni"));
    const int idOlepeni = Value(QStringLiteral("SELECT MIN(IdOlepeni) FROM kd_Olepeni")).toInt();
    // The segment the user clicks: find one without banding.
    int segId = 0;
    // Segment n is bit n - 1 of the mask, so segment 3 is tested with the value 4. The search
    // stops at the first free one of the four; if all are banded, segId stays 0 and the assertion
    // after the loop ends the test.
    for (int seg = 1; seg <= 4 && !segId; ++seg)
        if (!(shape->Record().BandMask & (uint32_t(1) << (seg - 1))))
            segId = seg;
    ASSERT_GT(segId, 0);
    // Repeats by hand what a click does: mark the segment, give it a banding, store the shape, and
    // then call the panel's handler. The handler comes last because it has to find the finished
    // shape.
    shape->EditRecord([&](TShapeRecord &record) { record.BandMask |= uint32_t(1) << (segId - 1); });
    shape->SetSegmentBep(-1, segId, 2, idOlepeni);
    shape->UpdateStored();
    m_window->Panel()->OnShapeAfterChangeParam(shape, pkBanding, QStringLiteral("SET"));

    const double after = D().qZakazkaKorpus().AsFloat(QStringLiteral("Olepeni"));
    EXPECT_GT(after, before);
    // The carcass must grow by exactly what the part gained, within rounding of the sum. The next
    // check compares the shown total with one computed for the carcass key, so the row cannot
    // drift away from the stored parts.
    EXPECT_NEAR(after - before,
        D().qZakazkaKorpusDilce().AsFloat(QStringLiteral("Olepeni")) - partBefore, 1e-6);
    EXPECT_DOUBLE_EQ(after,
        DMDatabase()->KorpusOlepeniDelka(
            D().qZakazkaKorpus().AsInteger(QStringLiteral("idZakazkaKorpus")), true));
}

// The same carcass is deleted twice: the first answer is no, so the row is still there for the
// second round, which adds a plan and answers yes.
TEST_F(FrmZakazka, DeleteQuestionNamesTheRowAndWarnsOfASavedPlan)
{
    const int idKorpus = D().qZakazkaKorpus().AsInteger(QStringLiteral("idZakazkaKorpus"));
    const QString evCislo = D().qZakazkaKorpus().AsString(QStringLiteral("EvCislo"));
    // The answer must be queued before the action, because the question is asked and answered
    // inside the call.
    Ui().QueueYesNo(false);
    m_window->KorpusDelete();
    ASSERT_EQ(Ui().Texts(TKind::Question).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Question)[0].startsWith(
        QStringLiteral("Opravdu si přejete smazat záznam ?")));
    EXPECT_TRUE(Ui().Texts(TKind::Question)[0].contains(QStringLiteral("Korpus: ") + evCislo));
    EXPECT_FALSE(Ui().Texts(TKind::Question)[0].contains(QStringLiteral("nářezovém plánu")));

    // Only the part with the lowest key is put into a plan: one planned part is enough for the
    // warning.
    ExecSql(Z(),
        QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, EvCislo)"
                       " SELECT MIN(idZakazkaKorpusDilce), 1, '20261218090000'"
                       " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
        {idKorpus});
    // Drops the first question, so that the count of 1 below refers to the second. That one is
    // raised with the Delete key, which has to lead to the same question.
    Ui().Clear();
    Ui().QueueYesNo(true);
    Key("DBGKorpus", Qt::Key_Delete);
    ASSERT_EQ(Ui().Texts(TKind::Question).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Question)[0].contains(QStringLiteral("nářezovém plánu")));
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"),
            {idKorpus})
            .toInt(),
        0);
}

TEST_F(FrmZakazka, ClosingPostsAPendingEditAndAFailedPostKeepsTheWindow)
{
    auto *nazev = m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaListNazev"));
    QTest::keyClicks(nazev, QStringLiteral(" A"));
    ASSERT_EQ(D().qZakazkaList().State(), TDatasetState::Edit);
    // Taken from the dataset while the edit is pending, so the text searched for later is the one
    // the window holds, with the typed letters in it.
    const QString typed = D().qZakazkaList().AsString(QStringLiteral("Nazev"));

    // The table is gone under the window (another seat, a damaged file): the
    // post fails, the error is shown and nothing typed is lost.
    ExecSql(Z(), QStringLiteral("ALTER TABLE kd_ZakazkaList RENAME TO kd_ZakazkaListX"));
    // The window must refuse to close, so m_window stays valid and the pending edit can still be
    // examined.
    EXPECT_FALSE(CloseWindow());
    EXPECT_FALSE(Ui().Texts(TKind::Error).isEmpty());
    EXPECT_EQ(D().qZakazkaList().State(), TDatasetState::Edit);
    ExecSql(Z(), QStringLiteral("ALTER TABLE kd_ZakazkaListX RENAME TO kd_ZakazkaList"));

    // The table has its name back, so the same pending edit can now be posted without typing
    // anything again.
    EXPECT_TRUE(CloseWindow());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE Nazev = ?"), {typed})
                  .toInt(),
        1);

    // Ending the program posts as well.
    Open();
    m_window->ZakazkaNew();
    QTest::keyClicks(m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaNazev")),
        QStringLiteral("Koupelna"));
    // This time the main window is closed and not the child, with a new order still unsaved. The
    // object itself lives until TearDown(), and the order is then looked up in the database.
    m_main->close();
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka WHERE Nazev = ?"),
                  {QStringLiteral("Koupelna")})
                  .toInt(),
        1);
    EXPECT_EQ(Value(QStringLiteral("SELECT date(Datum) FROM kd_Zakazka WHERE Nazev = ?"),
                  {QStringLiteral("Koupelna")})
                  .toString(),
        QDate::currentDate().toString(Qt::ISODate))
        << "a new order is dated today";
}

// Three outcomes on closing: a new row nobody typed into disappears without a question, while a
// row with a description but no name asks, and the answer decides whether it is stored.
TEST_F(FrmZakazka, ClosingDropsAnUntouchedNewRowAndAsksAboutOneWithoutAName)
{
    const int zakazky = Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka")).toInt();
    m_window->ZakazkaNew();
    EXPECT_TRUE(CloseWindow());
    EXPECT_TRUE(Ui().Texts(TKind::Question).isEmpty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka")).toInt(), zakazky);

    // The answer no has to come first: rows are counted by their description, so one stored by an
    // earlier yes would be found in the other round as well.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save);
        Open();
        m_window->ZakazkaNew();
        D().qZakazka().SetValue(QStringLiteral("Popis"), QStringLiteral("Jen popis"));
        Ui().Clear();
        Ui().QueueYesNo(save);
        EXPECT_TRUE(CloseWindow());
        EXPECT_EQ(Ui().Texts(TKind::Question).size(), 1);
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka WHERE Popis = ?"),
                      {QStringLiteral("Jen popis")})
                      .toInt(),
            save ? 1 : 0);
    }
}

TEST_F(FrmZakazka, CtrlClickOnACarcassShowsItsDecorTexture)
{
    GoToKorpus(QStringLiteral("K5"));
    const QString dekor = D().qZakazkaKorpus().AsString(QStringLiteral("Dekor"));
    ASSERT_FALSE(dekor.isEmpty());
    TDBGrid *grid = Grid("DBGKorpus");
    const int row = D().qZakazkaKorpus().CurrentRow();
    // visualRect() is in viewport coordinates, so the clicks are sent to the viewport and not to
    // the grid itself.
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    // Searches again on each call, so the count includes picture windows opened since the last
    // one.
    const auto pictures = [this] { return m_window->findChildren<TFRMPicture *>().size(); };

    // No picture for the decor: nothing happens.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(pictures(), 0);
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty());

    const QString folder = m_data.File(QStringLiteral("Textury/"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The picture is found by its file name, the decor with ".jpg", in a texture folder from the
    // settings. The folder is set while the orders window is already open, so the click has to
    // read the settings at that moment.
    QImage texture(64, 48, QImage::Format_RGB32);
    texture.fill(QColor(200, 160, 100));
    ASSERT_TRUE(texture.save(folder + dekor + QStringLiteral(".jpg")));
    TSettings().ReplaceTextureFolders({}, {folder});
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    EXPECT_EQ(pictures(), 1);
    EXPECT_EQ(D().qZakazkaKorpus().CurrentRow(), row);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(pictures(), 1) << "a plain click only selects";
}

TEST_F(FrmZakazka, PartSizeDialogReadsTheOpenCatalogueAndStoresTheEnteredThickness)
{
    GoToKorpus(QStringLiteral("K5"));
    m_window->OpenKorpus();
    TQueryDataset &dilce = D().qZakazkaKorpusDilce();
    // The size dialog is for parts that come from the catalogue, so the test first makes sure it
    // is not on a part marked as the user's own.
    ASSERT_FALSE(dilce.AsBoolean(QStringLiteral("Uzivatelsky")));
    ASSERT_TRUE(m_window->Action(QStringLiteral("aKorpusSVH"))->isEnabled());
    const int id = dilce.AsInteger(QStringLiteral("idZakazkaKorpusDilce"));
    const double katalog = SelectValue(DMDatabase()->ADOConnectionKorpus(),
        QStringLiteral("SELECT Tloustka FROM kd_Dilce WHERE idDilce = ?"),
        {dilce.AsInteger(QStringLiteral("idDilce"))})
                               .toDouble();
    ASSERT_GT(katalog, 0);
    QString shownKatalog;
    // KorpusSVH() does not return until its dialog is closed, so the work in the dialog is
    // scheduled beforehand and runs in the dialog's own event loop. The catalogue thickness is
    // copied out there, because the dialog may be gone afterwards.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFRMDST *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shownKatalog = dialog->findChild<QLineEdit *>(QStringLiteral("edTloustkaKatalog"))->text();
        auto *entered = dialog->findChild<TCalcEdit *>(QStringLiteral("edTloustkaNew"));
        entered->setText(QStringLiteral("19"));
        dialog->accept();
    });
    m_window->KorpusSVH();
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_DOUBLE_EQ(shownKatalog.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(), katalog)
        << "the catalogue part is read from the open catalogue";
    // The thickness is checked in the table and in the open list, and the edited part must still
    // be the current row after the list was read again.
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT Tloustka FROM kd_ZakazkaKorpusDilce"
                                          " WHERE idZakazkaKorpusDilce = ?"),
                         {id})
                         .toDouble(),
        19);
    EXPECT_EQ(dilce.AsInteger(QStringLiteral("idZakazkaKorpusDilce")), id);
    EXPECT_DOUBLE_EQ(dilce.AsFloat(QStringLiteral("Tloustka")), 19);
}

TEST_F(FrmZakazka, SplittersAreRememberedAndOrdersFoundByName)
{
    auto *split = m_window->findChild<QSplitter *>(QStringLiteral("splitMain"));
    ASSERT_NE(split, nullptr);
    const int total = split->sizes()[0] + split->sizes()[1];
    split->setSizes({total / 4, total - total / 4});
    // The sizes are read back instead of using those asked for: a total of 1000 asks for 250 and
    // 750, but the splitter may adjust them to the minimum sizes of its panes. What it really
    // shows is what has to be remembered.
    const QList<int> sizes = split->sizes();
    // Closing the window writes the sizes and opening it reads them, so both steps are needed
    // before the second comparison.
    ASSERT_TRUE(CloseWindow());
    EXPECT_EQ(TSettings().SplitterSizes(QStringLiteral("FRMZakazka"), QStringLiteral("splitMain")),
        sizes);
    Open();
    EXPECT_EQ(m_window->findChild<QSplitter *>(QStringLiteral("splitMain"))->sizes(), sizes);

    ExecSql(Z(),
        QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum) VALUES (?, '2020-01-01 00:00:00')"),
        {QStringLiteral("Skříň Dvořákovi")});
    // The order was inserted directly into the table, so the dataset must be read again before the
    // search can find it.
    DMDatabase()->ZakazkaRefresh();
    // Typing alone moves to the order, without Enter. The lower-case "dvo" matches the start of
    // the second word, so the search ignores case and is not tied to the beginning of the name.
    QTest::keyClicks(
        m_window->findChild<QLineEdit *>(QStringLiteral("edHledat")), QStringLiteral("dvo"));
    EXPECT_EQ(D().qZakazka().AsString(QStringLiteral("Nazev")), QStringLiteral("Skříň Dvořákovi"));
    // A search without a match returns false and must leave the current order where it was.
    EXPECT_FALSE(m_window->FindZakazka(QStringLiteral("nikdo takový")));
    EXPECT_EQ(D().qZakazka().AsString(QStringLiteral("Nazev")), QStringLiteral("Skříň Dvořákovi"));
}

} // namespace
