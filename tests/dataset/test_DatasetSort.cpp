// SPDX-License-Identifier: GPL-3.0-or-later
// Client-side sort, locate, and the sort of a grid title click.
#include "DatasetFixture.h"

#include "base/uErrors.h"
#include "dataset/uGridSort.h"
#include "dataset/uMemoryTable.h"

namespace {

// A memory table of parts: thickness, decor and a description.
std::unique_ptr<TMemoryTable> Parts(const std::vector<std::tuple<double, QString>> &rows)
{
    auto table = std::make_unique<TMemoryTable>();
    table->AddField(QStringLiteral("Tloustka"), TFieldType::Float);
    table->AddField(QStringLiteral("Dekor"), TFieldType::String, 255);
    table->AddField(QStringLiteral("Popis"), TFieldType::Memo);
    // Fields must be added before this point, as an open memory table refuses new ones.
    table->Open();
    // Two values are given for three fields, so Popis is left unset. The cursor ends on the last
    // row added, and tests that need another one must move it.
    for (const auto &[thickness, decor] : rows)
        table->AppendRecord({thickness, decor});
    return table;
}

} // namespace

// One sort text with the order of decors expected from it. The name becomes part of the test's
// name, so it has to be made of letters, digits or underscores and be unique in the suite.
struct TSortCase
{
    const char *name;
    const char *sort;
    std::vector<const char *> decors;
};

// GoogleTest finds this overload by the type of its argument and prints the sort text when a case
// fails, instead of the raw bytes of the structure.
void PrintTo(const TSortCase &sortCase, std::ostream *os)
{
    *os << sortCase.sort;
}

class DatasetSortTexts : public ::testing::TestWithParam<TSortCase>
{
};

TEST_P(DatasetSortTexts, CzechOrderIgnoringCase)
{
    // The thickness is the same throughout, so the decor alone decides. BUK and buk are equal when
    // case is ignored and show whether equal rows keep the order in which they were added.
    auto table = Parts({{18, "Šedá"}, {18, "cihla"}, {18, "Chrom"}, {18, "hnědá"}, {18, "Čerešeň"},
        {18, "Ibis"}, {18, "Zebrano"}, {18, "žlutá"}, {18, "BUK"}, {18, "buk"}});
    table->SetSort(QString::fromUtf8(GetParam().sort));
    QStringList expected;
    for (const char *decor : GetParam().decors)
        expected << QString::fromUtf8(decor);
    EXPECT_EQ(Column(*table, QStringLiteral("Dekor")), expected);
}

// Descending is not simply the ascending list reversed: BUK stays before buk, because a stable
// sort leaves equal names alone in both directions.
INSTANTIATE_TEST_SUITE_P(Dataset, DatasetSortTexts,
    ::testing::Values(
        // "ch" sorts after "h", "č" after "c"; equal names keep their order.
        TSortCase{"Ascending", "Dekor",
            {"BUK", "buk", "cihla", "Čerešeň", "hnědá", "Chrom", "Ibis", "Šedá", "Zebrano",
                "žlutá"}},
        TSortCase{"AscendingLowerCase", "dekor asc",
            {"BUK", "buk", "cihla", "Čerešeň", "hnědá", "Chrom", "Ibis", "Šedá", "Zebrano",
                "žlutá"}},
        TSortCase{"Descending", "Dekor DESC",
            {"žlutá", "Zebrano", "Šedá", "Ibis", "Chrom", "hnědá", "Čerešeň", "cihla", "BUK",
                "buk"}}),
    [](const ::testing::TestParamInfo<TSortCase> &info) { return std::string(info.param.name); });

TEST(DatasetSort, SeveralFieldsWithCommaOrSemicolon)
{
    for (const char *sort : {"Tloustka;Dekor", "Tloustka, Dekor", "Tloustka ASC , Dekor ASC"}) {
        // A fresh table for each text, so that rows already sorted by the previous one cannot hide
        // a failure. Thickness comes first: 8 gives Akát and Zebrano, 18 gives Buk and Dub, 25
        // gives the other Buk.
        auto table = Parts({{18, "Dub"}, {8, "Zebrano"}, {18, "Buk"}, {8, "Akát"}, {25, "Buk"}});
        table->SetSort(QString::fromUtf8(sort));
        EXPECT_EQ(Column(*table, QStringLiteral("Dekor")),
            QStringList({"Akát", "Zebrano", "Buk", "Dub", "Buk"}))
            << sort;
    }
    auto table = Parts({{18, "Dub"}, {8, "Zebrano"}, {18, "Buk"}, {8, "Akát"}, {25, "Buk"}});
    // DESC belongs to the field it follows. Thickness runs 25, 18, 8, while Buk still precedes Dub
    // within 18.
    table->SetSort(QStringLiteral("Tloustka DESC, Dekor"));
    EXPECT_EQ(Column(*table, QStringLiteral("Dekor")),
        QStringList({"Buk", "Buk", "Dub", "Akát", "Zebrano"}));
}

TEST(DatasetSort, NumbersCompareAsNumbersAndNullsComeFirst)
{
    // Compared as text, 100 would come before 25.5 and 9. As numbers the order is 9, 25.5, 100,
    // that is b, c, a.
    auto table = Parts({{100, "a"}, {9, "b"}, {25.5, "c"}});
    table->AppendRecord({QVariant(), QStringLiteral("d")});
    table->SetSort(QStringLiteral("Tloustka"));
    EXPECT_EQ(Column(*table, QStringLiteral("Dekor")), QStringList({"d", "b", "c", "a"}));
}

TEST(DatasetSort, CurrentRowStaysCurrent)
{
    auto table = Parts({{1, "C"}, {2, "A"}, {3, "B"}});
    // Makes C current. Sorted by decor the rows are A, B, C, so the same row must now be record 3.
    table->First();
    table->SetSort(QStringLiteral("Dekor"));
    EXPECT_EQ(table->AsString(QStringLiteral("Dekor")), QStringLiteral("C"));
    EXPECT_EQ(table->RecNo(), 3);
}

TEST(DatasetSort, BadSortTextIsRefused)
{
    auto table = Parts({{1, "A"}});
    // Three kinds of mistake: an unknown field, a word that is no direction, and a second field
    // after the semicolon that does not exist.
    EXPECT_THROW(table->SetSort(QStringLiteral("Neni")), EKorvelError);
    EXPECT_THROW(table->SetSort(QStringLiteral("Dekor DOLU")), EKorvelError);
    EXPECT_THROW(table->SetSort(QStringLiteral("Dekor; DROP")), EKorvelError);
    // A refused text leaves the former sort in place, which here is none.
    EXPECT_EQ(table->Sort(), QString());
}

TEST(DatasetLocate, ByValueAndByKey)
{
    auto table = Parts({{18, "Buk"}, {25, "Třešeň"}, {18, "Dub"}});
    // The key may be a text field; LocateKey below searches it for Buk.
    table->SetKeyField(QStringLiteral("Dekor"));
    EXPECT_TRUE(table->Locate(QStringLiteral("Tloustka"), 25));
    EXPECT_EQ(table->AsString(QStringLiteral("Dekor")), QStringLiteral("Třešeň"));
    // Without options the case has to match, so the name in capitals is not found.
    EXPECT_FALSE(table->Locate(QStringLiteral("Dekor"), QStringLiteral("TŘEŠEŇ")));
    EXPECT_EQ(table->RecNo(), 2); // a failed locate leaves the cursor
    EXPECT_TRUE(table->Locate(
        QStringLiteral("Dekor"), QStringLiteral("TŘEŠEŇ"), {.caseInsensitive = true}));
    // Both options are needed: du is just the beginning of Dub and differs from it in case.
    EXPECT_TRUE(table->Locate(QStringLiteral("Dekor"), QStringLiteral("du"),
        {.caseInsensitive = true, .partialKey = true}));
    EXPECT_EQ(table->RecNo(), 3);
    EXPECT_TRUE(table->LocateKey(QStringLiteral("Buk")));
    EXPECT_EQ(table->RecNo(), 1);
}

class DatasetQuerySort : public TDatasetTest
{
};

TEST_F(DatasetQuerySort, SortIsKeptAcrossRefreshWithTheCurrentKey)
{
    AddOrder(QStringLiteral("B"), QStringLiteral("2026-01-02T00:00:00"));
    const int newest = AddOrder(QStringLiteral("C"), QStringLiteral("2026-05-01T00:00:00"));
    AddOrder(QStringLiteral("A"), QStringLiteral("2025-12-24T00:00:00"));
    auto orders = Orders();
    // A sort set on a closed dataset is remembered and applied once the rows are read.
    orders->SetSort(QStringLiteral("Datum DESC")); // before opening
    orders->Open();
    EXPECT_EQ(Column(*orders, QStringLiteral("Nazev")), QStringList({"C", "B", "A"}));
    ASSERT_TRUE(orders->Locate(QStringLiteral("Nazev"), QStringLiteral("B")));

    // Dated March, D falls between C from May and B from January.
    AddOrder(QStringLiteral("D"), QStringLiteral("2026-03-01T00:00:00"));
    orders->Refresh();
    EXPECT_EQ(Column(*orders, QStringLiteral("Nazev")), QStringList({"C", "D", "B", "A"}));
    // B was record 2 and is now record 3. It remains current because it is found again by its key,
    // not by its number.
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("B"));

    EXPECT_TRUE(orders->LocateKey(newest));
    EXPECT_EQ(orders->RecNo(), 1);
}

TEST_F(DatasetQuerySort, RefreshOfAVanishedKeyGoesToTheFirstRow)
{
    AddOrder(QStringLiteral("A"));
    const int b = AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    orders->Open();
    orders->Last();
    // Removes the current row behind the dataset's back, so Refresh has no key to return to.
    ExecSql(Db(), QStringLiteral("DELETE FROM kd_Zakazka WHERE idZakazka = ?"), {b});
    orders->Refresh();
    EXPECT_EQ(orders->RecordCount(), 1);
    EXPECT_EQ(orders->RecNo(), 1);
    TQueryDataset closed(Db(), QStringLiteral("SELECT * FROM kd_Zakazka"));
    closed.Refresh(); // a closed dataset stays closed
    EXPECT_FALSE(closed.Active());
}

TEST_F(DatasetQuerySort, GridTitleClicksOnAQueryDataset)
{
    AddOrder(QStringLiteral("b"));
    AddOrder(QStringLiteral("A"));
    AddOrder(QStringLiteral("c"));
    auto orders = Orders();
    orders->Open();
    // The reference is used through all the clicks, so sorting must not recreate the fields.
    TDatasetField &name = orders->FieldByName(QStringLiteral("Nazev"));
    // The first click sorts upwards, the second turns the order round and the third turns it back.
    // The names mix upper and lower case to show that case is ignored here too.
    const std::vector<std::pair<const char *, QStringList>> clicks = {
        {"Nazev ASC", {"A", "b", "c"}}, {"Nazev DESC", {"c", "b", "A"}},
        {"Nazev ASC", {"A", "b", "c"}}};
    for (const auto &[sort, order] : clicks) {
        EXPECT_TRUE(SortDatasetByGridField(name));
        EXPECT_EQ(orders->Sort(), QString::fromUtf8(sort));
        EXPECT_EQ(Column(*orders, QStringLiteral("Nazev")), order);
    }
    // Another column's sort starts that column ascending.
    orders->SetSort(QStringLiteral("Nazev DESC"));
    EXPECT_TRUE(SortDatasetByGridField(orders->FieldByName(QStringLiteral("idZakazka"))));
    EXPECT_EQ(orders->Sort(), QStringLiteral("idZakazka ASC"));
    // Memo and calculated fields are not sorted.
    orders->AddCalcField(QStringLiteral("Delka"), TFieldType::Integer);
    // A refused click returns false and leaves the current sort as it was, which the last check
    // confirms.
    EXPECT_FALSE(SortDatasetByGridField(orders->FieldByName(QStringLiteral("Popis"))));
    EXPECT_FALSE(SortDatasetByGridField(orders->FieldByName(QStringLiteral("Delka"))));
    EXPECT_EQ(orders->Sort(), QStringLiteral("idZakazka ASC"));
}

TEST(DatasetGridSort, MemoryTableFieldRemembersTheDirectionInItsTag)
{
    auto table = Parts({{18, "b"}, {8, "A"}, {25, "c"}});
    TDatasetField &decor = table->FieldByName(QStringLiteral("Dekor"));
    // The tag is 1 after an ascending sort and 0 after a descending one, so the next click can
    // tell which way to turn.
    const std::vector<std::pair<int, QStringList>> clicks = {
        {1, {"A", "b", "c"}}, {0, {"c", "b", "A"}}, {1, {"A", "b", "c"}}};
    for (const auto &[tag, order] : clicks) {
        EXPECT_TRUE(SortDatasetByGridField(decor));
        EXPECT_EQ(decor.Tag(), tag);
        EXPECT_EQ(Column(*table, QStringLiteral("Dekor")), order);
    }
    // A memory table sorts memo fields too.
    EXPECT_TRUE(SortDatasetByGridField(table->FieldByName(QStringLiteral("Popis"))));
}
