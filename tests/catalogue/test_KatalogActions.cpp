// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue windows' enabling rules, the where-used page and the save of a
// catalogue part whose size changed, on real SQLite files.
#include "test_ParametricFixture.h"

#include "base/uErrors.h"
#include "catalogue/uDilceSave.h"
#include "catalogue/uKatalogActions.h"
#include "catalogue/uKatalogUsage.h"
#include "catalogue/uPouzitiPage.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"

namespace {

using S = TDatasetState;

// One state of the carcass window and the actions expected in it, written as a string of ones and
// zeros so that a failure shows the whole set at once.
struct TKorpusCase
{
    const char *name;
    // The initialisers below give, in order, the carcass state, whether the list is empty, whether
    // the carcass can be resized, whether the part view is shown, the state of the parts and
    // whether there are none.
    TKorpusStav stav;
    // New Delete Copy Save Cancel SVH | Back New Delete Copy Save Cancel DST
    const char *enabled;
};

QString EnabledText(const TKorpusEnabled &e)
{
    // The order must match the legend at TKorpusCase::enabled, as the expected strings are read by
    // position.
    const bool flags[] = {e.KorpusNew, e.KorpusDelete, e.KorpusCopy, e.KorpusSave, e.KorpusCancel,
        e.KorpusSVH, e.DilceBack, e.DilceNew, e.DilceDelete, e.DilceCopy, e.DilceSave,
        e.DilceCancel, e.DilceDST};
    QString text;
    // Six carcass flags, a bar, then seven part flags. A new flag needs both the 13 and the 6
    // checked.
    for (int i = 0; i < 13; ++i) {
        if (i == 6)
            text += QLatin1Char('|');
        text += flags[i] ? QLatin1Char('1') : QLatin1Char('0');
    }
    return text;
}

TEST(KatalogActions, CarcassWindowOffersWhatStateAndViewAllow)
{
    // The part view switches off the whole carcass half. An open edit leaves Save and Cancel, and
    // for a part also Back: "part edited" gives 1000110. SVH needs a resizable carcass in Browse,
    // and the copy and delete actions need a row to work on.
    const TKorpusCase cases[] = {
        {"empty list", {S::Browse, true, false, false, S::Inactive, true}, "100000|0000000"},
        {"carcass shown, fixed size", {S::Browse, false, false, false, S::Inactive, true},
            "111000|0000000"},
        {"resizable carcass", {S::Browse, false, true, false, S::Inactive, true}, "111001|0000000"},
        {"carcass edited", {S::Edit, false, true, false, S::Inactive, true}, "000110|0000000"},
        {"new carcass", {S::Insert, false, false, false, S::Inactive, true}, "000110|0000000"},
        {"part view, no parts", {S::Browse, false, true, true, S::Browse, true}, "000000|1100000"},
        {"part view with parts", {S::Browse, false, true, true, S::Browse, false},
            "000000|1111001"},
        {"part edited", {S::Browse, false, true, true, S::Edit, false}, "000000|1000110"},
        {"part appended", {S::Browse, false, true, true, S::Insert, false}, "000000|1000110"},
        {"closed", {S::Inactive, true, false, false, S::Inactive, true}, "000000|0000000"},
    };
    for (const TKorpusCase &c : cases)
        EXPECT_EQ(EnabledText(KorpusActionsEnabled(c.stav)).toStdString(), c.enabled) << c.name;
}

TEST(KatalogActions, PartsWindowOffersWhatItsStateAllows)
{
    struct TCase
    {
        TDilceStav stav;
        TDilceEnabled enabled; // New Delete Copy Save Cancel
    };
    // An open edit offers Save and Cancel whether or not the list is empty, as with the first
    // appended row. In Browse an empty list leaves just New.
    const TCase cases[] = {
        {{S::Browse, true}, {true, false, false, false, false}},
        {{S::Browse, false}, {true, true, true, false, false}},
        {{S::Edit, false}, {false, false, false, true, true}},
        {{S::Insert, true}, {false, false, false, true, true}},
        {{S::Inactive, true}, {false, false, false, false, false}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(DilceActionsEnabled(c.stav), c.enabled) << int(c.stav.State) << c.stav.Empty;
    EXPECT_EQ(KatalogModeText(S::Browse), QStringLiteral("Prohlížení"));
    EXPECT_EQ(KatalogModeText(S::Edit), QStringLiteral("Editace"));
    EXPECT_EQ(KatalogModeText(S::Insert), QStringLiteral("Nový záznam"));
}

TEST(PouzitiPage, EscapesEveryTextAndWritesEmptyCellsAsSpaces)
{
    // Two rows of two columns hold one null text and one made of spaces, so the page must have
    // four item cells, two of them blank.
    const QString page = PouzitiPage({QStringLiteral("Použití"), QStringLiteral("Popis")},
        {{QStringLiteral("Zakázka <A&B> / List 1"), QString()},
            {QStringLiteral("\"x\""), QStringLiteral("   ")}});
    EXPECT_TRUE(
        page.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1250\"?>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<title>Použité dílce při změně parametrů</title>")));
    // The angle brackets around the text tie it to the full content of a cell; the ampersand is
    // escaped once, not again within &lt;.
    EXPECT_TRUE(page.contains(QStringLiteral(">Zakázka &lt;A&amp;B&gt; / List 1<")));
    EXPECT_TRUE(page.contains(QStringLiteral(">&quot;x&quot;<")));
    EXPECT_FALSE(page.contains(QStringLiteral("<A&B>")));
    // Text of spaces alone counts as empty, just like the null string.
    EXPECT_EQ(page.count(QStringLiteral(">&nbsp;<")), 2);
    EXPECT_EQ(page.count(QStringLiteral("class=\"label\"><b>")), 2);
    EXPECT_EQ(page.count(QStringLiteral("class=\"polozka\"")), 4);
    EXPECT_TRUE(page.contains(QStringLiteral("</table>\r</body></html>")));
    // No ticked row: the heading row only.
    EXPECT_EQ(PouzitiPage({QStringLiteral("A")}, {}).count(QStringLiteral("<tr>")), 1);
}

// Fixture with one stored catalogue part of 600.5 x 300 x 18 and a dataset open on that row.
// Db(false) is the catalogue and Db(true) the orders database.
class DilceSaveTest : public ParametricDbOn
{
protected:
    void SetUp() override
    {
        ParametricDbOn::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        Exec(false,
            QStringLiteral("INSERT INTO kd_Dilce (EvCislo, Delka, Sirka, Tloustka, "
                           "Orientace) VALUES ('POLICE', 600.5, 300, 18, 10)"));
        // The row just inserted has the highest number, so this finds its key without an
        // engine-specific call.
        m_idDilce =
            SelectValue(Db(false), QStringLiteral("SELECT max(idDilce) FROM kd_Dilce")).toInt();
        m_dilce = std::make_unique<TQueryDataset>(
            Db(false), QStringLiteral("SELECT * FROM kd_Dilce WHERE idDilce = :id"));
        m_dilce->SetUpdateTable(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"));
        // The query has a parameter, so it must be set before Open.
        m_dilce->SetParam(QStringLiteral("id"), m_idDilce);
        m_dilce->Open();
    }
    // Asks the database itself, not the dataset, so an unsaved edit does not show. The column name
    // is pasted into the SQL, as a name cannot be a bound parameter. A NULL comes back as 0.
    double Stored(const char *field)
    {
        return SelectValue(Db(false),
            QStringLiteral("SELECT %1 FROM kd_Dilce WHERE idDilce = ?").arg(QLatin1String(field)),
            {m_idDilce})
            .toDouble();
    }
    int m_idDilce = -1;
    std::unique_ptr<TQueryDataset> m_dilce;
};

KORVEL_ENGINES(DilceSaveTest);

TEST_P(DilceSaveTest, OnlyASizeChangeAsksAndTheOldSizesAreThoseBeforeTheEdit)
{
    int asked = 0;
    TDilecSizes seenOld, seenNew;
    // Stands in for the question about changing the copies: it counts the calls, keeps both sets
    // of sizes and returns true to let the save go on.
    const TDilecCopiesChange copies = [&](int id, const TDilecSizes &old, const TDilecSizes &now) {
        EXPECT_EQ(id, m_idDilce);
        ++asked;
        seenOld = old;
        seenNew = now;
        return true;
    };
    m_dilce->Edit();
    m_dilce->SetValue(QStringLiteral("Popis"), QStringLiteral("jen popis"));
    // Empty result: a changed description does not touch the sizes, so there is nothing to offer
    // and the save below must not ask.
    EXPECT_FALSE(DilecOldSizes(*m_dilce));
    EXPECT_TRUE(DilceSave(*m_dilce, Db(false), Db(true), copies));
    EXPECT_EQ(asked, 0);

    m_dilce->Edit();
    m_dilce->SetValue(QStringLiteral("Delka"), 700);
    EXPECT_TRUE(DilceSave(*m_dilce, Db(false), Db(true), copies));
    EXPECT_EQ(asked, 1);
    // The dataset already holds 700 here, so the old length has to come from the values before the
    // edit.
    EXPECT_EQ(seenOld, (TDilecSizes{600.5, 300, 18}));
    EXPECT_EQ(seenNew, (TDilecSizes{700, 300, 18}));
    EXPECT_DOUBLE_EQ(Stored("Delka"), 700);

    // A new row never asks.
    m_dilce->Append();
    m_dilce->SetValue(QStringLiteral("Delka"), 10);
    // An appended row has no stored sizes to compare with, even when a length is filled in.
    EXPECT_FALSE(DilecOldSizes(*m_dilce));
}

// A size out of range is refused with a message before the copies are offered:
// a negative length would otherwise be offered to every carcass and order.
TEST_P(DilceSaveTest, SizeOutOfRangeIsRefusedBeforeTheCopiesAreOffered)
{
    // Covers all three sizes, with negative, zero and huge values.
    const struct
    {
        const char *field;
        double value;
    } cases[] = {{"Delka", -720}, {"Sirka", 0}, {"Tloustka", -18}, {"Tloustka", 1e308}};
    int asked = 0;
    const TDilecCopiesChange copies = [&](int, const TDilecSizes &, const TDilecSizes &) {
        ++asked;
        return true;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        m_dilce->Edit();
        m_dilce->SetValue(QLatin1String(c.field), c.value);
        EXPECT_THROW(DilceSave(*m_dilce, Db(false), Db(true), copies), EKorvelError);
        // The counter is not reset between rounds, so it proves that no case so far reached the
        // question.
        EXPECT_EQ(asked, 0);
        EXPECT_EQ(m_dilce->State(), TDatasetState::Edit);
        // Without this the next round would keep the previous bad size: the Sirka case would still
        // carry a length of -720 and could be refused for that instead.
        m_dilce->Cancel();
    }
    EXPECT_DOUBLE_EQ(Stored("Delka"), 600.5);
    EXPECT_DOUBLE_EQ(Stored("Sirka"), 300);
    EXPECT_DOUBLE_EQ(Stored("Tloustka"), 18);
}

TEST_P(DilceSaveTest, NullStoredSizesAreOldSizesOfZero)
{
    Exec(false, QStringLiteral("UPDATE kd_Dilce SET Tloustka = NULL WHERE idDilce = ?"),
        {m_idDilce});
    // The row was changed behind the dataset's back, which still holds the thickness read in
    // SetUp.
    m_dilce->Refresh();
    m_dilce->Edit();
    m_dilce->SetValue(QStringLiteral("Tloustka"), 18);
    const std::optional<TDilecSizes> old = DilecOldSizes(*m_dilce);
    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(old);
    // Going from NULL to 18 is a size change, with 0 standing for the missing thickness.
    EXPECT_EQ(*old, (TDilecSizes{600.5, 300, 0}));
}

TEST_P(DilceSaveTest, RefusedOrFailedCopiesLeaveEverythingAsStoredAndTheRowInEdit)
{
    const int idKorpus = AddKorpusWithParts(false, TestCarcass(), {TestPart("D", 10, 600.5, 300)});
    // Links the carcass part to the catalogue part, making it one of the copies that a size change
    // concerns.
    Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET idDilce = ? WHERE idKorpus = ?"),
        {m_idDilce, idKorpus});
    // The copies are written, then the change fails: nothing of it stays.
    const TDilecCopiesChange failing = [&](int, const TDilecSizes &, const TDilecSizes &now) {
        Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET Delka = ? WHERE idKorpus = ?"),
            {now.Delka, idKorpus});
        // False refuses the save after the copy was already written, so DilceSave has to undo work
        // done inside the callback.
        return false;
    };
    m_dilce->Edit();
    m_dilce->SetValue(QStringLiteral("Delka"), 650);
    // A refusal is reported by the return value, not by an exception.
    EXPECT_FALSE(DilceSave(*m_dilce, Db(false), Db(true), failing));
    EXPECT_EQ(m_dilce->State(), TDatasetState::Edit);
    // The dataset keeps the typed 650 while the table still has 600.5, so the user can correct the
    // row or try again.
    EXPECT_DOUBLE_EQ(m_dilce->AsFloat(QStringLiteral("Delka")), 650);
    EXPECT_DOUBLE_EQ(Stored("Delka"), 600.5);
    EXPECT_DOUBLE_EQ(
        SelectValue(Db(false),
            QStringLiteral("SELECT Delka FROM kd_KorpusDilce WHERE idKorpus = ?"), {idKorpus})
            .toDouble(),
        600.5);

    // A post that fails after the copies were written takes them back too.
    const TDilecCopiesChange writing = [&](int, const TDilecSizes &, const TDilecSizes &now) {
        Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET Delka = ? WHERE idKorpus = ?"),
            {now.Delka, idKorpus});
        return true;
    };
    // Makes the post itself fail, which happens after the callback has written the copies and
    // returned true.
    m_dilce->SetBeforePostHandler([](TDataset &) { throw EKorvelError(QStringLiteral("ne")); });
    EXPECT_THROW(DilceSave(*m_dilce, Db(false), Db(true), writing), EKorvelError);
    EXPECT_DOUBLE_EQ(
        SelectValue(Db(false),
            QStringLiteral("SELECT Delka FROM kd_KorpusDilce WHERE idKorpus = ?"), {idKorpus})
            .toDouble(),
        600.5);
    // An empty handler removes the failing one. The row is still in Edit with 650, so the save can
    // be repeated without a new Edit.
    m_dilce->SetBeforePostHandler({});
    EXPECT_TRUE(DilceSave(*m_dilce, Db(false), Db(true), writing));
    EXPECT_DOUBLE_EQ(Stored("Delka"), 650);
}

TEST_P(DilceSaveTest, UsesCountCarcassPartsAndOrderPartsOfThisCatalogueOnly)
{
    // No carcass or order refers to the part yet, and the question then has no count in it.
    EXPECT_EQ(DilecUseCount(Db(false), Db(true), m_idDilce), 0);
    EXPECT_EQ(KatalogDeleteQuestion(0), QStringLiteral("Opravdu si přejete smazat záznam ?"));
    const int idKorpus = AddKorpusWithParts(false, TestCarcass(), {TestPart("D", 10, 600.5, 300)});
    // The new carcass part has to be given the catalogue key first, as the count goes by idDilce.
    Exec(false, QStringLiteral("UPDATE kd_KorpusDilce SET idDilce = ? WHERE idKorpus = ?"),
        {m_idDilce, idKorpus});
    EXPECT_EQ(DilecUseCount(Db(false), Db(true), m_idDilce), 1);
    EXPECT_TRUE(
        KatalogDeleteQuestion(1).endsWith(QStringLiteral("Opravdu si přejete smazat záznam ?")));
    EXPECT_TRUE(KatalogDeleteQuestion(1).contains(QStringLiteral("(1x)")));

    // Order parts and carcasses count under the catalogue's registered alias, in any case.
    RegisterKatalog(QStringLiteral("MojeKuchyne"));
    // The alias is in small letters, unlike the registered one, and must still count; the carcass
    // added next belongs to another catalogue.
    const int orderKorpus = AddKorpus(true, TestCarcass(), idKorpus, QStringLiteral("mojekuchyne"));
    AddKorpus(true, TestCarcass(), idKorpus, QStringLiteral("Jiná"));
    // Both rows hang on the same order carcass, so it is the DbKorpus of the part row that
    // decides, not that of its carcass.
    for (const char *dbKorpus : {"MOJEKUCHYNE", "Jiná"})
        Exec(true,
            QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, idDilce, DbKorpus)"
                           " VALUES (?, ?, ?)"),
            {orderKorpus, m_idDilce, QString::fromUtf8(dbKorpus)});
    // One carcass part plus the order part under MOJEKUCHYNE make 2; the row under "Jiná" has the
    // same idDilce but means a part of another catalogue.
    EXPECT_EQ(DilecUseCount(Db(false), Db(true), m_idDilce), 2);
    // Two order carcasses carry this idKorpus, but one of them is under "Jiná", which leaves 1.
    EXPECT_EQ(KorpusUseCount(Db(false), Db(true), idKorpus), 1);
}

} // namespace
