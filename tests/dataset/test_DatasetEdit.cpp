// SPDX-License-Identifier: GPL-3.0-or-later
// Edit, insert, post, cancel and delete: one table written by key.
#include "DatasetFixture.h"

#include "base/uErrors.h"
#include "dataset/uMemoryTable.h"

// Drives editing of a dataset from the first change to the stored row, with the TEST_P cases
// taking their engine from the test parameter. A case adds rows through the fixture, opens a
// dataset over them, edits and posts or cancels, then looks at two places: the dataset for its
// state, cursor and values, and the table itself through a separate SELECT. The two must be
// checked apart, because a value can sit in the current row without having been written.
// TSignalLog adds the order in which listeners are told. One plain TEST does the same work on a
// memory table without a database.
class DatasetEdit : public TDatasetTest, public ::testing::WithParamInterface<TEngine>
{
protected:
    // The base fixture learns through this override which engine to use. GetParam works only while
    // a parameterised test is running, so this fixture cannot serve a plain TEST_F.
    TEngine Engine() const override { return GetParam(); }
    // Asks the table by key and bypasses the dataset, so a pending value that was not written does
    // not show up here.
    QString StoredName(int id)
    {
        return SelectValue(
            Db(), QStringLiteral("SELECT Nazev FROM kd_Zakazka WHERE idZakazka = ?"), {id})
            .toString();
    }
    // Takes the lowest key, for tests that did not keep the id returned by AddOrder.
    QString StoredNameOfFirst()
    {
        return SelectValue(
            Db(), QStringLiteral("SELECT Nazev FROM kd_Zakazka ORDER BY idZakazka LIMIT 1"))
            .toString();
    }
};

// Supplies the parameter values for the suite; a TEST_P suite that is not instantiated has no
// tests to run.
KORVEL_ENGINES(DatasetEdit);

TEST_P(DatasetEdit, PostWritesOnlyTheRowByItsKey)
{
    // Two rows are needed: an update that reached beyond its key would change A as well, and the
    // check on A would show it.
    const int a = AddOrder(QStringLiteral("A"));
    const int b = AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    orders->Open();
    // Moves to B, so that an update wrongly aimed at the first row would be noticed.
    orders->Next();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("Kuchyň Novák"));
    orders->SetValue(QStringLiteral("Datum"), QDate(2026, 12, 18));
    // Asked before Post, while both values are still pending in the row.
    EXPECT_TRUE(orders->Modified());
    orders->Post();
    EXPECT_EQ(orders->State(), TDatasetState::Browse);
    EXPECT_EQ(StoredName(b), QStringLiteral("Kuchyň Novák"));
    EXPECT_EQ(StoredName(a), QStringLiteral("A"));
    // A date without a time is stored as text with midnight added: QDate(2026, 12, 18) becomes
    // 2026-12-18T00:00:00.
    EXPECT_EQ(
        SelectValue(Db(), QStringLiteral("SELECT Datum FROM kd_Zakazka WHERE idZakazka = ?"), {b})
            .toString(),
        QStringLiteral("2026-12-18T00:00:00"));
}

TEST_P(DatasetEdit, CancelRestoresTheRowAndWritesNothing)
{
    const int a = AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("X"));
    orders->Cancel();
    // The first check reads the row held by the dataset, where X has to be replaced by A again;
    // the next one reads the table, where X must never have arrived.
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("A"));
    EXPECT_EQ(StoredName(a), QStringLiteral("A"));
}

TEST_P(DatasetEdit, InsertReadsTheNewKeyAndComputedColumnsBack)
{
    const int order = AddOrder(QStringLiteral("Zakázka"));
    AddSheet(order, QStringLiteral("První"));
    auto sheets = Sheets();
    // The parameter is set before Open because the rows are read at that point.
    sheets->SetParam(QStringLiteral("idZakazka"), order);
    sheets->Open();
    sheets->Append();
    EXPECT_EQ(sheets->State(), TDatasetState::Insert);
    // One sheet was stored, so the appended row is number 2. It has its place in the dataset
    // before it is posted.
    EXPECT_EQ(sheets->RecNo(), 2);
    // The new row gets its order explicitly; the statement's parameter of the same name is a
    // separate thing from the column.
    sheets->SetValue(QStringLiteral("idZakazka"), order);
    sheets->SetValue(QStringLiteral("Nazev"), QStringLiteral("Druhý"));
    sheets->Post();
    // The test never sets idZakazkaList, so a key above 0 must have been brought back by Post. The
    // query below then confirms that it is the key of this very row.
    const int key = sheets->AsInteger(QStringLiteral("idZakazkaList"));
    EXPECT_GT(key, 0);
    EXPECT_EQ(key,
        SelectValue(Db(),
            QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE Nazev = ?"),
            {QStringLiteral("Druhý")})
            .toInt());
    // The count comes from the statement, not from the table: read back as 0, not null.
    EXPECT_FALSE(sheets->IsNull(QStringLiteral("PocetKorpusu")));
    EXPECT_EQ(sheets->RecordCount(), 2);
}

TEST_P(DatasetEdit, InsertPutsTheRowBeforeTheCurrentOne)
{
    AddOrder(QStringLiteral("A"));
    AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    orders->Open();
    orders->Next();
    // Created after Open and Next, so the log holds just the signals of Insert.
    TSignalLog log(*orders);
    orders->Insert();
    EXPECT_EQ(orders->RecNo(), 2);
    // The signal counts rows from 0 and RecNo from 1: the new row takes the place of B, which is
    // index 1 and record 2. The row is announced before the state changes, and the cursor signal
    // comes last.
    EXPECT_EQ(log.Take(), QStringList({"insert 1", "state Insert", "data *", "scroll"}));
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("Mezi"));
    orders->Post();
    // Mezi was stored last, yet after Post it stays where it was inserted, between A and B.
    EXPECT_EQ(Column(*orders, QStringLiteral("Nazev")), QStringList({"A", "Mezi", "B"}));
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 3);
}

TEST_P(DatasetEdit, MovingPostsAPendingEditAndDropsAnUntouchedInsert)
{
    const int a = AddOrder(QStringLiteral("A"));
    AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("A2"));
    // Leaving a row with a pending change posts it first, so the table holds A2 although Post was
    // not called.
    orders->Next();
    EXPECT_EQ(orders->State(), TDatasetState::Browse);
    EXPECT_EQ(StoredName(a), QStringLiteral("A2"));

    // The handler fills a new row when it is started. It goes through SetValue like any other
    // change, yet what it sets does not make the row count as changed by the user.
    orders->SetNewRecordHandler(
        [](TDataset &d) { d.SetValue(QStringLiteral("Nazev"), QStringLiteral("Nová")); });
    orders->Append();
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("Nová"));
    orders->First(); // defaults alone are not worth a row
    // The untouched row has to vanish from the dataset and must not reach the table, so both are
    // counted.
    EXPECT_EQ(orders->RecordCount(), 2);
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 2);

    orders->Append();
    // The row again holds nothing but the default name. Here Post is called directly, so the rule
    // for moving away does not apply and the third order is stored.
    orders->Post(); // an explicit post keeps it
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 3);
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("Nová"));
}

TEST_P(DatasetEdit, CancelledInsertReturnsToTheFormerRow)
{
    AddOrder(QStringLiteral("A"));
    AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    orders->Open();
    orders->Next();
    // The cursor stands on B, the last row, and Cancel has to bring it back there once the
    // appended row is gone.
    orders->Append();
    orders->Cancel();
    EXPECT_EQ(orders->RecordCount(), 2);
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("B"));
    orders->First();
    // Inserting before the first row is the other end of the range: the new row takes record 1 and
    // pushes A to 2, and Cancel must find A at 1 again.
    orders->Insert();
    orders->Cancel();
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("A"));
}

TEST_P(DatasetEdit, FailedWriteKeepsTheRowPending)
{
    AddOrder(QStringLiteral("A"));
    // The refusal comes from the database itself, after the dataset has accepted the value, so
    // Post fails in the middle of its write.
    CreateRefusingTrigger(Db(), QStringLiteral("refuse"), QStringLiteral("BEFORE UPDATE"),
        QStringLiteral("kd_Zakazka"), QStringLiteral("zamítnuto"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("B"));
    try {
        orders->Post();
        // Reached when Post returns normally. FAIL ends the test with a return, not an exception,
        // so the handler below does not hide it.
        FAIL() << "the trigger should refuse";
    } catch (const EKorvelError &e) {
        // The text given to the trigger must survive in the exception, since it tells the user why
        // the row was refused.
        EXPECT_TRUE(e.message().contains(QStringLiteral("zamítnuto"))) << e.what();
    }
    // The state stays Edit after the failure, so the user can correct the value and post again, or
    // cancel.
    EXPECT_EQ(orders->State(), TDatasetState::Edit);
    EXPECT_EQ(
        orders->AsString(QStringLiteral("Nazev")), QStringLiteral("B")); // nothing typed is lost
    EXPECT_THROW(orders->Next(), EKorvelError); // nor by moving on
    // Next tries to post first and lets the exception out, so the row is still being edited after
    // the second failure too.
    EXPECT_EQ(orders->State(), TDatasetState::Edit);
}

TEST_P(DatasetEdit, RowDeletedElsewhereIsReportedOnPost)
{
    const int a = AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    // Deletes the row past the dataset, which has already read it and goes on showing it.
    ExecSql(Db(), QStringLiteral("DELETE FROM kd_Zakazka WHERE idZakazka = ?"), {a});
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("B"));
    // For SQL an UPDATE that matches no row is a success, so Post has to detect this case and
    // throw on its own.
    EXPECT_THROW(orders->Post(), EKorvelError);
    // The failed post must not bring the deleted row back by storing it anew.
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 0);
}

TEST_P(DatasetEdit, BeforePostHandlerCanRefuse)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    // The handler refuses by throwing. It runs before the write and sees the pending values, so
    // the empty name is caught while the table still holds A.
    orders->SetBeforePostHandler([](TDataset &d) {
        if (d.AsString(QStringLiteral("Nazev")).isEmpty())
            throw EKorvelError(QStringLiteral("Název musí být vyplněn."));
    });
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QString());
    EXPECT_THROW(orders->Post(), EKorvelError);
    // A refusal by the handler ends like one by the database: the row remains in edit.
    EXPECT_EQ(orders->State(), TDatasetState::Edit);
    EXPECT_EQ(StoredNameOfFirst(), QStringLiteral("A"));
}

TEST_P(DatasetEdit, DeleteRemovesTheRowAndMovesToTheNext)
{
    AddOrder(QStringLiteral("A"));
    const int b = AddOrder(QStringLiteral("B"));
    AddOrder(QStringLiteral("C"));
    auto orders = Orders();
    orders->Open();
    orders->Next();
    TSignalLog log(*orders);
    orders->Delete();
    // Index 1 is B, counted from 0. C moves up into that index and becomes current, which is why a
    // scroll signal follows although no move was asked for.
    EXPECT_EQ(log.Take(), QStringList({"remove 1", "delete", "data *", "scroll"}));
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("C"));
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 2);
    // The count of 2 alone would not tell which row went; this one asks for the key of B.
    EXPECT_EQ(SelectValue(
                  Db(), QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka WHERE idZakazka = ?"), {b})
                  .toInt(),
        0);
    orders->Delete();
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")),
        QStringLiteral("A")); // the last row went: back one
    orders->Delete();
    EXPECT_TRUE(orders->IsEmpty());
    // With no row left there is nothing to delete, and the call throws instead of passing
    // silently.
    EXPECT_THROW(orders->Delete(), EKorvelError);
}

TEST_P(DatasetEdit, DeleteFailureCarriesTheDatabaseMessage)
{
    AddOrder(QStringLiteral("A"));
    CreateRefusingTrigger(Db(), QStringLiteral("keep"), QStringLiteral("BEFORE DELETE"),
        QStringLiteral("kd_Zakazka"), QStringLiteral("chráněno"));
    auto orders = Orders();
    orders->Open();
    try {
        orders->Delete();
        FAIL();
    } catch (const EKorvelError &e) {
        // The message opens with a fixed sentence closed by a carriage return, and the text of the
        // database is found further on. Code that splits the message relies on this form.
        EXPECT_TRUE(
            e.message().startsWith(QStringLiteral("Nepodařilo se odstranit data z databáze!\r")));
        EXPECT_TRUE(e.message().contains(QStringLiteral("chráněno")));
    }
    // The table kept its row, so the dataset must not have dropped its own.
    EXPECT_EQ(orders->RecordCount(), 1);
}

TEST_P(DatasetEdit, ReadOnlyDatasetsRefuseChanges)
{
    AddOrder(QStringLiteral("A"));
    // Without SetUpdateTable the dataset has no table and key to write by, so it can be read but
    // not changed.
    TQueryDataset plain(Db(), QStringLiteral("SELECT * FROM kd_Zakazka"));
    plain.Open();
    EXPECT_FALSE(plain.CanModify());
    EXPECT_THROW(plain.Edit(), EKorvelError);
    EXPECT_THROW(
        plain.SetValue(QStringLiteral("Nazev"), QStringLiteral("B")), EKorvelError); // browse state
    // The other way to the same refusal: a dataset that could be written is switched to read-only
    // before it is opened.
    auto orders = Orders();
    orders->SetReadOnly(true);
    orders->Open();
    EXPECT_THROW(orders->Append(), EKorvelError);
    EXPECT_THROW(orders->Delete(), EKorvelError);
    EXPECT_EQ(Count(QStringLiteral("kd_Zakazka")), 1);
}

TEST_P(DatasetEdit, UnsafeTableNamesAreRefused)
{
    // Table and column names cannot be bound as parameters in SQL. They have to stand in the
    // statement text, so SetUpdateTable refuses anything that is not a plain name, for the table
    // and for the key alike.
    TQueryDataset dataset(Db(), QStringLiteral("SELECT * FROM kd_Zakazka"));
    EXPECT_THROW(dataset.SetUpdateTable(
                     QStringLiteral("kd_Zakazka; DROP TABLE kd_Sklad"), QStringLiteral("id")),
        EKorvelError);
    EXPECT_THROW(
        dataset.SetUpdateTable(QStringLiteral("kd_Zakazka"), QStringLiteral("id--")), EKorvelError);
}

TEST_P(DatasetEdit, HostileTextIsStoredLiterally)
{
    auto orders = Orders();
    orders->Open();
    // The quotes, the semicolon and the comment mark would each alter a statement if the text were
    // pasted into it.
    const QString hostile = QStringLiteral("O'Brien\"; DELETE FROM kd_Zakazka;--");
    orders->Append();
    orders->SetValue(QStringLiteral("Nazev"), hostile);
    orders->Post();
    // The key read back by Post leads to the stored row, whose text must match character by
    // character.
    EXPECT_EQ(StoredName(orders->AsInteger(QStringLiteral("idZakazka"))), hostile);
}

TEST_P(DatasetEdit, WrongNumbersAreRefusedWithACzechMessage)
{
    ExecSql(Db(), QStringLiteral("INSERT INTO kd_Sklad (Delka) VALUES (100)"));
    TQueryDataset stock(Db(), QStringLiteral("SELECT * FROM kd_Sklad"));
    stock.SetUpdateTable(QStringLiteral("kd_Sklad"), QStringLiteral("idSklad"));
    stock.Open();
    stock.Edit();
    // The text is checked when it is set, not when it is posted. The refusal leaves the edit open,
    // so the calls below carry on in the same row.
    EXPECT_THROW(stock.SetValue(QStringLiteral("Delka"), QStringLiteral("dlouhá")), EKorvelError);
    stock.SetValue(QStringLiteral("Delka"), QStringLiteral("2070,5")); // typed in the Czech locale
    stock.SetValue(QStringLiteral("Pocet"), QString()); // an empty text clears
    stock.Post();
    EXPECT_DOUBLE_EQ(
        SelectValue(Db(), QStringLiteral("SELECT Delka FROM kd_Sklad")).toDouble(), 2070.5);
    // Cleared means NULL in the table, not 0 and not an empty text.
    EXPECT_TRUE(SelectValue(Db(), QStringLiteral("SELECT Pocet FROM kd_Sklad")).isNull());
}

// Needs no engine, hence a plain TEST outside the parameterised suite.
TEST(MemoryTable, HoldsRowsUntilClosed)
{
    TMemoryTable table;
    table.AddField(QStringLiteral("Id"), TFieldType::Integer);
    table.AddField(QStringLiteral("Nazev"), TFieldType::String, 50);
    table.SetKeyField(QStringLiteral("Id"));
    EXPECT_THROW(table.Append(), EKorvelError); // closed
    table.Open();
    // Values are given in the order in which the fields were added: Id, then Nazev.
    table.AppendRecord({1, QStringLiteral("A")});
    table.AppendRecord({2, QStringLiteral("B")});
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.AsString(QStringLiteral("Nazev")),
        QStringLiteral("B")); // the cursor is on the new row
    table.First();
    table.Edit();
    table.SetValue(QStringLiteral("Nazev"), QStringLiteral("A2"));
    table.Post();
    // Searches the field named by SetKeyField, and moves the cursor to B so that Delete takes that
    // row.
    EXPECT_TRUE(table.LocateKey(2));
    table.Delete();
    EXPECT_EQ(Column(table, QStringLiteral("Nazev")), QStringList({"A2"}));
    EXPECT_THROW(table.AddField(QStringLiteral("X"), TFieldType::Integer), EKorvelError); // open
    table.Close();
    // Closing drops the rows but keeps the structure: the reopened table is empty and still has
    // its two fields.
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.FieldCount(), 2);
}

TEST_P(DatasetEdit, RefreshPostsAndCloseDiscards)
{
    const int a = AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("A2"));
    // Refresh reads the rows again, which would lose the pending A2, so it posts first.
    orders->Refresh();
    EXPECT_EQ(StoredName(a), QStringLiteral("A2"));
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("A3"));
    // Close does not post: A3 is dropped and the table keeps A2. Callers who want the change kept
    // must post before closing.
    orders->Close();
    EXPECT_EQ(StoredName(a), QStringLiteral("A2"));
    EXPECT_EQ(orders->State(), TDatasetState::Inactive);
}

TEST_P(DatasetEdit, PostTellsStateDataAndPost)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("B"));
    // Starts after Edit and SetValue, so their signals stay out of the list.
    TSignalLog log(*orders);
    orders->Post();
    // The state changes first, so a listener told of the post finds the dataset back in Browse.
    EXPECT_EQ(log.Take(), QStringList({"state Browse", "data *", "post"}));
}

TEST_P(DatasetEdit, StoredAssignmentSurvivesCancel)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("B"));
    // Sets a value as if it were already stored. Cancel takes Nazev from B back to A but leaves
    // Popis alone, and nothing is written to the table by this call.
    orders->AssignStored(QStringLiteral("Popis"), QStringLiteral("uloženo jinde"));
    orders->Cancel();
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("A"));
    EXPECT_EQ(orders->AsString(QStringLiteral("Popis")), QStringLiteral("uloženo jinde"));
    EXPECT_TRUE(
        SelectValue(Db(), QStringLiteral("SELECT Popis FROM kd_Zakazka")).isNull()); // not written
}

TEST_P(DatasetEdit, OldValueIsTheRowAsReadUntilPosted)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    const QString nazev = QStringLiteral("Nazev");
    EXPECT_EQ(orders->OldValue(nazev).toString(), QStringLiteral("A"));
    orders->Edit();
    EXPECT_FALSE(orders->FieldModified(nazev));
    orders->SetValue(nazev, QStringLiteral("B"));
    // Changed twice on purpose: the old value must be A, the one read from the table, not B, the
    // one before the last change.
    orders->SetValue(nazev, QStringLiteral("C"));
    EXPECT_TRUE(orders->FieldModified(nazev));
    EXPECT_FALSE(orders->FieldModified(QStringLiteral("Datum")));
    EXPECT_EQ(orders->OldValue(nazev).toString(), QStringLiteral("A"));
    EXPECT_EQ(orders->AsString(nazev), QStringLiteral("C"));
    orders->Post();
    // Post makes C the new starting point, so the old value moves on and the field no longer
    // counts as modified.
    EXPECT_EQ(orders->OldValue(nazev).toString(), QStringLiteral("C"));
    EXPECT_FALSE(orders->FieldModified(nazev));
}

TEST_P(DatasetEdit, NewRowHasNoOldValue)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    orders->Append();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("N"));
    // Nothing was read for this row, so the old value is null even though the field now holds N.
    EXPECT_TRUE(orders->OldValue(QStringLiteral("Nazev")).isNull());
    orders->Cancel();
    // After Cancel the cursor is back on A, a row that was read and has an old value.
    EXPECT_EQ(orders->OldValue(QStringLiteral("Nazev")).toString(), QStringLiteral("A"));
}

TEST_P(DatasetEdit, ListsWithoutAnOrderOfTheirOwnComeByKeyAlsoAfterAnUpdate)
{
    // Added in this order, the rows get rising keys, so order by key reads A B C.
    for (const char *name : {"A", "B", "C"})
        AddOrder(QString::fromLatin1(name));
    // A server stores an updated row anew, at the end of its table.
    ExecSql(Db(), QStringLiteral("UPDATE kd_Zakazka SET Popis = 'změna' WHERE Nazev = 'A'"));
    // An ORDER BY inside a subselect or a quoted text does not order the list, so those statements
    // still come by key. One that belongs to the outer statement is respected, also in lower case
    // and with a line break between its two words.
    const struct
    {
        const char *sql;
        const char *names;
    } cases[] = {
        {"SELECT * FROM kd_Zakazka", "A B C"},
        {"SELECT *, (SELECT Nazev FROM kd_Zakazka z ORDER BY z.idZakazka DESC LIMIT 1) AS Posledni "
         "FROM kd_Zakazka",
            "A B C"},
        {"SELECT * FROM kd_Zakazka WHERE Nazev <> 'order by'", "A B C"},
        {"SELECT * FROM kd_Zakazka ORDER BY Nazev DESC", "C B A"},
        {"select * from kd_Zakazka order\r\nby Nazev desc", "C B A"},
    };
    for (const auto &c : cases) {
        auto orders = Orders(QString::fromLatin1(c.sql));
        orders->Open();
        QStringList names;
        for (orders->First(); !orders->Eof(); orders->Next())
            names << orders->AsString(QStringLiteral("Nazev"));
        // The statement is added to the message, as the loop would not otherwise show which case
        // failed.
        EXPECT_EQ(names.join(QLatin1Char(' ')), QString::fromLatin1(c.names)) << c.sql;
    }
}
