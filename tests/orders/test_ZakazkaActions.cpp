// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's enabling rules as a table: state in, enabled actions out.
#include "orders/uZakazkaActions.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using E = TEditState;
using M = TListMode;

// Enabled whenever both the order and the sheet are browsed, whatever the list mode. The order of
// the names matters: the case "building" compares this list directly with EnabledNames, without
// passing it through Plus.
const QStringList kOrderIdle = {"aZakazkaNew", "aZakazkaDelete", "aExportZakazkaHtml",
    "aExportZakazkaCsv", "aZakazkaListNew", "aZakazkaListDelete", "aZakazkaListCopy",
    "aZakazkaListImportArCon", "aZakazkaListImportCabinet", "aExportZakazkaListHtml",
    "aExportZakazkaListCsv"};

// Joins the two lists and puts the result in the order of ZakazkaActionNames, because the test
// compares whole lists and not sets. The table can so name the extra actions in any order. A name
// that ZakazkaActionNames does not hold drops out of the result.
QStringList Plus(QStringList names, const QStringList &more)
{
    names += more;
    QStringList ordered;
    for (const QString &name : ZakazkaActionNames())
        if (names.contains(name))
            ordered << name;
    return ordered;
}

struct TCase
{
    const char *name;
    // In carcass mode aKorpusSVH needs a current row that is not a node. In part mode a catalogue
    // part can be edited and resized, a user part of a carcass deleted and copied, and a part of a
    // node deleted, edited and copied whether or not it is a user part. aKorpusBack stays enabled
    // in part mode even while the order or the sheet is being edited.
    TZakazkaState state;
    // The complete list: an action missing here must be disabled.
    QStringList enabled;
    // Editing one level locks the other: an edited order makes the sheet read-only, and an edited
    // sheet the order.
    bool zakazkaReadOnly;
    bool listReadOnly;
};

class ZakazkaEnablingTable : public ::testing::TestWithParam<TCase>
{
};

TEST_P(ZakazkaEnablingTable, EnablesExactlyTheseActions)
{
    const TCase &c = GetParam();
    const TZakazkaEnabling result = ZakazkaEnabling(c.state);
    EXPECT_EQ(result.EnabledNames(), c.enabled);
    EXPECT_EQ(result.ZakazkaReadOnly, c.zakazkaReadOnly);
    EXPECT_EQ(result.ZakazkaListReadOnly, c.listReadOnly);
}

// state: order, sheet, mode, carcass row, node, user part
const TCase kCases[] = {
    {"building", {E::Browse, E::Browse, M::None, true, false, false}, kOrderIdle, false, false},
    {"carcasses_idle", {E::Browse, E::Browse, M::Korpusy, true, false, false},
        Plus(kOrderIdle,
            {"aKorpusNew", "aKorpusdNodeNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy",
                "aKorpusSVH"}),
        false, false},
    {"carcasses_on_a_node", {E::Browse, E::Browse, M::Korpusy, true, true, false},
        Plus(kOrderIdle,
            {"aKorpusNew", "aKorpusdNodeNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy"}),
        false, false},
    {"carcasses_empty_list", {E::Browse, E::Browse, M::Korpusy, false, false, false},
        Plus(kOrderIdle,
            {"aKorpusNew", "aKorpusdNodeNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy"}),
        false, false},
    {"order_being_edited", {E::Editing, E::Browse, M::Korpusy, true, false, false},
        {"aZakazkaSave", "aZakazkaCancel"}, false, true},
    {"sheet_being_edited", {E::Browse, E::Editing, M::Korpusy, true, false, false},
        {"aZakazkaListSave", "aZakazkaListCancel"}, true, false},
    {"sheet_being_edited_in_parts", {E::Browse, E::Editing, M::Dilce, true, false, false},
        {"aZakazkaListSave", "aZakazkaListCancel", "aKorpusBack"}, true, false},
    {"both_closed", {E::Other, E::Other, M::Korpusy, false, false, false}, {}, false, false},
    {"order_closed_sheet_editing", {E::Other, E::Editing, M::Korpusy, true, false, false}, {}, true,
        false},
    {"catalogue_part", {E::Browse, E::Browse, M::Dilce, true, false, false},
        Plus(kOrderIdle, {"aKorpusBack", "aKorpusNew", "aKorpusEdit", "aKorpusSVH"}), false, false},
    {"user_part_of_a_carcass", {E::Browse, E::Browse, M::Dilce, true, false, true},
        Plus(kOrderIdle, {"aKorpusBack", "aKorpusNew", "aKorpusDelete", "aKorpusCopy"}), false,
        false},
    {"part_of_a_node", {E::Browse, E::Browse, M::Dilce, true, true, true},
        Plus(kOrderIdle,
            {"aKorpusBack", "aKorpusNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy"}),
        false, false},
    {"part_of_a_node_not_user", {E::Browse, E::Browse, M::Dilce, true, true, false},
        Plus(kOrderIdle,
            {"aKorpusBack", "aKorpusNew", "aKorpusDelete", "aKorpusEdit", "aKorpusCopy"}),
        false, false},
    {"parts_while_order_edited", {E::Editing, E::Browse, M::Dilce, true, false, false},
        {"aZakazkaSave", "aZakazkaCancel", "aKorpusBack"}, false, true},
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orders, ZakazkaEnablingTable, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<TCase> &info) { return std::string(info.param.name); });

TEST(ZakazkaEnabling, ImportsAndCsvExportsWaitForBothBrowsing)
{
    // In each state at least one of the two is not browsing, once by editing the order, once by
    // editing the sheet and once by a closed order. The members left out keep their defaults.
    for (const TZakazkaState state : {TZakazkaState{E::Editing, E::Browse, M::Korpusy},
             TZakazkaState{E::Browse, E::Editing, M::Korpusy},
             TZakazkaState{E::Other, E::Browse, M::Korpusy}}) {
        const TZakazkaEnabling result = ZakazkaEnabling(state);
        for (const char *name : {"aZakazkaListImportArCon", "aZakazkaListImportCabinet",
                 "aExportZakazkaCsv", "aExportZakazkaListCsv"})
            EXPECT_FALSE(result.Enabled(QLatin1String(name))) << name;
    }
}

TEST(ZakazkaEnabling, CaptionsAndNodeActionFollowTheMode)
{
    // Both states differ in the mode alone, so any difference between the results comes from it.
    const TZakazkaEnabling korpusy = ZakazkaEnabling({E::Browse, E::Browse, M::Korpusy, true});
    EXPECT_EQ(korpusy.Caption("aKorpusNew"), QStringLiteral("Založení korpusu"));
    EXPECT_EQ(korpusy.Caption("aKorpusSVH"), QStringLiteral("Editovat šířku / výšku / hloubku"));
    EXPECT_TRUE(korpusy.Visible("aKorpusdNodeNew"));
    const TZakazkaEnabling dilce = ZakazkaEnabling({E::Browse, E::Browse, M::Dilce, true});
    EXPECT_EQ(dilce.Caption("aKorpusNew"), QStringLiteral("Založení dílce"));
    EXPECT_EQ(dilce.Caption("aKorpusSVH"), QStringLiteral("Editovat délku / šířku / tloušťku"));
    // Hidden and disabled are separate answers, so both are checked.
    EXPECT_FALSE(dilce.Visible("aKorpusdNodeNew"));
    EXPECT_FALSE(dilce.Enabled("aKorpusdNodeNew"));
}

TEST(ZakazkaEnabling, NamesEveryActionOfTheWindowOnce)
{
    const QStringList names = ZakazkaActionNames();
    // The 11 names of kOrderIdle, save and cancel for the order and for the sheet (4), and the 7
    // actions whose names begin with aKorpus.
    EXPECT_EQ(names.size(), 22);
    // A set drops repeated names, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    const TZakazkaEnabling result = ZakazkaEnabling({});
    // Even a default state gets an entry for each action, so disabled actions are present and not
    // left out.
    EXPECT_EQ(result.Actions.size(), size_t(names.size()));
}

} // namespace
