// SPDX-License-Identifier: GPL-3.0-or-later
// The carcass and parts catalogue windows over the demo catalogue and orders
// on each engine, with the dialogs answered through the seam and the
// where-used dialogs clicked as a user does.
#include "app/ui/uShellFixture.h"
#include "app/uInitCommand.h"
#include "base/uErrors.h"
#include "catalogue/ui/uFrmDilce.h"
#include "catalogue/ui/uFrmKorpus.h"
#include "catalogue/ui/uFrmPouzite.h"
#include "catalogue/ui/uKatalogWidgets.h"
#include "catalogue/uParametricDatasetRow.h"
#include "common/uScriptedKatalogAsk.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uZakazkaDataFixture.h"
#include "shapes/ui/uShpdbPanel.h"
#include "shapes/uShape.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Quotes, a bracket, a semicolon and a comment mark all mean something in SQL. The text has to be
// stored and read back character for character, as plain data.
const QString kHostileText = QStringLiteral("Dřez 'A'); DELETE FROM kd_Korpus; --");

// The demo data on each engine, its data module the program's one.
class KatalogWindows : public OnEngines<ZakazkaDataTest>
{
protected:
    void SetUp() override
    {
        OnEngines<ZakazkaDataTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetDMDatabase(std::move(dm));
        ASSERT_NE(DMDatabase(), nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        auto ask = std::make_unique<TScriptedKatalogAsk>();
        // The seam takes ownership of the scripted object; the plain pointer is kept so that tests
        // can queue answers. It is valid until TearDown puts the earlier seam back.
        m_ask = ask.get();
        m_previousAsk = SetKatalogAsk(std::move(ask));
    }
    void TearDown() override
    {
        // The windows go first, while the data module and the seam they work with are still in
        // place.
        m_korpus.reset();
        m_dilce.reset();
        // Null when SetUp returned early, and then there is nothing to put back.
        if (m_previousAsk)
            SetKatalogAsk(std::move(m_previousAsk));
        SetDMDatabase(nullptr);
        OnEngines<ZakazkaDataTest>::TearDown();
    }

    TScriptedUserInterface &Ui() { return data->Ui(); }
    TScriptedKatalogAsk &Ask() { return *m_ask; }
    static QSqlDatabase Katalog() { return DMDatabase()->ADOConnectionKorpus(); }
    static QSqlDatabase Zakazky() { return DMDatabase()->ADOConnectionZakazka(); }
    static QVariant Value(
        const QSqlDatabase &db, const QString &sql, const QVariantList &binds = {})
    {
        return SelectValue(db, sql, binds);
    }

    // The window is built on the first call and the same one is returned afterwards, so a test can
    // prepare its data before that call. It is shown because keys, clicks and focus are sent to
    // it.
    TFRMKorpus &Korpus()
    {
        if (!m_korpus) {
            m_korpus = std::make_unique<TFRMKorpus>();
            m_korpus->resize(1100, 760);
            m_korpus->show();
        }
        return *m_korpus;
    }
    // Built on first use like the carcass window, so a test opens only the windows it asks for.
    TFRMDilce &Dilce()
    {
        if (!m_dilce) {
            m_dilce = std::make_unique<TFRMDilce>();
            m_dilce->resize(1000, 700);
            m_dilce->show();
        }
        return *m_dilce;
    }
    // Finds an action anywhere below the window. Triggering a disabled QAction does nothing, so a
    // step without any effect can mean that the action was off at that moment.
    static QAction *Act(QWidget *window, const char *name)
    {
        auto *action = window->findChild<QAction *>(QLatin1String(name));
        EXPECT_NE(action, nullptr) << name;
        return action;
    }
    // Runs `answer` on the modal dialog that the next step opens.
    static void WhenModal(std::function<void(QDialog &)> answer)
    {
        // Queued ahead of the step that opens the dialog and run by the dialog's own event loop.
        // Callers capture locals by reference, so these must live until the dialog has been
        // answered, and the answer has to close it for the step to return.
        QTimer::singleShot(0, [answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(*dialog);
        });
    }
    static void Tick(QDialog &dialog, int row)
    {
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("DBGPouziti"));
        grid->item(row, 0)->setCheckState(Qt::Checked);
    }
    static QStringList Column(QDialog &dialog, int column)
    {
        // Reads what the table shows, top to bottom, so both the number of offered rows and their
        // order can be checked.
        auto *grid = dialog.findChild<QTableWidget *>(QStringLiteral("DBGPouziti"));
        QStringList texts;
        for (int row = 0; row < grid->rowCount(); ++row)
            texts << grid->item(row, column)->text();
        return texts;
    }
    static void Press(QDialog &dialog, const char *button)
    {
        QTest::mouseClick(dialog.findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
    }
    void GoToKorpus(const char *evCislo)
    {
        // The assertion ends only this helper; the calling test continues with whatever row is
        // current. The window is opened here if it was not open yet.
        ASSERT_TRUE(Korpus().Korpus()->Locate(QStringLiteral("EvCislo"), QLatin1String(evCislo)));
    }

    // Not owned here: it points into the seam that is currently installed.
    TScriptedKatalogAsk *m_ask = nullptr;
    std::unique_ptr<TKatalogAsk> m_previousAsk;
    std::unique_ptr<TFRMKorpus> m_korpus;
    std::unique_ptr<TFRMDilce> m_dilce;
};

KORVEL_ENGINES(KatalogWindows);

// --- carcass catalogue ----------------------------------------------------------------

TEST_P(KatalogWindows, CarcassListOpensWithItsColumnsStatusAndActions)
{
    TFRMKorpus &w = Korpus();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Číselník - Korpus"));
    // The demo catalogue has three carcasses, and the list opens on the first by designation; the
    // panels below show that position and the total.
    EXPECT_EQ(w.Korpus()->RecordCount(), 3);
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("EvCislo")), QStringLiteral("HD-600"));
    EXPECT_FALSE(w.IsDilceView());
    EXPECT_EQ(w.StatusPanelText(1), QStringLiteral("Prohlížení"));
    EXPECT_EQ(w.StatusPanelText(3), QStringLiteral("1"));
    EXPECT_EQ(w.StatusPanelText(5), QStringLiteral("3"));
    EXPECT_EQ(w.StatusPanelText(7), QStringLiteral("Seznam korpusů"));
    EXPECT_GT(w.Korpus()->AsFloat(QStringLiteral("Sirka")), 0);
    EXPECT_TRUE(Act(&w, "aKorpusNew")->isEnabled());
    EXPECT_TRUE(Act(&w, "aKorpusCopy")->isEnabled());
    EXPECT_FALSE(Act(&w, "aKorpusSave")->isEnabled());
    // While the carcass list is shown, the actions for parts stay off.
    EXPECT_FALSE(Act(&w, "aDilceNew")->isEnabled());

    // Clearing "Povolit změnu rozměru korpusu" takes the dimensions action away at once.
    const bool posun = w.Korpus()->AsBoolean(QStringLiteral("Posun"));
    // The dimensions action follows the Posun flag of the current carcass.
    EXPECT_EQ(Act(&w, "aKorpusSVH")->isEnabled(), posun);
    auto *check = w.findChild<TDBCheckBox *>(QStringLiteral("cbPosun"));
    ASSERT_NE(check, nullptr);
    // The click flips the box and starts the edit by itself. What follows counts on Posun being
    // set in this row, so that the click clears it.
    check->click();
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Edit);
    EXPECT_FALSE(Act(&w, "aKorpusSVH")->isEnabled());
    EXPECT_TRUE(Act(&w, "aKorpusSave")->isEnabled());
    EXPECT_EQ(w.StatusPanelText(1), QStringLiteral("Editace"));
    Act(&w, "aKorpusCancel")->trigger();
    // Cancelling brings the old flag back, and the action has to follow without the row being left
    // and entered again.
    EXPECT_EQ(Act(&w, "aKorpusSVH")->isEnabled(), posun);
}

// Edits in the window reach the catalogue on either engine, and the parts list
// shows its rows in the same order on both: a part without a number first,
// names alike but for case in the order of the files.
TEST_P(KatalogWindows, EditedRowsAreStoredAndPartsListedAsInTheFiles)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    w.Korpus()->Edit();
    w.Korpus()->SetValue(QStringLiteral("Popis"), kHostileText);
    Act(&w, "aKorpusSave")->trigger();
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Browse);
    // Read through the connection and not from the window's dataset, which would show the new text
    // even if nothing had been stored.
    EXPECT_EQ(
        Value(Katalog(), QStringLiteral("SELECT Popis FROM kd_Korpus WHERE idKorpus = ?"), {id})
            .toString(),
        kHostileText);

    // The order of insertion differs from the expected one, so a list in the order of its keys
    // would fail. The kind X marks these rows off from the parts the carcass already has, and they
    // are added before ShowDilce() opens the list.
    for (const QVariant &evCislo : {QVariant(QStringLiteral("bok")),
             QVariant(QStringLiteral("Čelo")), QVariant(QStringLiteral("Bok")),
             QVariant(QMetaType::fromType<QString>()), QVariant(QStringLiteral("Cokl"))})
        ExecSql(Katalog(),
            QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ, EvCislo, Orientace, Delka,"
                           " Sirka, Tloustka) VALUES (?, 'X', ?, 12, 300, 200, 18)"),
            {id, evCislo});
    ASSERT_TRUE(w.ShowDilce());
    TDataset &dilce = *w.KorpusDilce();
    QStringList listed;
    for (int row = 0; row < dilce.RecordCount(); ++row)
        if (dilce.RowValue(row, dilce.FieldByName(QStringLiteral("Typ"))).toString() == "X") {
            // A null designation gets a mark of its own, so that it cannot be taken for an empty
            // one.
            const QVariant ev = dilce.RowValue(row, dilce.FieldByName(QStringLiteral("EvCislo")));
            listed << (ev.isNull() ? QStringLiteral("<null>") : ev.toString());
        }
    // Bok stands before bok although bok was inserted first, and Čelo follows Cokl instead of
    // being sorted among plain C names.
    EXPECT_EQ(listed, QStringList({"<null>", "Bok", "bok", "Cokl", "Čelo"}));

    ASSERT_TRUE(dilce.Locate(QStringLiteral("EvCislo"), QStringLiteral("Čelo")));
    const int part = dilce.AsInteger(QStringLiteral("idKorpusDilce"));
    dilce.Edit();
    // 312.5 has an exact binary form, so it has to come back from either engine unchanged.
    dilce.SetValue(QStringLiteral("Delka"), 312.5);
    Act(&w, "aDilceSave")->trigger();
    EXPECT_EQ(dilce.State(), TDatasetState::Browse);
    EXPECT_DOUBLE_EQ(
        Value(Katalog(), QStringLiteral("SELECT Delka FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
            {part})
            .toDouble(),
        312.5);
}

TEST_P(KatalogWindows, NewCarcassHasItsDefaultsAndIsSavedBeforeItsPartsOpen)
{
    TFRMKorpus &w = Korpus();
    Act(&w, "aKorpusNew")->trigger();
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Insert);
    EXPECT_EQ(w.StatusPanelText(1), QStringLiteral("Nový záznam"));
    // The three letters are set by the new row itself; the test has typed nothing yet.
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("SirkaPocetTyp")), QStringLiteral("D"));
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("VyskaPocetTyp")), QStringLiteral("B"));
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("HloubkaPocetTyp")), QStringLiteral("B"));
    w.Korpus()->SetValue(QStringLiteral("EvCislo"), QStringLiteral("NOVY"));
    // Enter on the row opens its parts: the pending carcass is posted first.
    QTest::keyClick(w.KorpusGrid(), Qt::Key_Return);
    ASSERT_TRUE(w.IsDilceView());
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Browse);
    // Taken after the post and then used to find the row in the database, which shows that the key
    // the window holds is the stored one.
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    EXPECT_EQ(
        Value(Katalog(), QStringLiteral("SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?"), {id})
            .toString(),
        QStringLiteral("NOVY"));
    EXPECT_EQ(w.StatusPanelText(7), QStringLiteral("Seznam dílců v korpusu NOVY"));
    EXPECT_TRUE(w.KorpusDilce()->IsEmpty());

    // The orientation click on the empty list appends a part of this carcass.
    Ask().QueueOrientace(12);
    // Emitting the signal stands for a click on the picture. The answer has to be queued first,
    // because the seam is asked while the signal is being handled.
    emit w.OrientacePicture()->Clicked();
    EXPECT_EQ(w.KorpusDilce()->State(), TDatasetState::Insert);
    // The new part is tied to its carcass when it is appended, before anything is saved.
    EXPECT_EQ(w.KorpusDilce()->AsInteger(QStringLiteral("idKorpus")), id);
    EXPECT_EQ(w.KorpusDilce()->AsInteger(QStringLiteral("Orientace")), 12);
    w.KorpusDilce()->SetValue(QStringLiteral("Typ"), QStringLiteral("D"));
    Act(&w, "aDilceSave")->trigger();
    EXPECT_EQ(Value(Katalog(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE "
                                 "idKorpus = ? AND Orientace = 12"),
                  {id})
                  .toInt(),
        1);
    EXPECT_EQ(w.OrientacePicture()->ShownCode(), 12);

    // Esc goes back to the list.
    QTest::keyClick(w.DilceGrid(), Qt::Key_Escape);
    EXPECT_FALSE(w.IsDilceView());
    // Leaving the parts view closes their dataset, so it has to be opened again by ShowDilce()
    // before parts can be read.
    EXPECT_FALSE(w.KorpusDilce()->Active());
}

TEST_P(KatalogWindows, CarcassThatCannotBeSavedKeepsTheListView)
{
    TFRMKorpus &w = Korpus();
    // The handler makes every post fail, whatever the row holds.
    w.Korpus()->SetBeforePostHandler(
        [](TDataset &) { throw EKorvelError(QStringLiteral("Nelze uložit.")); });
    Act(&w, "aKorpusNew")->trigger();
    // The failure comes back as false and as a message to the user, and does not leave ShowDilce()
    // as an exception.
    EXPECT_FALSE(w.ShowDilce());
    EXPECT_FALSE(w.IsDilceView());
    // The row stays in insert state, so what was typed into it is still there to be corrected or
    // cancelled.
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Insert);
    EXPECT_TRUE(Ui().Texts(TKind::Error).contains(QStringLiteral("Nelze uložit.")));
}

TEST_P(KatalogWindows, JointPicturesFollowTheCodeAndTheClickStoresIt)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    auto *v1 = w.findChild<TDBCalcEdit *>(QStringLiteral("edSirkaV1"));
    auto *v2 = w.findChild<TDBCalcEdit *>(QStringLiteral("edSirkaV2"));
    struct TCase
    {
        int code;
        bool picture, v1, v2;
    };
    // Each code decides which of the two width edits can be written: 3 opens both, 4 neither, 1
    // only the first, and 6 neither and without a picture. The steps share one row, so the first
    // edit is open, locked, opened again and locked, which shows that the flags go both ways.
    for (const TCase &c : {TCase{3, true, true, true}, TCase{4, true, false, false},
             TCase{1, true, true, false}, TCase{6, false, false, false}}) {
        Ask().QueuePolozeni(c.code);
        emit w.SpojPicture(TSpojDruh::Dno)->Clicked();
        // The click stores the code straight away, with no save in between, so the dataset is
        // already back in browse state.
        EXPECT_EQ(w.Korpus()->State(), TDatasetState::Browse) << c.code;
        EXPECT_EQ(Value(Katalog(),
                      QStringLiteral("SELECT SirkaPozice FROM kd_Korpus WHERE idKorpus = ?"), {id})
                      .toInt(),
            c.code);
        // -1 is what the picture reports when the kind has none for the code, as with 6 at the
        // bottom joint.
        EXPECT_EQ(w.SpojPicture(TSpojDruh::Dno)->ShownCode(), c.picture ? c.code : -1) << c.code;
        EXPECT_EQ(v1->isReadOnly(), !c.v1) << c.code;
        EXPECT_EQ(v2->isReadOnly(), !c.v2) << c.code;
    }
    // Code 6 has a picture for the top.
    Ask().QueuePolozeni(6);
    emit w.SpojPicture(TSpojDruh::Puda)->Clicked();
    EXPECT_EQ(w.SpojPicture(TSpojDruh::Puda)->ShownCode(), 6);
}

TEST_P(KatalogWindows, DeleteAsksNamingTheOrdersAndCopyMakesTheCopyCurrent)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    Act(&w, "aKorpusCopy")->trigger();
    // After the copy the dataset stands on the new row; the delete steps below rely on that, as
    // they act on the current carcass.
    const int copy = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    EXPECT_NE(copy, id);
    EXPECT_EQ(w.Korpus()->RecordCount(), 4);
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("EvCislo")), QStringLiteral("SD-600 - kopie"));

    // The copy is used nowhere: the plain question; No keeps it.
    Ui().QueueYesNo(false);
    // The answer was queued beforehand because the question is asked during the trigger.
    Act(&w, "aKorpusDelete")->trigger();
    EXPECT_EQ(
        Ui().Texts(TKind::Question).last(), QStringLiteral("Opravdu si přejete smazat záznam ?"));
    EXPECT_EQ(w.Korpus()->RecordCount(), 4);
    Ui().QueueYesNo(true);
    Act(&w, "aKorpusDelete")->trigger();
    EXPECT_EQ(w.Korpus()->RecordCount(), 3);
    // Deleting a carcass has to take its parts along, or rows would stay behind that belong to no
    // carcass.
    EXPECT_EQ(Value(Katalog(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus = ?"), {copy})
                  .toInt(),
        0);

    // The original is used by orders: the question says so.
    GoToKorpus("SD-600");
    Ui().QueueYesNo(false);
    Act(&w, "aKorpusDelete")->trigger();
    // Only part of the sentence is compared, enough to tell this question from the plain one asked
    // about the copy.
    EXPECT_TRUE(Ui().Texts(TKind::Question).last().contains(QStringLiteral("zakázkách")));
    EXPECT_EQ(w.Korpus()->RecordCount(), 3);
}

TEST_P(KatalogWindows, ResizingACarcassMovesItsPartsAndOffersTheOrderCarcassesWithTheOldValues)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    // The dimensions action is on only for a carcass that allows the change, so the flag is set
    // and saved first if the demo row lacks it.
    if (!w.Korpus()->AsBoolean(QStringLiteral("Posun"))) {
        w.Korpus()->Edit();
        w.Korpus()->SetValue(QStringLiteral("Posun"), true);
        ASSERT_TRUE(w.KorpusSave());
    }
    ASSERT_TRUE(Act(&w, "aKorpusSVH")->isEnabled());
    ASSERT_TRUE(w.ShowDilce());
    ASSERT_TRUE(w.KorpusDilce()->Locate(QStringLiteral("Typ"), QStringLiteral("D")));
    // Remembered before the resize, to be compared with the same part afterwards. The parts view
    // has to be open to read it and is left again before the action runs.
    const double dnoBefore = w.KorpusDilce()->AsFloat(QStringLiteral("DelkaCalc"));
    ASSERT_TRUE(w.DilceBack());
    const double sirka = w.Korpus()->AsFloat(QStringLiteral("Sirka"));

    // The order carcasses that still carry the catalogue's values.
    const int offered = Value(Zakazky(),
        QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE idKorpus = ? AND "
                       "COALESCE(SirkaRelativ,0) = 0 AND COALESCE(VyskaRelativ,0) = 0 AND "
                       "COALESCE(HloubkaRelativ,0) = 0 AND COALESCE(SirkaAbsolut,0) = 0 AND "
                       "COALESCE(VyskaAbsolut,0) = 0 AND COALESCE(HloubkaAbsolut,0) = 0"),
        {id})
                            .toInt();

    TDatasetParametricRow row(*w.Korpus());
    TKorpusSVH svh = DMDatabase()->Parametric().KorpusSVHFill(row, false);
    EXPECT_DOUBLE_EQ(svh.Sirka, sirka);
    // The answer starts from the present sizes of the carcass and changes only the width shift, so
    // height and depth must come out as they were.
    svh.SirkaRelativ = 100;
    Ask().QueueKorpusSVH(svh);
    // -1 tells a dialog that never opened from one that opened with no rows.
    int listed = -1;
    WhenModal([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Použití korpusu"));
        listed = Column(dialog, 1).size();
        QTest::mouseClick(
            dialog.findChild<QLabel *>(QStringLiteral("lblVybratVse")), Qt::LeftButton);
        // The link is a rich-text anchor; ticking every row is what it does.
        static_cast<TFRMPouzite &>(dialog).SelectAll();
        Press(dialog, "btnOK");
    });
    Act(&w, "aKorpusSVH")->trigger();
    // Only order carcasses that were not changed on their own are offered, which is what the count
    // above selects: no shift and no absolute size in any of the three directions.
    EXPECT_EQ(listed, offered);
    // The sizes are asked for once; the where-used dialog is a real window and does not go through
    // the seam.
    EXPECT_EQ(Ask().Asked().size(), 1);
    EXPECT_EQ(w.Korpus()->AsInteger(QStringLiteral("SirkaRelativ")), 100);
    // Compared with a tolerance because the new width is a sum of floating-point numbers.
    EXPECT_NEAR(w.Korpus()->AsFloat(QStringLiteral("Sirka")), sirka + 100, 1e-9);
    // All the offered rows were ticked, so the number of order carcasses with the new shift equals
    // the number offered.
    EXPECT_EQ(Value(Zakazky(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE "
                                 "idKorpus = ? AND SirkaRelativ = 100"),
                  {id})
                  .toInt(),
        offered);
    // The bottom follows the width.
    ASSERT_TRUE(w.ShowDilce());
    ASSERT_TRUE(w.KorpusDilce()->Locate(QStringLiteral("Typ"), QStringLiteral("D")));
    // This part runs across the width, so its computed length grows by the full 100.
    EXPECT_NEAR(w.KorpusDilce()->AsFloat(QStringLiteral("DelkaCalc")), dnoBefore + 100, 1e-9);

    // Storno in the where-used dialog cancels the change.
    ASSERT_TRUE(w.DilceBack());
    svh = DMDatabase()->Parametric().KorpusSVHFill(row, false);
    svh.SirkaRelativ = 50;
    Ask().QueueKorpusSVH(svh);
    // An unchanged width alone would also follow from an action that did nothing, so the test
    // notes that the dialog really appeared.
    bool shown = false;
    WhenModal([&](QDialog &dialog) {
        shown = true;
        Press(dialog, "btnStorno");
    });
    Act(&w, "aKorpusSVH")->trigger();
    EXPECT_TRUE(shown);
    // The shift is still the 100 of the first change and not the queued 50.
    EXPECT_EQ(w.Korpus()->AsInteger(QStringLiteral("SirkaRelativ")), 100);
}

TEST_P(KatalogWindows, AddedPartGetsItsCataloguePatternSizesAndCopyAndDeleteRefreshTheCarcass)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("HD-600");
    const int idKorpus = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    ASSERT_TRUE(w.ShowDilce());
    const int before = w.KorpusDilce()->RecordCount();
    // The key is looked up by designation because it is not fixed in the test. A missing row gives
    // an empty value, which reads as 0 and is caught by the assertion below.
    const int idDilce =
        Value(Katalog(), QStringLiteral("SELECT idDilce FROM kd_Dilce WHERE EvCislo = ?"),
            {QStringLiteral("Police SD")})
            .toInt();
    ASSERT_GT(idDilce, 0);
    Ask().QueueDilec(TDilecVolba{idDilce, QStringLiteral("L"), QStringLiteral("A")});
    Act(&w, "aDilceNew")->trigger();
    EXPECT_EQ(Ask().Asked().last().left(5), QStringLiteral("Dilec"));
    EXPECT_EQ(w.KorpusDilce()->RecordCount(), before + 1);
    EXPECT_EQ(w.KorpusDilce()->AsInteger(QStringLiteral("idDilce")), idDilce);
    const int id = w.KorpusDilce()->AsInteger(QStringLiteral("idKorpusDilce"));
    // The length comes from the catalogue part, where this shelf measures 562; the test entered no
    // size.
    EXPECT_DOUBLE_EQ(w.KorpusDilce()->AsFloat(QStringLiteral("Delka")), 562);
    // The panel stored the banded shape of the new part.
    EXPECT_TRUE(Value(Katalog(),
        QStringLiteral("SELECT Shape IS NOT NULL FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
        {id})
                    .toBool());

    // A banding set in the panel is stored at once.
    TShape *shape = w.Panel()->CurrentShape();
    ASSERT_NE(shape, nullptr);
    // The panel has to show the shape of the part just added, otherwise the banding set below
    // would go to another part.
    ASSERT_EQ(shape->Id(), id);
    const QString blob = QStringLiteral("SELECT Shape FROM kd_KorpusDilce WHERE idKorpusDilce = ?");
    // Kept so that the blob can be compared before and after the change. No save action is
    // triggered in between.
    const QByteArray stored = Value(Katalog(), blob, {id}).toByteArray();
    // The highest key in use is taken so that the segment refers to a banding that exists.
    const int idOlepeni =
        Value(Zakazky(), QStringLiteral("SELECT max(idOlepeni) FROM kd_Olepeni")).toInt();
    shape->SetSegmentBep(-1, 2, 2.0f, idOlepeni);
    EXPECT_EQ(shape->GetSegmentBep(-1, 2).IdOlepeni, idOlepeni);
    EXPECT_NE(Value(Katalog(), blob, {id}).toByteArray(), stored);

    // Copy: the new part is current; delete asks and removes it.
    Act(&w, "aDilceCopy")->trigger();
    EXPECT_EQ(w.KorpusDilce()->RecordCount(), before + 2);
    EXPECT_NE(w.KorpusDilce()->AsInteger(QStringLiteral("idKorpusDilce")), id);
    Ui().QueueYesNo(true);
    Act(&w, "aDilceDelete")->trigger();
    // The delete acts on the copy, which is current. Two parts were added and one removed, so one
    // more than at the start is left, in the list and in the table.
    EXPECT_EQ(w.KorpusDilce()->RecordCount(), before + 1);
    EXPECT_EQ(
        Value(Katalog(), QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus = ?"),
            {idKorpus})
            .toInt(),
        before + 1);
}

TEST_P(KatalogWindows, PartSizeDialogStoresTheEnteredSizeAndSavesThePart)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    ASSERT_TRUE(w.ShowDilce());
    ASSERT_TRUE(w.KorpusDilce()->Locate(QStringLiteral("Typ"), QStringLiteral("L")));
    const int id = w.KorpusDilce()->AsInteger(QStringLiteral("idKorpusDilce"));
    // Three zeros mean no change in length, width or thickness. The action must then leave the
    // part unedited.
    Ask().QueueDilecDST(0, 0, 0);
    Act(&w, "aDilceDST")->trigger();
    EXPECT_EQ(w.KorpusDilce()->State(), TDatasetState::Browse);
    // Only the third value, the thickness, is given; the action has to store it and post the part
    // itself.
    Ask().QueueDilecDST(0, 0, 25);
    Act(&w, "aDilceDST")->trigger();
    EXPECT_EQ(w.KorpusDilce()->State(), TDatasetState::Browse);
    // Saving must not move the list to another part.
    EXPECT_EQ(w.KorpusDilce()->AsInteger(QStringLiteral("idKorpusDilce")), id);
    EXPECT_DOUBLE_EQ(
        Value(Katalog(),
            QStringLiteral("SELECT Tloustka FROM kd_KorpusDilce WHERE idKorpusDilce = ?"), {id})
            .toDouble(),
        25);
}

TEST_P(KatalogWindows, RefreshDuringAnEditDoesNotPostTheHalfTypedRow)
{
    TFRMKorpus &w = Korpus();
    GoToKorpus("SD-600");
    const int id = w.Korpus()->AsInteger(QStringLiteral("idKorpus"));
    w.Korpus()->Edit();
    w.Korpus()->SetValue(QStringLiteral("Popis"), QStringLiteral("napůl"));
    // The refresh comes from the data module while the window holds an unsaved edit. It has to
    // leave the row in edit state and write nothing, or a half-typed text would end up in the
    // catalogue.
    DMDatabase()->KorpusRefresh();
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Edit);
    EXPECT_NE(
        Value(Katalog(), QStringLiteral("SELECT Popis FROM kd_Korpus WHERE idKorpus = ?"), {id})
            .toString(),
        QStringLiteral("napůl"));
    // The first edit is dropped, so the text found after closing can only come from the second
    // one.
    Act(&w, "aKorpusCancel")->trigger();
    EXPECT_EQ(w.Korpus()->State(), TDatasetState::Browse);

    // A pending edit is saved when the window closes.
    w.Korpus()->Edit();
    w.Korpus()->SetValue(QStringLiteral("Popis"), QStringLiteral("uloženo při zavření"));
    // The post happens inside close(), which returns true because nothing held the window open.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(
        Value(Katalog(), QStringLiteral("SELECT Popis FROM kd_Korpus WHERE idKorpus = ?"), {id})
            .toString(),
        QStringLiteral("uloženo při zavření"));
}

TEST_P(KatalogWindows, SearchFindsADesignationInEitherList)
{
    TFRMKorpus &w = Korpus();
    // The search ignores case and accepts a part of the designation: vd finds VD-600.
    EXPECT_TRUE(w.Search(QStringLiteral("vd")));
    EXPECT_EQ(w.Korpus()->AsString(QStringLiteral("EvCislo")), QStringLiteral("VD-600"));
    // A miss has to leave the current row alone: the parts searched next are those of VD-600, the
    // carcass found before.
    EXPECT_FALSE(w.Search(QStringLiteral("XX")));
    ASSERT_TRUE(w.ShowDilce());
    // With the parts view open, the same call searches the parts and not the carcasses.
    EXPECT_TRUE(w.Search(QStringLiteral("police")));
    EXPECT_EQ(w.KorpusDilce()->AsString(QStringLiteral("EvCislo")), QStringLiteral("Police VD"));
    TFRMDilce &d = Dilce();
    EXPECT_TRUE(d.Search(QStringLiteral("záda h")));
    EXPECT_EQ(d.Dataset()->AsString(QStringLiteral("EvCislo")), QStringLiteral("Záda HD"));
}

// --- parts catalogue -------------------------------------------------------------------

class KatalogDilce : public KatalogWindows
{
protected:
    void GoToDilec(const char *evCislo)
    {
        ASSERT_TRUE(
            Dilce().Dataset()->Locate(QStringLiteral("EvCislo"), QString::fromUtf8(evCislo)));
        // The counting helpers below look for this key, so a test has to come here first; until
        // then m_id is -1 and they find nothing.
        m_id = Dilce().Dataset()->AsInteger(QStringLiteral("idDilce"));
    }
    // Counts the order parts made from this catalogue part that have exactly this length. Equality
    // works for the lengths used here, such as 562 and 600.5, because they have exact binary
    // forms.
    int OrderCopies(double delka)
    {
        return Value(Zakazky(),
            QStringLiteral(
                "SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idDilce = ? AND Delka = ?"),
            {m_id, delka})
            .toInt();
    }
    // The same count over the parts of catalogue carcasses, which live in the other database.
    int KatalogCopies(double delka)
    {
        return Value(Katalog(),
            QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idDilce = ? AND Delka = ?"),
            {m_id, delka})
            .toInt();
    }
    void TypeDelka(const QString &text)
    {
        auto *edit = Dilce().findChild<TDBCalcEdit *>(QStringLiteral("edDelka"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        // Tab leaves the field as a user would before saving, so the typed text is no longer only
        // in the edit when the save action runs.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    int m_id = -1;
};

// To googletest a derived fixture is a suite of its own, so the engines given to KatalogWindows do
// not carry over to it.
KORVEL_ENGINES(KatalogDilce);

TEST_P(KatalogDilce, OpensSortedWithItsStatusAndANewRowFacesAlongTheWidth)
{
    TFRMDilce &d = Dilce();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Číselník - Dílce"));
    EXPECT_EQ(d.StatusPanelText(1), QStringLiteral("Prohlížení"));
    EXPECT_EQ(d.StatusPanelText(5), QString::number(d.Dataset()->RecordCount()));
    Act(&d, "aNew")->trigger();
    EXPECT_EQ(d.StatusPanelText(1), QStringLiteral("Nový záznam"));
    EXPECT_EQ(d.Dataset()->AsInteger(QStringLiteral("Orientace")), 10);
    // While a new row is pending, another cannot be started; saving or cancelling comes first.
    EXPECT_FALSE(Act(&d, "aNew")->isEnabled());
    EXPECT_TRUE(Act(&d, "aSave")->isEnabled());
    Act(&d, "aCancel")->trigger();
    EXPECT_TRUE(Act(&d, "aCopy")->isEnabled());

    // The copy becomes the current row.
    const int id = d.Dataset()->AsInteger(QStringLiteral("idDilce"));
    // Counted after the cancel, so the abandoned new row is not in it.
    const int count = d.Dataset()->RecordCount();
    Act(&d, "aCopy")->trigger();
    EXPECT_EQ(d.Dataset()->RecordCount(), count + 1);
    EXPECT_NE(d.Dataset()->AsInteger(QStringLiteral("idDilce")), id);
}

TEST_P(KatalogDilce, ASizeChangeOffersTheCopiesWithTheOldSizeAndChangesTheTickedOnes)
{
    GoToDilec("Police SD");
    const int katalog = KatalogCopies(562);
    const int orders = OrderCopies(562);
    // Both databases must hold copies with the old length, or the sums below would hold without
    // testing one of them.
    ASSERT_GT(katalog, 0);
    ASSERT_GT(orders, 0);

    // A description change never asks.
    Dilce().Dataset()->Edit();
    Dilce().Dataset()->SetValue(QStringLiteral("Popis"), QStringLiteral("jiný popis"));
    Act(&Dilce(), "aSave")->trigger();
    // No answer was queued for a dialog, and the row is already posted: only a change of size
    // leads to the where-used question.
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Browse);

    TypeDelka(QStringLiteral("600,5"));
    // Typing alone has put the row into edit state; the test does not call Edit() here.
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Edit);
    QStringList uses;
    WhenModal([&](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Použití dílce"));
        uses = Column(dialog, 1);
        static_cast<TFRMPouzite &>(dialog).SelectAll();
        Press(dialog, "btnOK");
    });
    Act(&Dilce(), "aSave")->trigger();
    ASSERT_EQ(uses.size(), katalog + orders) << Ui().Texts(TKind::Error).join('|').toStdString()
                                             << Dilce().Dataset()->AsFloat(QStringLiteral("Delka"));
    // Copies in catalogue carcasses are listed before those in orders, whose text joins two names
    // with a slash.
    EXPECT_EQ(uses.first(), QStringLiteral("Číselník korpusů"));
    EXPECT_TRUE(uses.last().contains(QStringLiteral(" / ")));
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Browse);
    // Every copy was ticked, so as many now have 600.5 as had 562 before, in both databases.
    EXPECT_EQ(KatalogCopies(600.5), katalog);
    EXPECT_EQ(OrderCopies(600.5), orders);

    // 600.5 is found exactly; Storno keeps the edit and the copies as they are.
    TypeDelka(QStringLiteral("610"));
    WhenModal([&](QDialog &dialog) {
        uses = Column(dialog, 1);
        Press(dialog, "btnStorno");
    });
    Act(&Dilce(), "aSave")->trigger();
    EXPECT_EQ(uses.size(), katalog + orders);
    // Cancelling the question cancels the save too: the part stays in edit state with 610 typed,
    // and nothing is written anywhere.
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Edit);
    EXPECT_DOUBLE_EQ(Dilce().Dataset()->AsFloat(QStringLiteral("Delka")), 610);
    EXPECT_EQ(OrderCopies(600.5), orders);
    // "Zpět bez uložení" restores the old size.
    Act(&Dilce(), "aCancel")->trigger();
    EXPECT_DOUBLE_EQ(Dilce().Dataset()->AsFloat(QStringLiteral("Delka")), 600.5);

    // OK with nothing ticked saves the part only.
    TypeDelka(QStringLiteral("620"));
    WhenModal([&](QDialog &dialog) { Press(dialog, "btnOK"); });
    Act(&Dilce(), "aSave")->trigger();
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Browse);
    // The copies keep 600.5 while the part itself moves on to 620, so from here on the two differ.
    EXPECT_EQ(OrderCopies(600.5), orders);
    EXPECT_DOUBLE_EQ(
        Value(Katalog(), QStringLiteral("SELECT Delka FROM kd_Dilce WHERE idDilce = ?"), {m_id})
            .toDouble(),
        620);
}

TEST_P(KatalogDilce, TheWhereUsedPrintHoldsTheTickedRowsEscaped)
{
    TDilecPouzitiList list = {
        {false, QStringLiteral("Zakázka <1> / List"), QStringLiteral("K1"),
            QStringLiteral("Skříňka & police"), QStringLiteral("L"), 7, false},
        {false, QStringLiteral("Číselník korpusů"), QStringLiteral("SD-600"), QString(),
            QStringLiteral("D"), 8, true}};
    // The dialog works on the caller's list: ticking a row below sets Use in it directly. The list
    // therefore has to outlive the dialog.
    TFRMDilcePouzite dialog(list);
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(695, 363));
    // With nothing ticked the page holds just the heading row.
    EXPECT_EQ(dialog.Page().count(QStringLiteral("<tr>")), 1);
    // The printed headings are the page's own (its last one as it always read).
    EXPECT_TRUE(dialog.Page().contains(QStringLiteral(">Typ dílce v korpusu<")));
    EXPECT_TRUE(dialog.Page().contains(QStringLiteral(">Popis kurpusu<")));
    dialog.Grid()->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(list[0].Use);
    EXPECT_FALSE(list[1].Use);
    const QString page = dialog.Page();
    // The heading and the one ticked row.
    EXPECT_EQ(page.count(QStringLiteral("<tr>")), 2);
    EXPECT_TRUE(page.contains(QStringLiteral("Zakázka &lt;1&gt; / List")));
    EXPECT_TRUE(page.contains(QStringLiteral("Skříňka &amp; police")));
    // SD-600 belongs to the row that is not ticked, so it must not be printed.
    EXPECT_FALSE(page.contains(QStringLiteral("SD-600")));
    dialog.SelectAll();
    EXPECT_TRUE(list[1].Use);
    // The second entry has an empty description; its cell is filled with a non-breaking space
    // instead of being left empty.
    EXPECT_TRUE(dialog.Page().contains(QStringLiteral(">&nbsp;<")));
}

TEST_P(KatalogDilce, OrientationClickEditsTheRowAndDeleteNamesTheUses)
{
    GoToDilec("Police SD");
    Ask().QueueOrientace(33);
    emit Dilce().findChild<TCodePicture *>(QStringLiteral("imgOrientace"))->Clicked();
    // Here the click only edits the row and leaves it unsaved, while a joint picture in the
    // carcass window stores its code at once.
    EXPECT_EQ(Dilce().Dataset()->State(), TDatasetState::Edit);
    EXPECT_EQ(Dilce().Dataset()->AsInteger(QStringLiteral("Orientace")), 33);
    Act(&Dilce(), "aCancel")->trigger();
    Ui().QueueYesNo(false);
    Act(&Dilce(), "aDelete")->trigger();
    EXPECT_TRUE(Ui().Texts(TKind::Question).last().contains(QStringLiteral("zakázkách")));
    // The answer was No, so the part must still be found by its key.
    EXPECT_TRUE(Dilce().Dataset()->LocateKey(m_id));
}

} // namespace

// --- from the main window ----------------------------------------------------------------

namespace {

// These tests need the main window, not the demo data per engine, so they use the shell fixture
// and run once as plain TEST_F.
class KatalogMenu : public TShellTest
{
};

TEST_F(KatalogMenu, BothCataloguesOpenOnceFromTheMainWindow)
{
    for (const char *action : {"aCiselnikyKorpus", "aCiselnikyDilce"}) {
        // Adds the name of the action to any failure in this pass, as both passes share the same
        // lines.
        SCOPED_TRACE(action);
        auto *item = Main().findChild<QAction *>(QLatin1String(action));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        Main().OpenChild(QLatin1String(action));
        TFRMChild *first = Main().ChildWindow(QLatin1String(action));
        ASSERT_NE(first, nullptr)
            << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
        Main().OpenChild(QLatin1String(action));
        // Opening the catalogue a second time has to bring back the window that exists: the same
        // pointer, not a new window with the same title.
        EXPECT_EQ(Main().ChildWindow(QLatin1String(action)), first);
    }
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aCiselnikyKorpus"))->windowTitle(),
        QStringLiteral("Číselník - Korpus"));
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aCiselnikyDilce"))->windowTitle(),
        QStringLiteral("Číselník - Dílce"));
    // Four calls to OpenChild() leave two windows, one for each catalogue.
    EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 2);
    EXPECT_TRUE(Main().CloseAllChildren());
}

} // namespace
