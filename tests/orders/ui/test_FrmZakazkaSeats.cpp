// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window open while another seat works on the same order: a
// separate korvel process importing into the shown sheet, and a second data
// module on connections of its own adding, changing and deleting rows. The
// window's refresh shows exactly what is stored, keeps the current rows that
// are still there, and an edit of a row the other seat deleted tells why.
#include "app/ui/uFrmMain.h"
#include "app/uInitCommand.h"
#include "base/uSettings.h"
#include "catalogue/ui/uFrmDST.h"
#include "common/uEngines.h"
#include "common/uRunProgram.h"
#include "common/uScriptedUserInterface.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/ui/uFrmZakazka.h"
#include "orders/uZakazkaData.h"
#include "widgets/uCalcEdit.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using TKind = TScriptedUserInterface::TKind;
// Key and designation (or decor) of each row, by key.
using TRows = std::map<int, QString>;

// Puts two seats on one orders database: the window works through the program's own data module,
// and m_other writes behind its back. The tests compare what the window's datasets hold (Shown)
// with what SQL finds (Stored), and read the messages from Ui(). Keys and rows are noted first,
// then m_other makes its changes, and the window is refreshed or saved before the comparison. The
// fixture takes the engine as its parameter, so the same steps run against each one it is
// instantiated for.
class FrmZakazkaSeats : public ::testing::TestWithParam<TEngine>
{
protected:
    // The order matters: the data folder comes first, because the main window and the second
    // module both work from the settings in it. m_other is created last, from the same settings,
    // and so reaches the same database.
    void SetUp() override
    {
        if (GetParam() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            InitializeDataFolder(true, cluster->NewDatabase());
        } else {
            InitializeDataFolder(true);
        }
        // What the CABINET file brings is imported.
        TSettings().ReplaceDoplnky({},
            {QStringLiteral("Pracovní deska"), QStringLiteral("Sokl"), QStringLiteral("Dvířka")});
        m_main = std::make_unique<TFRMMain>();
        ASSERT_TRUE(m_main->Start()) << Ui().Texts(TKind::Error).join('\n').toStdString();
        m_main->resize(1400, 900);
        m_main->show();
        m_main->OpenChild(QStringLiteral("aSouborZakazka"));
        // A window of another type gives null just as a missing one does, so the assertion below
        // covers both. The pointer does not own the window; resetting m_main ends its use.
        m_window =
            dynamic_cast<TFRMZakazka *>(m_main->ChildWindow(QStringLiteral("aSouborZakazka")));
        ASSERT_NE(m_window, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        QApplication::processEvents();
        m_other = TDMDatabase::CreateFromSettings();
    }

    void TearDown() override
    {
        m_other.reset();
        m_main.reset();
        // No event loop runs between tests, so objects left to deleteLater() have to be flushed
        // here, while the data folder still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TScriptedUserInterface &Ui() { return m_data.Ui(); }
    TZakazkaData &D() { return m_window->Data(); }
    QSqlDatabase Z() { return DMDatabase()->ADOConnectionZakazka(); }
    int Key(const TDataset &dataset) { return dataset.KeyValue().toInt(); }

    // The user's refresh, from the tool bar.
    void Refresh()
    {
        m_window->Action(QStringLiteral("aZakazkaRefresh"))->trigger();
        QApplication::processEvents();
    }

    // Reads by row number instead of moving through the dataset, so a comparison cannot disturb
    // the current row that the tests check. The map orders by key, which makes the sort order of
    // the list irrelevant.
    static TRows Shown(TDataset &dataset, const QString &text)
    {
        TRows rows;
        const TDatasetField &key = dataset.FieldByName(dataset.KeyField());
        const TDatasetField &field = dataset.FieldByName(text);
        for (int row = 0; row < dataset.RecordCount(); ++row)
            rows[dataset.RowValue(row, key).toInt()] = dataset.RowValue(row, field).toString();
        return rows;
    }
    // Expects SQL with one placeholder for the parent's key, the row's key in the first column and
    // its text in the second. A null text becomes an empty string, as it does in Shown, so the two
    // maps stay comparable.
    TRows Stored(const QString &sql, int parent)
    {
        TRows rows;
        QSqlQuery query = ExecSql(Z(), sql, {parent});
        while (query.next())
            rows[query.value(0).toInt()] = query.value(1).toString();
        return rows;
    }
    TRows StoredCarcasses(int idZakazkaList)
    {
        return Stored(QStringLiteral("SELECT idZakazkaKorpus, EvCislo FROM kd_ZakazkaKorpus"
                                     " WHERE idZakazkaList = ?"),
            idZakazkaList);
    }
    TRows StoredParts(int idZakazkaKorpus)
    {
        return Stored(QStringLiteral("SELECT idZakazkaKorpusDilce, Dekor"
                                     " FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
            idZakazkaKorpus);
    }
    TRows StoredSheets(int idZakazka)
    {
        return Stored(
            QStringLiteral("SELECT idZakazkaList, Nazev FROM kd_ZakazkaList WHERE idZakazka = ?"),
            idZakazka);
    }
    // The carcasses of the shown sheet but the current one, in key order.
    std::vector<int> OtherCarcasses()
    {
        // Iterating the map gives ascending keys: with carcasses 4, 5 and 6 and 5 current, the
        // result is 4, 6. Callers that use front() and back() as two different rows need at least
        // three carcasses in the sheet.
        std::vector<int> keys;
        for (const auto &[key, evCislo] : Shown(D().qZakazkaKorpus(), QStringLiteral("EvCislo")))
            if (key != Key(D().qZakazkaKorpus()))
                keys.push_back(key);
        return keys;
    }

    // Declared first and therefore destroyed last, after the window and the other seat that use
    // the folder.
    TTestDataFolder m_data;
    std::unique_ptr<TFRMMain> m_main;
    TFRMZakazka *m_window = nullptr;
    std::unique_ptr<TDMDatabase> m_other; // the other seat
};

KORVEL_ENGINES(FrmZakazkaSeats);

TEST_P(FrmZakazkaSeats, RefreshShowsAnotherSeatsImportAndChangesKeepingTheCurrentRows)
{
    TDataset &korpus = D().qZakazkaKorpus();
    const int sheet = Key(D().qZakazkaList());
    // Three rows are the least that lets one stay current, another be renamed and a third be
    // deleted.
    ASSERT_TRUE(korpus.RecordCount() >= 3);
    // The second row, because a refresh that simply fell back to the first one would otherwise
    // pass as having kept the current row.
    korpus.SetRecNo(2);
    const int current = Key(korpus);
    const std::vector<int> others = OtherCarcasses();
    const TRows before = Shown(korpus, QStringLiteral("EvCislo"));

    const TProgramRun import = RunProgram(QStringLiteral("korvel"),
        {QStringLiteral("import"), QStringLiteral("cabinet"), QStringLiteral("--sheet"),
            QString::number(sheet),
            QStringLiteral(KORVEL_SOURCE_DIR "/tests/orders/fixtures/cabinet_doplnky.csv")},
        m_data.Path());
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    // An exit code of 0 alone would not show that anything was imported, so the output has to
    // report a node as well.
    ASSERT_TRUE(import.out.contains(QStringLiteral("Uzel „"))) << import.out.toStdString();
    m_other->ZakazkaKorpusUpdate(
        others.front(), QString(), QString(), QStringLiteral("Přejmenovaný"), QString());
    m_other->ZakazkaKorpusDelete(others.back());
    // Rules out that the dataset follows the database live; without this, the equality after F5
    // would not prove that the refresh did the work.
    ASSERT_EQ(Shown(korpus, QStringLiteral("EvCislo")), before) << "nothing shows by itself";

    // F5 in the carcass list.
    auto *grid = m_window->findChild<QWidget *>(QStringLiteral("DBGKorpus"));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList());
    EXPECT_EQ(Shown(korpus, QStringLiteral("EvCislo")), StoredCarcasses(sheet));
    // One row was deleted, so a larger count needs at least two imported ones: from 3 rows, 2
    // remain and 4 or more must be shown.
    EXPECT_GT(korpus.RecordCount(), int(before.size()));
    EXPECT_EQ(Key(korpus), current);
    EXPECT_EQ(Key(D().qZakazkaList()), sheet);
    // The count is a field of the sheet's own row, so the refresh has to reread the list of sheets
    // and not just the carcasses.
    EXPECT_EQ(D().qZakazkaList().AsInteger(QStringLiteral("PocetKorpusu")), korpus.RecordCount());

    // The parts of the current carcass the same way.
    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    TDataset &dilce = D().qZakazkaKorpusDilce();
    ASSERT_TRUE(dilce.RecordCount() >= 3);
    // SetRecNo counts from 1 and RowValue from 0. With three parts the current one is row 1,
    // between row 0, which gets a new decor, and row 2, which is deleted.
    dilce.SetRecNo(2);
    const int part = Key(dilce);
    const int first = dilce.RowValue(0, dilce.FieldByName(dilce.KeyField())).toInt();
    const int last =
        dilce.RowValue(dilce.RecordCount() - 1, dilce.FieldByName(dilce.KeyField())).toInt();
    m_other->ZakazkaDilecDekorUpdate(first, QStringLiteral("Dub"));
    m_other->ZakazkaDilecDelete(last);
    // Goes into the carcass being shown, with a decor of its own, so the comparison by key and
    // decor below can tell it from the rows that were there.
    m_other->ZakazkaDilecFreeAdd(current, 2, 400, 300, 18, QStringLiteral("P"),
        QStringLiteral("Přidaný"), QStringLiteral("DTD"), QString(), QStringLiteral("Olše"));

    Refresh();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList());
    EXPECT_EQ(Shown(dilce, QStringLiteral("Dekor")), StoredParts(current));
    EXPECT_EQ(Key(dilce), part);
    EXPECT_EQ(Key(korpus), current);
}

TEST_P(FrmZakazkaSeats, RowsAnotherSeatDeletedGoWithoutAnError)
{
    // The shown carcass goes while its parts are listed.
    TDataset &korpus = D().qZakazkaKorpus();
    const int sheet = Key(D().qZakazkaList());
    const int gone = Key(korpus);
    // The parts have to be open before the deletion, so that the refresh loses the parent of the
    // list on screen and not just a row of it.
    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    m_other->ZakazkaKorpusDelete(gone);

    Refresh();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList());
    EXPECT_EQ(Shown(korpus, QStringLiteral("EvCislo")), StoredCarcasses(sheet));
    // Without a current row the key read next would mean nothing, so the test stops here.
    ASSERT_GE(korpus.CurrentRow(), 0);
    EXPECT_NE(Key(korpus), gone);
    // The key is read anew after the refresh: the parts must belong to the carcass that took the
    // place of the deleted one.
    EXPECT_EQ(Shown(D().qZakazkaKorpusDilce(), QStringLiteral("Dekor")), StoredParts(Key(korpus)));
    // The leading space makes the whole designation count: for K1, a title ending in XK1 would not
    // do.
    EXPECT_TRUE(m_window->KorpusTitle()->text().endsWith(
        QLatin1Char(' ') + korpus.AsString(QStringLiteral("EvCislo"))))
        << m_window->KorpusTitle()->text().toStdString();

    // The shown sheet goes with all its carcasses.
    m_window->KorpusBack();
    const int order = Key(D().qZakazka());
    m_other->ZakazkaListDelete(sheet);
    Refresh();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList());
    EXPECT_EQ(Shown(D().qZakazkaList(), QStringLiteral("Nazev")), StoredSheets(order));
    EXPECT_NE(Key(D().qZakazkaList()), sheet);
    // The carcasses must have followed to the sheet that is current now, whose key again is read
    // after the refresh.
    EXPECT_EQ(Shown(korpus, QStringLiteral("EvCislo")), StoredCarcasses(Key(D().qZakazkaList())));
}

TEST_P(FrmZakazkaSeats, EditOfARowAnotherSeatDeletedTellsWhyAndLosesNothingElse)
{
    const int order = Key(D().qZakazka());
    const int sheet = Key(D().qZakazkaList());
    // Taken before any deletion; the end of the test removes the one deleted sheet from it and
    // expects the rest unchanged.
    const TRows sheets = StoredSheets(order);

    // A carcass edited in its dialog while the other seat deletes it.
    const int korpus = Key(D().qZakazkaKorpus());
    TZakazkaDialogs dialogs;
    // Stands in for the dialog and runs inside trigger(), between the reading of the carcass and
    // the saving of the answer, which is the moment the deletion has to hit. It captures locals by
    // reference, so it may be called only while the test body runs.
    dialogs.KorpusEdit = [&](QWidget *, TDMDatabase &, const TKorpusNovyResult &,
                             TKorpusNovyResult &result) {
        m_other->ZakazkaKorpusDelete(korpus);
        result.EvCislo = QStringLiteral("K-JINÝ");
        result.Dekor = QStringLiteral("Dub");
        return TDialogAnswer::Ok;
    };
    m_window->SetDialogs(dialogs);
    m_window->Action(QStringLiteral("aKorpusEdit"))->trigger();
    EXPECT_EQ(Ui().Texts(TKind::Error),
        QStringList{QStringLiteral("Korpus nebo uzel s klíčem %1 již neexistuje, smazal jej zřejmě"
                                   " jiný uživatel.")
                        .arg(korpus)});
    // The decor from the answer must not have reached the parts of some other carcass. The check
    // relies on the sample data having no part in that decor.
    EXPECT_EQ(SelectValue(Z(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE Dekor = 'Dub'"))
                  .toInt(),
        0);

    // A part resized while the other seat deletes it: the list is usable again.
    Refresh();
    Ui().Clear();
    m_window->OpenKorpus();
    TDataset &dilce = D().qZakazkaKorpusDilce();
    ASSERT_TRUE(dilce.RecordCount() >= 2);
    const int part = Key(dilce);
    // The action blocks in the modal dialog, so the steps are queued beforehand and run in the
    // dialog's own event loop. The part is deleted after the dialog opened and before accept(), so
    // the save finds no row.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFRMDST *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        m_other->ZakazkaDilecDelete(part);
        dialog->findChild<TCalcEdit *>(QStringLiteral("edTloustkaNew"))->setText("19");
        dialog->accept();
    });
    m_window->Action(QStringLiteral("aKorpusSVH"))->trigger();
    EXPECT_EQ(
        Ui().Texts(TKind::Error), QStringList{QStringLiteral("Záznam mezitím někdo odstranil.")});
    // The failed change has to be dropped here. A dataset still in Edit could try to save again on
    // the move to another row and raise a second error, which the next two lines look for.
    EXPECT_EQ(dilce.State(), TDatasetState::Browse);
    dilce.SetRecNo(2);
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1) << "moving on raises nothing more";
    Refresh();
    EXPECT_EQ(Shown(dilce, QStringLiteral("Dekor")), StoredParts(Key(D().qZakazkaKorpus())));
    m_window->KorpusBack();

    // The sheet's name typed while the other seat deletes the sheet.
    Ui().Clear();
    auto *nazev = m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaListNazev"));
    // Typed by keys, as a user would, which puts the dataset into Edit; the assertion below makes
    // sure there is something to save.
    QTest::keyClicks(nazev, QStringLiteral(" 2"));
    ASSERT_EQ(D().qZakazkaList().State(), TDatasetState::Edit);
    const QString typed = D().qZakazkaList().AsString(QStringLiteral("Nazev"));
    m_other->ZakazkaListDelete(sheet);
    m_window->Action(QStringLiteral("aZakazkaListSave"))->trigger();
    EXPECT_EQ(
        Ui().Texts(TKind::Error), QStringList{QStringLiteral("Záznam mezitím někdo odstranil.")});
    EXPECT_EQ(D().qZakazkaList().State(), TDatasetState::Edit) << "the typed name is kept";
    EXPECT_EQ(D().qZakazkaList().AsString(QStringLiteral("Nazev")), typed);

    // Cancelling gives up the kept name, so the refresh can drop the row. The count staying at 1
    // shows that neither step raised another error.
    m_window->Action(QStringLiteral("aZakazkaListCancel"))->trigger();
    Refresh();
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    TRows left = sheets;
    left.erase(sheet);
    EXPECT_EQ(StoredSheets(order), left) << "the other sheets are as they were";
    EXPECT_EQ(Shown(D().qZakazkaList(), QStringLiteral("Nazev")), left);
}

// A sheet typed into an order the other seat deletes meanwhile is not stored
// without its order; the typed row stays for the user to drop.
TEST_P(FrmZakazkaSeats, NewSheetOfAnOrderAnotherSeatDeletedIsNotStored)
{
    // Noted while the order still exists, for the message and the query below.
    const int order = Key(D().qZakazka());
    m_window->Action(QStringLiteral("aZakazkaListNew"))->trigger();
    QTest::keyClicks(m_window->findChild<QLineEdit *>(QStringLiteral("edZakazkaListNazev")),
        QStringLiteral("Koupelna"));
    ASSERT_EQ(D().qZakazkaList().State(), TDatasetState::Insert);
    m_other->ZakazkaDelete(order);

    m_window->Action(QStringLiteral("aZakazkaListSave"))->trigger();
    EXPECT_EQ(Ui().Texts(TKind::Error),
        QStringList{
            QStringLiteral("Zakázka s klíčem %1 již neexistuje, smazal ji zřejmě jiný uživatel.")
                .arg(order)});
    // Looks by order and by name, so a sheet stored under another order, or under none, would be
    // found too.
    EXPECT_EQ(SelectValue(Z(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList"
                                 " WHERE idZakazka = ? OR Nazev = 'Koupelna'"),
                  {order})
                  .toInt(),
        0);
    EXPECT_EQ(D().qZakazkaList().State(), TDatasetState::Insert);

    m_window->Action(QStringLiteral("aZakazkaListCancel"))->trigger();
    Refresh();
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    // The deleted order must be gone from the list, and no other one with it.
    EXPECT_EQ(D().qZakazka().RecordCount(),
        SelectValue(Z(), QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka")).toInt());
    EXPECT_NE(Key(D().qZakazka()), order);
}

} // namespace
