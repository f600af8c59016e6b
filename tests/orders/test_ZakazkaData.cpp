// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's datasets over the demo order: calculated values against
// the parametric rules, completion, marks, state and private copies.
#include "uZakazkaDataFixture.h"

#include "catalogue/uParametric.h"
#include "dataset/uQueryDataset.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaListing.h"

namespace {

// Sheet 1 "Spodní skříňky" holds K1-K4 and the node U1; sheet 2 K5-K9 and U2.
constexpr int kSpodni = 1;
constexpr int kHorni = 2;

// Tests prepare rows through Exec or the data module, open the datasets and compare what these
// show with the rules or the data module. The lists hang on each other: K() holds the carcasses of
// the current sheet and D() the parts of the current carcass, so moving one list changes the ones
// below it.
class ZakazkaData : public ZakazkaDataTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because it creates dm, which the datasets are built on.
        ZakazkaDataTest::SetUp();
        orders = std::make_unique<TZakazkaData>(*dm);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the datasets go before the data module they use.
        orders.reset();
        ZakazkaDataTest::TearDown();
    }

    // Opens the lists at the sheet and carcass.
    void OpenAt(int idZakazkaList, int idZakazkaKorpus, bool dilce = false)
    {
        // The sheet is located before the carcass, since the carcass list holds the rows of the
        // current sheet. A failed assertion leaves this helper but not the calling test, which
        // goes on with the failure recorded.
        orders->Open();
        ASSERT_TRUE(orders->LocateZakazkaList(idZakazkaList));
        ASSERT_TRUE(orders->LocateKorpus(idZakazkaKorpus));
        if (dilce)
            orders->OpenDilce();
    }
    TQueryDataset &K() const { return orders->qZakazkaKorpus(); }
    TQueryDataset &D() const { return orders->qZakazkaKorpusDilce(); }

    std::unique_ptr<TZakazkaData> orders;
};

TEST_F(ZakazkaData, CarcassDimensionsFollowTheRulesAndStoreTheShiftsBack)
{
    const int k6 = KorpusId(QStringLiteral("K6"));
    // Stale shifts: the fixed width (800) is the master copy.
    Exec(QStringLiteral("UPDATE kd_ZakazkaKorpus SET SirkaRelativ = 0, VyskaRelativ = 0,"
                        " HloubkaRelativ = 0 WHERE idZakazkaKorpus = ?"),
        {k6});
    // The expected values are computed from the rules before the datasets are opened, while the
    // stored shifts are still 0. Reading the dimensions later overwrites them.
    TParametric &rules = dm->Parametric();
    const TKorpusParametry korpus = rules.ReadKorpus(k6, Z(), true);
    const std::vector<TDilecParametry> dilce = rules.ReadKorpusDilce(k6, Z(), true);
    const TKorpusRozmery computed = KorpusRozmery(korpus, dilce);
    const TKorpusPosun derived = DerivedPosun(korpus, computed);
    ASSERT_EQ(korpus.SirkaAbsolut, 800);
    // With a derived shift of 0 the zeros written above would already be right, and the test could
    // not tell whether anything was stored back.
    ASSERT_NE(derived.SirkaRelativ, 0);

    OpenAt(kHorni, k6);
    EXPECT_DOUBLE_EQ(K().AsFloat("Sirka"), 800);
    // The computed width and the derived shift add up to the fixed 800.
    EXPECT_DOUBLE_EQ(K().AsFloat("Sirka"), computed.Sirka + derived.SirkaRelativ);
    EXPECT_DOUBLE_EQ(K().AsFloat("Vyska"), computed.Vyska + derived.VyskaRelativ);
    EXPECT_DOUBLE_EQ(K().AsFloat("Hloubka"), computed.Hloubka + derived.HloubkaRelativ);
    // Stored back, in the database and in the row as read, without an edit.
    const auto stored = [&](const char *field) {
        // A column name cannot be bound as a parameter, so it is put into the text; the key is
        // bound.
        return Value(QStringLiteral("SELECT %1 FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?")
                         .arg(QLatin1String(field)),
            {k6})
            .toInt();
    };
    EXPECT_EQ(stored("SirkaRelativ"), derived.SirkaRelativ);
    EXPECT_EQ(stored("VyskaRelativ"), derived.VyskaRelativ);
    EXPECT_EQ(stored("HloubkaRelativ"), derived.HloubkaRelativ);
    EXPECT_EQ(K().AsInteger("SirkaRelativ"), derived.SirkaRelativ);
    // The row got its new shifts without entering edit mode, so the user has nothing to save or
    // cancel.
    EXPECT_EQ(K().State(), TDatasetState::Browse);
    EXPECT_TRUE(orders->CalcError().isEmpty());
}

TEST_F(ZakazkaData, PartSizesFollowTheRulesAndTheCarcassBandingIsItsParts)
{
    const int k6 = KorpusId(QStringLiteral("K6"));
    OpenAt(kHorni, k6, true);
    (void)K().AsFloat("Sirka"); // stores the shifts the parts follow
    // Read after the shifts are stored, so the expected sizes and the shown ones start from the
    // same carcass.
    TParametric &rules = dm->Parametric();
    const TKorpusParametry korpus = rules.ReadKorpus(k6, Z(), true);
    const std::vector<TDilecParametry> standard = rules.ReadKorpusDilce(k6, Z(), true);
    const TKorpusTloustky tloustky = KorpusTloustky(standard);
    ASSERT_EQ(D().RecordCount(), 7);
    double banding = 0;
    bool bottomSeen = false;
    for (D().First(); !D().Eof(); D().Next()) {
        // Built from the row's own stored values, so that DilecRozmery gives the expected size
        // independently of the calculated fields.
        TDilecParametry dilec;
        dilec.Typ = D().AsString("Typ");
        dilec.Orientace = D().AsInteger("Orientace");
        dilec.Delka = D().AsFloat("Delka");
        dilec.Sirka = D().AsFloat("Sirka");
        dilec.Tloustka = D().AsFloat("Tloustka");
        dilec.DelkaPosun = D().AsBoolean("DelkaPosun");
        dilec.SirkaPosun = D().AsBoolean("SirkaPosun");
        const TDilecRozmery expected = DilecRozmery(dilec, korpus, tloustky);
        const QString name = D().AsString("EvCislo");
        EXPECT_DOUBLE_EQ(D().AsFloat("DelkaCalc"), expected.Delka) << name.toStdString();
        EXPECT_DOUBLE_EQ(D().AsFloat("SirkaCalc"), expected.Sirka) << name.toStdString();
        const int id = D().AsInteger("idZakazkaKorpusDilce");
        EXPECT_DOUBLE_EQ(D().AsFloat("Olepeni"), dm->DilecOlepeniDelka(id, true));
        banding += D().AsFloat("Olepeni");
        if (dilec.Typ == QLatin1String("D")) {
            // 564 stored, the carcass 200 wider.
            EXPECT_DOUBLE_EQ(D().AsFloat("DelkaCalc"), 764);
            // Without this flag a list lacking a part of type "D" would pass with its width rule
            // unchecked.
            bottomSeen = true;
        }
    }
    EXPECT_TRUE(bottomSeen);
    // Rules out the case where both totals agree because both are 0.
    EXPECT_GT(banding, 0);
    EXPECT_DOUBLE_EQ(K().AsFloat("Olepeni"), banding);
}

TEST_F(ZakazkaData, NodeHasNoDimensionsAndItsPartsKeepTheirSizes)
{
    const int u2 = KorpusId(QStringLiteral("U2"));
    OpenAt(kHorni, u2, true);
    EXPECT_TRUE(orders->KorpusIsUzel());
    // The dimensions of a node are null, not 0.
    for (const char *field : {"Sirka", "Vyska", "Hloubka"})
        EXPECT_TRUE(K().IsNull(QLatin1String(field))) << field;
    double banding = 0;
    for (D().First(); !D().Eof(); D().Next()) {
        // A node has no dimensions for its parts to follow, so the calculated size is the stored
        // one.
        EXPECT_DOUBLE_EQ(D().AsFloat("DelkaCalc"), D().AsFloat("Delka"));
        EXPECT_DOUBLE_EQ(D().AsFloat("SirkaCalc"), D().AsFloat("Sirka"));
        banding += D().AsFloat("Olepeni");
    }
    EXPECT_DOUBLE_EQ(K().AsFloat("Olepeni"), banding);
    // A fixed value from the demo data. The comparison above would also hold if the total and the
    // parts were wrong in the same way.
    EXPECT_DOUBLE_EQ(K().AsFloat("Olepeni"), 2504.26);
}

TEST_F(ZakazkaData, DecorColumnIsTheFirstPartWithADecorByKey)
{
    const int k1 = KorpusId(QStringLiteral("K1"));
    const std::vector<int> parts = DilecIds(k1);
    // Three parts are needed: one without a decor, one with the expected decor and at least one
    // with another.
    ASSERT_GE(parts.size(), size_t(3));
    // The order of the three updates matters: all parts get 'Jasan' first, then the first loses
    // its decor and the second gets 'Dub'.
    Exec(QStringLiteral(
             "UPDATE kd_ZakazkaKorpusDilce SET Dekor = 'Jasan' WHERE idZakazkaKorpus = ?"),
        {k1});
    Exec(QStringLiteral(
             "UPDATE kd_ZakazkaKorpusDilce SET Dekor = NULL WHERE idZakazkaKorpusDilce = ?"),
        {parts[0]});
    Exec(QStringLiteral(
             "UPDATE kd_ZakazkaKorpusDilce SET Dekor = 'Dub' WHERE idZakazkaKorpusDilce = ?"),
        {parts[1]});
    // An unordered statement would now give whatever the engine meets first.
    Exec(QStringLiteral("PRAGMA reverse_unordered_selects = ON"));
    OpenAt(kSpodni, k1);
    // The first part is passed over because its decor is null, and the second gives 'Dub' before
    // any 'Jasan' is reached.
    EXPECT_EQ(K().AsString("Dekor"), QStringLiteral("Dub"));
}

TEST_F(ZakazkaData, CompletionAgreesWithTheDataModuleForEveryListedRow)
{
    // A plan row for each part makes K1 complete while K2 stays incomplete, so both answers occur
    // among the compared rows.
    const int k1 = KorpusId(QStringLiteral("K1"));
    for (const int part : DilecIds(k1))
        AddPlan(part);
    // A sheet without carcasses and an order without sheets count as complete.
    Exec(QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'Prázdný')"));
    Exec(QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bez listů')"));
    orders->Open();
    TDataset &z = orders->qZakazka();
    ASSERT_EQ(z.RecordCount(), 2);
    // Moving to an order lists its sheets, and moving to a sheet lists its carcasses, so the
    // nested loops reach each row while it is listed.
    for (z.First(); !z.Eof(); z.Next()) {
        const int id = z.AsInteger("idZakazka");
        EXPECT_EQ(orders->ZakazkaHotova(id), dm->ZakazkaHotova(id)) << id;
        TDataset &l = orders->qZakazkaList();
        for (l.First(); !l.Eof(); l.Next()) {
            const int list = l.AsInteger("idZakazkaList");
            EXPECT_EQ(orders->ZakazkaListHotova(list), dm->ZakazkaListHotova(list)) << list;
            for (K().First(); !K().Eof(); K().Next()) {
                const int korpus = K().AsInteger("idZakazkaKorpus");
                EXPECT_EQ(orders->ZakazkaKorpusHotova(korpus), dm->ZakazkaKorpusHotova(korpus))
                    << korpus;
            }
        }
    }
    EXPECT_TRUE(orders->ZakazkaHotova(
        Value(QStringLiteral("SELECT idZakazka FROM kd_Zakazka WHERE Nazev = 'Bez listů'"))
            .toInt()));
    // One incomplete carcass, here K2, is enough to make the whole order incomplete.
    EXPECT_FALSE(orders->ZakazkaHotova(1));
    // The loops left the order list at its end. Order 1 is made current again so that its sheets
    // are listed for the questions below.
    ASSERT_TRUE(orders->LocateZakazka(1));
    EXPECT_TRUE(orders->ZakazkaListHotova(
        Value(QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE Nazev = 'Prázdný'"))
            .toInt()));
    ASSERT_TRUE(orders->LocateZakazkaList(kSpodni));
    EXPECT_TRUE(orders->ZakazkaKorpusHotova(k1));
    EXPECT_FALSE(orders->ZakazkaKorpusHotova(KorpusId(QStringLiteral("K2"))));
}

TEST_F(ZakazkaData, CompletionIsReadOncePerReopenOfItsList)
{
    const int k2 = KorpusId(QStringLiteral("K2"));
    OpenAt(kSpodni, k2);
    // This first question fixes the answer: the plan rows added next are not seen until the list
    // is reopened.
    EXPECT_FALSE(orders->ZakazkaKorpusHotova(k2));
    for (const int part : DilecIds(k2))
        AddPlan(part);
    // Painting again asks no database: the answer of this opening stands.
    EXPECT_FALSE(orders->ZakazkaKorpusHotova(k2));
    // Reopening the list drops the remembered answers, so the next question finds the plan rows.
    K().Refresh();
    EXPECT_TRUE(orders->ZakazkaKorpusHotova(k2));
}

TEST_F(ZakazkaData, NPCountsThePartsPlanRows)
{
    const int k2 = KorpusId(QStringLiteral("K2"));
    const std::vector<int> parts = DilecIds(k2);
    AddPlan(parts[0]);
    OpenAt(kSpodni, k2, true);
    // The part with the plan row must show 1 and the others 0, not null and not the total of the
    // carcass.
    for (D().First(); !D().Eof(); D().Next())
        EXPECT_EQ(D().AsInteger("NP"), D().AsInteger("idZakazkaKorpusDilce") == parts[0] ? 1 : 0);
}

TEST_F(ZakazkaData, CellMarksComeFromTheRowValues)
{
    const int k1 = KorpusId(QStringLiteral("K1"));
    // Completes K1, which is what turns its designation cell grey below.
    for (const int part : DilecIds(k1))
        AddPlan(part);
    const int u1 = KorpusId(QStringLiteral("U1"));
    // A part of a node is used because its calculated width is the stored one, so the 0 written
    // here reaches SirkaCalc unchanged.
    const int flat = DilecIds(u1).front();
    Exec(
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Sirka = 0 WHERE idZakazkaKorpusDilce = ?"),
        {flat});
    OpenAt(kSpodni, k1);
    const TDatasetField &evCislo = K().FieldByName("EvCislo");
    const TKontrolaStyle complete =
        orders->CellStyle(true, TKontrolaGrid::Korpus, K().CurrentRow(), evCislo);
    EXPECT_EQ(complete.Color, QColor(192, 192, 192));
    // The same cell with the first argument false gets the default style, although the carcass is
    // complete.
    EXPECT_EQ(orders->CellStyle(false, TKontrolaGrid::Korpus, K().CurrentRow(), evCislo),
        TKontrolaStyle{});

    ASSERT_TRUE(orders->LocateKorpus(u1));
    orders->OpenDilce();
    ASSERT_TRUE(D().LocateKey(flat));
    const int row = D().CurrentRow();
    // The zero width turns both size cells of the row red, but bold is set on the width alone, the
    // cell that holds the 0.
    const TKontrolaStyle width =
        orders->CellStyle(true, TKontrolaGrid::KorpusDilce, row, D().FieldByName("SirkaCalc"));
    EXPECT_EQ(width.Color, QColor(255, 0, 0));
    EXPECT_TRUE(width.Bold);
    const TKontrolaStyle length =
        orders->CellStyle(true, TKontrolaGrid::KorpusDilce, row, D().FieldByName("DelkaCalc"));
    EXPECT_EQ(length.Color, QColor(255, 0, 0));
    EXPECT_FALSE(length.Bold);
}

TEST_F(ZakazkaData, StateForTheRulesComesFromTheDatasets)
{
    const int k1 = KorpusId(QStringLiteral("K1"));
    const int own = DilecIds(k1).back();
    Exec(QStringLiteral(
             "UPDATE kd_ZakazkaKorpusDilce SET Uzivatelsky = 1 WHERE idZakazkaKorpusDilce = ?"),
        {own});
    OpenAt(kSpodni, k1, true);
    // State reads the current part, so the list must stand on the user part before it is asked.
    ASSERT_TRUE(D().LocateKey(own));
    TZakazkaState state = orders->State(TListMode::Dilce);
    EXPECT_EQ(state.Zakazka, TEditState::Browse);
    EXPECT_TRUE(state.KorpusCurrent);
    EXPECT_FALSE(state.KorpusUzel);
    EXPECT_TRUE(state.DilecUzivatelsky);
    // Deleting in part mode is allowed here because the part is a user one; for a catalogue part
    // of a carcass it is disabled.
    EXPECT_TRUE(ZakazkaEnabling(state).Enabled("aKorpusDelete"));

    // Only the edit state of the order changes. The part is still a user part, yet deleting it is
    // no longer enabled.
    orders->qZakazka().Edit();
    state = orders->State(TListMode::Dilce);
    EXPECT_EQ(state.Zakazka, TEditState::Editing);
    const TZakazkaEnabling editing = ZakazkaEnabling(state);
    EXPECT_TRUE(editing.Enabled("aZakazkaSave"));
    EXPECT_FALSE(editing.Enabled("aKorpusDelete"));
    EXPECT_TRUE(editing.ZakazkaListReadOnly);
    orders->qZakazka().Cancel();
    orders->Close();
    // A closed dataset counts as Other, neither browsing nor editing.
    EXPECT_EQ(orders->State(TListMode::Korpusy).Zakazka, TEditState::Other);
}

TEST_F(ZakazkaData, PrivateCopyNeverMovesTheWindowRows)
{
    const int k3 = KorpusId(QStringLiteral("K3"));
    OpenAt(kSpodni, k3, true);
    // Moves off the first row, so that a list reopened or rewound by the copy would show in the
    // key compared at the end.
    D().Last();
    const QVariant part = D().KeyValue();
    // A second set of datasets over the same data module; reading the listing walks its rows and
    // not those of the window.
    TZakazkaData copy(*dm);
    const std::vector<TListingZakazka> listing = ReadZakazkaListing(copy, {});
    ASSERT_EQ(listing.size(), size_t(1));
    EXPECT_EQ(orders->qZakazkaList().KeyValue().toInt(), kSpodni);
    EXPECT_EQ(K().KeyValue().toInt(), k3);
    EXPECT_EQ(D().KeyValue(), part);
}

TEST_F(ZakazkaData, DataModuleRefreshReopensTheListsKeepingTheirRows)
{
    // Ties these lists to the data module, so that its refresh calls below reopen them.
    orders->RegisterRefresh();
    const int k3 = KorpusId(QStringLiteral("K3"));
    OpenAt(kSpodni, k3);
    const int before = K().RecordCount();
    // The node is written through the data module, so the open lists do not show it until they are
    // refreshed.
    dm->ZakazkaUzelAdd(kSpodni, QStringLiteral("U9"), QString(), QString(), false);
    dm->ZakazkaListRefresh();
    dm->ZakazkaKorpusRefresh();
    EXPECT_EQ(K().RecordCount(), before + 1);
    EXPECT_EQ(K().KeyValue().toInt(), k3);
    EXPECT_EQ(orders->qZakazkaList().KeyValue().toInt(), kSpodni);
    // The sheet's count includes nodes, and it is current because the sheet list was refreshed as
    // well.
    EXPECT_EQ(orders->qZakazkaList().AsInteger("PocetKorpusu"), before + 1);
}

TEST_F(ZakazkaData, RefreshOfAnEmptyListShowsItsFirstRow)
{
    orders->RegisterRefresh();
    orders->Open();
    orders->qZakazkaList().Append();
    orders->qZakazkaList().SetValue("Nazev", QStringLiteral("Nový"));
    orders->qZakazkaList().SetValue("idZakazka", 1);
    orders->qZakazkaList().Post();
    // The new sheet is the current row after Post, and its key is known from then on.
    const int sheet = orders->qZakazkaList().KeyValue().toInt();
    ASSERT_GT(sheet, 0);
    ASSERT_TRUE(K().IsEmpty());
    dm->ZakazkaUzelAdd(sheet, QStringLiteral("U1"), QString(), QString(), false);
    dm->ZakazkaKorpusRefresh();
    // An empty list has no current row to return to, so the refresh must show the new row instead
    // of staying empty.
    EXPECT_EQ(K().RecordCount(), 1);
}

} // namespace

namespace {

TEST_F(ZakazkaData, BandingTotalsFollowADeletedPartWithoutAnyShapeShown)
{
    const int u2 = KorpusId(QStringLiteral("U2"));
    OpenAt(kHorni, u2, true);
    const double before = K().AsFloat("Olepeni");
    ASSERT_GT(before, 0);
    // Delete the parts one by one, the last one too: no part is left to show a shape.
    for (const int part : DilecIds(u2)) {
        // The loop runs over a list of keys read once before the first deletion, so deleting does
        // not disturb it. The deletion goes past the datasets: the part list is refreshed first,
        // and the carcass total is updated after it.
        dm->ZakazkaDilecDelete(part);
        D().Refresh();
        orders->UpdateOlepeni();
        double rest = 0;
        // The keys are read again after each deletion, so the expected total covers the parts
        // still in the database. After the last one it is 0.
        for (const int left : DilecIds(u2))
            rest += dm->DilecOlepeniDelka(left, true);
        EXPECT_DOUBLE_EQ(K().AsFloat("Olepeni"), rest);
    }
    EXPECT_TRUE(D().IsEmpty());
    EXPECT_DOUBLE_EQ(K().AsFloat("Olepeni"), 0);
    // The total changes in the shown row without putting the carcass into edit mode.
    EXPECT_EQ(K().State(), TDatasetState::Browse);
}

} // namespace

namespace {

TEST_F(ZakazkaData, EveryOpeningOfThePartListSortsItByDesignation)
{
    OpenAt(kSpodni, KorpusId(QStringLiteral("K1")), true);
    // Sorting by another column first shows that the next opening does not keep the order chosen
    // before.
    D().SetSort(QStringLiteral("Delka DESC"));
    orders->CloseDilce();
    orders->OpenDilce();
    EXPECT_EQ(D().Sort(), QStringLiteral("EvCislo"));
    QStringList shown;
    for (D().First(); !D().Eof(); D().Next())
        shown << D().AsString("EvCislo");
    QStringList sorted = shown;
    // Compares by the rules of the locale, as the list is expected to sort, and not by character
    // codes, which would put accented Czech letters after "z".
    std::sort(sorted.begin(), sorted.end(),
        [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
    EXPECT_EQ(shown, sorted);
}

} // namespace
