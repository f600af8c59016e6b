// SPDX-License-Identifier: GPL-3.0-or-later
// The add and edit dialogs of the orders window offscreen, over the demo
// catalogue, a second catalogue under an alias and the real orders database.
#include "orders/uKatalogFixture.h"

#include "base/uPaths.h"
#include "base/uSettings.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uDilceKatalog.h"
#include "orders/ui/uFrmDilceNovy.h"
#include "orders/ui/uFrmKorpusNovyWithDB.h"
#include "orders/ui/uFrmKorpusNovyWithoutDB.h"
#include "orders/uKorpusKatalog.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBGrid.h"
#include "widgets/uFrmPicture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <functional>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Works the dialogs through their controls, found by object name, and reads the answer from
// Result(); several tests then store that answer with RunZakazkaOp and check the rows by SQL. The
// dialogs are shown without exec(), so a test can click OK, look at the message, the focus and the
// visibility, correct the input and click again in the same dialog. Modes and values are set
// before Show, and the answer is read after the dialog has closed.
class ZakazkaDialogsTest : public KatalogTest
{
protected:
    void SetUp() override
    {
        // Comes first, because it provides the dm that is handed over next.
        KatalogTest::SetUp();
        // The decor list reads the program's module; the fixture keeps owning it.
        SetDMDatabase(std::unique_ptr<TDMDatabase>(dm.get()));
    }
    void TearDown() override
    {
        // From SetUp on, two unique_ptrs hold the same module. The program's one has to let go
        // without deleting before the fixture frees it, or it would be deleted twice.
        SetDMDatabase(nullptr).release();
        KatalogTest::TearDown();
    }

    template <class T> static T *Child(QWidget &dialog, const char *name)
    {
        // A function that returns a value cannot use ASSERT, so a missing control is reported by
        // name and null goes back to the caller.
        T *child = dialog.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static void Show(QDialog &dialog)
    {
        dialog.show();
        // The focus checks need an active window, and the pending events have to be handled before
        // the controls are read.
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
    }
    // Clicks OK; the information shown, if any, and whether the dialog stayed open.
    QString ClickOk(QDialog &dialog)
    {
        data->Ui().Clear();
        QTest::mouseClick(Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
        // Only messages of the Information kind are returned. An empty string means that OK raised
        // no objection, and two messages would come back joined by '|' and fail a comparison with
        // one.
        const QStringList shown = data->Ui().Texts(TKind::Information);
        return shown.join('|');
    }
    static bool HasFocus(QWidget &dialog, const QString &control)
    {
        QWidget *focused = dialog.focusWidget();
        QWidget *wanted = dialog.findChild<QWidget *>(control);
        // An editable combo box or a spin box may hand the focus to the line edit inside it, so a
        // descendant of the wanted control counts as well.
        return focused && wanted && (focused == wanted || wanted->isAncestorOf(focused));
    }
    static void SelectRow(TDBGrid *grid, int row)
    {
        grid->setCurrentIndex(grid->model()->index(row, 0));
    }
    // A hidden row of the form hides its controls.
    static bool RowVisible(QWidget *field) { return field->isVisibleTo(field->window()); }
    int DilceTypCount(const QSqlDatabase &db) const
    {
        return SelectValue(db, "SELECT COUNT(*) FROM kd_DilceTyp").toInt();
    }
    // The first decor of the list, or an empty string when the list is empty.
    QString AnyDekor() const { return dm->DekorList().value(0); }
};

TEST_F(ZakazkaDialogsTest, CarcassDialogFollowsTheListAndTheTypedArconNumber)
{
    TFRMKorpusNovyWithDB dialog(*dm);
    Show(dialog);
    auto *database = Child<QComboBox>(dialog, "cbDatabaze");
    auto *evCislo = Child<QComboBox>(dialog, "cbEvCislo");
    auto *grid = Child<TDBGrid>(dialog, "DBKorpus");
    EXPECT_EQ(dialog.windowTitle(), "Přidat nový korpus");
    EXPECT_EQ(database->itemText(0), "Výchozí databáze");
    EXPECT_EQ(database->currentIndex(), 0);
    // Entry 0 is the default catalogue, so the alias has to come after it; a missing entry would
    // give -1.
    EXPECT_GE(database->findText("Druhy"), 1);
    EXPECT_FALSE(Child<QLabel>(dialog, "lblSVH")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(dialog, "cbDekor")->currentIndex(), -1);
    EXPECT_TRUE(HasFocus(dialog, "cbDekor"));
    EXPECT_EQ(grid->model()->rowCount(), 3);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Typ");
    EXPECT_EQ(evCislo->count(), 3);

    // The first row by designation is HD-600; the converter names it.
    TQueryDataset &korpusy = dialog.Katalog().Korpusy();
    EXPECT_EQ(korpusy.AsString("EvCislo"), "HD-600");
    EXPECT_EQ(evCislo->currentText(), "K_HD60");
    // The list is sorted by designation: row 0 is HD-600, row 1 SD-600 and row 2 VD-600. Moving in
    // it has to carry the ArCon number and the sizes along.
    SelectRow(grid, 1);
    EXPECT_EQ(korpusy.AsString("EvCislo"), "SD-600");
    EXPECT_EQ(evCislo->currentText(), "K_SD60");
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edSirka")->Value(), 600);
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edVyska")->Value(), 720);

    // A typed ArCon number moves the list and stays as typed.
    evCislo->lineEdit()->clear();
    QTest::keyClicks(evCislo->lineEdit(), "K_VD60");
    EXPECT_EQ(korpusy.AsString("EvCislo"), "VD-600");
    EXPECT_EQ(evCislo->currentText(), "K_VD60");
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edVyska")->Value(), 2000);
    // K_VD60X matches no carcass: the list stays on the last match, and the text must not be set
    // back to K_VD60.
    QTest::keyClicks(evCislo->lineEdit(), "X");
    EXPECT_EQ(korpusy.AsString("EvCislo"), "VD-600");
    EXPECT_EQ(evCislo->currentText(), "K_VD60X");
}

TEST_F(ZakazkaDialogsTest, CarcassFromASecondCatalogueGoesIntoTheOrderWithItsSizes)
{
    TFRMKorpusNovyWithDB dialog(*dm);
    Show(dialog);
    auto *grid = Child<TDBGrid>(dialog, "DBKorpus");
    Child<QComboBox>(dialog, "cbDatabaze")->setCurrentText("Druhy");
    ASSERT_EQ(grid->model()->rowCount(), 3);
    SelectRow(grid, 1);
    TQueryDataset &korpusy = dialog.Katalog().Korpusy();
    ASSERT_EQ(korpusy.AsString("EvCislo"), "SK-800");
    // No converter in that catalogue: the carcass's own number.
    EXPECT_EQ(Child<QComboBox>(dialog, "cbEvCislo")->currentText(), "SK-800");
    // There is no converter to fill the drop-down; the text above is set without an entry behind
    // it.
    EXPECT_EQ(Child<QComboBox>(dialog, "cbEvCislo")->count(), 0);
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edSirka")->Value(), 800);
    // Differs from the catalogue's 800 by 100, which is the value expected in SirkaRelativ once
    // the carcass is stored.
    Child<TCalcEdit>(dialog, "edSirka")->setText("900");

    // The checks on OK, in their order, each keeping the dialog open.
    auto *pocet = Child<QSpinBox>(dialog, "edPocet");
    // The count is wrong together with the missing decor, so the first message shows which of the
    // two is checked first.
    pocet->setValue(0);
    EXPECT_EQ(ClickOk(dialog), "Vyplňte dekor korpusu!");
    EXPECT_TRUE(HasFocus(dialog, "cbDekor"));
    EXPECT_TRUE(dialog.isVisible());
    Child<QComboBox>(dialog, "cbDekor")->setCurrentText(AnyDekor());
    EXPECT_EQ(ClickOk(dialog), "Počet koprupů musí být minimálně 1!");
    EXPECT_TRUE(HasFocus(dialog, "edPocet"));
    EXPECT_TRUE(dialog.isVisible());
    pocet->setValue(2);
    EXPECT_EQ(ClickOk(dialog), "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.Katalog().IsOpen()); // closed with the dialog

    const TKorpusNovyResult result = dialog.Result();
    // Key 1 also exists in the default catalogue, where it is another carcass, so the key means
    // something only together with the catalogue's name.
    EXPECT_EQ(result.IdKorpus, 1);
    EXPECT_EQ(result.Databaze, "Druhy");
    EXPECT_EQ(result.EvCislo, "SK-800");
    EXPECT_EQ(result.Pocet, 2);
    EXPECT_DOUBLE_EQ(result.Sirka, 900);
    const int carcass = RunZakazkaOp(*dm, KorpusNovyCall(ListId(), result));
    // A count of 2 makes two rows. The returned key serves as an upper bound that has to include
    // both of them.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE Typ = 'SK-800' AND"
                    " DbKorpus = 'Druhy' AND SirkaRelativ = 100 AND idZakazkaKorpus <= ?",
                  {carcass}),
        2);
}

// A negative or empty typed size is refused on OK instead of being stored
// as a nonsense fixed size that the order then silently ignores.
TEST_F(ZakazkaDialogsTest, CarcassDialogRefusesATypedSizeBelowOne)
{
    TFRMKorpusNovyWithDB dialog(*dm);
    Show(dialog);
    // The decor is checked too, so it is filled in beforehand to let the sizes be what OK objects
    // to.
    Child<QComboBox>(dialog, "cbDekor")->setCurrentText(AnyDekor());
    auto *sirka = Child<TCalcEdit>(dialog, "edSirka");
    sirka->setText("-900");
    EXPECT_EQ(ClickOk(dialog), "Musíte vyplnit šířku");
    EXPECT_TRUE(HasFocus(dialog, "edSirka"));
    EXPECT_TRUE(dialog.isVisible());
    // Set right again before the depth is spoilt, so the second message can only come from the
    // depth.
    sirka->setText("900");
    Child<TCalcEdit>(dialog, "edHloubka")->setText("0");
    EXPECT_EQ(ClickOk(dialog), "Musíte vyplnit hloubku");
    EXPECT_TRUE(HasFocus(dialog, "edHloubka"));
    Child<TCalcEdit>(dialog, "edHloubka")->setText("560");
    EXPECT_EQ(ClickOk(dialog), "");
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.Result().Sirka, 900);
}

TEST_F(ZakazkaDialogsTest, MissingCatalogueFileLeavesAnEmptyListWithReadOnlySizes)
{
    const QString missing = DatabaseFolder() + "Chybi.sqlite";
    // The alias is registered but no file is created for it, so the failure comes when the
    // catalogue is chosen.
    TSettings().SetDatabasePath("Chybi", missing);
    TFRMKorpusNovyWithDB dialog(*dm);
    Show(dialog);
    // Drops whatever opening the dialog may have reported, so that the warning below belongs to
    // the switch of catalogue.
    data->Ui().Clear();
    Child<QComboBox>(dialog, "cbDatabaze")->setCurrentText("Chybi");
    EXPECT_EQ(data->Ui().Texts(TKind::Warning),
        QStringList(QString("Soubor %1 neexistuje! Ve volbách změňte cesty k aliasům.")
                        .arg(QDir::toNativeSeparators(missing))));
    EXPECT_EQ(Child<TDBGrid>(dialog, "DBKorpus")->model()->rowCount(), 0);
    EXPECT_TRUE(Child<TCalcEdit>(dialog, "edSirka")->isReadOnly());
    // Still usable: OK hands back key 0, which the data module refuses.
    Child<QComboBox>(dialog, "cbDekor")->setCurrentText(AnyDekor());
    EXPECT_EQ(ClickOk(dialog), "");
    EXPECT_EQ(dialog.Result().IdKorpus, 0);
    EXPECT_THROW(RunZakazkaOp(*dm, KorpusNovyCall(ListId(), dialog.Result())), EKorvelError);
}

// Edit mode shows the order carcass in its own catalogue, never a carcass of
// another catalogue that happens to have the same key.
TEST_F(ZakazkaDialogsTest, CarcassEditShowsTheCarcassOfItsOwnCatalogue)
{
    struct Case
    {
        const char *dbKorpus;
        const char *entry;
        const char *shown; // nullptr: no row
    };
    // All cases ask for key 1, which is SK-800 in one catalogue and SD-600 in the other. An empty
    // name and "Demo" both lead to the default entry, while an unknown name selects no entry and
    // shows no row instead of borrowing one.
    const Case cases[] = {
        {"Druhy", "Druhy", "SK-800"},
        {"Demo", "Výchozí databáze", "SD-600"},
        {"", "Výchozí databáze", "SD-600"},
        {"Nikde", "", nullptr},
    };
    const QString dekor = AnyDekor();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dbKorpus);
        TFRMKorpusNovyWithDB dialog(*dm);
        TKorpusNovyResult current;
        current.IdKorpus = 1;
        current.Databaze = c.dbKorpus;
        current.EvCislo = "K_1";
        // The case is changed on purpose: the dialog has to find the decor regardless of it and
        // show the spelling of the list.
        current.Dekor = dekor.toUpper();
        // One off the catalogue's round sizes, such as 901 against the 600 of SD-600, so a value
        // taken from the listed row instead of the order would be noticed.
        current.Sirka = 901;
        current.Vyska = 721;
        current.Hloubka = 561;
        dialog.SetEditMode(current);
        Show(dialog);
        EXPECT_EQ(Child<QComboBox>(dialog, "cbDatabaze")->currentText(), c.entry);
        const TKorpusKatalog &katalog = dialog.Katalog();
        if (c.shown) {
            ASSERT_TRUE(katalog.IsOpen());
            EXPECT_EQ(katalog.Korpusy().AsString("EvCislo"), c.shown);
            EXPECT_EQ(katalog.Korpusy().AsInteger("idKorpus"), 1);
        } else {
            EXPECT_EQ(Child<TDBGrid>(dialog, "DBKorpus")->model()->rowCount(), 0);
        }
        // The order's own number has to survive although the list stands on a carcass that would
        // bring its own when chosen by hand.
        EXPECT_EQ(Child<QComboBox>(dialog, "cbEvCislo")->currentText(), "K_1");
        EXPECT_EQ(Child<QComboBox>(dialog, "cbDekor")->currentText(), dekor);
        EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edSirka")->Value(), 901);
        EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edHloubka")->Value(), 561);
        for (const char *off :
            {"cbDatabaze", "DBKorpus", "edSirka", "edVyska", "edHloubka", "edPocet"})
            EXPECT_FALSE(Child<QWidget>(dialog, off)->isEnabled()) << off;
        // The opposite of adding, where the link is disabled: the sizes of a carcass already in
        // the order are changed through it and not in the fields.
        EXPECT_TRUE(Child<QLabel>(dialog, "lblSVH")->isEnabled());
    }
}

TEST_F(ZakazkaDialogsTest, SizeLinksCloseWithResultThreeWithoutTheChecks)
{
    TFRMKorpusNovyWithDB korpus(*dm);
    TKorpusNovyResult current;
    current.IdKorpus = 1;
    korpus.SetEditMode(current); // no decor: OK would refuse
    Show(korpus);
    // Emits the label's signal directly, which spares finding the link's place on the label.
    emit Child<QLabel>(korpus, "lblSVH")->linkActivated("#");
    EXPECT_EQ(korpus.result(), TFRMNovyDialog::ResultRozmery);
    EXPECT_EQ(TFRMNovyDialog::Answer(korpus.result()), TDialogAnswer::Rozmery);
    // No message means that the checks of OK were passed over; with no decor set they would have
    // spoken up.
    EXPECT_TRUE(data->Ui().Texts(TKind::Information).isEmpty());

    // The third argument says whether the part belongs to a node and the fourth whether it is
    // being edited; this is the edit of a carcass part.
    TFRMDilceNovy dilec(*dm, 0, false, true);
    dilec.SetEditValues({});
    Show(dilec);
    auto *link = Child<QLabel>(dilec, "lblDST");
    EXPECT_TRUE(link->isVisible());
    EXPECT_TRUE(link->isEnabled());
    emit link->linkActivated("#");
    EXPECT_EQ(TFRMNovyDialog::Answer(dilec.result()), TDialogAnswer::Rozmery);
    EXPECT_TRUE(data->Ui().Texts(TKind::Information).isEmpty());
}

TEST_F(ZakazkaDialogsTest, NodeDialogAsksForItsNumberAndEditsItsValues)
{
    TFRMKorpusNovyWithoutDB dialog(*dm);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Přidat nový uzel");
    auto *evCislo = Child<QComboBox>(dialog, "cbEvCislo");
    // The numbers are offered for a node too, but none is chosen in advance, which is why OK asks
    // for one first.
    EXPECT_EQ(evCislo->count(), 3);
    EXPECT_EQ(evCislo->itemText(0), "K_HD60");
    EXPECT_EQ(evCislo->currentText(), "");
    EXPECT_EQ(ClickOk(dialog), "Vyplňte evidenční číslo uzlu!");
    EXPECT_TRUE(HasFocus(dialog, "cbEvCislo"));
    QTest::keyClicks(evCislo->lineEdit(), "U9");
    Child<QLineEdit>(dialog, "edPopis")->setText("Rohový uzel");
    EXPECT_EQ(ClickOk(dialog), "");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const int node = RunZakazkaOp(*dm, UzelNovyCall(ListId(), dialog.Result()));
    EXPECT_EQ(Value("SELECT EvCislo || '/' || Popis FROM kd_ZakazkaKorpus"
                    " WHERE idZakazkaKorpus = ?",
                  {node}),
        "U9/Rohový uzel");

    TFRMKorpusNovyWithoutDB edit(*dm);
    const QString dekor = AnyDekor();
    // The decor in lower case has to come back in the list's spelling, and the other two values
    // unchanged.
    edit.SetEditMode({"U9", dekor.toLower(), "Rohový uzel"});
    EXPECT_EQ(Child<QComboBox>(edit, "cbDekor")->currentText(), dekor);
    EXPECT_EQ(Child<QComboBox>(edit, "cbEvCislo")->currentText(), "U9");
    EXPECT_EQ(Child<QLineEdit>(edit, "edPopis")->text(), "Rohový uzel");
}

// A part for a catalogue carcass: only parts without an orientation (a null
// one too), a kind required, and the kind held by the dialog alone.
TEST_F(ZakazkaDialogsTest, PartOfACarcassWithNullOrientationAndAChosenKind)
{
    // Both counts are taken before the dialog opens, to show at the end that choosing a kind left
    // the two tables as they were.
    const int korpusKinds = DilceTypCount(dm->ADOConnectionKorpus());
    const int druhyKinds = DruhyValue("SELECT COUNT(*) FROM kd_DilceTyp").toInt();
    TFRMDilceNovy dialog(*dm, 0, false, false);
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Výběr dílce");
    auto *typ = Child<QComboBox>(dialog, "DBDilceTyp");
    EXPECT_TRUE(RowVisible(typ));
    EXPECT_TRUE(HasFocus(dialog, "DBDilceTyp"));
    EXPECT_FALSE(RowVisible(Child<QComboBox>(dialog, "cbDekor")));
    EXPECT_FALSE(Child<QLabel>(dialog, "lblDST")->isVisible());
    for (const char *size : {"edDelka", "edSirka", "edTloustka"})
        EXPECT_FALSE(Child<TCalcEdit>(dialog, size)->isEnabled()) << size;
    auto *grid = Child<TDBGrid>(dialog, "DBGDilce");
    EXPECT_EQ(grid->model()->rowCount(), 0); // every demo part has an orientation
    // The kinds come from the chosen catalogue: 2 here, and 3 after the switch below.
    EXPECT_EQ(typ->count(), 2);

    Child<QComboBox>(dialog, "cbDatabaze")->setCurrentText("Druhy");
    ASSERT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Evidenční číslo");
    // The cell holds formatted text, so the expected value is built with the same locale and two
    // decimals instead of being written out.
    EXPECT_EQ(grid->model()->index(0, 2).data().toString(), QLocale().toString(800.0, 'f', 2));
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edDelka")->Value(), 800);
    EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edSirka")->Value(), 40);
    EXPECT_EQ(typ->count(), 3);
    // The only part is taken from the list by itself, but its kind is not, so the user has to
    // choose one.
    EXPECT_EQ(typ->currentIndex(), -1);
    EXPECT_EQ(ClickOk(dialog), "Musíte vybrat typ dílce");
    EXPECT_TRUE(HasFocus(dialog, "DBDilceTyp"));
    // Found by the code stored with the entry, which is what Result() returns, and not by the text
    // shown.
    typ->setCurrentIndex(typ->findData("X"));
    EXPECT_EQ(ClickOk(dialog), "");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TDilecNovyResult result = dialog.Result();
    EXPECT_EQ(result.IdDilce, listaId);
    EXPECT_EQ(result.EvCislo, "Lišta 800");
    EXPECT_EQ(result.Typ, "X");
    EXPECT_EQ(result.Databaze, "Druhy");
    // The decor row is hidden for a carcass part, so the answer leaves the decor empty.
    EXPECT_EQ(result.Dekor, "");
    // Choosing a kind wrote nothing into either catalogue's kinds.
    EXPECT_EQ(DilceTypCount(dm->ADOConnectionKorpus()), korpusKinds);
    EXPECT_EQ(DruhyValue("SELECT COUNT(*) FROM kd_DilceTyp").toInt(), druhyKinds);

    const int carcass = KorpusId("K1");
    const int part = RunZakazkaOp(*dm, DilecNovyCall(carcass, false, result));
    // SQLite writes a real number joined to text with its decimal point, hence 800.0 and not 800.
    EXPECT_EQ(Value("SELECT Typ || '/' || EvCislo || '/' || Delka || '/' || DbKorpus FROM"
                    " kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?",
                  {part}),
        "X/Lišta 800/800.0/Druhy");
}

TEST_F(ZakazkaDialogsTest, PartOfANodeChecksCountSizesAndDecorInOrder)
{
    TFRMDilceNovy dialog(*dm, 0, true, false);
    Show(dialog);
    EXPECT_FALSE(RowVisible(Child<QComboBox>(dialog, "DBDilceTyp")));
    EXPECT_TRUE(RowVisible(Child<QComboBox>(dialog, "cbDekor")));
    EXPECT_TRUE(Child<QLabel>(dialog, "lblShowTexture")->isVisible());
    auto *grid = Child<TDBGrid>(dialog, "DBGDilce");
    // The reverse of the carcass dialog: a node is offered the parts that do have an orientation.
    EXPECT_EQ(grid->model()->rowCount(),
        KorpusValue("SELECT COUNT(*) FROM kd_Dilce WHERE Orientace > 0").toInt());
    auto *pocet = Child<QSpinBox>(dialog, "edPocet");
    auto *delka = Child<TCalcEdit>(dialog, "edDelka");
    auto *sirka = Child<TCalcEdit>(dialog, "edSirka");
    auto *tloustka = Child<TCalcEdit>(dialog, "edTloustka");
    auto *dekor = Child<QComboBox>(dialog, "cbDekor");
    for (TCalcEdit *size : {delka, sirka, tloustka})
        EXPECT_TRUE(size->isEnabled());

    struct Case
    {
        int pocet;
        const char *delka, *sirka, *tloustka;
        bool dekor;
        const char *message;
        const char *focus;
    };
    // Each case puts right what the one before was refused for and leaves the rest wrong, so the
    // messages prove the order: count, length, width, thickness, decor. The length of 0,5 is not
    // zero and is refused all the same.
    const Case cases[] = {
        {0, "0", "0", "0", false, "Minimální počet musí být 1", "edPocet"},
        {1, "0,5", "0", "0", false, "Musíte vyplnit délku", "edDelka"},
        {1, "600", "0", "0", false, "Musíte vyplnit šířku", "edSirka"},
        {1, "600", "300", "0", false, "Musíte vyplnit tloušťku", "edTloustka"},
        {1, "600", "300", "18", false, "Musíte vyplnit dekor", "cbDekor"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        pocet->setValue(c.pocet);
        delka->setText(c.delka);
        sirka->setText(c.sirka);
        tloustka->setText(c.tloustka);
        dekor->setCurrentIndex(c.dekor ? 0 : -1);
        EXPECT_EQ(ClickOk(dialog), QString::fromUtf8(c.message));
        EXPECT_TRUE(HasFocus(dialog, c.focus));
        EXPECT_TRUE(dialog.isVisible());
    }
    // The last case left 600, 300 and 18 in the fields, so the decor is all that is still missing.
    dekor->setCurrentText(AnyDekor());
    tloustka->setText("18");
    EXPECT_EQ(ClickOk(dialog), "");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TDilecNovyResult result = dialog.Result();
    EXPECT_EQ(result.Dekor, AnyDekor());
    EXPECT_DOUBLE_EQ(result.Delka, 600);
    EXPECT_DOUBLE_EQ(result.Sirka, 300);
    // The key still comes from the listed part, although the sizes were typed over it.
    EXPECT_GT(result.IdDilce, 0);
    const int node = RunZakazkaOp(*dm, UzelNovyCall(ListId(), {"U5", "", ""}));
    const int part = RunZakazkaOp(*dm, DilecNovyCall(node, true, result));
    // The typed sizes have to be stored, not those of the catalogue part the key points to.
    EXPECT_EQ(Value("SELECT Delka || '/' || Sirka || '/' || Tloustka FROM kd_ZakazkaKorpusDilce"
                    " WHERE idZakazkaKorpusDilce = ?",
                  {part}),
        "600.0/300.0/18.0");
}

TEST_F(ZakazkaDialogsTest, PartEditChangesOnlyWhatItsCarcassAllows)
{
    const QString dekor = AnyDekor();
    TDilecNovyResult current;
    current.Dekor = dekor.toUpper();
    current.Delka = 564;
    current.Sirka = 560;
    current.Tloustka = 18;
    struct Case
    {
        bool uzel;
        bool sizes;
        bool link;
    };
    // A carcass part has its sizes locked and gets the link to change them; a node part has open
    // sizes and no link.
    for (const Case c : {Case{false, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(c.uzel);
        TFRMDilceNovy dialog(*dm, 0, c.uzel, true);
        dialog.SetEditValues(current);
        Show(dialog);
        EXPECT_EQ(Child<QComboBox>(dialog, "cbDekor")->currentText(), dekor);
        EXPECT_TRUE(RowVisible(Child<QComboBox>(dialog, "cbDekor")));
        EXPECT_FALSE(RowVisible(Child<QComboBox>(dialog, "DBDilceTyp")));
        for (const char *off : {"edPocet", "cbDatabaze", "DBGDilce"})
            EXPECT_FALSE(Child<QWidget>(dialog, off)->isEnabled()) << off;
        for (const char *size : {"edDelka", "edSirka", "edTloustka"})
            EXPECT_EQ(Child<TCalcEdit>(dialog, size)->isEnabled(), c.sizes) << size;
        EXPECT_EQ(Child<QLabel>(dialog, "lblDST")->isVisible(), c.link);
        EXPECT_DOUBLE_EQ(Child<TCalcEdit>(dialog, "edDelka")->Value(), 564);
        // The part list is not loaded in edit mode.
        EXPECT_FALSE(dialog.Katalog().IsOpen());
        // The decor can be emptied in edit mode as well, and OK refuses it just as it does for a
        // new part.
        Child<QComboBox>(dialog, "cbDekor")->setCurrentIndex(-1);
        EXPECT_EQ(ClickOk(dialog), "Musíte vyplnit dekor");
        EXPECT_TRUE(HasFocus(dialog, "cbDekor"));
        Child<QComboBox>(dialog, "cbDekor")->setCurrentText(dekor);
        EXPECT_EQ(ClickOk(dialog), "");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        // With no list loaded there is no catalogue part to name, so the key is 0.
        EXPECT_EQ(dialog.Result().IdDilce, 0);
    }
}

// "Zobrazit texturu" opens the decor's picture, nothing without a decor or a picture.
TEST_F(ZakazkaDialogsTest, TextureLinkShowsThePictureOfTheChosenDecor)
{
    const QString folder = data->Path() + "Textury/";
    QDir().mkpath(folder);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    // The file's name without its extension is the decor's name, and the folder has to be in the
    // settings before the dialog fills its list.
    ASSERT_TRUE(picture.save(folder + "Ořech.jpg"));
    TSettings().ReplaceTextureFolders({}, {folder});
    TFRMKorpusNovyWithoutDB dialog(*dm);
    Show(dialog);
    auto *dekor = Child<QComboBox>(dialog, "cbDekor");
    ASSERT_GE(dekor->findText("Ořech"), 0); // pictures name decors too
    // A viewer is a child of the dialog, so counting the children shows whether the link opened
    // one.
    const auto viewers = [&dialog] { return dialog.findChildren<TFRMPicture *>().size(); };
    emit Child<QLabel>(dialog, "lblShowTexture")->linkActivated("#");
    EXPECT_EQ(viewers(), 0);
    // Needs a decor without a picture. Should the first one be Ořech itself, the second is taken,
    // because the only picture belongs to Ořech.
    dekor->setCurrentText(AnyDekor() == "Ořech" ? dm->DekorList().value(1) : AnyDekor());
    emit Child<QLabel>(dialog, "lblShowTexture")->linkActivated("#");
    EXPECT_EQ(viewers(), 0);
    dekor->setCurrentText("Ořech");
    emit Child<QLabel>(dialog, "lblShowTexture")->linkActivated("#");
    ASSERT_EQ(viewers(), 1);
    EXPECT_TRUE(dialog.findChild<TFRMPicture *>()->windowTitle().endsWith("Ořech.jpg"));
}

TEST_F(ZakazkaDialogsTest, DoubleClickOnTheListIsOkWithItsChecks)
{
    TFRMKorpusNovyWithDB dialog(*dm);
    Show(dialog);
    auto *grid = Child<TDBGrid>(dialog, "DBKorpus");
    const QModelIndex cell = grid->model()->index(2, 0);
    // Emitting the signal does not move the current row as a real double click would, so the row
    // is selected separately.
    SelectRow(grid, 2);
    data->Ui().Clear();
    emit grid->doubleClicked(cell);
    EXPECT_EQ(data->Ui().Texts(TKind::Information), QStringList("Vyplňte dekor korpusu!"));
    EXPECT_TRUE(dialog.isVisible());
    Child<QComboBox>(dialog, "cbDekor")->setCurrentText(AnyDekor());
    // The dialog stayed open after the refusal, so the same double click goes through once the
    // decor is filled in.
    emit grid->doubleClicked(cell);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Row 2 is VD-600, and its key is looked up by designation so that the test does not depend on
    // the numbering.
    EXPECT_EQ(dialog.Result().IdKorpus,
        KorpusValue("SELECT idKorpus FROM kd_Korpus WHERE EvCislo = 'VD-600'").toInt());
}

} // namespace
