// SPDX-License-Identifier: GPL-3.0-or-later
// The grid model over a dataset: columns, titles, current row, edits.
#include "DatasetFixture.h"

#include "base/uErrors.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uMemoryTable.h"

#include <QItemSelectionModel>

// Puts a grid model and a selection model over a dataset of three orders and checks that they stay
// in step. Cells, titles and flags come from the dataset's fields, and an edit made in a cell
// becomes an edit of the dataset's row. The current row travels both ways: a move in the dataset
// changes the selection, and a new selection moves the dataset, which posts a pending row. Rows
// inserted or removed in the dataset reach the view as the model's signals. The last test repeats
// cell work on a memory table, with check boxes and a calculated field that fails.
class DatasetModel : public TDatasetTest
{
protected:
    void SetUp() override
    {
        TDatasetTest::SetUp();
        for (const char *name : {"A", "B", "C"})
            AddOrder(QString::fromUtf8(name), QStringLiteral("2026-12-18T00:00:00"));
        m_orders = Orders();
        m_orders->Open();
        // Only Nazev gets a label of its own; Datum is left without one to show that its title
        // falls back to the field name.
        m_orders->FieldByName(QStringLiteral("Nazev")).SetDisplayLabel(QStringLiteral("Název"));
        m_model = std::make_unique<TDatasetModel>(m_orders.get());
        m_model->SetColumns({QStringLiteral("Nazev"), QStringLiteral("Datum")});
        // The selection model is built over the same model that it is then handed to, as its
        // indexes are valid for that model alone.
        m_selection = std::make_unique<QItemSelectionModel>(m_model.get());
        m_model->SetSelectionModel(m_selection.get());
    }

    QString Cell(int row, int column) const
    {
        return m_model->data(m_model->index(row, column)).toString();
    }

    // The reverse order of destruction matters: the selection goes first, then the model, and last
    // the dataset that both depend on.
    std::unique_ptr<TQueryDataset> m_orders;
    std::unique_ptr<TDatasetModel> m_model;
    std::unique_ptr<QItemSelectionModel> m_selection;
};

TEST_F(DatasetModel, ShowsTheNamedColumnsWithTheirTitles)
{
    EXPECT_EQ(m_model->rowCount(), 3);
    EXPECT_EQ(m_model->columnCount(), 2);
    EXPECT_EQ(m_model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Název"));
    EXPECT_EQ(m_model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Datum"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("B"));
    // Stored as 2026-12-18T00:00:00 and shown as a Czech date; the midnight part is left out.
    EXPECT_EQ(Cell(1, 1), QStringLiteral("18.12.2026"));
    // The field name is found regardless of case.
    EXPECT_EQ(m_model->FieldColumn(QStringLiteral("datum")), 1);

    // No columns are named here, so the model takes the visible fields of the dataset.
    TDatasetModel all(m_orders.get());
    m_orders->FieldByName(QStringLiteral("Popis")).SetVisible(false);
    m_orders->Refresh(); // the visible fields are taken when the rows are reset
    EXPECT_EQ(all.columnCount(), 3); // idZakazka, Nazev, Datum
    EXPECT_EQ(all.ColumnField(0)->FieldName(), QStringLiteral("idZakazka"));
    // A numeric column is aligned to the right.
    EXPECT_EQ(all.data(all.index(0, 0), Qt::TextAlignmentRole).toInt(),
        int(Qt::AlignRight | Qt::AlignVCenter));
}

TEST_F(DatasetModel, CurrentRowFollowsBothWays)
{
    EXPECT_EQ(m_selection->currentIndex().row(), 0);
    m_orders->Last();
    EXPECT_EQ(m_selection->currentIndex().row(), 2);
    EXPECT_TRUE(m_selection->isRowSelected(2, QModelIndex()));
    // Now the other direction: row 1 of the view, counted from 0, must become record 2 of the
    // dataset.
    m_selection->setCurrentIndex(m_model->index(1, 1), QItemSelectionModel::ClearAndSelect);
    EXPECT_EQ(m_orders->RecNo(), 2);
    EXPECT_EQ(m_orders->AsString(QStringLiteral("Nazev")), QStringLiteral("B"));
    // The descending sort turns A B C into C B A. B is in the middle both times, so the check is
    // that the sort does not throw the selection to another row.
    m_orders->SetSort(QStringLiteral("Nazev DESC"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral("C"));
    EXPECT_EQ(m_selection->currentIndex().row(), 1); // "B" is still current
}

TEST_F(DatasetModel, RowsInsertedAndRemovedReachTheView)
{
    int inserted = 0;
    int removed = 0;
    QObject::connect(m_model.get(), &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(m_model.get(), &QAbstractItemModel::rowsRemoved, [&] { ++removed; });
    m_orders->Append();
    EXPECT_EQ(m_model->rowCount(), 4);
    EXPECT_EQ(m_selection->currentIndex().row(), 3);
    m_orders->Cancel();
    // The cancelled row has to leave the view as well, which counts as the first removal.
    EXPECT_EQ(m_model->rowCount(), 3);
    m_orders->First();
    m_orders->Delete();
    EXPECT_EQ(m_model->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("B"));
    EXPECT_EQ(inserted, 1);
    // One removal comes from Cancel and one from Delete; the append was the single insertion.
    EXPECT_EQ(removed, 2);
}

TEST_F(DatasetModel, EditsGoThroughTheDataset)
{
    int changed = 0;
    QObject::connect(m_model.get(), &QAbstractItemModel::dataChanged, [&] { ++changed; });
    EXPECT_TRUE(m_model->flags(m_model->index(1, 0)) & Qt::ItemIsEditable);
    // Writing to a cell of another row first moves the dataset there, then starts an edit. It does
    // not post, so the state is Edit afterwards.
    EXPECT_TRUE(m_model->setData(m_model->index(1, 0), QStringLiteral("B2")));
    EXPECT_EQ(m_orders->RecNo(), 2);
    EXPECT_EQ(m_orders->State(), TDatasetState::Edit);
    EXPECT_EQ(Cell(1, 0), QStringLiteral("B2"));
    // At least one signal is required; the exact number is left open, as moving and editing may
    // both report changes.
    EXPECT_GE(changed, 1);
    m_selection->setCurrentIndex(
        m_model->index(2, 0), QItemSelectionModel::ClearAndSelect); // moving posts
    EXPECT_EQ(m_orders->State(), TDatasetState::Browse);
    EXPECT_EQ(
        SelectValue(Db(), QStringLiteral("SELECT COUNT(*) FROM kd_Zakazka WHERE Nazev = 'B2'"))
            .toInt(),
        1);

    m_orders->SetReadOnly(true);
    EXPECT_FALSE(m_model->flags(m_model->index(0, 0)) & Qt::ItemIsEditable);
    // The flag merely keeps a view from opening an editor, so setData has to refuse by itself too.
    EXPECT_FALSE(m_model->setData(m_model->index(0, 0), QStringLiteral("X")));
}

TEST(DatasetModelMemory, BooleansAreCheckBoxesAndCalcErrorsAreReportedOnce)
{
    TMemoryTable table;
    table.AddField(QStringLiteral("Use"), TFieldType::Boolean);
    table.AddCalcField(QStringLiteral("Text"), TFieldType::String);
    table.Open();
    // One value is enough, as Text is calculated and not stored by the caller.
    table.AppendRecord({false});
    table.AppendRecord({true});
    // The handler fails for any row, so both cells of the Text column meet the error.
    table.SetCalcHandler([](TDataset &) { throw EKorvelError(QStringLiteral("Nelze spočítat.")); });
    TDatasetModel model(&table);
    QStringList errors;
    QObject::connect(
        &model, &TDatasetModel::CalcError, [&](const QString &text) { errors << text; });
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
    // The cursor is on the second row after the appends, so this call also has to move to the
    // first before it changes the box.
    EXPECT_TRUE(model.setData(model.index(0, 0), int(Qt::Checked), Qt::CheckStateRole));
    table.Post();
    EXPECT_TRUE(table.AsBoolean(QStringLiteral("Use")));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QString());
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QString());
    // Two cells failed with the same text, yet it is reported once. A view asks for its cells
    // again and again, and a message for each request would flood the user.
    EXPECT_EQ(errors, QStringList({"Nelze spočítat."}));
    EXPECT_FALSE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(
        model.headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // An invalid value means that the model has no wish of its own, and the view uses its default
    // alignment.
    EXPECT_FALSE(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).isValid());
}
