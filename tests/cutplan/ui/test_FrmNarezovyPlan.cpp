// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/uShellFixture.h"

#include "base/uPaths.h"
#include "cutplan/uDeska.h"
#include "cutplan/uDesky.h"
#include "cutplan/ui/uFrmNarezovyPlan.h"
#include "data/uDMDatabase.h"
#include "data/uDemoData.h"
#include "db/uSqlite.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class FrmNarezovyPlan : public TShellTest
{
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        FillDemoCatalogue(m_catalogue);
        ASSERT_TRUE(FillDemoOrders(OrdersDatabasePath(), m_catalogue,
            DefaultDatabaseAlias(m_catalogue)));
    }

    // Boards of the stock rows there before the save; remnants come back as new rows.
    static int StockBoards(int upToId = 1 << 30)
    {
        QSqlQuery q(DMDatabase()->ADOConnectionZakazka());
        q.prepare(QStringLiteral("SELECT COALESCE(SUM(Pocet), 0) FROM kd_Sklad WHERE idSklad <= ?"));
        q.addBindValue(upToId);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(FrmNarezovyPlan, TickComputeChooseBPriceAndSaveTakesTheStockOnce)
{
    Main().OpenChild(QStringLiteral("aSouborNarezovyPlan"));
    auto *window = dynamic_cast<TFRMNarezovyPlan *>(
        Main().ChildWindow(QStringLiteral("aSouborNarezovyPlan")));
    ASSERT_NE(window, nullptr) << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDilce"));
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(window->PartTable().empty());
    QSqlQuery last(DMDatabase()->ADOConnectionZakazka());
    last.exec(QStringLiteral("SELECT MAX(idSklad) FROM kd_Sklad"));
    ASSERT_TRUE(last.next());
    const int lastId = last.value(0).toInt();
    last.finish(); // an open statement would hold the database against the save
    const int before = StockBoards(lastId);

    window->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(2);
    auto *chooser = window->findChild<QComboBox *>(QStringLiteral("cbNarezovyPlan"));
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_TRUE(chooser->itemText(0).startsWith(QStringLiteral("Celková výtěžnost ")));
    chooser->setCurrentIndex(1);
    ASSERT_EQ(window->ChosenPlan(), window->Plans().B.get());

    auto *boards = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDesky"));
    ASSERT_GT(boards->topLevelItemCount(), 0);
    QTreeWidgetItem *board = boards->topLevelItem(0)->child(0)->child(0);
    boards->setCurrentItem(board);
    auto *cena = window->findChild<QLineEdit *>(QStringLiteral("edDeskaCena"));
    EXPECT_FALSE(cena->isReadOnly());
    cena->setText(QStringLiteral("250"));
    emit cena->textEdited(cena->text());
    EXPECT_DOUBLE_EQ(window->Plans().B->GetDesky(0)->Cena(), 250);
    EXPECT_NE(window->Plans().A->GetDesky(0)->Cena(), 250);

    const int taken = int(window->Plans().B->AllDesky().size());
    Ui().QueueYesNo(true);
    ASSERT_TRUE(window->SavePlan()) << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
    EXPECT_EQ(StockBoards(lastId), before - taken);
    EXPECT_TRUE(window->Saved());
    // A second save does nothing.
    Ui().QueueYesNo(true);
    EXPECT_FALSE(window->SavePlan());
    EXPECT_EQ(StockBoards(lastId), before - taken);
}

} // namespace
