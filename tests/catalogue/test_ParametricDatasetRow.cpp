// SPDX-License-Identifier: GPL-3.0-or-later
// The calculated sizes and the width/height/depth result on the rows of real
// carcass and part datasets, as the catalogue and orders windows hold them.
#include "test_ParametricFixture.h"

#include "base/uErrors.h"
#include "catalogue/uParametricDatasetRow.h"
#include "dataset/uQueryDataset.h"

namespace {

// The bottom lies between two sides of 18 mm, so the carcass is 36 mm wider than the bottom: 764
// gives 800 and 564.6 gives 600.6.
std::vector<TDilecParametry> PartsOfWidth(double bottom)
{
    return {
        TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, bottom)};
}

class ParametricDatasetRow : public ParametricDbOn
{
protected:
    // The flag picks the database, the table and the key together, as they must belong to one
    // another. The dataset is returned unopened, so a test can set up its rows or triggers first.
    std::unique_ptr<TQueryDataset> Korpusy(bool zakazka)
    {
        const QString table =
            zakazka ? QStringLiteral("kd_ZakazkaKorpus") : QStringLiteral("kd_Korpus");
        const QString key =
            zakazka ? QStringLiteral("idZakazkaKorpus") : QStringLiteral("idKorpus");
        auto dataset = std::make_unique<TQueryDataset>(
            Db(zakazka), QStringLiteral("select * from %1 order by %2").arg(table, key));
        dataset->SetUpdateTable(table, key);
        SetKorpusCalcFields(*dataset, *m_parametric, zakazka);
        return dataset;
    }
    // Only the two width shifts are taken over from the argument; the parts come after the carcass
    // because they need its key.
    int AddResizable(const TKorpusPosun &p, double bottom = 764)
    {
        TKorpusParametry k = TestCarcass();
        k.SirkaRelativ = p.SirkaRelativ;
        k.SirkaAbsolut = p.SirkaAbsolut;
        const int id = AddKorpus(false, k);
        for (const TDilecParametry &d : PartsOfWidth(bottom))
            AddDilec(false, id, d);
        return id;
    }
};

KORVEL_ENGINES(ParametricDatasetRow);

// An absolute width of 900 over parts that make 800 means a relative shift of 100. Reading a
// calculated field derives that shift and stores it.
TEST_P(ParametricDatasetRow, CarcassListShowsSizesAndStoresDerivedShiftWithoutAnEdit)
{
    const int id = AddResizable({0, 0, 0, 900, 0, 0});
    auto korpusy = Korpusy(false);
    korpusy->Open();
    EXPECT_DOUBLE_EQ(korpusy->AsFloat(QStringLiteral("Sirka")), 900);
    EXPECT_DOUBLE_EQ(korpusy->AsFloat(QStringLiteral("Vyska")), 720);
    EXPECT_EQ(
        korpusy->FieldByName(QStringLiteral("Sirka")).DisplayLabel(), QStringLiteral("Šířka (mm)"));
    EXPECT_EQ(korpusy->AsInteger(QStringLiteral("SirkaRelativ")), 100);
    // The write goes past the dataset's own editing: merely looking at the list must not leave a
    // row in edit or marked as changed.
    EXPECT_EQ(korpusy->State(), TDatasetState::Browse);
    EXPECT_FALSE(korpusy->Modified());
    EXPECT_EQ(StoredPosun(false, id).SirkaRelativ, 100);
    // Calculation must be on again after the shift was stored, or later rows would show no sizes.
    EXPECT_TRUE(korpusy->CalcEnabled());
}

TEST_P(ParametricDatasetRow, FailedShiftWriteIsRaisedToTheReaderAndLeavesTheListUsable)
{
    const int id = AddResizable({0, 0, 0, 900, 0, 0});
    // The refused update makes storing the derived shift fail, while the calculation itself could
    // succeed.
    CreateRefusingTrigger(Db(false), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_Korpus"), QStringLiteral("zápis odmítnut"));
    auto korpusy = Korpusy(false);
    korpusy->Open();
    EXPECT_THROW(korpusy->AsFloat(QStringLiteral("Sirka")), EKorvelError);
    EXPECT_TRUE(korpusy->CalcEnabled());
    EXPECT_EQ(korpusy->State(), TDatasetState::Browse);
    // The failed write leaves the old shift of 0 in the table.
    EXPECT_EQ(StoredPosun(false, id).SirkaRelativ, 0);
    // Not calculated again for every read.
    EXPECT_NO_THROW(korpusy->AsFloat(QStringLiteral("Sirka")));
}

// The derived shift is stored at once and does not belong to the user's edit, so Cancel may drop
// the typed text but must not bring an outdated shift back.
TEST_P(ParametricDatasetRow, ShiftDerivedDuringAnEditSurvivesCancel)
{
    const int id = AddResizable({0, 0, 0, 900, 0, 0});
    auto korpusy = Korpusy(false);
    korpusy->Open();
    korpusy->Edit();
    korpusy->SetValue(QStringLiteral("Popis"), QStringLiteral("rozepsáno"));
    // The parts changed meanwhile: the row is calculated again while edited.
    Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET Sirka = 774 WHERE Typ = 'D'"));
    // Setting a field makes the edited row calculate again. The bottom of 774 gives 810, so
    // reaching 900 now takes a shift of 90.
    korpusy->SetValue(QStringLiteral("Popis"), QStringLiteral("rozepsáno dál"));
    EXPECT_DOUBLE_EQ(korpusy->AsFloat(QStringLiteral("Sirka")), 900);
    EXPECT_EQ(StoredPosun(false, id).SirkaRelativ, 90);
    korpusy->Cancel();
    EXPECT_EQ(korpusy->AsInteger(QStringLiteral("SirkaRelativ")), 90);
    EXPECT_TRUE(korpusy->AsString(QStringLiteral("Popis")).isEmpty());
}

TEST_P(ParametricDatasetRow, DialogResultIsPostedThroughTheDataset)
{
    // No shifts at the start: the bottom of 564.6 and two sides give the 600.6 the dialog is
    // filled with.
    const int id = AddResizable({}, 564.6);
    auto korpusy = Korpusy(false);
    korpusy->Open();
    TDatasetParametricRow row(*korpusy);
    TKorpusSVH svh = m_parametric->KorpusSVHFill(row, false);
    EXPECT_DOUBLE_EQ(svh.Sirka, 600.6);
    // The shift is counted so that 700 typed over 600.6 gives a whole 100, hence the real width of
    // 700.6 after the refresh.
    svh.SirkaRelativ = DialogRelativ(svh.Sirka, true, 700);
    EXPECT_TRUE(m_parametric->KorpusSVHApply(row, svh, false, {}));
    EXPECT_EQ(korpusy->State(), TDatasetState::Browse);
    EXPECT_TRUE(korpusy->CalcEnabled());
    // The absolute width is stored as a whole number, 701 for 700.6, next to the relative shift of
    // 100.
    EXPECT_EQ(StoredPosun(false, id), (TKorpusPosun{100, 0, 0, 701, 0, 0}));
    korpusy->Refresh();
    EXPECT_DOUBLE_EQ(korpusy->AsFloat(QStringLiteral("Sirka")), 700.6);
}

TEST_P(ParametricDatasetRow, PartListShowsEffectiveSizes)
{
    const int id = AddResizable({0, 0, 0, 900, 0, 0});
    auto dilce = std::make_unique<TQueryDataset>(Db(false),
        QStringLiteral("select * from kd_KorpusDilce where idKorpus = :idKorpus and Typ = 'D'"));
    dilce->SetUpdateTable(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"));
    dilce->SetParam(QStringLiteral("idKorpus"), id);
    SetDilecCalcFields(*dilce, *m_parametric, false);
    // The shift comes from the carcass list.
    auto korpusy = Korpusy(false);
    korpusy->Open();
    // This read has a purpose beyond the check: it derives the shift of 100 and stores it. The
    // part list is opened afterwards, so that it finds the shift in the carcass row.
    EXPECT_DOUBLE_EQ(korpusy->AsFloat(QStringLiteral("Sirka")), 900);
    dilce->Open();
    ASSERT_EQ(dilce->RecordCount(), 1);
    // The bottom takes the width shift in full, 764 + 100 = 864, while its length runs along the
    // depth and stays at 560.
    EXPECT_DOUBLE_EQ(dilce->AsFloat(QStringLiteral("SirkaCalc")), 864);
    EXPECT_DOUBLE_EQ(dilce->AsFloat(QStringLiteral("DelkaCalc")), 560);
    EXPECT_EQ(dilce->FieldByName(QStringLiteral("DelkaCalc")).DisplayLabel(),
        QStringLiteral("Délka (mm) - směr let"));
}

} // namespace
