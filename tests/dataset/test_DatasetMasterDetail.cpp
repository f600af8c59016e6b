// SPDX-License-Identifier: GPL-3.0-or-later
// A detail dataset follows its master's current row; pending rows are posted on moves.
#include "DatasetFixture.h"

#include "base/uErrors.h"

// Links a dataset of sheets to a dataset of orders and checks that the detail shows the sheets of
// the master's current order. SetUp stores two orders, with sheets 1a and 1b under the first and
// 2a under the second, and opens the master before the detail. A move in the master first posts
// what is pending in the detail and then reopens it with the new key; if that post fails, the move
// fails too. The tests share both datasets and start on the first order.
class DatasetMasterDetail : public TDatasetTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the rows below need its database.
        TDatasetTest::SetUp();
        m_first = AddOrder(QStringLiteral("První"));
        m_second = AddOrder(QStringLiteral("Druhá"));
        AddSheet(m_first, QStringLiteral("1a"));
        AddSheet(m_first, QStringLiteral("1b"));
        AddSheet(m_second, QStringLiteral("2a"));
        m_orders = Orders();
        m_sheets = Sheets();
        m_sheets->SetMaster(
            m_orders.get(), QStringLiteral("idZakazka"), QStringLiteral("idZakazka"));
        // Sorting by name makes the expected lists independent of the order in which the rows are
        // read.
        m_sheets->SetSort(QStringLiteral("Nazev"));
        m_orders->Open();
        m_sheets->Open();
    }

    QStringList SheetNames() const { return Column(*m_sheets, QStringLiteral("Nazev")); }

    int m_first = 0;
    int m_second = 0;
    // Members are destroyed in reverse order, so the detail goes before the master it is linked
    // to.
    std::unique_ptr<TQueryDataset> m_orders;
    std::unique_ptr<TQueryDataset> m_sheets;
};

TEST_F(DatasetMasterDetail, DetailReopensWhenTheMasterRowChanges)
{
    EXPECT_EQ(SheetNames(), QStringList({"1a", "1b"}));
    m_orders->Next();
    EXPECT_EQ(SheetNames(), QStringList({"2a"}));
    EXPECT_EQ(m_sheets->Param(QStringLiteral("idZakazka")).toInt(), m_second);
    m_orders->Prior();
    EXPECT_EQ(SheetNames(), QStringList({"1a", "1b"}));
    // Closing the master leaves the detail open but without rows, so whatever shows it keeps its
    // columns.
    m_orders->Close();
    EXPECT_TRUE(m_sheets->Active());
    EXPECT_TRUE(m_sheets->IsEmpty());
}

TEST_F(DatasetMasterDetail, DetailOpenedLaterTakesTheCurrentMasterRow)
{
    auto sheets = Sheets();
    // The master moves before the link exists, so the detail cannot learn the row from a signal
    // and must ask for it when it opens.
    m_orders->Last();
    sheets->SetMaster(m_orders.get(), QStringLiteral("idZakazka"), QStringLiteral("idZakazka"));
    sheets->Open();
    EXPECT_EQ(Column(*sheets, QStringLiteral("Nazev")), QStringList({"2a"}));
}

TEST_F(DatasetMasterDetail, PendingDetailEditIsPostedBeforeTheMasterMoves)
{
    m_sheets->Edit();
    m_sheets->SetValue(QStringLiteral("Nazev"), QStringLiteral("1a upravený"));
    m_orders->Next();
    // Asks the table, because the detail has already been reopened for the second order and no
    // longer holds the changed sheet.
    EXPECT_EQ(
        SelectValue(Db(), QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE Nazev = ?"),
            {QStringLiteral("1a upravený")})
            .toInt(),
        1);
    EXPECT_EQ(m_sheets->State(), TDatasetState::Browse);
    EXPECT_EQ(SheetNames(), QStringList({"2a"}));
}

TEST_F(DatasetMasterDetail, DetailThatCannotBePostedKeepsTheMasterWhereItIs)
{
    // RAISE(ABORT, ...) is SQLite syntax, so this test depends on the fixture running on that
    // engine.
    ExecSql(Db(),
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON kd_ZakazkaList "
                       "BEGIN SELECT RAISE(ABORT, 'zamítnuto'); END"));
    m_sheets->Edit();
    m_sheets->SetValue(QStringLiteral("Nazev"), QStringLiteral("X"));
    // The refused post stops the move before it happens. Otherwise the detail would be reopened
    // for another order and the typed X would be lost.
    EXPECT_THROW(m_orders->Next(), EKorvelError);
    EXPECT_EQ(m_orders->RecNo(), 1);
    EXPECT_EQ(m_sheets->State(), TDatasetState::Edit);
    EXPECT_EQ(m_sheets->AsString(QStringLiteral("Nazev")), QStringLiteral("X"));
}

TEST_F(DatasetMasterDetail, NewMasterRowGetsItsDetailsAfterPosting)
{
    m_orders->Append();
    EXPECT_TRUE(m_sheets->IsEmpty()); // a row without a key has no details
    m_orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("Třetí"));
    m_orders->Post();
    const int key = m_orders->AsInteger(QStringLiteral("idZakazka"));
    // Post gives the new order its key, and the detail takes it over although the master's cursor
    // did not move.
    EXPECT_EQ(m_sheets->Param(QStringLiteral("idZakazka")).toInt(), key);
    m_sheets->Append();
    m_sheets->SetValue(QStringLiteral("idZakazka"), m_orders->KeyValue());
    m_sheets->SetValue(QStringLiteral("Nazev"), QStringLiteral("3a"));
    // Leaving the new order posts 3a under its key; Last then returns to that order, which has the
    // highest key.
    m_orders->First(); // posts the sheet on the way
    m_orders->Last();
    EXPECT_EQ(SheetNames(), QStringList({"3a"}));
}

TEST_F(DatasetMasterDetail, MasterRefreshReopensTheDetail)
{
    // Goes straight into the table, so the open detail goes on showing two sheets until it is read
    // again.
    AddSheet(m_first, QStringLiteral("1c"));
    EXPECT_EQ(SheetNames(), QStringList({"1a", "1b"}));
    m_orders->Refresh();
    EXPECT_EQ(SheetNames(), QStringList({"1a", "1b", "1c"}));
}

TEST_F(DatasetMasterDetail, ChainOfThreeFollowsTheTop)
{
    // The carcass hangs under 2a, a sheet of the second order. The third level is therefore empty
    // at first and fills when the top moves, passing through the sheets.
    const int sheet = SelectValue(
        Db(), QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE Nazev = '2a'"))
                          .toInt();
    ExecSql(Db(),
        QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (?, 'K1')"),
        {sheet});
    TQueryDataset carcasses(Db(),
        QStringLiteral("select * from kd_ZakazkaKorpus where idZakazkaList = :idZakazkaList"));
    carcasses.SetUpdateTable(QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("idZakazkaKorpus"));
    carcasses.SetMaster(
        m_sheets.get(), QStringLiteral("idZakazkaList"), QStringLiteral("idZakazkaList"));
    carcasses.Open();
    EXPECT_TRUE(carcasses.IsEmpty());
    m_orders->Next();
    EXPECT_EQ(Column(carcasses, QStringLiteral("EvCislo")), QStringList({"K1"}));
    // The count is computed by the statement of the sheets and sees the one carcass.
    EXPECT_EQ(m_sheets->AsInteger(QStringLiteral("PocetKorpusu")), 1);
    m_orders->First();
    EXPECT_TRUE(carcasses.IsEmpty());
}

TEST_F(DatasetMasterDetail, DetailOutlivingItsMasterIsSafe)
{
    // Destroys the master first, against the usual order. The detail has to forget its pointer, or
    // the refresh below would reach a destroyed object.
    m_orders.reset();
    EXPECT_EQ(m_sheets->Master(), nullptr);
    m_sheets->Refresh();
    EXPECT_TRUE(m_sheets->Active());
}
