// SPDX-License-Identifier: GPL-3.0-or-later
// The size and joint dialogs' results on real carcass and part rows.
#include "test_ParametricFixture.h"

#include "base/uErrors.h"
#include "catalogue/uKatalogRowEdits.h"
#include "catalogue/uParametricDatasetRow.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"

namespace {

// Works on the catalogue database alone, which the false argument selects. Both datasets come back
// open, and the test owns them.
class KatalogRowEdits : public ParametricDbOn
{
protected:
    std::unique_ptr<TQueryDataset> Dilce(int idKorpus)
    {
        auto dilce = std::make_unique<TQueryDataset>(Db(false),
            QStringLiteral("select * from kd_KorpusDilce where idKorpus = :idKorpus order by Typ"));
        // The joined name of table and key tells the dataset where Post writes; the parameter must
        // be set before Open runs the query.
        dilce->SetUpdateTable(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"));
        dilce->SetParam(QStringLiteral("idKorpus"), idKorpus);
        SetDilecCalcFields(*dilce, *m_parametric, false);
        dilce->Open();
        return dilce;
    }
    // No calculated sizes are attached here, so the joint tests deal with stored columns only.
    std::unique_ptr<TQueryDataset> Korpusy()
    {
        auto korpusy = std::make_unique<TQueryDataset>(
            Db(false), QStringLiteral("select * from kd_Korpus order by idKorpus"));
        korpusy->SetUpdateTable(QStringLiteral("kd_Korpus"), QStringLiteral("idKorpus"));
        korpusy->Open();
        return korpusy;
    }
    int AddKatalogDilec(double delka, double sirka, double tloustka)
    {
        // RETURNING hands back the new key from the insert itself; -1 means that no row came back.
        QSqlQuery query = ExecSql(Db(false),
            QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Delka, Sirka, Tloustka) "
                           "VALUES ('DNO', ?, ?, ?) RETURNING idDilce"),
            {delka, sirka, tloustka});
        return query.next() ? query.value(0).toInt() : -1;
    }
};

KORVEL_ENGINES(KatalogRowEdits);

TEST_P(KatalogRowEdits, SizeRecordHoldsStoredComputedAndCatalogueSizes)
{
    TKorpusParametry k = TestCarcass();
    // The relative width of 10 makes the computed width of the bottom differ from the stored one:
    // 764 + 10 = 774. With 550 from the catalogue there are three distinct widths, so mixing up
    // the sources shows.
    k.SirkaRelativ = 10;
    const int id = AddKorpusWithParts(false, k,
        {TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, 764)});
    const int idDilce = AddKatalogDilec(600.5, 550, 19);
    // Only the bottom is tied to a catalogue part; both sides stay without one for the second half
    // of the test.
    Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET idDilce = ? WHERE Typ = 'D'"), {idDilce});
    auto dilce = Dilce(id);
    ASSERT_TRUE(dilce->Locate(QStringLiteral("Typ"), QStringLiteral("D")));
    // The record is filled from the row the dataset stands on, hence the Locate before each call.
    const TDilecDST dst = DilecDSTFill(*dilce, Db(false));
    EXPECT_DOUBLE_EQ(dst.SirkaOriginal, 764);
    EXPECT_DOUBLE_EQ(dst.SirkaCalc, 774);
    EXPECT_DOUBLE_EQ(dst.SirkaKatalog, 550);
    EXPECT_DOUBLE_EQ(dst.DelkaOriginal, 560);
    EXPECT_DOUBLE_EQ(dst.DelkaKatalog, 600.5);
    EXPECT_DOUBLE_EQ(dst.TloustkaOriginal, 18);
    EXPECT_DOUBLE_EQ(dst.TloustkaKatalog, 19);
    // Filling enters nothing by itself: the New sizes stay zero until the user's input is
    // accepted.
    EXPECT_DOUBLE_EQ(dst.DelkaNew + dst.SirkaNew + dst.TloustkaNew, 0);

    // A side made from no catalogue part shows zeros as its catalogue sizes.
    ASSERT_TRUE(dilce->Locate(QStringLiteral("Typ"), QStringLiteral("B")));
    // The two sides are alike, so it does not matter which of them Locate finds.
    const TDilecDST bok = DilecDSTFill(*dilce, Db(false));
    EXPECT_DOUBLE_EQ(bok.DelkaKatalog + bok.SirkaKatalog + bok.TloustkaKatalog, 0);
    EXPECT_DOUBLE_EQ(bok.DelkaOriginal, 720);
}

// DilecDSTApply returns true only if it put the row into edit itself, which tells the caller that
// posting is its job. It gives false for a row already in edit and for a record with nothing
// entered.
TEST_P(KatalogRowEdits, EnteredSizesGoIntoTheRowEditedOnce)
{
    const int id = AddKorpusWithParts(false, TestCarcass(), {TestPart("D", 10, 560, 764)});
    auto dilce = Dilce(id);
    TDilecDST dst = DilecDSTFill(*dilce, Db(false));
    DilecDSTAccept(dst, 600.5, 0, 19);
    EXPECT_TRUE(DilecDSTApply(*dilce, dst));
    EXPECT_EQ(dilce->State(), TDatasetState::Edit);
    EXPECT_DOUBLE_EQ(dilce->AsFloat(QStringLiteral("Delka")), 600.5);
    // The width was entered as 0, so its New size is zero and the field is not assigned at all.
    EXPECT_FALSE(dilce->FieldModified(QStringLiteral("Sirka")));
    EXPECT_DOUBLE_EQ(dilce->AsFloat(QStringLiteral("Tloustka")), 19);
    dilce->Post();
    // Read by a separate query, which shows that the value reached the table and not just the
    // dataset.
    EXPECT_DOUBLE_EQ(
        Select(false, QStringLiteral("SELECT Delka FROM kd_KorpusDilce WHERE idKorpus = ?"), {id})
            .toDouble(),
        600.5);

    // A row the user was editing stays in edit with the new values.
    dilce->Edit();
    // The thickness of 19 is still in the record from before; only the length differs this time.
    dst.DelkaNew = 610;
    EXPECT_FALSE(DilecDSTApply(*dilce, dst));
    EXPECT_EQ(dilce->State(), TDatasetState::Edit);
    EXPECT_DOUBLE_EQ(dilce->AsFloat(QStringLiteral("Delka")), 610);
    // Back to browsing, so that the next call would show up as a change of state if it opened an
    // edit.
    dilce->Cancel();
    // Nothing entered: the row is not touched.
    EXPECT_FALSE(DilecDSTApply(*dilce, TDilecDST{}));
    EXPECT_EQ(dilce->State(), TDatasetState::Browse);
}

// Unlike DilecDSTApply, KorpusSpojApply posts by itself when the row was not in edit, so the
// choice can be read from the table right after the call.
TEST_P(KatalogRowEdits, JointCodeStoredWithTheDistancesItAllows)
{
    const struct
    {
        TSpojDruh druh;
        int pozice;
        TSpojVolba stored;
    } cases[] = {
        {TSpojDruh::Dno, 1, {1, 19, 0}},
        {TSpojDruh::Puda, 4, {4, 0, 0}},
        {TSpojDruh::Zada, 3, {3, 19, 8}},
        {TSpojDruh::Zada, 6, {6, 0, 0}},
    };
    for (const auto &c : cases) {
        // All three joints start at code 3 with both distances set. Code 1 must then keep 19 and
        // clear the 8, and code 4 must clear both.
        const TSpoj start{3, 19, 8};
        // Each case has a carcass of its own. The list holds those of earlier cases as well, so
        // the row has to be located by its key.
        const int id = AddKorpus(false, TestCarcass("D", "B", "B", start, start, start));
        auto korpusy = Korpusy();
        ASSERT_TRUE(korpusy->LocateKey(id));
        KorpusSpojApply(*korpusy, c.druh, c.pozice);
        // Put into edit by the choice, so posted at once.
        EXPECT_EQ(korpusy->State(), TDatasetState::Browse);
        // The three kinds live in different columns. Column names cannot be bound as parameters,
        // so they are put into the SQL text while the key is bound.
        const TSpojFieldNames names = SpojFieldNames(c.druh);
        const TSpojVolba stored{
            Select(false,
                QStringLiteral("SELECT %1 FROM kd_Korpus WHERE idKorpus = ?").arg(names.Pozice),
                {id})
                .toInt(),
            Select(false,
                QStringLiteral("SELECT %1 FROM kd_Korpus WHERE idKorpus = ?").arg(names.V1), {id})
                .toDouble(),
            Select(false,
                QStringLiteral("SELECT %1 FROM kd_Korpus WHERE idKorpus = ?").arg(names.V2), {id})
                .toDouble()};
        EXPECT_EQ(stored, c.stored) << names.Pozice.toStdString() << " " << c.pozice;
        // The dataset must show the same joint as the table, without being opened again.
        EXPECT_EQ(KorpusSpoj(*korpusy, c.druh), c.stored);
    }
}

// The user's own edit must not be posted early: the joint joins the other unsaved changes and is
// stored or dropped with them.
TEST_P(KatalogRowEdits, JointChosenDuringAnEditStaysInTheEdit)
{
    const int id = AddKorpus(false, TestCarcass("D", "B", "B", {2, 19, 0}));
    auto korpusy = Korpusy();
    ASSERT_TRUE(korpusy->LocateKey(id));
    korpusy->Edit();
    korpusy->SetValue(QStringLiteral("Popis"), QStringLiteral("rozepsáno"));
    // Code 5 keeps V1, and 19 is already there, so only the code itself has to be assigned.
    KorpusSpojApply(*korpusy, TSpojDruh::Dno, 5);
    EXPECT_EQ(korpusy->State(), TDatasetState::Edit);
    // The kept distance is not even assigned.
    EXPECT_FALSE(korpusy->FieldModified(QStringLiteral("SirkaV1")));
    EXPECT_EQ(korpusy->AsInteger(QStringLiteral("SirkaPozice")), 5);
    korpusy->Cancel();
    // Cancel takes the joint away together with the text, which proves that nothing was written:
    // the table still holds code 2.
    EXPECT_EQ(
        Select(false, QStringLiteral("SELECT SirkaPozice FROM kd_Korpus WHERE idKorpus = ?"), {id})
            .toInt(),
        2);
}

} // namespace

namespace {

TEST_P(KatalogRowEdits, OrientationOnAnEmptyListAddsAPartOfTheCarcass)
{
    const int id = AddKorpus(false, TestCarcass());
    auto dilce = Dilce(id);
    ASSERT_TRUE(dilce->IsEmpty());
    // An empty list has no row to take the carcass from, so the name and value of the owning key
    // are passed in and set on the new row.
    DilecOrientaceApply(*dilce, 33, QStringLiteral("idKorpus"), id);
    // The new part is left unposted; saving it is up to the caller.
    EXPECT_EQ(dilce->State(), TDatasetState::Insert);
    dilce->Post();
    EXPECT_EQ(Select(false,
                  QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus = ? "
                                 "AND Orientace = 33"),
                  {id})
                  .toInt(),
        1);
    // A part without its carcass would belong to no list, so none may be left behind.
    EXPECT_EQ(
        Select(false, QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus IS NULL"))
            .toInt(),
        0);
    // A part there is edited, not added to.
    DilecOrientaceApply(*dilce, 34, QStringLiteral("idKorpus"), id);
    // With a row present, only its orientation changes from 33 to 34, and the count stays at one.
    EXPECT_EQ(dilce->State(), TDatasetState::Edit);
    EXPECT_EQ(dilce->RecordCount(), 1);
    EXPECT_EQ(dilce->AsInteger(QStringLiteral("Orientace")), 34);
}

// A carcass not saved yet has no key. The null value must be refused before the insert begins, so
// the list stays empty and in browse and there is no half-made row to cancel.
TEST_P(KatalogRowEdits, OrientationForAnUnsavedCarcassAddsNothing)
{
    auto dilce = Dilce(0);
    EXPECT_THROW(
        DilecOrientaceApply(*dilce, 33, QStringLiteral("idKorpus"), QVariant()), EKorvelError);
    EXPECT_TRUE(dilce->IsEmpty());
    EXPECT_EQ(dilce->State(), TDatasetState::Browse);
}

} // namespace
