// SPDX-License-Identifier: GPL-3.0-or-later
// Detail controls bound to the fields of a real catalogue: they follow the
// dataset, put the row into edit at the first change and write only what the
// user changed, exactly.
#include "widgets/uDBControls.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "common/uTestDataFolder.h"
#include "dataset/uQueryDataset.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"
#include "widgets/uDBFieldLink.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Gives each test a fresh catalogue with two parts, an open dataset over them and a shown window
// for the controls. Typing goes from a control through its link into the dataset's current row,
// and reaches the database at Post. Tests therefore look in both places: the dataset for what is
// pending, and Stored for what was written.
class DBControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString path = m_data.File(QStringLiteral("Data/Katalog.sqlite"));
        // Creates the tables, so it has to come before the connection and the first insert.
        EnsureCatalogueDatabase(path);
        m_db = std::make_unique<TDatabaseConnection>(path);
        // BOK sorts before DNO, so it is the current row after Open, and the tests rely on that.
        AddDilec(QStringLiteral("BOK"), QStringLiteral("boční\ndílec"), 600.5, 560, 18, 33, true);
        AddDilec(QStringLiteral("DNO"), QStringLiteral("dno"), 764, 540.25, 18, 10, false);
        m_dilce = std::make_unique<TQueryDataset>(
            m_db->Database(), QStringLiteral("select * from kd_Dilce order by EvCislo"));
        // The select alone does not tell the dataset where to write; this names the table and the
        // key column that Post needs.
        m_dilce->SetUpdateTable(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"));
        m_dilce->Open();
        m_window.resize(300, 300);
        // Controls get keyboard focus only in a visible window, and several tests work by moving
        // the focus.
        m_window.show();
    }

    void AddDilec(const QString &evCislo, const QString &popis, double delka, double sirka,
        double tloustka, int orientace, bool posun)
    {
        ExecSql(m_db->Database(),
            QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Popis, Delka, Sirka, Tloustka, "
                           "Orientace, DelkaPosun, Olepeni) VALUES (?, ?, ?, ?, ?, ?, ?, 'A')"),
            {evCislo, popis, delka, sirka, tloustka, orientace, posun});
    }

    // Asks the database directly and not the dataset, so a change that is still pending does not
    // show. The column name is put into the statement because SQL cannot bind one; the part number
    // is bound.
    QVariant Stored(const QString &field, const QString &evCislo)
    {
        return SelectValue(m_db->Database(),
            QStringLiteral("SELECT %1 FROM kd_Dilce WHERE EvCislo = ?").arg(field), {evCislo});
    }

    template <class T> T *Bound(T *control, const QString &field)
    {
        // Hands the control over to the window, which deletes it. That is why tests create
        // controls with new and do not free them.
        control->setParent(&m_window);
        control->SetDataSource(m_dilce.get(), field);
        control->show();
        return control;
    }

    // Focus into the control and out again, the way a user tabs through.
    static void TabThrough(QWidget *control, QWidget *next)
    {
        control->setFocus();
        QApplication::processEvents();
        next->setFocus();
        QApplication::processEvents();
    }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // window and its controls go before the dataset, the dataset before its connection, and the
    // folder with the database file last.
    TTestDataFolder m_data;
    std::unique_ptr<TDatabaseConnection> m_db;
    std::unique_ptr<TQueryDataset> m_dilce;
    QWidget m_window;
};

TEST_F(DBControls, ControlsFollowTheCurrentRow)
{
    auto *evCislo = Bound(new TDBEdit(QStringLiteral("edEvCislo")), QStringLiteral("EvCislo"));
    auto *popis = Bound(new TDBMemo(QStringLiteral("edPopis")), QStringLiteral("Popis"));
    auto *delka = Bound(new TDBCalcEdit(QStringLiteral("edDelka")), QStringLiteral("Delka"));
    auto *posun = Bound(new TDBCheckBox(QStringLiteral("cbDelkaPosun"), QStringLiteral("Posun")),
        QStringLiteral("DelkaPosun"));
    // Binding alone fills the controls; no navigation has happened since Open.
    EXPECT_EQ(evCislo->text(), QStringLiteral("BOK"));
    EXPECT_EQ(popis->toPlainText(), QStringLiteral("boční\ndílec"));
    // The decimals a value has are shown, with the user's decimal separator.
    EXPECT_EQ(delka->text(), FloatToText(600.5));
    EXPECT_EQ(delka->text(), QStringLiteral("600,5"));
    EXPECT_TRUE(posun->isChecked());
    // Moves to DNO, whose values differ from BOK's in all three controls checked here.
    m_dilce->Next();
    EXPECT_EQ(evCislo->text(), QStringLiteral("DNO"));
    EXPECT_EQ(delka->text(), QStringLiteral("764"));
    EXPECT_FALSE(posun->isChecked());
    m_dilce->Close();
    EXPECT_FALSE(evCislo->isEnabled());
    EXPECT_TRUE(delka->text().isEmpty());
}

TEST_F(DBControls, AValueLeftAloneIsNeverWrittenBack)
{
    auto *delka = Bound(new TDBCalcEdit(QStringLiteral("edDelka")), QStringLiteral("Delka"));
    auto *sirka = Bound(new TDBCalcEdit(QStringLiteral("edSirka")), QStringLiteral("Sirka"));
    TabThrough(delka, sirka);
    // Accepting a text nobody changed must not count as an edit, so the dataset stays in Browse.
    delka->Accept();
    EXPECT_EQ(m_dilce->State(), TDatasetState::Browse);
    // Another field's change leaves the length exactly as stored.
    auto *evCislo = Bound(new TDBEdit(QStringLiteral("edEvCislo")), QStringLiteral("EvCislo"));
    evCislo->setFocus();
    // Appends to the existing text, which turns BOK into BOK-1.
    QTest::keyClicks(evCislo, QStringLiteral("-1"));
    EXPECT_EQ(m_dilce->State(), TDatasetState::Edit);
    // The row is in Edit now, so a length written back by mistake would no longer show in the
    // state; FieldModified tells instead.
    TabThrough(delka, sirka);
    EXPECT_FALSE(m_dilce->FieldModified(QStringLiteral("Delka")));
    m_dilce->Post();
    // The row has to be looked up by its new number, since Post has just written that.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Delka"), QStringLiteral("BOK-1")).toDouble(), 600.5);
    EXPECT_EQ(delka->text(), QStringLiteral("600,5"));
}

TEST_F(DBControls, TypedNumbersAndSumsAreWrittenExactly)
{
    auto *delka = Bound(new TDBCalcEdit(QStringLiteral("edDelka")), QStringLiteral("Delka"));
    auto *orientace =
        Bound(new TDBCalcEdit(QStringLiteral("edOrientace")), QStringLiteral("Orientace"));
    const struct
    {
        const char *typed;
        double delka;
    } cases[] = {{"600,25", 600.25}, {"600.75", 600.75}, {"(720-36)/2+0,5", 342.5}};
    for (const auto &c : cases) {
        delka->setFocus();
        // Typing has to replace the shown value, not continue it.
        delka->selectAll();
        QTest::keyClicks(delka, QString::fromLatin1(c.typed));
        // Return ends the entry; the sum is evaluated and handed to the field at this point.
        QTest::keyClick(delka, Qt::Key_Return);
        EXPECT_EQ(m_dilce->State(), TDatasetState::Edit) << c.typed;
        EXPECT_DOUBLE_EQ(m_dilce->AsFloat(QStringLiteral("Delka")), c.delka) << c.typed;
        EXPECT_EQ(delka->text(), FloatToText(c.delka)) << c.typed;
    }
    // A whole-number field takes the typed value rounded, halves to even.
    orientace->setFocus();
    orientace->selectAll();
    QTest::keyClicks(orientace, QStringLiteral("12,5"));
    QTest::keyClick(orientace, Qt::Key_Return);
    EXPECT_EQ(m_dilce->AsInteger(QStringLiteral("Orientace")), 12);
    m_dilce->Post();
    // Three values were typed one after another, but only the last was in the row at Post.
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Delka"), QStringLiteral("BOK")).toDouble(), 342.5);
}

TEST_F(DBControls, NotANumberShowsTheFieldAgain)
{
    auto *delka = Bound(new TDBCalcEdit(QStringLiteral("edDelka")), QStringLiteral("Delka"));
    // Casting to a reference throws if another user interface is installed, so the test cannot go
    // on with the wrong one.
    auto &ui = dynamic_cast<TScriptedUserInterface &>(UI());
    // Drops earlier messages, so that an error found below belongs to this entry.
    ui.Clear();
    delka->setFocus();
    delka->selectAll();
    QTest::keyClicks(delka, QStringLiteral("6x"));
    QTest::keyClick(delka, Qt::Key_Return);
    EXPECT_FALSE(ui.Texts(TScriptedUserInterface::TKind::Error).isEmpty());
    // The refused text gives way to the field's own value, which was not changed.
    EXPECT_EQ(delka->text(), FloatToText(m_dilce->AsFloat(QStringLiteral("Delka"))));
}

TEST_F(DBControls, CancelShowsTheOldValuesAgain)
{
    auto *evCislo = Bound(new TDBEdit(QStringLiteral("edEvCislo")), QStringLiteral("EvCislo"));
    auto *popis = Bound(new TDBMemo(QStringLiteral("edPopis")), QStringLiteral("Popis"));
    evCislo->setFocus();
    QTest::keyClicks(evCislo, QStringLiteral("X"));
    popis->setFocus();
    QTest::keyClicks(popis, QStringLiteral("!"));
    // While the row is in edit, the dataset holds both values: the one it was read with and the
    // one just typed.
    EXPECT_EQ(m_dilce->OldValue(QStringLiteral("EvCislo")).toString(), QStringLiteral("BOK"));
    EXPECT_EQ(m_dilce->AsString(QStringLiteral("EvCislo")), QStringLiteral("BOKX"));
    m_dilce->Cancel();
    EXPECT_EQ(evCislo->text(), QStringLiteral("BOK"));
    EXPECT_EQ(popis->toPlainText(), QStringLiteral("boční\ndílec"));
    // Nothing was posted, so the row in the database still has its first number.
    EXPECT_EQ(
        Stored(QStringLiteral("EvCislo"), QStringLiteral("BOK")).toString(), QStringLiteral("BOK"));
}

TEST_F(DBControls, CheckBoxAndCombosWriteTheChoice)
{
    auto *posun = Bound(new TDBCheckBox(QStringLiteral("cbSirkaPosun"), QStringLiteral("Posun")),
        QStringLiteral("SirkaPosun"));
    auto *olepeni = Bound(new TDBComboBox(QStringLiteral("cbOlepeni"),
                              {QString(), QStringLiteral("A"), QStringLiteral("AB")}),
        QStringLiteral("Olepeni"));
    TQueryDataset typy(m_db->Database(), QStringLiteral("select * from kd_DilceTyp order by Kod"));
    typy.Open();
    auto *typ = new TDBLookupComboBox(QStringLiteral("cbTyp"), &m_window);
    // Kod is the value written to the field, and Popis is the description shown after it in the
    // list.
    typ->SetListSource(&typy, QStringLiteral("Kod"), QStringLiteral("Popis"));
    ASSERT_GT(typ->count(), 3);
    EXPECT_TRUE(typ->ItemTexts().contains(QStringLiteral("D – Dno")))
        << typ->ItemTexts().join('|').toStdString();
    // The parts catalogue has no kind column; the material takes the code here.
    typ->SetDataSource(m_dilce.get(), QStringLiteral("Material"));
    // The part's material matches none of the codes, so the box shows no choice instead of a wrong
    // one.
    EXPECT_EQ(typ->currentIndex(), -1);
    EXPECT_EQ(olepeni->currentText(), QStringLiteral("A"));

    QTest::mouseClick(posun, Qt::LeftButton);
    EXPECT_EQ(m_dilce->State(), TDatasetState::Edit);
    EXPECT_TRUE(m_dilce->AsBoolean(QStringLiteral("SirkaPosun")));
    // Stands for a user's choice: Qt does not raise activated when code changes the index. Index 2
    // is "AB".
    emit olepeni->activated(2);
    EXPECT_EQ(m_dilce->AsString(QStringLiteral("Olepeni")), QStringLiteral("AB"));
    const int dno = typ->findData(QStringLiteral("D"));
    ASSERT_GE(dno, 0);
    // Set before the signal, so that the box already shows the item the signal announces.
    typ->setCurrentIndex(dno);
    emit typ->activated(dno);
    EXPECT_EQ(m_dilce->AsString(QStringLiteral("Material")), QStringLiteral("D"));
    // Three controls have written by now, and none of them may have marked the length as changed.
    EXPECT_FALSE(m_dilce->FieldModified(QStringLiteral("Delka")));
    m_dilce->Post();
    EXPECT_EQ(
        Stored(QStringLiteral("Olepeni"), QStringLiteral("BOK")).toString(), QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(Stored(QStringLiteral("Delka"), QStringLiteral("BOK")).toDouble(), 600.5);
}

TEST_F(DBControls, ReadOnlyFieldsAndListsTakeNoChange)
{
    m_dilce->AddCalcField(QStringLiteral("Dvojita"), TFieldType::Float);
    // Works out twice the length, so BOK's 600.5 gives the 1201 expected below.
    m_dilce->SetCalcHandler([](TDataset &d) {
        d.SetValue(QStringLiteral("Dvojita"), 2 * d.AsFloat(QStringLiteral("Delka")));
    });
    auto *dvojita = Bound(new TDBCalcEdit(QStringLiteral("edDvojita")), QStringLiteral("Dvojita"));
    EXPECT_EQ(dvojita->text(), QStringLiteral("1201"));
    // The value comes from the handler, so there is nothing for the user to write.
    EXPECT_TRUE(dvojita->isReadOnly());
    // A calculation that fails shows nothing and raises nothing into the control.
    m_dilce->AddCalcField(QStringLiteral("Vadna"), TFieldType::Float);
    // Replaces the first handler. It sets one field before it throws, so the failure comes in the
    // middle of the row's calculation.
    m_dilce->SetCalcHandler([](TDataset &d) {
        d.SetValue(QStringLiteral("Dvojita"), 2 * d.AsFloat(QStringLiteral("Delka")));
        throw EKorvelError(QStringLiteral("poškozený řádek"));
    });
    auto *vadna = Bound(new TDBCalcEdit(QStringLiteral("edVadna")), QStringLiteral("Vadna"));
    EXPECT_TRUE(vadna->text().isEmpty());
    m_dilce->SetReadOnly(true);
    auto *evCislo = Bound(new TDBEdit(QStringLiteral("edEvCislo")), QStringLiteral("EvCislo"));
    EXPECT_TRUE(evCislo->isReadOnly());
    // Write reports the refusal through its result, and the row must not enter Edit on the way.
    EXPECT_FALSE(evCislo->Link()->Write(QStringLiteral("X")));
    EXPECT_EQ(m_dilce->State(), TDatasetState::Browse);
}

TEST_F(DBControls, FirstChangeOnAnEmptyListAppendsARow)
{
    ExecSql(m_db->Database(), QStringLiteral("DELETE FROM kd_Dilce"));
    // The rows were deleted behind the dataset's back, so it has to read again before it knows
    // that the list is empty.
    m_dilce->Refresh();
    ASSERT_TRUE(m_dilce->IsEmpty());
    auto *evCislo = Bound(new TDBEdit(QStringLiteral("edEvCislo")), QStringLiteral("EvCislo"));
    evCislo->setFocus();
    QTest::keyClicks(evCislo, QStringLiteral("NOVY"));
    // There is no row to edit, so typing the first letter has to begin a new one: Insert, not
    // Edit.
    EXPECT_EQ(m_dilce->State(), TDatasetState::Insert);
    m_dilce->Post();
    EXPECT_EQ(Stored(QStringLiteral("EvCislo"), QStringLiteral("NOVY")).toString(),
        QStringLiteral("NOVY"));
}

} // namespace
