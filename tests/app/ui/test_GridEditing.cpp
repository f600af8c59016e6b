// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in the lookup editors' grid cells as the user sees and types them,
// empty cells, editors left unchanged, deleting while typing, refused values.
#include "uShellFixture.h"

#include "catalogue/ui/uFrmOlepeni.h"
#include "catalogue/ui/uFrmSklad.h"
#include "dataset/uDatasetModel.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "widgets/uCalcEdit.h"
#include "widgets/uDBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using TKind = TScriptedUserInterface::TKind;

class TGridEditingTest : public TShellTest
{
protected:
    TFRMLookupEditor *Open(const QString &action)
    {
        Main().OpenChild(action);
        auto *window = dynamic_cast<TFRMLookupEditor *>(Main().ChildWindow(action));
        EXPECT_NE(window, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
        return window;
    }

    static QSqlDatabase Orders() { return DMDatabase()->ADOConnectionZakazka(); }

    static QModelIndex Cell(TFRMLookupEditor *editor, int row, const QString &field)
    {
        return editor->Model()->index(row, editor->Model()->FieldColumn(field));
    }

    static QString Shown(TFRMLookupEditor *editor, const QModelIndex &cell)
    {
        return editor->Grid()->Delegate()->DisplayedText(cell);
    }

    // Opens the cell's editor the way a double click does.
    template <class TEditor>
    static TEditor *OpenEditor(TFRMLookupEditor *editor, const QModelIndex &cell)
    {
        editor->Grid()->setCurrentIndex(cell);
        editor->Grid()->edit(cell);
        return qobject_cast<TEditor *>(editor->Grid()->indexWidget(cell));
    }

    static QVariant Stored(const char *table, const QString &field)
    {
        return SelectValue(
            Orders(), QStringLiteral("SELECT %1 FROM %2").arg(field, QLatin1String(table)));
    }

    static QAction *Act(TFRMLookupEditor *editor, const char *name)
    {
        return editor->findChild<QAction *>(QLatin1String(name));
    }
};

struct TDecimalCase
{
    const char *action;
    const char *table;
    const char *field;
    double stored;
    const char *shown; // in the grid and in the opened editor
    const char *typed;
    double typedStored;
    const char *typedShown;
};

void PrintTo(const TDecimalCase &c, std::ostream *os)
{
    *os << c.table << '.' << c.field << '=' << c.stored;
}

class TDecimalCells : public TGridEditingTest, public ::testing::WithParamInterface<TDecimalCase>
{
};

} // namespace

TEST_P(TDecimalCells, ShowOpenUnchangedAndTakeTypedDecimalsInTheUsersLocale)
{
    const TDecimalCase &c = GetParam();
    const QString field = QLatin1String(c.field);
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(QLatin1String(c.table), field),
        {c.stored});
    TFRMLookupEditor *editor = Open(QLatin1String(c.action));
    ASSERT_NE(editor, nullptr);
    const QModelIndex cell = Cell(editor, 0, field);
    EXPECT_EQ(Shown(editor, cell), QLatin1String(c.shown));

    // Opened and left with Enter: the value stays as stored, to the last digit.
    auto *edit = OpenEditor<TCalcEdit>(editor, cell);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QLatin1String(c.shown));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
    EXPECT_TRUE(Act(editor, "aDelete")->isEnabled());
    EXPECT_EQ(Stored(c.table, field).toDouble(), c.stored);

    edit = OpenEditor<TCalcEdit>(editor, cell);
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QLatin1String(c.typed));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(editor->SaveRecord()) << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_EQ(Stored(c.table, field).toDouble(), c.typedStored);
    EXPECT_EQ(Shown(editor, cell), QLatin1String(c.typedShown));
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, TDecimalCells,
    ::testing::Values(
        TDecimalCase{"aCiselnikyOlepeni", "kd_Olepeni", "Tloustka", 0.5, "0,5", "0,8", 0.8, "0,8"},
        TDecimalCase{
            "aCiselnikyOlepeni", "kd_Olepeni", "Sirka", 22.25, "22,25", "19,5", 19.5, "19,5"},
        TDecimalCase{
            "aSouborSklad", "kd_Sklad", "Delka", 2800.5, "2800,5", "2070,25", 2070.25, "2070,25"},
        TDecimalCase{
            "aSouborSklad", "kd_Sklad", "Sirka", 1.0 / 3.0, "0,33", "600+0,5", 600.5, "600,5"},
        TDecimalCase{"aSouborSklad", "kd_Sklad", "Cena", 450.4, "450", "1200,6", 1201, "1201"},
        TDecimalCase{"aSouborSklad", "kd_Sklad", "Tloustka", 18, "18", "18,6", 19, "19"}),
    [](const ::testing::TestParamInfo<TDecimalCase> &info) {
        return std::string(info.param.table + 3) + info.param.field;
    });

TEST_F(TGridEditingTest, EmptyNumbersShowEmptyAndStayEmptyWhenLeftUnchanged)
{
    ExecSql(Orders(), QStringLiteral("INSERT INTO kd_Sklad (Dekor) VALUES ('Buk')"));
    TFRMLookupEditor *editor = Open(QStringLiteral("aSouborSklad"));
    ASSERT_NE(editor, nullptr);
    for (const char *name : {"Delka", "Sirka", "Tloustka", "Pocet", "Cena"}) {
        SCOPED_TRACE(name);
        const QString field = QLatin1String(name);
        const QModelIndex cell = Cell(editor, 0, field);
        EXPECT_EQ(Shown(editor, cell), QString());
        QWidget *widget = OpenEditor<QWidget>(editor, cell);
        ASSERT_NE(widget, nullptr);
        auto *text = qobject_cast<QLineEdit *>(widget);
        if (!text)
            text = widget->findChild<QLineEdit *>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text().trimmed(), QString());
        QTest::keyClick(widget, Qt::Key_Return);
        EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
        EXPECT_TRUE(Stored("kd_Sklad", field).isNull());
    }
    // A count typed into the empty spin edit is taken.
    auto *spin = OpenEditor<QSpinBox>(editor, Cell(editor, 0, QStringLiteral("Pocet")));
    ASSERT_NE(spin, nullptr);
    QTest::keyClicks(spin, QStringLiteral("4"));
    QTest::keyClick(spin, Qt::Key_Return);
    ASSERT_TRUE(editor->SaveRecord());
    EXPECT_EQ(Stored("kd_Sklad", QStringLiteral("Pocet")).toInt(), 4);
}

TEST_F(TGridEditingTest, DropDownOpenedAndLeftUnchangedKeepsTheRowBrowsing)
{
    ExecSql(Orders(),
        QStringLiteral("INSERT INTO kd_Sklad (Delka, Dekor) VALUES (1000, 'Buk'), (2000, NULL)"));
    TFRMLookupEditor *editor = Open(QStringLiteral("aSouborSklad"));
    ASSERT_NE(editor, nullptr);
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        auto *combo = OpenEditor<QComboBox>(editor, Cell(editor, row, QStringLiteral("Dekor")));
        ASSERT_NE(combo, nullptr);
        combo->showPopup();
        combo->hidePopup();
        QTest::keyClick(combo, Qt::Key_Return);
        EXPECT_EQ(editor->Grid()->indexWidget(Cell(editor, row, QStringLiteral("Dekor"))), nullptr);
        EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
        EXPECT_EQ(editor->StatusPanelText(1), QStringLiteral("Prohlížení"));
        EXPECT_TRUE(Act(editor, "aDelete")->isEnabled());
    }
    EXPECT_EQ(SelectValue(Orders(),
                  QStringLiteral("SELECT COUNT(*) FROM kd_Sklad WHERE Dekor "
                                 "IS NULL"))
                  .toInt(),
        1);
}

TEST_F(TGridEditingTest, DeleteWhileTypingSavesTheRowBeforeItAsks)
{
    ExecSql(Orders(), QStringLiteral("INSERT INTO kd_Olepeni (Popis) VALUES ('A'), ('B')"));
    TFRMLookupEditor *editor = Open(QStringLiteral("aCiselnikyOlepeni"));
    ASSERT_NE(editor, nullptr);
    const QModelIndex first = Cell(editor, 0, QStringLiteral("Popis"));
    const auto typeInto = [&](const QString &text) {
        auto *edit = OpenEditor<QLineEdit>(editor, first);
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    };

    // "No": what was typed is kept, saved before the question came.
    typeInto(QStringLiteral("A2"));
    Ui().QueueYesNo(false);
    Act(editor, "aDelete")->trigger();
    EXPECT_EQ(Ui().Texts(TKind::Question).size(), 1);
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT Popis FROM kd_Olepeni ORDER BY Popis"))
                  .toString(),
        QStringLiteral("A2"));

    // "Yes" deletes that row and no other.
    typeInto(QStringLiteral("A3"));
    Ui().QueueYesNo(true);
    Act(editor, "aDelete")->trigger();
    editor->Grid()->CommitEditor();
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT group_concat(Popis) FROM kd_Olepeni"))
                  .toString(),
        QStringLiteral("B"));

    // A new row nobody typed into just goes, without a question about another row.
    Ui().Clear();
    editor->NewRecord();
    editor->DeleteRecord();
    EXPECT_TRUE(Ui().Texts(TKind::Question).isEmpty());
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Browse);
    EXPECT_EQ(editor->Dataset()->RecordCount(), 1);
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT COUNT(*) FROM kd_Olepeni")).toInt(), 1);
}

namespace {

struct TRangeCase
{
    const char *action;
    const char *field;
    double value;
    const char *caption;
};

void PrintTo(const TRangeCase &c, std::ostream *os)
{
    *os << c.action << '.' << c.field << '=' << c.value;
}

class TRefusedValues : public TGridEditingTest, public ::testing::WithParamInterface<TRangeCase>
{
};

constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST_P(TRefusedValues, AreNotSavedAndTheMessageNamesTheField)
{
    const TRangeCase &c = GetParam();
    TFRMLookupEditor *editor = Open(QLatin1String(c.action));
    ASSERT_NE(editor, nullptr);
    editor->NewRecord();
    editor->Dataset()->SetValue(QLatin1String(c.field), c.value);
    EXPECT_FALSE(editor->SaveRecord());
    ASSERT_EQ(Ui().Texts(TKind::Error).size(), 1);
    const QString message = Ui().Texts(TKind::Error)[0];
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.caption))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("mimo povolený rozsah"))) << message.toStdString();
    EXPECT_EQ(editor->Dataset()->State(), TDatasetState::Insert);
    const QString table = QLatin1String(c.action) == QLatin1String("aSouborSklad")
        ? QStringLiteral("kd_Sklad")
        : QStringLiteral("kd_Olepeni");
    EXPECT_EQ(SelectValue(Orders(), QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(), 0);
    editor->CancelRecord();
}

INSTANTIATE_TEST_SUITE_P(Cases, TRefusedValues,
    ::testing::Values(TRangeCase{"aSouborSklad", "Delka", -600, "Délka (mm) - směr let"},
        TRangeCase{"aSouborSklad", "Sirka", 0, "Šířka (mm)"},
        TRangeCase{"aSouborSklad", "Sirka", 1e308, "Šířka (mm)"},
        TRangeCase{"aSouborSklad", "Tloustka", -18, "Tloušťka (mm)"},
        TRangeCase{"aSouborSklad", "Cena", -5, "Orientační cena za m2"},
        TRangeCase{"aSouborSklad", "Cena", kInf, "Orientační cena za m2"},
        TRangeCase{"aCiselnikyOlepeni", "Tloustka", -0.5, "Tloušťka (mm)"},
        TRangeCase{"aCiselnikyOlepeni", "Sirka", 1e308, "Šířka (mm)"}),
    [](const ::testing::TestParamInfo<TRangeCase> &info) {
        return std::string(info.param.action[1] == 'S' ? "Sklad" : "Olepeni") + info.param.field
            + std::to_string(info.index);
    });

TEST_F(TGridEditingTest, NegativeSizeTypedIntoTheStockGridIsRefusedOnLeavingTheRow)
{
    ExecSql(Orders(), QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka) VALUES (2800, 2070)"));
    TFRMLookupEditor *editor = Open(QStringLiteral("aSouborSklad"));
    ASSERT_NE(editor, nullptr);
    auto *edit = OpenEditor<TCalcEdit>(editor, Cell(editor, 0, QStringLiteral("Sirka")));
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("-2070"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(editor->SaveRecord());
    EXPECT_EQ(Ui().Texts(TKind::Error),
        QStringList{"Hodnota -2070 v poli „Šířka (mm)“ je mimo povolený rozsah: musí být větší "
                    "než 0 a nejvýše 10000."});
    EXPECT_EQ(Stored("kd_Sklad", QStringLiteral("Sirka")).toDouble(), 2070);
    // Positive sizes and a zero price are fine.
    editor->Dataset()->SetValue(QStringLiteral("Sirka"), 2070.5);
    editor->Dataset()->SetValue(QStringLiteral("Cena"), 0);
    EXPECT_TRUE(editor->SaveRecord());
    EXPECT_EQ(Stored("kd_Sklad", QStringLiteral("Sirka")).toDouble(), 2070.5);
}
