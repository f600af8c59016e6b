// SPDX-License-Identifier: GPL-3.0-or-later
// Calculated fields: evaluated per row on first read, again after changes,
// with a handler that can be suspended and may store values back.
#include "DatasetFixture.h"

#include "base/uErrors.h"
#include "dataset/uMemoryTable.h"

namespace {

// Pins down when a calculation handler runs, what it may change and what an observer notices of
// it. The memory-table tests take rows from Boards, which adds the fields before opening and
// leaves the cursor on the first row; each then installs a handler and reads values. Handlers that
// count their calls show whether a read used the kept value or calculated anew. The last test
// repeats the idea on a query dataset, where the handler also writes to the database.
std::unique_ptr<TMemoryTable> Boards(std::initializer_list<std::pair<double, double>> sizes)
{
    auto table = std::make_unique<TMemoryTable>();
    table->AddField(QStringLiteral("Delka"), TFieldType::Float);
    table->AddField(QStringLiteral("Sirka"), TFieldType::Float);
    table->AddCalcField(QStringLiteral("Plocha"), TFieldType::Float, QStringLiteral("Plocha (m2)"));
    table->Open();
    for (const auto &[length, width] : sizes)
        table->AppendRecord({length, width});
    table->First();
    return table;
}

} // namespace

TEST(DatasetCalc, EvaluatedOncePerRowUntilTheRowChanges)
{
    auto table = Boards({{2000, 1000}, {1000, 500}, {3000, 1000}});
    int calls = 0;
    table->SetCalcHandler([&](TDataset &d) {
        ++calls;
        d.SetValue(QStringLiteral("Plocha"),
            d.AsFloat(QStringLiteral("Delka")) * d.AsFloat(QStringLiteral("Sirka")) / 1e6);
    });
    const TDatasetField &area = table->FieldByName(QStringLiteral("Plocha"));
    EXPECT_TRUE(area.IsCalculated());
    EXPECT_EQ(area.DisplayLabel(), QStringLiteral("Plocha (m2)"));
    // Reading the column calculates all three rows: 2000 x 1000 / 1e6 gives 2, 1000 x 500 / 1e6
    // gives 0.5, and the third gives 3. The single read that follows finds the first row's value
    // kept, so the count stays at 3.
    EXPECT_EQ(Column(*table, QStringLiteral("Plocha")), QStringList({"2", "0,5", "3"}));
    EXPECT_EQ(calls, 3);
    EXPECT_DOUBLE_EQ(table->AsFloat(QStringLiteral("Plocha")), 2.0);
    EXPECT_EQ(calls, 3);

    table->Edit();
    table->SetValue(QStringLiteral("Sirka"), 500);
    EXPECT_DOUBLE_EQ(table->AsFloat(QStringLiteral("Plocha")), 1.0); // recalculated while editing
    table->Post();
    // The changed width cost one more call, made by the read during editing; Post itself did not
    // run the handler.
    EXPECT_EQ(calls, 4);
}

TEST(DatasetCalc, HandlerSeesTheRowBeingCalculatedNotTheCurrentOne)
{
    auto table = Boards({{2000, 1000}, {1000, 500}});
    table->SetCalcHandler([](TDataset &d) {
        EXPECT_EQ(d.State(), TDatasetState::CalcFields);
        d.SetValue(QStringLiteral("Plocha"), d.AsFloat(QStringLiteral("Delka")));
    });
    TSignalLog log(*table);
    // RowValue counts rows from zero while RecNo counts from one, so this asks for the second row
    // with the cursor on the first. A handler that saw the current row would answer 2000 instead
    // of 1000.
    EXPECT_DOUBLE_EQ(
        table->RowValue(1, table->FieldByName(QStringLiteral("Plocha"))).toDouble(), 1000.0);
    EXPECT_EQ(table->RecNo(), 1);
    EXPECT_EQ(table->State(), TDatasetState::Browse);
    EXPECT_EQ(log.Take(), QStringList()); // calculation moves nothing and tells nobody
}

TEST(DatasetCalc, SuspendedHandlerKeepsTheValues)
{
    auto table = Boards({{2000, 1000}});
    int calls = 0;
    // The value stored is the call number, so each read tells which run of the handler produced
    // it.
    table->SetCalcHandler([&](TDataset &d) { d.SetValue(QStringLiteral("Plocha"), ++calls); });
    EXPECT_EQ(table->AsInteger(QStringLiteral("Plocha")), 1);
    {
        TCalcSuspend suspend(*table);
        EXPECT_FALSE(table->CalcEnabled());
        table->Edit();
        table->SetValue(QStringLiteral("Delka"), 10);
        // The edit has made the value stale, yet while suspended the dataset shows the old one
        // instead of a blank.
        EXPECT_EQ(table->AsInteger(QStringLiteral("Plocha")), 1);
        table->Post();
        EXPECT_EQ(calls, 1);
    }
    EXPECT_TRUE(table->CalcEnabled());
    EXPECT_EQ(
        table->AsInteger(QStringLiteral("Plocha")), 2); // the change is calculated once restored

    try {
        TCalcSuspend suspend(*table);
        throw EKorvelError(QStringLiteral("chyba"));
    } catch (const EKorvelError &) {
    }
    EXPECT_TRUE(table->CalcEnabled()); // restored on the way out of an error too
}

TEST(DatasetCalc, StoredFieldsCannotChangeInsideTheHandler)
{
    auto table = Boards({{2000, 1000}});
    // Delka is a stored field, so this SetValue raises; the error passes through the read of
    // Plocha that started the handler, and the stored length stays as it was.
    table->SetCalcHandler([](TDataset &d) { d.SetValue(QStringLiteral("Delka"), 1); });
    EXPECT_THROW(table->AsFloat(QStringLiteral("Plocha")), EKorvelError);
    EXPECT_DOUBLE_EQ(table->AsFloat(QStringLiteral("Delka")), 2000.0);
}

TEST(DatasetCalc, FailingHandlerIsReportedOnceNotForEveryRead)
{
    auto table = Boards({{2000, 1000}});
    int calls = 0;
    table->SetCalcHandler([&](TDataset &) {
        ++calls;
        throw EKorvelError(QStringLiteral("Výpočet selhal."));
    });
    EXPECT_THROW(table->AsFloat(QStringLiteral("Plocha")), EKorvelError);
    // After a failure the row still counts as calculated, with its value left null, which reads as
    // 0. Without that, every later read would raise the same error again.
    EXPECT_EQ(table->AsFloat(QStringLiteral("Plocha")), 0.0);
    EXPECT_EQ(calls, 1);
    // The CalcFields state has to be left on the error path too, or the dataset would stay stuck
    // in it.
    EXPECT_EQ(table->State(), TDatasetState::Browse);
}

TEST(DatasetCalc, MemoryTableSortsByACalculatedField)
{
    auto table = Boards({{2000, 1000}, {1000, 500}, {3000, 1000}});
    table->SetCalcHandler([](TDataset &d) {
        d.SetValue(QStringLiteral("Plocha"),
            d.AsFloat(QStringLiteral("Delka")) * d.AsFloat(QStringLiteral("Sirka")));
    });
    // Sorting needs the calculated value of every row, so the handler is installed first. The
    // areas 2000000, 500000 and 3000000 in descending order put the lengths at 3000, 2000, 1000.
    table->SetSort(QStringLiteral("Plocha DESC"));
    EXPECT_EQ(Column(*table, QStringLiteral("Delka")), QStringList({"3000", "2000", "1000"}));
}

class DatasetCalcQuery : public TDatasetTest
{
};

// The pattern of a carcass row: a derived shift differing from the stored one
// is stored with the handler suspended and put into the row without posting.
TEST_F(DatasetCalcQuery, HandlerStoresADerivedValueBack)
{
    const int sheet = AddSheet(AddOrder(QStringLiteral("Z")), QStringLiteral("L"));
    ExecSql(Db(),
        QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, SirkaAbsolut, SirkaRelativ) "
                       "VALUES (?, 600, 0)"),
        {sheet});
    TQueryDataset carcasses(
        Db(), QStringLiteral("select * from kd_ZakazkaKorpus where idZakazkaList = :id"));
    carcasses.SetUpdateTable(QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("idZakazkaKorpus"));
    // The parameter and the calculated field are both set up before Open.
    carcasses.SetParam(QStringLiteral("id"), sheet);
    carcasses.AddCalcField(QStringLiteral("Sirka"), TFieldType::Float);
    int calls = 0;
    const double computed = 581.7;
    carcasses.SetCalcHandler([&](TDataset &d) {
        ++calls;
        // With the inserted row this is 600 - 582 = 18 against a stored 0, so the branch runs
        // once. After that both sides are 18 and later calculations skip the write.
        const int shift = d.AsInteger(QStringLiteral("SirkaAbsolut")) - 582;
        if (shift != d.AsInteger(QStringLiteral("SirkaRelativ"))) {
            TCalcSuspend suspend(d);
            // SetValue on a stored field raises inside a handler, so the shift goes in through
            // AssignStored, which leaves the row unmodified and in its browsing state.
            d.AssignStored(QStringLiteral("SirkaRelativ"), shift);
            ExecSql(Db(),
                QStringLiteral(
                    "UPDATE kd_ZakazkaKorpus SET SirkaRelativ = ? WHERE idZakazkaKorpus = ?"),
                {shift, d.KeyValue()});
        }
        // Outside the suspended block, and reached whether or not the shift was stored: 581.7 + 18
        // = 599.7.
        d.SetValue(QStringLiteral("Sirka"), computed + shift);
    });
    carcasses.Open();
    TSignalLog log(carcasses);
    EXPECT_DOUBLE_EQ(carcasses.AsFloat(QStringLiteral("Sirka")), 599.7);
    EXPECT_EQ(carcasses.AsInteger(QStringLiteral("SirkaRelativ")), 18);
    EXPECT_EQ(
        SelectValue(Db(), QStringLiteral("SELECT SirkaRelativ FROM kd_ZakazkaKorpus")).toInt(), 18);
    EXPECT_EQ(carcasses.State(), TDatasetState::Browse);
    EXPECT_FALSE(carcasses.Modified());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Take(), QStringList());

    // Calculated fields survive reopening, and are never written to the table.
    carcasses.Refresh();
    // The reread row already holds 18, so the handler only calculates and the result is the same.
    EXPECT_DOUBLE_EQ(carcasses.AsFloat(QStringLiteral("Sirka")), 599.7);
    carcasses.Edit();
    carcasses.SetValue(QStringLiteral("Sirka"), 1.0); // shown until the row is calculated again
    EXPECT_DOUBLE_EQ(carcasses.AsFloat(QStringLiteral("Sirka")), 1.0);
    carcasses.SetValue(QStringLiteral("Popis"), QStringLiteral("horní"));
    carcasses.Post();
    // Posting the changed Popis made the row stale, so the 1.0 put in by hand gives way to the
    // handler's value.
    EXPECT_DOUBLE_EQ(carcasses.AsFloat(QStringLiteral("Sirka")), 599.7);
}
