// SPDX-License-Identifier: GPL-3.0-or-later
// The dimension, orientation, joint, banding and part dialogs over the demo
// catalogue and orders on each engine, answered the way a user does.
#include "app/uInitCommand.h"
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "catalogue/ui/uFrmDilceVyber.h"
#include "catalogue/ui/uFrmDST.h"
#include "catalogue/ui/uFrmOrientace.h"
#include "catalogue/ui/uFrmPolozeni.h"
#include "catalogue/ui/uFrmSelectOlepeni.h"
#include "catalogue/ui/uFrmSVH.h"
#include "catalogue/ui/uKatalogPictures.h"
#include "catalogue/ui/uPictureChoice.h"
#include "catalogue/ui/uQtKatalogAsk.h"
#include "common/uTestDataFolder.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uZakazkaDataFixture.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBControls.h"
#include "widgets/uDBGrid.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>

namespace {

using TKind = TScriptedUserInterface::TKind;

// The demo data on each engine, its data module the program's one.
class KatalogDialogs : public OnEngines<ZakazkaDataTest>
{
protected:
    // The base fixture runs first because it leaves the data module in dm. A skip or a fatal
    // failure in it only ends the base SetUp, so this one has to check for itself and return
    // before it touches dm.
    void SetUp() override
    {
        OnEngines<ZakazkaDataTest>::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Ownership passes to the program-wide slot here, so from this line on the tests reach the
        // module through DMDatabase() and dm is no longer usable.
        SetDMDatabase(std::move(dm));
        ASSERT_NE(DMDatabase(), nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
    }
    void TearDown() override
    {
        // The module is let go before the base fixture takes its own state down. googletest also
        // calls TearDown after a skipped or failed SetUp, so this line runs even when no module
        // was set.
        SetDMDatabase(nullptr);
        OnEngines<ZakazkaDataTest>::TearDown();
    }

    // Both connections are read from the global module, so they can be asked for only between
    // SetUp and TearDown.
    static QSqlDatabase Katalog() { return DMDatabase()->ADOConnectionKorpus(); }
    static QSqlDatabase Zakazky() { return DMDatabase()->ADOConnectionZakazka(); }
    TScriptedUserInterface &Ui() { return data->Ui(); }

    // Searches at any depth by type and object name. A miss is a non-fatal failure that prints the
    // name, and null is still returned, so the test goes on after it.
    template <class T> static T *Child(QWidget *parent, const char *name)
    {
        T *child = parent->findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Sends a press and a release to the middle of the button, so the button's own event handling
    // runs as it does for a user, instead of a slot being called directly.
    static void Click(QWidget *parent, const char *button)
    {
        if (auto *b = Child<QPushButton>(parent, button))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    static void Type(TCalcEdit *edit, const QString &text)
    {
        edit->setFocus();
        // Selecting the old text makes the first key replace it; without this, typing 560 into a
        // field that shows 0 would add to the 0.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

KORVEL_ENGINES(KatalogDialogs);

QImage Image(const QPixmap &pixmap)
{
    // A QPixmap cannot be compared by content. Once both are brought to one 32-bit format, two
    // QImages compare by size and pixels, and a difference of format cannot pass for a different
    // picture.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// --- pictures -------------------------------------------------------------------------

TEST_P(KatalogDialogs, EveryOrientationAndJointHasAPictureOfItsOwn)
{
    // Each picture is held against the ones before it, so every pair is compared once: index 3
    // against 0, 1 and 2.
    std::vector<QImage> orientace;
    for (int index = 0; index < kOrientaceCount; ++index) {
        const QPixmap pixmap = OrientacePixmap(index, QSize(120, 110));
        ASSERT_FALSE(pixmap.isNull()) << index;
        EXPECT_EQ(pixmap.size(), QSize(120, 110));
        for (const QImage &other : orientace)
            EXPECT_NE(Image(pixmap), other) << index;
        // Stored only after the inner loop, otherwise the picture would be compared with itself
        // and fail.
        orientace.push_back(Image(pixmap));
    }
    // An index past the last picture has to give a null pixmap, not the last picture over again.
    EXPECT_TRUE(OrientacePixmap(6, QSize(120, 110)).isNull());
    for (const TSpojDruh druh : {TSpojDruh::Dno, TSpojDruh::Puda, TSpojDruh::Zada}) {
        // The list starts empty for each kind, so pictures are compared only within a kind. Equal
        // pictures across two kinds would not be noticed here, which is why code 4 is compared
        // between two kinds further down.
        std::vector<QImage> spoje;
        for (int code = 0; code < SpojPictureCount(druh); ++code) {
            const QPixmap pixmap = SpojPixmap(druh, code, QSize(110, 90));
            ASSERT_FALSE(pixmap.isNull()) << int(druh) << " " << code;
            for (const QImage &other : spoje)
                EXPECT_NE(Image(pixmap), other) << int(druh) << " " << code;
            spoje.push_back(Image(pixmap));
        }
    }
    // Code 6 is valid for the other two kinds but not for this one, so the limit has to depend on
    // the kind.
    EXPECT_TRUE(SpojPixmap(TSpojDruh::Dno, 6, QSize(110, 90)).isNull());
    EXPECT_NE(Image(SpojPixmap(TSpojDruh::Dno, 4, QSize(110, 90))),
        Image(SpojPixmap(TSpojDruh::Puda, 4, QSize(110, 90))));
}

// --- orientation ------------------------------------------------------------------------

TEST_P(KatalogDialogs, OrientationPreselectsClicksAndClears)
{
    // The dialog takes an orientation code, not a picture index, and the buttons, pictures and
    // highlights of its choice are looked up by the same code.
    TFRMOrientace dialog(12);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Určení orientace"));
    EXPECT_EQ(dialog.size(), QSize(534, 405));
    TPictureChoice *choice = dialog.Choice();
    EXPECT_TRUE(choice->Button(12)->isChecked());
    EXPECT_TRUE(choice->Highlighted(12));
    // A click on the picture must do all that the radio button does: check the button, move the
    // highlight and change the returned code.
    QTest::mouseClick(choice->Picture(33), Qt::LeftButton);
    EXPECT_EQ(dialog.Orientace(), 33);
    EXPECT_TRUE(choice->Button(33)->isChecked());
    EXPECT_FALSE(choice->Highlighted(12));
    EXPECT_TRUE(choice->Highlighted(33));
    QTest::mouseClick(choice->Button(17), Qt::LeftButton);
    EXPECT_EQ(dialog.Orientace(), 17);
    // "Smazat" gives 0 even after a click, and closes as OK.
    Click(&dialog, "btnSmazat");
    // An accepted result together with code 0 is how the caller tells a cleared orientation from a
    // cancelled dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Orientace(), 0);
}

TEST_P(KatalogDialogs, OrientationWithoutCodeSelectsNoneEnterIsOkEscIsStorno)
{
    {
        TFRMOrientace dialog(0);
        dialog.show();
        // The loop counts picture indices while Button() wants a code, so each index is translated
        // first.
        for (int index = 0; index < kOrientaceCount; ++index)
            EXPECT_FALSE(dialog.Choice()->Button(OrientaceOfPicture(index))->isChecked());
        // The key goes to the dialog itself and not to one of its children, so it must work
        // wherever the focus happens to be.
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Orientace(), 0);
    }
    TFRMOrientace dialog(34);
    dialog.show();
    // A choice is made before Escape so that the rejection is shown to hold even when the dialog
    // has something to return.
    QTest::mouseClick(dialog.Choice()->Picture(10), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// --- joints -------------------------------------------------------------------------------

TEST_P(KatalogDialogs, JointDialogPerKind)
{
    // One row per joint kind. The kinds with a seventh picture, code 6, are the taller ones: 488
    // against 367 pixels.
    const struct
    {
        TSpojDruh druh;
        const char *caption;
        int height;
        bool seventh;
    } cases[] = {
        {TSpojDruh::Dno, "Způsob napojení dna", 367, false},
        {TSpojDruh::Puda, "Způsob napojení půdy", 488, true},
        {TSpojDruh::Zada, "Způsob napojení zad", 488, true},
    };
    for (const auto &c : cases) {
        TFRMPolozeni dialog(c.druh, 2);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(dialog.size(), QSize(417, c.height));
        // Button() gives null for a code the kind does not have, so for the first case, with codes
        // 0 to 5, the pointer has to be null.
        EXPECT_EQ(dialog.Choice()->Button(6) != nullptr, c.seventh) << c.caption;
        EXPECT_TRUE(dialog.Choice()->Highlighted(2));
        QTest::mouseClick(dialog.Choice()->Picture(5), Qt::LeftButton);
        EXPECT_TRUE(dialog.Choice()->Highlighted(5));
        EXPECT_FALSE(dialog.Choice()->Highlighted(2));
        QTest::keyClick(&dialog, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Pozice(), 5);
    }
    // Opens on the highest code, 6, which only the kinds with seven pictures can preselect.
    TFRMPolozeni storno(TSpojDruh::Puda, 6);
    storno.show();
    EXPECT_TRUE(storno.Choice()->Button(6)->isChecked());
    Click(&storno, "btnStorno");
    EXPECT_EQ(storno.result(), QDialog::Rejected);
}

// --- sizes ---------------------------------------------------------------------------------

TDilecDST PartSizes()
{
    // The sources of each dimension differ, so a test can tell which one the dialog took: length
    // 720, 700 or 600.5, width 560, 540 or 550, thickness 18 or 19. The half in 600.5 would show
    // up any rounding on the way.
    TDilecDST dst;
    dst.DelkaOriginal = 720;
    dst.DelkaCalc = 700;
    dst.DelkaKatalog = 600.5;
    dst.SirkaOriginal = 560;
    dst.SirkaCalc = 540;
    dst.SirkaKatalog = 550;
    dst.TloustkaOriginal = 18;
    dst.TloustkaKatalog = 19;
    dst.DelkaNew = 11; // whatever the caller left, the dialog starts at 0
    return dst;
}

TEST_P(KatalogDialogs, SizeDialogShowsTheValuesAndTakesTheCatalogueOnes)
{
    TFRMDST dialog(PartSizes());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Délka / Šířka / Tloušťka dílce"));
    EXPECT_EQ(Child<TCalcEdit>(&dialog, "edDelkaCalc")->text(), QStringLiteral("700"));
    EXPECT_EQ(Child<TCalcEdit>(&dialog, "edDelkaKatalog")->text(), FloatToText(600.5));
    EXPECT_EQ(Child<TCalcEdit>(&dialog, "edDelkaNew")->text(), QStringLiteral("0"));
    // Thickness has no computed value and so no field for one. findChild is called directly
    // because Child() would report the expected absence as a failure.
    EXPECT_EQ(dialog.findChild<TCalcEdit *>(QStringLiteral("edTloustkaCalc")), nullptr);
    // The length is taken over by its button while the other two are typed, so both ways of
    // filling a new size are covered in one run.
    Click(&dialog, "btnDelkaKatalog");
    Type(Child<TCalcEdit>(&dialog, "edSirkaNew"), QStringLiteral("560"));
    Type(Child<TCalcEdit>(&dialog, "edTloustkaNew"), QStringLiteral("18"));
    Click(&dialog, "btnOK");
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The catalogue length exactly; a width equal to the stored but not the
    // computed one; the stored thickness again is no change.
    EXPECT_DOUBLE_EQ(dialog.Result().DelkaNew, 600.5);
    EXPECT_DOUBLE_EQ(dialog.Result().SirkaNew, 560);
    // A returned 0 means the dimension stays as it is. The width is measured against its computed
    // 540, so typing 560 counts as a change; the thickness has only its stored 18 to be measured
    // against, so typing 18 does not.
    EXPECT_DOUBLE_EQ(dialog.Result().TloustkaNew, 0);
}

TEST_P(KatalogDialogs, SizeDialogComputedLengthChangesNothingAndStornoNothingAtAll)
{
    {
        TFRMDST dialog(PartSizes());
        dialog.show();
        // 700 equals the computed length although the stored one is 720, so the accepted result
        // must carry no change.
        Type(Child<TCalcEdit>(&dialog, "edDelkaNew"), QStringLiteral("700"));
        // Return is sent to the edit, not to the dialog, so it has to pass through the field that
        // is being typed in and still act as OK.
        QTest::keyClick(Child<TCalcEdit>(&dialog, "edDelkaNew"), Qt::Key_Return);
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(DilecDSTChanges(dialog.Result()));
    }
    TFRMDST dialog(PartSizes());
    dialog.show();
    Type(Child<TCalcEdit>(&dialog, "edDelkaNew"), QStringLiteral("650"));
    // 650 matches none of the known lengths and would be a change; Escape has to drop it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// --- banding picker --------------------------------------------------------------------------

TEST_P(KatalogDialogs, BandingPickerListsByNameAndReturnsTheChoice)
{
    TFRMSelectOlepeni dialog(Zakazky());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vyberte olepení"));
    TQueryDataset *olepeni = dialog.Dataset();
    // With fewer than three rows the check of the order below would prove next to nothing.
    ASSERT_GE(olepeni->RecordCount(), 3);
    QStringList names;
    for (int row = 0; row < olepeni->RecordCount(); ++row)
        names << olepeni->RowValue(row, olepeni->FieldByName(QStringLiteral("Popis"))).toString();
    QStringList sorted = names;
    // Plain comparison of QStrings goes by code units and would put Č after Z. The expected order
    // is that of the locale, so a copy is sorted that way and compared with the list as it was
    // read.
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(names, sorted);
    ASSERT_TRUE(olepeni->Locate(QStringLiteral("Popis"), QStringLiteral("ABS 2 mm buk")));
    // A double click on the row chooses it.
    TDBGrid *grid = dialog.Grid();
    // visualRect() answers in viewport coordinates, so the mouse events below are sent to the
    // viewport and not to the grid. The row comes from the Locate above.
    const QRect cell = grid->visualRect(grid->model()->index(olepeni->CurrentRow(), 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    // A user's double click begins with an ordinary click on the row, so both are sent, in this
    // order.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Selected());
    EXPECT_EQ(dialog.Selected()->IdOlepeni, olepeni->AsInteger(QStringLiteral("IdOlepeni")));
    EXPECT_FLOAT_EQ(dialog.Selected()->Tloustka, 2.0f);
}

TEST_P(KatalogDialogs, BandingPickerRefusesNoSelectionAndKeysAboveASegmentsReach)
{
    // A banding with a key too high for a shape segment to hold. The row itself can be stored and
    // listed; it is the choice of it that has to be refused.
    ExecSql(Zakazky(),
        QStringLiteral("INSERT INTO kd_Olepeni (IdOlepeni, Popis, Tloustka, Sirka) "
                       "VALUES (300, 'Dovoz', 1, 22)"));
    {
        TFRMSelectOlepeni dialog(Zakazky());
        dialog.show();
        ASSERT_TRUE(dialog.Dataset()->LocateKey(300));
        // Earlier messages are dropped so that the one record counted below can only come from
        // this click.
        Ui().Clear();
        Click(&dialog, "btnOK");
        // QDialog reads 0, the value of Rejected, also while it has not been closed. A refusal
        // that leaves the dialog open can therefore only be checked as not accepted.
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_EQ(Ui().Records().size(), 1);
        EXPECT_TRUE(Ui().Records().front().text.contains(QStringLiteral("300")));
    }
    // The table is emptied before the second picker is built, so that one starts with no row to
    // choose.
    ExecSql(Zakazky(), QStringLiteral("DELETE FROM kd_Olepeni"));
    TFRMSelectOlepeni empty(Zakazky());
    empty.show();
    Ui().Clear();
    Click(&empty, "btnOK");
    EXPECT_NE(empty.result(), QDialog::Accepted);
    EXPECT_EQ(Ui().Texts(TKind::Warning), QStringList{QStringLiteral("Musíte vybrat olepení!")});
    EXPECT_FALSE(empty.Selected());
}

TEST_P(KatalogDialogs, BandingPickerOpensAtTheMouseInsideTheScreen)
{
    TFRMSelectOlepeni dialog(Zakazky());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The point is taken from the screen's corner because a primary screen need not begin at 0,0.
    // Here the dialog fits, so it opens exactly at the given point.
    dialog.PlaceAt(screen.topLeft() + QPoint(30, 40));
    EXPECT_EQ(dialog.pos(), screen.topLeft() + QPoint(30, 40));
    // Five pixels from the far corner there is no room, so the dialog has to move back inside the
    // screen.
    dialog.PlaceAt(screen.bottomRight() - QPoint(5, 5));
    EXPECT_TRUE(screen.contains(dialog.geometry())) << dialog.x() << "," << dialog.y();
    // The right edge keeps 20 pixels from the edge of the screen: on a screen 800 wide starting at
    // 0, a dialog 400 wide lands at 380. The sum uses width() because QRect's right() is one less
    // than x plus width.
    EXPECT_EQ(dialog.x(), screen.x() + screen.width() - dialog.width() - 20);
}

// --- part picker ------------------------------------------------------------------------------

std::vector<int> Orientations(TQueryDataset *dilce)
{
    // Collects the codes in list order. A null orientation reads as 0, which belongs to none of
    // the suiting sets used below.
    std::vector<int> codes;
    const TDatasetField &field = dilce->FieldByName(QStringLiteral("Orientace"));
    for (int row = 0; row < dilce->RecordCount(); ++row)
        codes.push_back(dilce->RowValue(row, field).toInt());
    return codes;
}

// True when the suiting orientations come first and each group is in EvCislo order.
bool SuitingFirst(TQueryDataset *dilce, const std::set<int> &suiting)
{
    // Walks the list once. inSuiting holds until the first row that does not suit; a suiting row
    // after that breaks the order. With {10, 12}, the codes 10, 12, 33, 10 fail at the fourth row.
    const std::vector<int> codes = Orientations(dilce);
    bool inSuiting = true;
    QString previous;
    const TDatasetField &evCislo = dilce->FieldByName(QStringLiteral("EvCislo"));
    for (int row = 0; row < int(codes.size()); ++row) {
        const bool suits = suiting.count(codes[size_t(row)]) > 0;
        const QString text = dilce->RowValue(row, evCislo).toString();
        if (suits && !inSuiting)
            return false;
        if (!suits && inSuiting) {
            inSuiting = false;
            // The second group starts its own sequence, so its first designation must not be
            // compared with the last one of the first group.
            previous.clear();
        }
        // Nothing is compared at the start of a group or after a row without a designation. Equal
        // designations pass.
        if (!previous.isEmpty() && text < previous)
            return false;
        previous = text;
    }
    // A list without rows also ends here as true, and so does one where no row suits, provided its
    // designations are in order. Callers who need a suiting row must check for it themselves.
    return true;
}

TEST_P(KatalogDialogs, PartPickerOrdersByKindAndReturnsPartKindAndBanding)
{
    TFRMDilceVyber dialog(Katalog(), QStringLiteral("D"));
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Výběr dílce"));
    EXPECT_EQ(dialog.TypCombo()->currentData().toString(), QStringLiteral("D"));
    TQueryDataset *dilce = dialog.Dilce();
    ASSERT_GT(dilce->RecordCount(), 5);
    EXPECT_TRUE(SuitingFirst(dilce, {10, 12}));
    // Lengths are shown with two decimals in the default locale, so 562 reads 562.00 or 562,00
    // depending on its decimal separator.
    EXPECT_EQ(dilce->FieldByName(QStringLiteral("Delka")).DisplayText(),
        QLocale().toString(dilce->AsFloat(QStringLiteral("Delka")), 'f', 2));

    const int zada = dialog.TypCombo()->findData(QStringLiteral("Z"));
    ASSERT_GE(zada, 0);
    dialog.TypCombo()->setCurrentIndex(zada);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice made by the user,
    // so the test sends it itself.
    emit dialog.TypCombo()->activated(zada);
    EXPECT_EQ(dialog.Typ(), QStringLiteral("Z"));
    EXPECT_TRUE(SuitingFirst(dilce, {17, 20}));
    // SuitingFirst() is also true when no row suits at all, so the first row is checked
    // separately.
    EXPECT_TRUE(std::set<int>({17, 20}).count(Orientations(dilce).front()));

    // The last row is taken so that the result cannot be just the row the list opened on. Its
    // values are read before the dialog closes, to be compared with the selection afterwards.
    dilce->Last();
    const int id = dilce->AsInteger(QStringLiteral("idDilce"));
    const QString olepeni = dilce->AsString(QStringLiteral("Olepeni"));
    // Enter in the list is OK.
    dialog.Grid()->setFocus();
    QTest::keyClick(dialog.Grid(), Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Selected());
    EXPECT_EQ(dialog.Selected()->IdDilce, id);
    EXPECT_EQ(dialog.Selected()->Typ, QStringLiteral("Z"));
    EXPECT_EQ(dialog.Selected()->Olepeni, olepeni);
}

TEST_P(KatalogDialogs, PartPickerLowerCaseKindSortsByDesignationAlone)
{
    // A lower-case z is not the kind Z, so no orientation is brought forward. The empty set makes
    // SuitingFirst() check nothing but the designations over the whole list.
    TFRMDilceVyber dialog(Katalog(), QStringLiteral("z"));
    EXPECT_TRUE(SuitingFirst(dialog.Dilce(), {}));
    const int kinds =
        SelectValue(Katalog(), QStringLiteral("SELECT COUNT(*) FROM kd_DilceTyp")).toInt();
    // The kind is changed on a picker that is already filled, so its list has to be sorted again
    // with 33 and 34 first.
    dialog.SetTyp(QStringLiteral("B"));
    EXPECT_TRUE(SuitingFirst(dialog.Dilce(), {33, 34}));
    // The kind is held in a scratch row: nothing of it reaches the catalogue.
    EXPECT_EQ(
        SelectValue(Katalog(), QStringLiteral("SELECT COUNT(*) FROM kd_DilceTyp")).toInt(), kinds);
}

TEST_P(KatalogDialogs, PartPickerOnAnEmptyCatalogueGivesNothing)
{
    // Carcass parts carry the key of their catalogue part, so they are removed before the parts
    // they point to.
    ExecSql(Katalog(), QStringLiteral("DELETE FROM kd_KorpusDilce"));
    ExecSql(Katalog(), QStringLiteral("DELETE FROM kd_Dilce"));
    TFRMDilceVyber dialog(Katalog(), QStringLiteral("D"));
    dialog.show();
    EXPECT_TRUE(dialog.Dilce()->IsEmpty());
    EXPECT_FALSE(dialog.Selected());
    Click(&dialog, "btnOK");
    // With no part to hand back, pressing OK must not read as accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// --- width / height / depth ---------------------------------------------------------------------

TEST_P(KatalogDialogs, WidthHeightDepthDialogShowsAndReturnsTheShifts)
{
    // Each dimension is a size followed by its shift, in the order width, height, depth. A shift
    // of 0 opens the dialog as computed, any other as fixed: here only the height, with 30.
    const TKorpusSVH svh{600.6, 0, 720, 30, 560.4, 0};
    TFRMSVH dialog(svh);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Šířka / Výška / Hloubka korpusu"));
    EXPECT_TRUE(dialog.Computed(0)->isChecked());
    EXPECT_FALSE(dialog.Value(0)->isEnabled());
    // 600.6 is cut to 600, not rounded to 601.
    EXPECT_EQ(dialog.Value(0)->value(), 600);
    EXPECT_TRUE(dialog.Fixed(1)->isChecked());
    EXPECT_TRUE(dialog.Value(1)->isEnabled());
    // A fixed dimension shows size and shift together: 720 + 30 = 750.
    EXPECT_EQ(dialog.Value(1)->value(), 750);
    EXPECT_EQ(dialog.Value(0)->maximum(), 9999);

    QTest::mouseClick(dialog.Fixed(0), Qt::LeftButton);
    EXPECT_TRUE(dialog.Value(0)->isEnabled());
    dialog.Value(0)->setValue(700);
    QTest::mouseClick(dialog.Computed(1), Qt::LeftButton);
    EXPECT_FALSE(dialog.Value(1)->isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Return);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const TKorpusSVH result = dialog.Result();
    // The shift counts from the whole number shown: 700 - 600 = 100. Counted from 600.6 it would
    // be 99.4.
    EXPECT_EQ(result.SirkaRelativ, 100);
    // Going back to computed drops the shift of 30 that came in.
    EXPECT_EQ(result.VyskaRelativ, 0);
    EXPECT_EQ(result.HloubkaRelativ, 0);
    // The size itself comes back with its fraction, although the field showed only 600.
    EXPECT_DOUBLE_EQ(result.Sirka, 600.6);
}

// --- the seam over the real dialogs -----------------------------------------------------------

// Answers the modal dialog that opens next, the way a user does.
template <class T> void AnswerNextDialog(std::function<void(T &)> answer)
{
    // The timer fires once an event loop runs, and that is the loop the modal dialog starts, so
    // this has to be called before the dialog is opened. The answer is captured by value because
    // this function has returned by then. The answer must close the dialog, or the call that
    // opened it never returns.
    QTimer::singleShot(0, [answer] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(*dialog);
    });
}

TEST_P(KatalogDialogs, SeamShowsTheRealDialogsModally)
{
    TQtKatalogAsk ask;
    AnswerNextDialog<TFRMOrientace>([](TFRMOrientace &dialog) {
        QTest::mouseClick(dialog.Choice()->Picture(20), Qt::LeftButton);
        Click(&dialog, "btnOK");
    });
    EXPECT_EQ(ask.Orientace(12), 20);
    AnswerNextDialog<TFRMPolozeni>([](TFRMPolozeni &dialog) { Click(&dialog, "btnStorno"); });
    EXPECT_FALSE(ask.Polozeni(TSpojDruh::Zada, 1));
    AnswerNextDialog<TFRMDilceVyber>([](TFRMDilceVyber &dialog) {
        EXPECT_EQ(dialog.Typ(), QStringLiteral("B"));
        // For kind B the orientations 33 and 34 are sorted to the front, so the first row is a
        // suiting part; the query further down expects 33 of it.
        dialog.Dilce()->First();
        Click(&dialog, "btnOK");
    });
    const std::optional<TDilecVolba> dilec = ask.Dilec(QStringLiteral("B"));
    ASSERT_TRUE(dilec);
    EXPECT_EQ(dilec->Typ, QStringLiteral("B"));
    EXPECT_EQ(
        SelectValue(Katalog(), QStringLiteral("SELECT Orientace FROM kd_Dilce WHERE idDilce = ?"),
            {dilec->IdDilce})
            .toInt(),
        33);
    // Closing without a choice must come back through the seam as no value, which the caller can
    // tell from any real banding.
    AnswerNextDialog<TFRMSelectOlepeni>([](TFRMSelectOlepeni &dialog) { dialog.reject(); });
    EXPECT_FALSE(ask.Olepeni());
}

} // namespace
