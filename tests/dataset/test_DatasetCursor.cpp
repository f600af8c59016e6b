// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, moving the cursor, typed values with nulls, field metadata, signals.
#include "DatasetFixture.h"

#include "base/uErrors.h"

// Checks what a reader of a query dataset relies on: where the cursor stands, how nulls and typed
// values read, where field descriptions come from, and which signals arrive in what order. The
// tests add rows through the fixture's builders or plain SQL and then open a dataset over the same
// connection. Some tests stop at the failure paths, where Open must raise and leave the dataset
// closed. Reopening is covered as well, since callers may hold field pointers across it.
class DatasetCursor : public TDatasetTest
{
};

TEST_F(DatasetCursor, WalksAllRowsWithEofAndBof)
{
    for (const char *name : {"A", "B", "C"})
        AddOrder(QString::fromUtf8(name));
    auto orders = Orders();
    orders->Open();
    ASSERT_EQ(orders->State(), TDatasetState::Browse);
    EXPECT_EQ(orders->RecordCount(), 3);
    EXPECT_EQ(orders->RecNo(), 1);
    EXPECT_TRUE(orders->Bof());
    EXPECT_FALSE(orders->Eof());

    QStringList seen;
    // Eof turns true only when Next finds no further row, not on arrival at the last one;
    // otherwise this loop would end before it had read C. Bof mirrors this in the backward loop
    // below.
    for (orders->First(); !orders->Eof(); orders->Next())
        seen << orders->AsString(QStringLiteral("Nazev"));
    EXPECT_EQ(seen, QStringList({"A", "B", "C"}));
    EXPECT_EQ(orders->RecNo(), 3); // the cursor stays on the last row

    seen.clear();
    for (orders->Last(); !orders->Bof(); orders->Prior())
        seen << orders->AsString(QStringLiteral("Nazev"));
    EXPECT_EQ(seen, QStringList({"C", "B", "A"}));

    orders->SetRecNo(2);
    EXPECT_EQ(orders->AsString(QStringLiteral("nazev")), QStringLiteral("B")); // names ignore case
    // From row 2 a move by 5 is cut short at the last row, 3, and sets Eof as a failed Next would.
    orders->MoveBy(5);
    EXPECT_EQ(orders->RecNo(), 3);
    EXPECT_TRUE(orders->Eof());
}

TEST_F(DatasetCursor, EmptyResultIsBothEofAndBof)
{
    auto orders = Orders();
    orders->Open();
    EXPECT_TRUE(orders->IsEmpty());
    EXPECT_TRUE(orders->Eof());
    EXPECT_TRUE(orders->Bof());
    // Record numbers start at 1, so 0 stands for no current row.
    EXPECT_EQ(orders->RecNo(), 0);
    orders->Next();
    EXPECT_TRUE(orders->Eof());
    // The fields exist even without rows and read as null, so code that shows the current record
    // needs no special case for an empty result.
    EXPECT_TRUE(orders->FieldByName(QStringLiteral("Nazev")).IsNull());
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QString());
}

TEST_F(DatasetCursor, NullsReadAsZeroEmptyAndFalse)
{
    // Names only one column, so the others get NULL as well. This row has the lower key and
    // therefore comes first in the ordered result.
    ExecSql(Db(), QStringLiteral("INSERT INTO kd_Sklad (Dekor) VALUES (NULL)"));
    ExecSql(Db(),
        QStringLiteral("INSERT INTO kd_Sklad (Delka, Pocet, Dekor, Unicolor, Cena) "
                       "VALUES (2800.5, 3, 'Buk', 1, 0)"));
    TQueryDataset stock(Db(), QStringLiteral("SELECT * FROM kd_Sklad ORDER BY idSklad"));
    stock.Open();
    for (const char *name : {"Delka", "Pocet", "Dekor", "Unicolor", "Cena"})
        EXPECT_TRUE(stock.IsNull(QString::fromUtf8(name))) << name;
    EXPECT_EQ(stock.AsFloat(QStringLiteral("Delka")), 0.0);
    EXPECT_EQ(stock.AsInteger(QStringLiteral("Pocet")), 0);
    EXPECT_EQ(stock.AsString(QStringLiteral("Dekor")), QString());
    EXPECT_FALSE(stock.AsBoolean(QStringLiteral("Unicolor")));
    // A null has no zero date to fall back on; it reads as an invalid QDateTime, which callers
    // have to test for.
    EXPECT_FALSE(stock.AsDateTime(QStringLiteral("Dekor")).isValid());

    stock.Next();
    EXPECT_DOUBLE_EQ(stock.AsFloat(QStringLiteral("Delka")), 2800.5);
    EXPECT_EQ(stock.AsString(QStringLiteral("Delka")), QStringLiteral("2800,5")); // Czech separator
    EXPECT_EQ(stock.AsInteger(QStringLiteral("Pocet")), 3);
    EXPECT_TRUE(stock.AsBoolean(QStringLiteral("Unicolor")));
    EXPECT_FALSE(stock.IsNull(QStringLiteral("Cena"))); // zero is not null
}

TEST_F(DatasetCursor, FieldMetadataComesFromTheTableDescription)
{
    auto orders = Orders();
    orders->Open();
    struct TCase
    {
        const char *name;
        TFieldType type;
        int size;
    };
    // Only the string column carries a size, its declared length of 255; the other types report 0.
    for (const TCase &c :
        {TCase{"idZakazka", TFieldType::Integer, 0}, TCase{"Nazev", TFieldType::String, 255},
            TCase{"Datum", TFieldType::DateTime, 0}, TCase{"Popis", TFieldType::Memo, 0}}) {
        const TDatasetField &field = orders->FieldByName(QString::fromUtf8(c.name));
        EXPECT_EQ(field.DataType(), c.type) << c.name;
        EXPECT_EQ(field.Size(), c.size) << c.name;
        EXPECT_FALSE(field.IsCalculated());
    }
    EXPECT_TRUE(orders->FieldByName(QStringLiteral("Popis")).IsMemo());
    EXPECT_FALSE(orders->FieldByName(QStringLiteral("Nazev")).IsMemo());
    // The two look-ups differ on an unknown name: FieldByName raises, while FindField answers a
    // null pointer that the caller must check.
    EXPECT_THROW(orders->FieldByName(QStringLiteral("Neni")), EKorvelError);
    EXPECT_EQ(orders->FindField(QStringLiteral("Neni")), nullptr);
}

TEST_F(DatasetCursor, StatementColumnsOutsideTheTableTakeTheDriverType)
{
    const int order = AddOrder(QStringLiteral("Kuchyň"));
    AddSheet(order, QStringLiteral("List 1"));
    auto sheets = Sheets();
    sheets->SetParam(QStringLiteral("idZakazka"), order);
    sheets->Open();
    ASSERT_EQ(sheets->RecordCount(), 1);
    // PocetKorpusu is a subquery in the statement, so the description of kd_ZakazkaList cannot
    // supply its type. The sheet has no carcasses, which makes the count 0 and not null.
    EXPECT_EQ(sheets->FieldByName(QStringLiteral("PocetKorpusu")).DataType(), TFieldType::Integer);
    EXPECT_EQ(sheets->AsInteger(QStringLiteral("PocetKorpusu")), 0);
}

TEST_F(DatasetCursor, DatesReadFromIsoTextAndShowInTheLocale)
{
    AddOrder(QStringLiteral("A"), QStringLiteral("2026-03-07T00:00:00"));
    auto orders = Orders();
    orders->Open();
    // The stored text has a time part of midnight; the display text below shows the date alone.
    EXPECT_EQ(orders->AsDateTime(QStringLiteral("Datum")).date(), QDate(2026, 3, 7));
    EXPECT_EQ(
        orders->FieldByName(QStringLiteral("Datum")).DisplayText(), QStringLiteral("07.03.2026"));
}

TEST_F(DatasetCursor, BadStatementRaisesAndStaysClosed)
{
    TQueryDataset bad(Db(), QStringLiteral("SELECT * FROM kd_Neni"));
    EXPECT_THROW(bad.Open(), EKorvelError);
    // The error must leave no half-open state behind, so that the dataset can be given another
    // statement and opened again.
    EXPECT_FALSE(bad.Active());
    EXPECT_EQ(bad.State(), TDatasetState::Inactive);
}

TEST_F(DatasetCursor, HostileParameterIsComparedLiterally)
{
    const QString hostile = QStringLiteral("'); DROP TABLE kd_Sklad;--");
    AddOrder(hostile);
    AddOrder(QStringLiteral("Jiná"));
    TQueryDataset found(Db(), QStringLiteral("SELECT * FROM kd_Zakazka WHERE Nazev = :Nazev"));
    found.SetParam(QStringLiteral("Nazev"), hostile);
    found.Open();
    // Two orders exist, so a single match shows that the whole text was compared as a value.
    EXPECT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.AsString(QStringLiteral("Nazev")), hostile);
    EXPECT_EQ(Count(QStringLiteral("kd_Sklad")), 0); // the table is still there
}

TEST_F(DatasetCursor, ParameterNamesSkipQuotedTextAndCasts)
{
    // Never opened, so table t need not exist: the names come from the statement's text alone. The
    // quoted ':neni' and the cast ::text are passed over, :id is listed once despite two uses, and
    // :idList is not cut short to :id.
    TQueryDataset dataset(Db(),
        QStringLiteral("SELECT ':neni' AS a, x::text FROM t WHERE a = :id AND b = :id "
                       "AND c = :idList"));
    EXPECT_EQ(dataset.ParamNames(), QStringList({"id", "idList"}));
}

TEST_F(DatasetCursor, SignalsTellOpenScrollEditAndClose)
{
    AddOrder(QStringLiteral("A"));
    AddOrder(QStringLiteral("B"));
    auto orders = Orders();
    // Connected before Open, so the opening signals are caught too. Each Take empties the log, and
    // every check sees just the step before it.
    TSignalLog log(*orders);
    orders->Open();
    EXPECT_EQ(log.Take(), QStringList({"state Browse", "open", "data *", "scroll"}));
    orders->Next();
    EXPECT_EQ(log.Take(), QStringList({"data *", "scroll"}));
    orders->Next(); // already on the last row: no move, no signal
    EXPECT_EQ(log.Take(), QStringList());
    orders->Edit();
    orders->SetValue(QStringLiteral("Nazev"), QStringLiteral("B2"));
    EXPECT_EQ(log.Take(), QStringList({"state Edit", "data Nazev"}));
    orders->Cancel();
    // Cancel restores the whole row, hence "data *", but the cursor has not moved and no scroll
    // follows.
    EXPECT_EQ(log.Take(), QStringList({"state Browse", "data *"}));
    EXPECT_EQ(orders->AsString(QStringLiteral("Nazev")), QStringLiteral("B"));
    orders->Close();
    // Closing ends with the same "data *" and "scroll" as opening, so a listener bound to the
    // current row also learns that it is gone.
    EXPECT_EQ(log.Take(), QStringList({"state Inactive", "close", "data *", "scroll"}));
}

TEST_F(DatasetCursor, FieldsSurviveReopeningWithAnotherStatement)
{
    AddOrder(QStringLiteral("A"));
    auto orders = Orders();
    orders->Open();
    // Both pointers are kept across the change of statement. Nazev is in the new statement too and
    // must stay the same object, while Popis drops out.
    TDatasetField *name = &orders->FieldByName(QStringLiteral("Nazev"));
    TDatasetField *memo = &orders->FieldByName(QStringLiteral("Popis"));
    name->SetDisplayLabel(QStringLiteral("Název"));
    orders->SetSql(QStringLiteral("SELECT idZakazka, Nazev FROM kd_Zakazka"));
    orders->Open();
    EXPECT_EQ(
        &orders->FieldByName(QStringLiteral("Nazev")), name); // the same field, its title kept
    EXPECT_EQ(name->DisplayLabel(), QStringLiteral("Název"));
    EXPECT_EQ(orders->FindField(QStringLiteral("Popis")), nullptr);
    // The dataset no longer finds this field by name, yet the object has to stay alive for whoever
    // still holds it.
    EXPECT_TRUE(memo->IsNull()); // a field held from before reads null instead of crashing
}

TEST_F(DatasetCursor, CalculatedNameTakenByAColumnIsRefused)
{
    auto orders = Orders();
    orders->AddCalcField(QStringLiteral("Nazev"), TFieldType::String);
    // The clash shows up here and not in AddCalcField, because the statement's columns become
    // known only on opening.
    EXPECT_THROW(orders->Open(), EKorvelError);
    EXPECT_FALSE(orders->Active());
}
