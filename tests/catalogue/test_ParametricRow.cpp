// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields of carcass rows, the width/height/depth result applied to
// a row, and the order carcasses offered for a catalogue change.
#include "test_ParametricFixture.h"

#include "base/uErrors.h"
#include "base/uPaths.h"

namespace {

// Two 18 mm sides and a bottom between them: width = bottom + 36.
std::vector<TDilecParametry> PartsOfWidth(double bottom)
{
    // Orientation 33 puts a side's 720 on the height, and orientation 10 puts the bottom's second
    // size on the width, so callers steer the carcass width through `bottom` alone: 764 gives 764
    // + 18 + 18 = 800 and 545.7 gives 581.7. Height 720 and depth 560 come from the sides.
    return {
        TestPart("B", 33, 720, 560), TestPart("B", 33, 720, 560), TestPart("D", 10, 560, bottom)};
}

// Works on its own copy of the carcass. The braced lists in the tests give three shifts first,
// then three fixed values, each as width, height, depth. Posun is on unless a test passes false.
TKorpusParametry WithPosun(TKorpusParametry k, const TKorpusPosun &p, bool posun = true)
{
    k.Posun = posun;
    k.SirkaRelativ = p.SirkaRelativ;
    k.VyskaRelativ = p.VyskaRelativ;
    k.HloubkaRelativ = p.HloubkaRelativ;
    k.SirkaAbsolut = p.SirkaAbsolut;
    k.VyskaAbsolut = p.VyskaAbsolut;
    k.HloubkaAbsolut = p.HloubkaAbsolut;
    return k;
}

using TKind = TScriptedUserInterface::TKind;

TEST_P(ParametricDbOn, CarcassRowRederivesShiftWithHandlerSuspended)
{
    // Taken into the order at 600.4 over 581.7: shift 19, fixed 600. The row
    // re-derives the shift from the fixed value and the rounded computed width.
    const int id = AddKorpus(true, WithPosun(TestCarcass(), {19, 0, 0, 600, 0, 0}));
    for (const TDilecParametry &d : PartsOfWidth(545.7))
        AddDilec(true, id, d);

    TTestKorpusRow row(Db(true), true, id);
    const TKorpusRozmery shown = m_parametric->KorpusCalcFields(row, true);
    // 545.7 + 36 = 581.7 rounds to 582, so the stored shift of 19 becomes 600 - 582 = 18. The
    // shift is added to the unrounded width, which is why 599.7 is shown and not the fixed 600.
    EXPECT_DOUBLE_EQ(shown.Sirka, 581.7 + 18);
    EXPECT_DOUBLE_EQ(shown.Vyska, 720);
    EXPECT_DOUBLE_EQ(shown.Hloubka, 560);
    EXPECT_EQ(row.Value(QStringLiteral("SirkaRelativ")).toInt(), 18);
    // Three sets although the width alone differs: the shifts go into the row as a group, and all
    // of them have to land while the handler is suspended.
    EXPECT_EQ(row.SetsWhileSuspended(), 3);
    EXPECT_EQ(row.SetsWhileActive(), 0);
    EXPECT_FALSE(row.Suspended());
    EXPECT_EQ(StoredPosun(true, id), (TKorpusPosun{18, 0, 0, 600, 0, 0}));

    // Once the stored shifts agree nothing is written again.
    TTestKorpusRow again(Db(true), true, id);
    EXPECT_DOUBLE_EQ(m_parametric->KorpusCalcFields(again, true).Sirka, 599.7);
    EXPECT_EQ(again.SetsWhileSuspended(), 0);
}

TEST_P(ParametricDbOn, CarcassRowFollowsPartsOfTheCatalogue)
{
    // Width 900 over the computed 800 gives shift 100, and depth 700 over 560 gives 140. Height
    // has no fixed value, so its shift stays 0.
    const int id = AddKorpus(false, WithPosun(TestCarcass(), {0, 0, 0, 900, 0, 700}));
    for (const TDilecParametry &d : PartsOfWidth(764))
        AddDilec(false, id, d);
    TTestKorpusRow row(Db(false), false, id);
    const TKorpusRozmery shown = m_parametric->KorpusCalcFields(row, false);
    EXPECT_DOUBLE_EQ(shown.Sirka, 900);
    EXPECT_DOUBLE_EQ(shown.Hloubka, 700);
    EXPECT_EQ(StoredPosun(false, id), (TKorpusPosun{100, 0, 140, 900, 0, 700}));
}

TEST_P(ParametricDbOn, NotResizableCarcassShowsComputedAndKeepsShifts)
{
    // With Posun off, the fixed 900 would call for a shift of 100, yet the row shows the plain 764
    // + 36 = 800 and leaves the stored numbers as they are.
    const int id = AddKorpus(false, WithPosun(TestCarcass(), {5, 6, 7, 900, 0, 0}, false));
    for (const TDilecParametry &d : PartsOfWidth(764))
        AddDilec(false, id, d);
    TTestKorpusRow row(Db(false), false, id);
    const TKorpusRozmery shown = m_parametric->KorpusCalcFields(row, false);
    EXPECT_DOUBLE_EQ(shown.Sirka, 800);
    EXPECT_EQ(row.SetsWhileSuspended() + row.SetsWhileActive(), 0);
    EXPECT_EQ(StoredPosun(false, id), (TKorpusPosun{5, 6, 7, 900, 0, 0}));
}

TEST_P(ParametricDbOn, CarcassWithoutFixedDimensionLosesItsShift)
{
    // A shift counts only beside a fixed value. With SirkaAbsolut at 0 the derived shift is 0, so
    // the leftover 7 is cleared in the database and not added to the shown 800.
    const int id = AddKorpus(false, WithPosun(TestCarcass(), {7, 0, 0, 0, 0, 0}));
    for (const TDilecParametry &d : PartsOfWidth(764))
        AddDilec(false, id, d);
    TTestKorpusRow row(Db(false), false, id);
    EXPECT_DOUBLE_EQ(m_parametric->KorpusCalcFields(row, false).Sirka, 800);
    EXPECT_EQ(StoredPosun(false, id).SirkaRelativ, 0);
}

TEST_P(ParametricDbOn, FailedShiftWriteRestoresTheHandler)
{
    const int id = AddKorpus(false, WithPosun(TestCarcass(), {0, 0, 0, 900, 0, 0}));
    for (const TDilecParametry &d : PartsOfWidth(764))
        AddDilec(false, id, d);
    // The trigger rejects the UPDATE that carries the new shift of 100. The row has already taken
    // its three values by then, so the exception leaves while the handler is suspended, and the
    // handler must still be switched on again on the way out.
    CreateRefusingTrigger(Db(false), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_Korpus"), QStringLiteral("zápis odmítnut"));
    TTestKorpusRow row(Db(false), false, id);
    EXPECT_THROW(m_parametric->KorpusCalcFields(row, false), EKorvelError);
    EXPECT_EQ(row.SetsWhileSuspended(), 3);
    EXPECT_FALSE(row.Suspended());
    EXPECT_EQ(StoredPosun(false, id).SirkaRelativ, 0);
}

class ParametricSVH : public ParametricDbOn
{
protected:
    // A catalogue carcass 600.6 wide, 720 high, 560 deep, never resized.
    int AddKatalogKorpus()
    {
        // 564.6 + 36 = 600.6. The whole part is 600 but the rounded value is 601, so the expected
        // numbers tell which of the two a shift or a fixed value was built from.
        const int id = AddKorpus(false, TestCarcass());
        for (const TDilecParametry &d : PartsOfWidth(564.6))
            AddDilec(false, id, d);
        return id;
    }
    // The dialog's answer: width fixed by the user at `sirka`, the rest from the parts.
    TKorpusSVH DialogResult(TParametricRow &row, bool zakazka, double sirka)
    {
        // KorpusSVHFill has to run first, as it supplies the computed sizes the shifts are taken
        // from. For 700 entered over 600.6 the width shift is 100; the unfixed height and depth
        // get 0.
        TKorpusSVH svh = m_parametric->KorpusSVHFill(row, zakazka);
        svh.SirkaRelativ = DialogRelativ(svh.Sirka, true, sirka);
        svh.VyskaRelativ = DialogRelativ(svh.Vyska, false, 0);
        svh.HloubkaRelativ = DialogRelativ(svh.Hloubka, false, 0);
        return svh;
    }
    int AddOrderCopy(int idKorpus, const QString &dbKorpus, const TKorpusPosun &p,
        const QString &evCislo = QStringLiteral("Z1"))
    {
        // Carcass id and catalogue name together tie the copy to its origin. It gets no parts
        // here; a test that needs computed sizes adds them itself.
        return AddKorpus(true, WithPosun(TestCarcass(), p), idKorpus, dbKorpus, evCislo);
    }
    static TKorpusPouzitiAsk Never()
    {
        // Returning false counts as a storno, so an unexpected question cancels the edit besides
        // recording the failure.
        return [](TKorpusPouzitiList &) {
            ADD_FAILURE() << "no order carcass should have been offered";
            return false;
        };
    }
};

// GoogleTest groups parameterised tests by fixture class, so the derived fixture needs its own
// instantiation beside that of its base.
KORVEL_ENGINES(ParametricSVH);

TEST_P(ParametricSVH, UserWidthOverComputedStoresShiftAndFixedValue)
{
    const int id = AddKatalogKorpus();
    TTestKorpusRow row(Db(false), false, id);
    const TKorpusSVH svh = DialogResult(row, false, 700);
    // The record keeps the computed 600.6 and carries the user's 700 as the shift 700 - 600 = 100.
    // Applying it rounds 600.6 to 601 and adds the shift, which makes the stored fixed value 701
    // and not 700.
    EXPECT_DOUBLE_EQ(svh.Sirka, 600.6);
    EXPECT_TRUE(m_parametric->KorpusSVHApply(row, svh, false, Never()));
    EXPECT_EQ(StoredPosun(false, id), (TKorpusPosun{100, 0, 0, 701, 0, 0}));
    EXPECT_EQ(row.SetsWhileActive(), 0);
    EXPECT_FALSE(row.Suspended());
    EXPECT_EQ(row.Posts(), 1);
}

TEST_P(ParametricSVH, UserWidthEqualToComputedStoresNothing)
{
    // Already widened by 30: 601 + 30 = 631. Entering 600 equals the whole part of 600.6, so the
    // shift and the fixed value both return to 0.
    const int id = AddKorpus(false, WithPosun(TestCarcass(), {30, 0, 0, 631, 0, 0}));
    for (const TDilecParametry &d : PartsOfWidth(564.6))
        AddDilec(false, id, d);
    TTestKorpusRow row(Db(false), false, id);
    EXPECT_TRUE(m_parametric->KorpusSVHApply(
        row, DialogResult(row, false, 600), false, [](TKorpusPouzitiList &) { return false; }));
    EXPECT_EQ(StoredPosun(false, id), (TKorpusPosun{}));
}

TEST_P(ParametricSVH, OffersExactlyTheOrderCarcassesWithTheOldValues)
{
    RegisterKatalog(QStringLiteral("MojeKuchyne"));
    const int id = AddKatalogKorpus();
    const QString hostile = QStringLiteral("'); DROP TABLE kd_Sklad;--");
    // The name differs in case from the registered one and must still match. The SQL in EvCislo
    // has to travel as plain data: it is expected back unchanged, and the table it names must
    // still exist at the end.
    const int same = AddOrderCopy(id, QStringLiteral("mojekuchyne"), {}, hostile);
    // NULL has to compare as 0, or this copy would not count as one with the old values.
    Exec(true,
        QStringLiteral("UPDATE kd_ZakazkaKorpus SET SirkaAbsolut = NULL, "
                       "VyskaRelativ = NULL WHERE idZakazkaKorpus = ?"),
        {same});
    // This copy and the next two each miss one condition: the old values, the catalogue name and
    // the carcass id. Dropping any of these from the search would make the offered list longer
    // than one.
    const int resized = AddOrderCopy(id, QStringLiteral("MojeKuchyne"), {5, 0, 0, 606, 0, 0});
    const int otherCatalogue = AddOrderCopy(id, QStringLiteral("Jiná"), {});
    const int otherCarcass = AddOrderCopy(id + 1, QStringLiteral("MojeKuchyne"), {});

    TTestKorpusRow row(Db(false), false, id);
    int offered = 0;
    const bool posted = m_parametric->KorpusSVHApply(
        row, DialogResult(row, false, 700), false, [&](TKorpusPouzitiList &list) {
            ++offered;
            EXPECT_EQ(list.size(), 1u);
            // EXPECT_EQ does not stop the callback, so this return keeps list[0] from being read
            // in an empty list.
            if (list.size() != 1)
                return false;
            EXPECT_EQ(list[0].Id, same);
            EXPECT_EQ(list[0].EvCislo, hostile);
            EXPECT_EQ(list[0].ZakazkaNazev, QStringLiteral("Novákovi"));
            EXPECT_EQ(list[0].ZakazkaListNazev, QStringLiteral("Kuchyň"));
            EXPECT_FALSE(list[0].Use);
            list[0].Use = true;
            return true;
        });
    EXPECT_TRUE(posted);
    EXPECT_EQ(offered, 1);
    const TKorpusPosun changed{100, 0, 0, 701, 0, 0};
    EXPECT_EQ(StoredPosun(false, id), changed);
    EXPECT_EQ(StoredPosun(true, same), changed);
    EXPECT_EQ(StoredPosun(true, resized), (TKorpusPosun{5, 0, 0, 606, 0, 0}));
    EXPECT_EQ(StoredPosun(true, otherCatalogue), TKorpusPosun{});
    EXPECT_EQ(StoredPosun(true, otherCarcass), TKorpusPosun{});
    EXPECT_TRUE(Db(true).tables().contains(QStringLiteral("kd_Sklad"), Qt::CaseInsensitive));
}

TEST_P(ParametricSVH, StornoCancelsTheEdit)
{
    const int id = AddKatalogKorpus();
    // The catalogue is not registered here, so the copy must carry the default alias to be found.
    // Without a match there would be no question to answer with a storno.
    const int copy = AddOrderCopy(id, DefaultDatabaseAlias(KatalogPath()), {});
    TTestKorpusRow row(Db(false), false, id);
    EXPECT_FALSE(m_parametric->KorpusSVHApply(
        row, DialogResult(row, false, 700), false, [](TKorpusPouzitiList &list) {
            // The tick has no effect, because the false answer outweighs it and neither database
            // is written.
            list[0].Use = true;
            return false;
        }));
    EXPECT_EQ(row.Cancels(), 1);
    EXPECT_EQ(row.Value(QStringLiteral("SirkaRelativ")).toInt(), 0);
    EXPECT_EQ(StoredPosun(false, id), TKorpusPosun{});
    EXPECT_EQ(StoredPosun(true, copy), TKorpusPosun{});
}

TEST_P(ParametricSVH, FailedOrderWriteChangesNothing)
{
    const int id = AddKatalogKorpus();
    const QString alias = DefaultDatabaseAlias(KatalogPath());
    const int first = AddOrderCopy(id, alias, {});
    const int second = AddOrderCopy(id, alias, {});
    // The refusal hits the second copy alone, so the first may already be updated when it comes.
    // The first must be unchanged afterwards, so both writes have to stand or fall together.
    CreateRefusingTrigger(Db(true), QStringLiteral("no_second"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("zakázka zamčena"),
        QStringLiteral("OLD.idZakazkaKorpus = %1").arg(second));
    TTestKorpusRow row(Db(false), false, id);
    // The failed write leaves no statement behind that the driver cannot drop.
    TDriverWarnings warnings;
    EXPECT_FALSE(m_parametric->KorpusSVHApply(
        row, DialogResult(row, false, 700), false, [](TKorpusPouzitiList &list) {
            for (TKorpusPouziti &p : list)
                p.Use = true;
            return true;
        }));
    EXPECT_TRUE(warnings.Texts().isEmpty()) << warnings.Texts().join('\n').toStdString();
    const QStringList errors = m_data.Ui().Texts(TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("zakázka zamčena"))) << errors[0].toStdString();
    EXPECT_EQ(row.Cancels(), 1);
    EXPECT_EQ(StoredPosun(false, id), TKorpusPosun{});
    EXPECT_EQ(StoredPosun(true, first), TKorpusPosun{});
}

TEST_P(ParametricSVH, FailedPostIsShownAndCancelled)
{
    const int id = AddKatalogKorpus();
    // With no order copies, the write that fails is the post to the catalogue. The failure is
    // shown and turned into false, unlike in KorpusCalcFields, which lets the exception out.
    CreateRefusingTrigger(Db(false), QStringLiteral("no_update"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_Korpus"), QStringLiteral("katalog jen pro čtení"));
    TTestKorpusRow row(Db(false), false, id);
    EXPECT_FALSE(m_parametric->KorpusSVHApply(row, DialogResult(row, false, 700), false, Never()));
    EXPECT_EQ(m_data.Ui().Texts(TKind::Error).size(), 1);
    EXPECT_EQ(row.Cancels(), 1);
    EXPECT_FALSE(row.Suspended());
    EXPECT_TRUE(row.IsBrowsing());
}

TEST_P(ParametricSVH, OrderCarcassIsNotPropagated)
{
    const int id = AddOrderCopy(1, DefaultDatabaseAlias(KatalogPath()), {});
    for (const TDilecParametry &d : PartsOfWidth(564.6))
        AddDilec(true, id, d);
    // A second copy with the same origin and the same old values would be a candidate if changes
    // to order carcasses were passed on.
    AddOrderCopy(1, DefaultDatabaseAlias(KatalogPath()), {});
    TTestKorpusRow row(Db(true), true, id);
    EXPECT_TRUE(m_parametric->KorpusSVHApply(row, DialogResult(row, true, 700), true, Never()));
    EXPECT_EQ(StoredPosun(true, id), (TKorpusPosun{100, 0, 0, 701, 0, 0}));
}

TEST_P(ParametricSVH, RowBeingEditedIsLeftAlone)
{
    const int id = AddKatalogKorpus();
    TTestKorpusRow row(Db(false), false, id);
    const TKorpusSVH svh = DialogResult(row, false, 700);
    // The dialog values are taken before Edit, so the refusal comes from KorpusSVHApply itself,
    // which must not write into an edit that is already open.
    row.Edit();
    EXPECT_FALSE(m_parametric->KorpusSVHApply(row, svh, false, Never()));
    EXPECT_EQ(row.SetsWhileActive() + row.SetsWhileSuspended(), 0);
    EXPECT_EQ(StoredPosun(false, id), TKorpusPosun{});
}

TEST_P(ParametricDbOn, PouzitiFindUsesDefaultAliasOfUnregisteredCatalogue)
{
    const int copy = AddKorpus(true, TestCarcass(), 7, DefaultDatabaseAlias(KatalogPath()));
    AddKorpus(true, TestCarcass(), 7, QStringLiteral("Jiná"));
    const std::optional<TKorpusPouzitiList> found = m_parametric->KorpusPouzitiFind(7, {});
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 1u);
    EXPECT_EQ(found->front().Id, copy);
    // An empty result covers three cases: no copy of carcass 8, copies whose shift is not 1, and a
    // failed query. The table is dropped last because the query cannot succeed after that.
    EXPECT_FALSE(m_parametric->KorpusPouzitiFind(8, {}).has_value());
    EXPECT_FALSE(m_parametric->KorpusPouzitiFind(7, {1, 0, 0, 0, 0, 0}).has_value());
    Exec(true, QStringLiteral("DROP TABLE kd_ZakazkaList"));
    EXPECT_FALSE(m_parametric->KorpusPouzitiFind(7, {}).has_value());
}

TEST_P(ParametricDbOn, PouzitiApplyWritesOnlyTickedRows)
{
    const int a = AddKorpus(true, TestCarcass(), 7, QStringLiteral("K"));
    const int b = AddKorpus(true, TestCarcass(), 7, QStringLiteral("K"));
    TKorpusPouzitiList list(2);
    list[0].Id = a;
    list[0].Use = true;
    list[1].Id = b;
    // Six different numbers, so that two swapped columns would show. Entry b keeps Use at its
    // default of false and must stay at zeros.
    const TKorpusPosun values{1, 2, 3, 801, 722, 563};
    EXPECT_TRUE(m_parametric->KorpusPouzitiApply(list, values));
    EXPECT_EQ(StoredPosun(true, a), values);
    EXPECT_EQ(StoredPosun(true, b), TKorpusPosun{});
}

} // namespace
