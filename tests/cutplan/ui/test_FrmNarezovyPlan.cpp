// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ui/uShellFixture.h"

#include "base/uCodepage.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "cutplan/uCutList.h"
#include "cutplan/uDeska.h"
#include "cutplan/uDesky.h"
#include "cutplan/ui/uFrmNarezovyPlan.h"
#include "cutplan/ui/uFrmNarezovyPlanWait.h"
#include "cutplan/ui/uFrmOlepeniLegenda.h"
#include "cutplan/uPlanPartsList.h"
#include "data/uDemoData.h"
#include "data/uDMDatabase.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include "common/uDxfReader.h"
#include "common/uEngines.h"
#include "common/uServerStop.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

namespace {

using TKind = TScriptedUserInterface::TKind;

// Drives the cutting plan window inside the main window, over a demo catalogue and a demo orders
// database. Tests find controls by object name, act on them and compare widgets, part table, plans
// and database rows. Questions are answered in advance, by functions put into the static Dialogs()
// or by answers queued on Ui(), so an answer has to be set before the call that asks. Plans exist
// once the graphic page has been shown or Compute called. Saving is judged by the sum of boards in
// kd_Sklad before and after.
class FrmNarezovyPlan : public TShellTest
{
protected:
    void TearDown() override
    {
        // The hooks are static and outlive the test, while several of them capture its local
        // variables by reference. Left in place, they would reach into dead variables from the
        // next test.
        TFRMNarezovyPlan::Dialogs() = TPlanWindowDialogs();
        TShellTest::TearDown();
    }

    // Gives null when the window did not open or is of another type, so callers check the result
    // before using it.
    TFRMNarezovyPlan *Open()
    {
        Main().OpenChild(QStringLiteral("aSouborNarezovyPlan"));
        return dynamic_cast<TFRMNarezovyPlan *>(
            Main().ChildWindow(QStringLiteral("aSouborNarezovyPlan")));
    }

    // Has to come before the computation it is meant for, because a finished plan is not touched
    // by it.
    static void SetPlanCTime(TFRMNarezovyPlan *window, const QString &seconds)
    {
        window->findChild<QLineEdit *>(QStringLiteral("edCasPlanuC"))->setText(seconds);
    }

    static int Boards(const TNarezovyPlan &plan) { return int(plan.AllDesky().size()); }

    // Page 2 holds the plans. Tests call this to get them computed as well, after setting anything
    // the computation should take into account.
    static void ShowGraphic(TFRMNarezovyPlan *window)
    {
        window->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(2);
    }

    // The first sheet of the demo order and a second one made for the test.
    std::vector<TZakazkaListChoice> Sheets()
    {
        QSqlDatabase db = DMDatabase()->ADOConnectionZakazka();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT z.idZakazka, z.Nazev, l.idZakazkaList, l.Nazev FROM "
                              "kd_Zakazka z JOIN kd_ZakazkaList l ON l.idZakazka = z.idZakazka "
                              "ORDER BY l.idZakazkaList LIMIT 1"));
        EXPECT_TRUE(q.next());
        // The query and the struct order their fields differently: the struct wants both keys
        // first and then both names, hence columns 0, 2, 1, 3.
        TZakazkaListChoice first{
            q.value(0).toInt(), q.value(2).toInt(), q.value(1).toString(), q.value(3).toString()};
        // Only one row has been read, so the statement is still open and is closed before the
        // insert into the same database.
        q.finish();
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, ?)"));
        insert.addBindValue(first.idZakazka);
        insert.addBindValue(QStringLiteral("Druhý list"));
        EXPECT_TRUE(insert.exec());
        // Each call inserts one more sheet, so a test calls this once and keeps the answer.
        TZakazkaListChoice second{first.idZakazka, insert.lastInsertId().toInt(),
            first.ZakazkaNazev, QStringLiteral("Druhý list")};
        return {first, second};
    }

    // The part dialog answers `pocet` parts of that size in Buk.
    static void AnswerParts(const TZakazkaListChoice &sheet, int pocet, double delka)
    {
        // The sheet and the sizes are captured by value because the hooks run after this function
        // has returned. A later call replaces both answers.
        TFRMNarezovyPlan::Dialogs().VyberZakazka = [sheet](QWidget *, const QSqlDatabase &) {
            return std::optional<TZakazkaListChoice>(sheet);
        };
        TFRMNarezovyPlan::Dialogs().DilecNovy = [pocet, delka](QWidget *, TDMDatabase &, int mode,
                                                    bool, TDilecNovyResult &r) {
            // Adding parts by hand is expected to open the dialog in mode 1; another mode fails
            // the test.
            EXPECT_EQ(mode, 1);
            r.Pocet = pocet;
            r.Delka = delka;
            r.Sirka = 300;
            r.Tloustka = 18;
            r.Dekor = QStringLiteral("Buk");
            r.EvCislo = QStringLiteral("Police");
            return true;
        };
    }

    // Lists a node before its children, two spaces per level, so a part three levels below the top
    // starts with six spaces. A test can thus check nesting by comparing plain lines.
    static QStringList Outline(QTreeWidgetItem *item, int depth = 0)
    {
        QStringList lines{QString(depth * 2, ' ') + item->text(0)};
        for (int i = 0; i < item->childCount(); ++i)
            lines << Outline(item->child(i), depth + 1);
        return lines;
    }

    // Reads the count from the output of pdfinfo, waiting at most 30 seconds. Without a "Pages:"
    // line, for example when the program is not there, the answer is -1, which matches no expected
    // count.
    static int PdfPages(const QString &file)
    {
        QProcess info;
        info.start(QStringLiteral("/usr/bin/pdfinfo"), {file});
        info.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Pages: +(\\d+)"))
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    void SetUp() override
    {
        TShellTest::SetUp();
        // The catalogue is filled first because the demo orders are made from it, and both must be
        // in place before a test opens the window.
        FillDemoCatalogue(m_catalogue);
        ASSERT_TRUE(
            FillDemoOrders(OrdersDatabasePath(), m_catalogue, DefaultDatabaseAlias(m_catalogue)));
    }

    // Boards of the stock rows there before the save; remnants come back as new rows.
    static int StockBoards(int upToId = 1 << 30)
    {
        // No matching row gives 0 through COALESCE, while -1 means the query itself gave nothing.
        // The default limit of 2^30 lets in every id up to that number.
        QSqlQuery q(DMDatabase()->ADOConnectionZakazka());
        q.prepare(
            QStringLiteral("SELECT COALESCE(SUM(Pocet), 0) FROM kd_Sklad WHERE idSklad <= ?"));
        q.addBindValue(upToId);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// Works on plan B, so that a price or a save that wrongly went to plan A would show.
TEST_F(FrmNarezovyPlan, TickComputeChooseBPriceAndSaveTakesTheStockOnce)
{
    Main().OpenChild(QStringLiteral("aSouborNarezovyPlan"));
    auto *window =
        dynamic_cast<TFRMNarezovyPlan *>(Main().ChildWindow(QStringLiteral("aSouborNarezovyPlan")));
    ASSERT_NE(window, nullptr)
        << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDilce"));
    ASSERT_GT(tree->topLevelItemCount(), 0);
    EXPECT_FALSE(window->PartTable().empty());
    QSqlQuery last(DMDatabase()->ADOConnectionZakazka());
    last.exec(QStringLiteral("SELECT MAX(idSklad) FROM kd_Sklad"));
    ASSERT_TRUE(last.next());
    // Taken before the save: remnants get higher ids and so stay out of the sums compared below.
    const int lastId = last.value(0).toInt();
    last.finish(); // an open statement would hold the database against the save
    const int before = StockBoards(lastId);

    window->findChild<QTabWidget *>(QStringLiteral("PageControl"))->setCurrentIndex(2);
    auto *chooser = window->findChild<QComboBox *>(QStringLiteral("cbNarezovyPlan"));
    ASSERT_EQ(chooser->count(), 3); // plan C beside A and B
    EXPECT_TRUE(chooser->itemText(0).startsWith(QStringLiteral("Celková výtěžnost ")));
    // Entries follow the order A, B, C, so index 1 is plan B.
    chooser->setCurrentIndex(1);
    ASSERT_EQ(window->ChosenPlan(), window->Plans().B.get());

    auto *boards = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDesky"));
    ASSERT_GT(boards->topLevelItemCount(), 0);
    // Boards are on the third level of this tree, below two levels of grouping.
    QTreeWidgetItem *board = boards->topLevelItem(0)->child(0)->child(0);
    boards->setCurrentItem(board);
    auto *cena = window->findChild<QLineEdit *>(QStringLiteral("edDeskaCena"));
    EXPECT_FALSE(cena->isReadOnly());
    cena->setText(QStringLiteral("250"));
    // Qt sends textEdited only for typing, not for setText, so the test sends it itself to make
    // the window take the price.
    emit cena->textEdited(cena->text());
    EXPECT_DOUBLE_EQ(window->Plans().B->GetDesky(0)->Cena(), 250);
    // The same price typed for B must not reach A, whose boards are objects of their own.
    EXPECT_NE(window->Plans().A->GetDesky(0)->Cena(), 250);

    // Prices show two decimals; the group keeps the price as typed.
    auto *hruba = window->findChild<QLineEdit *>(QStringLiteral("edDeskaCenaHruba"));
    cena->setText(QStringLiteral("248,1234"));
    emit cena->textEdited(cena->text());
    const TDeska *shown = nullptr;
    for (const TDeska *d : PlanBoards(*window->Plans().B))
        if (BoardCaption(*d) == board->text(0))
            shown = d;
    // The board was looked up by its caption, the only link from a tree item to a board used here.
    // Null means that no board of plan B has the caption shown.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(hruba->text(), PriceText(shown->CenaHruba()));
    // Accepts a whole number or one or two decimals after a comma: "12" and "12,50" pass, "12,345"
    // does not.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+(,\\d{1,2})?$")).match(hruba->text()).hasMatch())
        << hruba->text().toStdString();
    // The plan holds all four decimals typed; only the display is shortened.
    EXPECT_DOUBLE_EQ(window->Plans().B->GetDesky(0)->Cena(), 248.1234);
    // Leaving the board and coming back refills the field from the plan, so 248.1234 now reads
    // 248,12.
    boards->setCurrentItem(nullptr);
    boards->setCurrentItem(board);
    EXPECT_EQ(cena->text(), QStringLiteral("248,12"));
    cena->setText(QStringLiteral("250"));
    emit cena->textEdited(cena->text());

    // Counted before saving. Each board of the plan is one piece off the stock, so 5 boards lower
    // the sum by 5.
    const int taken = int(window->Plans().B->AllDesky().size());
    Ui().QueueYesNo(true);
    ASSERT_TRUE(window->SavePlan())
        << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
    EXPECT_EQ(StockBoards(lastId), before - taken);
    EXPECT_TRUE(window->Saved());
    // A second save does nothing.
    Ui().QueueYesNo(true);
    // A yes is queued here too, so the refusal cannot come from an unanswered question. The
    // unchanged sum below shows that no boards were taken twice.
    EXPECT_FALSE(window->SavePlan());
    EXPECT_EQ(StockBoards(lastId), before - taken);
}

// Keys of hand parts are negative and count downwards, across sheets and across deletions.
TEST_F(FrmNarezovyPlan, HandPartsOfTwoSheetsTakeTheirKeysAndTheirOwnSheet)
{
    const std::vector<TZakazkaListChoice> sheets = Sheets();
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    AnswerParts(sheets[0], 2, 700);
    window->AddHandParts();
    AnswerParts(sheets[1], 1, 800);
    window->AddHandParts();
    std::vector<int> keys;
    for (const TPartRow &row : window->PartTable())
        if (row.Uzivatelsky)
            keys.push_back(row.idZakazkaKorpusDilce);
    // Sorted because the order of rows in the part table is not what is being tested.
    std::sort(keys.begin(), keys.end());
    // Two parts and then one more use up -1, -2 and -3, one key for each piece and not one for
    // each dialog.
    EXPECT_EQ(keys, (std::vector<int>{-3, -2, -1}));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDilce"));
    const QStringList outline = Outline(tree->topLevelItem(0));
    const qsizetype second = outline.indexOf(QStringLiteral("  Druhý list"));
    // A missing sheet gives -1 and stops here, before the slice below is taken from a wrong place.
    ASSERT_GE(second, 0) << outline.join('\n').toStdString();
    // Three lines in a row prove the nesting: the sheet, its group of hand parts, and the part
    // inside it.
    EXPECT_EQ(outline.mid(second, 3),
        QStringList(
            {"  Druhý list", "    Ručně vložené dílce", "      Police (800x300x18) - Buk"}));
    // Hand parts of the first sheet stay under it.
    EXPECT_EQ(outline.count(QStringLiteral("      Police (700x300x18) - Buk")), 2);
    // Lines run from top to bottom, so a smaller index means the part is listed above the second
    // sheet.
    EXPECT_LT(outline.indexOf(QStringLiteral("      Police (700x300x18) - Buk")), second);

    // Deleting one never gives its key again.
    for (QTreeWidgetItem *item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
        if (item->text(0) == QStringLiteral("Police (800x300x18) - Buk"))
            tree->setCurrentItem(item);
    // Acts on the current item, which the loop above has set to the part of 800.
    window->DeleteHandPart();
    AnswerParts(sheets[1], 1, 900);
    window->AddHandParts();
    // Hand keys lie below zero, so the minimum over all rows is the key given last.
    int newest = 0;
    for (const TPartRow &row : window->PartTable())
        newest = std::min(newest, row.idZakazkaKorpusDilce);
    // Three keys were given before and one part is gone. Counting the remaining parts would give
    // -3 again, whereas the window goes on to -4.
    EXPECT_EQ(newest, -4);
}

TEST_F(FrmNarezovyPlan, TicksOfANodeReachEveryPartBelowAndEditsOfHandPartsAreChecked)
{
    const std::vector<TZakazkaListChoice> sheets = Sheets();
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    AnswerParts(sheets[0], 1, 700);
    window->AddHandParts();
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("TreeViewDilce"));
    // Unticking the order at the top has to clear Pocitat in the table rows as well, the hand part
    // included, and not just the boxes on screen.
    tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    for (const TPartRow &row : window->PartTable())
        EXPECT_EQ(row.Pocitat, 0) << row.EvCisloDilce.toStdString();
    // The view change keeps the ticks, which live in the part table.
    window->findChild<QComboBox *>(QStringLiteral("cdZobrazeni"))->setCurrentIndex(1);
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::Unchecked);

    QTreeWidgetItem *hand = nullptr;
    // itemBelow steps through the items as they are displayed, so the part is found only if its
    // parents are expanded.
    for (QTreeWidgetItem *item = tree->topLevelItem(0); item; item = tree->itemBelow(item))
        if (item->text(0).startsWith(QStringLiteral("Police (700")))
            hand = item;
    ASSERT_NE(hand, nullptr);
    tree->setCurrentItem(hand);
    auto *delka = window->findChild<QLineEdit *>(QStringLiteral("edDilecDelka"));
    ASSERT_TRUE(delka->isEnabled());
    // Drops earlier messages, so that the single error counted below belongs to the refused
    // length.
    Ui().Clear();
    delka->setText(QStringLiteral("0,5"));
    // setText alone does not end an edit in Qt; the signal stands for the user leaving the field.
    emit delka->editingFinished();
    EXPECT_EQ(Ui().Texts(TKind::Error).size(), 1);
    // A refused length is put back to the last good one, here 700, rather than left in the field.
    EXPECT_EQ(delka->text(), QStringLiteral("700"));
    delka->setText(QStringLiteral("650,5"));
    emit delka->editingFinished();
    EXPECT_EQ(hand->text(0), QStringLiteral("Police (650,5x300x18) - Buk"));
    int edited = 0;
    // Adds 1 for each matching row. Comparing exactly is fine because 650.5 has an exact binary
    // form.
    for (const TPartRow &row : window->PartTable())
        edited += row.Uzivatelsky && row.Delka == 650.5;
    // Exactly one row may change: 0 would mean the edit reached only the tree, 2 that it spilled
    // over to another part.
    EXPECT_EQ(edited, 1);
}

TEST_F(FrmNarezovyPlan, OutputsRemindWhileUnsavedAndPrintToPdf)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    ShowGraphic(window);
    QTemporaryDir dir;
    QString target;
    // Stands for a confirmed printer dialog. `target` is captured by reference, so each print goes
    // to the file named just before it.
    TFRMNarezovyPlan::Dialogs().Printer = [&target](QWidget *, QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        return true;
    };
    QString page;
    TFRMNarezovyPlan::Dialogs().PrintPage = [&page](const QString &, const QString &html) {
        page = html;
    };
    Ui().Clear();
    target = dir.filePath("desky.pdf");
    window->PrintBoardPlansOut();
    const int boards = int(window->Plans().A->AllDesky().size());
    ASSERT_GT(boards, 0);
    // One page for each board of plan A, which is the plan chosen when nothing else has been
    // picked.
    EXPECT_EQ(PdfPages(target), boards);
    target = dir.filePath("stitky.pdf");
    window->PrintLabelsOut();
    EXPECT_GE(PdfPages(target), 1);
    window->PrintPartsListOut();
    // The caption of the board area appears once per board, which makes it a count of the boards
    // on the page.
    EXPECT_EQ(page.count(QStringLiteral("Plocha desky (m2)")), boards);
    // Three outputs of an unsaved plan give three reminders: the reminder is repeated for each
    // output and not shown only once.
    EXPECT_EQ(Ui().Texts(TKind::Information)
                  .filter(QStringLiteral("!!! Nezapomeňte dílce tohoto nářezového plánu"))
                  .size(),
        3);
}

TEST_F(FrmNarezovyPlan, DxfAsksBeforeReplacingAndRemovesBoardsOfALongerPlan)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    ShowGraphic(window);
    const int boards = int(window->Plans().A->AllDesky().size());
    QTemporaryDir dir;
    // Leaves files as an earlier plan with two more boards would: for 3 boards, plan_1 to plan_5.
    for (int n = 1; n <= boards + 2; ++n) {
        QFile old(dir.filePath(QStringLiteral("plan_%1.dxf").arg(n)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stará deska");
    }
    // The name ends in capital letters on purpose. The board number goes before the extension, and
    // the files are still found as plan_1.dxf and so on.
    Ui().QueueFileName(dir.filePath("plan.DXF"));
    Ui().QueueYesNo(false);
    window->ExportDxfOut();
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("plan_%1.dxf").arg(boards + 2))));
    // An unchanged size shows that the old file was not written over. strlen counts bytes, as the
    // file size does, so the accented letter does not upset the comparison.
    EXPECT_EQ(QFileInfo(dir.filePath("plan_1.dxf")).size(), qint64(strlen("stará deska")));

    Ui().QueueFileName(dir.filePath("plan.DXF"));
    Ui().QueueYesNo(true);
    window->ExportDxfOut();
    for (int n = 1; n <= boards; ++n) {
        const QJsonObject dxf = ReadDxf(dir.filePath(QStringLiteral("plan_%1.dxf").arg(n)));
        // A result without an "errors" value reads as -1 and fails, so an unreadable file does not
        // pass for one free of errors.
        EXPECT_EQ(dxf.value("errors").toInt(-1), 0) << n;
        EXPECT_GT(DxfLayer(dxf, QStringLiteral("Dílec")).value("count").toInt(), 0) << n;
    }
    // Both surplus numbers are checked, since removing just the first file after the last board
    // would leave plan files that do not belong to this plan.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan_%1.dxf").arg(boards + 1))));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plan_%1.dxf").arg(boards + 2))));
}

TEST_F(FrmNarezovyPlan, ClosingAfterPrintingAnUnsavedPlanAsks)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    ShowGraphic(window);
    // An output hook that does nothing is enough: the window counts the plan as printed all the
    // same.
    TFRMNarezovyPlan::Dialogs().PrintPage = [](const QString &, const QString &) {};
    window->PrintPartsListOut();
    Ui().Clear();
    // With "no" the window stays open, and the lookup below must still find it.
    Ui().QueueYesNo(false);
    window->SubWindow()->close();
    EXPECT_EQ(Ui().Texts(TKind::Question).size(), 1);
    ASSERT_NE(Main().ChildWindow(QStringLiteral("aSouborNarezovyPlan")), nullptr);
    Ui().QueueYesNo(true);
    window->SubWindow()->close();
    // Carries out the pending deletions, so that the lookup sees the window gone. The `window`
    // pointer must not be used after this.
    FlushDeletes();
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aSouborNarezovyPlan")), nullptr);
}

TEST_F(FrmNarezovyPlan, ThePickerWantsASheetAndAnswersItsKeysAndNames)
{
    const std::vector<TZakazkaListChoice> sheets = Sheets();
    // The dialog is not run; accept is called directly and its outcome read from result().
    TFRMVyberZakazka picker(DMDatabase()->ADOConnectionZakazka());
    QTreeWidget *tree = picker.Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *order = tree->topLevelItem(0);
    EXPECT_EQ(order->text(0), sheets[0].ZakazkaNazev);
    // The sheet inserted by the test comes last among the children of its order.
    EXPECT_EQ(order->child(order->childCount() - 1)->text(0), QStringLiteral("Druhý list"));
    // An order is not a sheet, so accepting with it selected must give the message and leave the
    // dialog unaccepted.
    tree->setCurrentItem(order);
    Ui().Clear();
    picker.accept();
    EXPECT_EQ(
        Ui().Texts(TKind::Error), QStringList{QStringLiteral("Musíte vybrat zakázkový list.")});
    EXPECT_EQ(picker.result(), int(QDialog::Rejected));
    tree->setCurrentItem(order->child(order->childCount() - 1));
    picker.accept();
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    const TZakazkaListChoice choice = picker.Choice();
    // Both keys are compared, as the answer has to name the order along with the sheet although
    // only the sheet was selected.
    EXPECT_EQ(choice.idZakazka, sheets[1].idZakazka);
    EXPECT_EQ(choice.idZakazkaList, sheets[1].idZakazkaList);
    EXPECT_EQ(choice.ZakazkaListNazev, QStringLiteral("Druhý list"));
}

TEST_F(FrmNarezovyPlan, TheLegendListsEveryBandingAndPrintsItsPage)
{
    QStringList bandings;
    DMDatabase()->OlepeniBarvyList(&bandings);
    ASSERT_FALSE(bandings.isEmpty());
    TFRMOlepeniLegenda legend(*DMDatabase());
    EXPECT_EQ(legend.size(), QSize(539, 471));
    QTableWidget *grid = legend.Grid();
    ASSERT_EQ(grid->rowCount(), bandings.size());
    // Each banding is a text with fields split by semicolons. The third field, index 2, is shown
    // in the second column of the grid.
    EXPECT_EQ(grid->item(0, 1)->text(), bandings[0].section(';', 2, 2));
    QString page;
    TFRMNarezovyPlan::Dialogs().PrintPage = [&page](const QString &file, const QString &html) {
        EXPECT_TRUE(file.endsWith(QStringLiteral("Korvel.html")));
        page = html;
    };
    legend.findChild<QPushButton *>(QStringLiteral("btnTisk"))->click();
    EXPECT_TRUE(page.contains(QStringLiteral("Legenda olepení")));
    // The page is HTML, so the name is compared in its escaped form; a name with "&" would
    // otherwise not be found.
    EXPECT_TRUE(page.contains(grid->item(0, 1)->text().toHtmlEscaped()));
}

TEST_F(FrmNarezovyPlan, TheWaitWindowShowsItsTwoLines)
{
    TFRMNarezovyPlanWait wait;
    EXPECT_EQ(wait.size(), QSize(346, 131));
    QStringList lines;
    for (const QLabel *label : wait.findChildren<QLabel *>())
        lines << label->text();
    // Compares the whole list, so an additional label or another order of the two lines fails as
    // well.
    EXPECT_EQ(lines,
        QStringList(
            {QStringLiteral("Příprava nářezového plánu"), QStringLiteral("Prosím čekejte ...")}));
    EXPECT_TRUE(wait.windowFlags() & Qt::WindowStaysOnTopHint);
    // Storno ends plan C's search, and so does closing the note.
    ASSERT_FALSE(wait.CancelFlag());
    wait.findChild<QPushButton *>(QStringLiteral("btnStorno"))->click();
    EXPECT_TRUE(wait.CancelFlag());
    // A second window is needed, as the first one already has its flag set by the button.
    TFRMNarezovyPlanWait closed;
    closed.show();
    closed.close();
    EXPECT_TRUE(closed.CancelFlag());
}

TEST_F(FrmNarezovyPlan, AFailedSaveSaysWhyAndChangesNothing)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    ShowGraphic(window);
    // Another seat takes every board meanwhile.
    QSqlQuery take(DMDatabase()->ADOConnectionZakazka());
    // Done after the plans were computed, so the window still counts on boards that the stock no
    // longer has when it saves.
    ASSERT_TRUE(take.exec(QStringLiteral("UPDATE kd_Sklad SET Pocet = 0")));
    take.finish();
    Ui().Clear();
    Ui().QueueYesNo(true);
    EXPECT_FALSE(window->SavePlan());
    const QStringList errors = Ui().Texts(TKind::Error);
    // One message only, made of a fixed beginning and the reason. Just the beginning is compared,
    // since the reason comes from further down.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Nářezový plán se nepodařilo uložit: ")))
        << errors[0].toStdString();
    EXPECT_FALSE(window->Saved());
    QSqlQuery plans(DMDatabase()->ADOConnectionZakazka());
    plans.exec(QStringLiteral("SELECT COUNT(*) FROM kd_NarezovyPlan"));
    ASSERT_TRUE(plans.next());
    // No plan row may remain, so a save that fails over the stock must not leave its plan half
    // written.
    EXPECT_EQ(plans.value(0).toInt(), 0);
}

// The orders on a server.
class FrmNarezovyPlanOnServer : public FrmNarezovyPlan
{
protected:
    void SetUp() override
    {
        KORVEL_REQUIRE_POSTGRES(cluster);
        // The engine is chosen before the base SetUp runs, because that one fills the database
        // found at OrdersDatabasePath().
        UseOrdersOn(TEngine::PostgreSql);
        EnsureOrdersDatabase(OrdersDatabasePath()); // the administrator's empty database, filled
        FrmNarezovyPlan::SetUp();
    }
};

// The server stops while the window saves: the window says why and what to
// do, the stock and the plan rows stay as they were, and saving again once
// the server is back takes the boards once, on the window's own connection.
TEST_F(FrmNarezovyPlanOnServer, AServerStoppedDuringTheSaveIsToldAndTheNextSaveWorks)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr) << Ui().Texts(TKind::Error).join('|').toStdString();
    ShowGraphic(window);
    ASSERT_NE(window->ChosenPlan(), nullptr);
    const QSqlDatabase db = DMDatabase()->ADOConnectionZakazka();
    // Whole rows are kept, not just sums, so that any change made by the broken save would show.
    const QStringList stock = TableRows(db, QStringLiteral("kd_Sklad"));
    const QStringList planRows = TableRows(db, QStringLiteral("kd_NarezovyPlan"));
    const int lastId = SelectValue(db, "SELECT MAX(idSklad) FROM kd_Sklad").toInt();
    const int boards = StockBoards(lastId);
    // Holds the insert of the plan row, so the save is certain to be under way when the server
    // stops.
    CreateWaitingTrigger(db, "kd_NarezovyPlan", "INSERT", "true");
    Ui().Clear();
    Ui().QueueYesNo(true);
    // Both start with the value that fails the test, so they pass only if the block below really
    // sets them.
    bool saved = true;
    bool waited = false;
    {
        // Created before the save, because SavePlan keeps this thread busy while the server is
        // being stopped. Join then tells whether the save had reached the trigger.
        TStopServerWhileWaiting stop(*TPostgresCluster::Shared(), OrdersDatabasePath());
        saved = window->SavePlan();
        waited = stop.Join();
    }
    // Started again before any check can leave the test, since other tests share this cluster.
    TPostgresCluster::Shared()->Start();
    ASSERT_TRUE(waited) << "the save never reached the waiting trigger";
    EXPECT_FALSE(saved);
    EXPECT_FALSE(window->Saved());
    EXPECT_EQ(Ui().Texts(TKind::Error),
        QStringList{QStringLiteral(
            "Nářezový plán se nepodařilo uložit: spojení s databázovým serverem se přerušilo; "
            "plán se neuložil a data zůstala, jak byla\nSklad ani zakázky se nezměnily.\nAž bude "
            "databázový server opět dostupný, uložte plán znovu.")});
    // Read over the same connection that lost its server, which also shows that it works again
    // without reopening the window.
    EXPECT_EQ(TableRows(db, QStringLiteral("kd_Sklad")), stock);
    EXPECT_EQ(TableRows(db, QStringLiteral("kd_NarezovyPlan")), planRows);

    // The trigger was stored before the stop and is still there after the restart; it would hold
    // the second save too.
    ExecSql(db, "DROP TRIGGER korvel_wait ON kd_NarezovyPlan");
    Ui().Clear();
    Ui().QueueYesNo(true);
    ASSERT_TRUE(window->SavePlan()) << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_TRUE(window->Saved());
    // Boards are taken once for two attempts. With 10 in stock and a plan of 3, 7 must be left and
    // not 4.
    EXPECT_EQ(StockBoards(lastId), boards - int(window->ChosenPlan()->AllDesky().size()));
    EXPECT_GT(TableRows(db, QStringLiteral("kd_NarezovyPlan")).size(), planRows.size());
}

} // namespace

namespace {

TEST_F(FrmNarezovyPlan, PlanCIsComputedBesideAAndBChosenAndSavedOnce)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    auto *cas = window->findChild<QLineEdit *>(QStringLiteral("edCasPlanuC"));
    ASSERT_NE(cas, nullptr);
    EXPECT_EQ(cas->text(), QStringLiteral("2"));
    // No time for it: no plan C.
    SetPlanCTime(window, QStringLiteral("0"));
    // With the time set to 0 the chooser offers two plans only, and Plans().C stays empty.
    ShowGraphic(window);
    auto *chooser = window->findChild<QComboBox *>(QStringLiteral("cbNarezovyPlan"));
    EXPECT_EQ(chooser->count(), 2);
    EXPECT_FALSE(window->Plans().C);

    SetPlanCTime(window, QStringLiteral("0.3"));
    // Called directly, because the page is already showing and selecting it again would not change
    // anything.
    window->Compute();
    ASSERT_EQ(chooser->count(), 3);
    ASSERT_TRUE(window->Plans().C);
    EXPECT_EQ(chooser->itemText(2), QStringLiteral("Plán C - ") + PlanCaption(*window->Plans().C));
    const TPlanPair &plans = window->Plans();
    // Board counts compare fairly only when both plans leave out the same number of parts; a plan
    // that places fewer parts may need fewer boards.
    if (plans.C->NezarazeneCount() == plans.A->NezarazeneCount()) {
        EXPECT_LE(Boards(*plans.C), std::min(Boards(*plans.A), Boards(*plans.B)));
    }

    // The comparison has a column for C and the boards needed at least.
    auto *grid = window->findChild<QTableWidget *>(QStringLiteral("sgPorovnani"));
    ASSERT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Plán C"));
    ASSERT_FALSE(plans.bounds.empty());
    const TDeskyBound &first = plans.bounds.front();
    // Both bounds are lower limits, so the larger one says more: bounds of 3 and 2 mean that at
    // least 3 boards are needed.
    const int needed = std::max(first.bound.strong, first.bound.continuous);
    // Stays empty if no row carries the heading of this material, and the check of its ending then
    // fails.
    QString cRow;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->verticalHeaderItem(r)->text()
            == QStringLiteral("Desek %1 %2 mm").arg(first.Dekor, FloatToText(first.Tloustka)))
            cRow = grid->item(r, 2)->text();
    EXPECT_TRUE(cRow.endsWith(QStringLiteral(", nejméně %1 potřeba").arg(needed)))
        << cRow.toStdString();

    QSqlQuery last(DMDatabase()->ADOConnectionZakazka());
    last.exec(QStringLiteral("SELECT MAX(idSklad) FROM kd_Sklad"));
    ASSERT_TRUE(last.next());
    const int lastId = last.value(0).toInt();
    last.finish();
    const int before = StockBoards(lastId);
    chooser->setCurrentIndex(2);
    ASSERT_EQ(window->ChosenPlan(), window->Plans().C.get());
    const int taken = Boards(*window->Plans().C);
    // A plan without boards would let the stock comparison below pass without proving anything.
    ASSERT_GT(taken, 0);
    Ui().QueueYesNo(true);
    ASSERT_TRUE(window->SavePlan())
        << Ui().Texts(TScriptedUserInterface::TKind::Error).join('|').toStdString();
    EXPECT_EQ(StockBoards(lastId), before - taken);
    Ui().QueueYesNo(true);
    EXPECT_FALSE(window->SavePlan());
    EXPECT_EQ(StockBoards(lastId), before - taken);
}

// Storno on the wait window ends plan C's search; the best plan so far is offered.
TEST_F(FrmNarezovyPlan, StornoOnTheWaitWindowEndsPlanCWithTheBestSoFar)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    // Hand parts of awkward sizes keep the search busy far beyond the test.
    const std::vector<TZakazkaListChoice> sheets = Sheets();
    // Adds 42 parts: seven each of the lengths 310, 347, 384, 421, 458 and 495.
    for (int i = 0; i < 6; ++i) {
        AnswerParts(sheets[0], 7, 310 + 37 * i);
        window->AddHandParts();
    }
    // An hour is far more than the test may take, so a return from Compute within reasonable time
    // is owed to the button.
    SetPlanCTime(window, QStringLiteral("3600"));
    bool pressed = false;
    QTimer storno;
    storno.setInterval(200);
    // Compute returns only after the search, so the button has to be pressed from within it. The
    // timer looks for the wait window every 200 ms, which works because events are handled during
    // the search.
    QObject::connect(&storno, &QTimer::timeout, [&pressed, &storno] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *wait = dynamic_cast<TFRMNarezovyPlanWait *>(w); wait && wait->isVisible()) {
                wait->findChild<QPushButton *>(QStringLiteral("btnStorno"))->click();
                pressed = true;
                // One press is enough; further ticks would look for a window that is about to go.
                storno.stop();
            }
    });
    storno.start();
    window->Compute();
    // Needed when the wait window was not seen: the timer would otherwise go on ticking after the
    // computation.
    storno.stop();
    EXPECT_TRUE(pressed);
    const TPlanPair &plans = window->Plans();
    ASSERT_TRUE(plans.C);
    EXPECT_EQ(window->findChild<QComboBox *>(QStringLiteral("cbNarezovyPlan"))->count(), 3);
    if (plans.C->NezarazeneCount() == plans.A->NezarazeneCount()) {
        EXPECT_LE(Boards(*plans.C), std::min(Boards(*plans.A), Boards(*plans.B)));
    }
    // A search cut short still leaves plans that can be saved.
    EXPECT_TRUE(window->findChild<QAction *>(QStringLiteral("tbUlozit"))->isEnabled());
}

TEST_F(FrmNarezovyPlan, CutListPrintWritesThePageOfTheChosenPlansCuts)
{
    TFRMNarezovyPlan *window = Open();
    ASSERT_NE(window, nullptr);
    QTemporaryDir scratch;
    const QString marker = scratch.filePath(QStringLiteral("print-started"));
    const QString program = scratch.filePath(QStringLiteral("print"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // Takes the place of the print program and leaves a line in the marker file, so the file
    // exists only if the program was really run.
    script.write("#!/bin/sh\necho started >> '" + marker.toLocal8Bit() + "'\n");
    // Closed before use, so that the text is on disk and the system does not refuse to run a file
    // still open for writing.
    script.close();
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    SetPrintProgramOverride(program);
    // Puts the normal print program back when the test ends, also when an ASSERT leaves it early.
    struct TRestore
    {
        ~TRestore() { SetPrintProgramOverride(QString()); }
    } restore;

    auto *action = window->findChild<QAction *>(QStringLiteral("tbTiskSeznamRezu"));
    ASSERT_NE(action, nullptr);
    EXPECT_FALSE(action->isEnabled()); // no plan yet
    // Keeps the search for plan C short, but not at 0, as index 2 of the chooser needs that plan.
    SetPlanCTime(window, QStringLiteral("0.3"));
    ShowGraphic(window);
    EXPECT_TRUE(action->isEnabled());
    window->findChild<QComboBox *>(QStringLiteral("cbNarezovyPlan"))->setCurrentIndex(2);
    ASSERT_EQ(window->ChosenPlan(), window->Plans().C.get());
    Ui().Clear();
    action->trigger();
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_EQ(Ui().Texts(TKind::Information)
                  .filter(QStringLiteral("!!! Nezapomeňte dílce tohoto nářezového plánu"))
                  .size(),
        1);
    QFile page(GetTempFolder() + PlanPageFileName());
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // The page is stored in code page 1250, so its bytes are decoded before being compared with
    // the Unicode text.
    const QString html = DecodeCp1250(page.readAll());
    const TCutList cuts(*window->Plans().C);
    // The expected page is made anew from the same plan. Equal text shows that the window printed
    // the chosen plan C and gave it the right title.
    EXPECT_EQ(html, cuts.Html(QStringLiteral("Seznam řezů - plán C")));
    EXPECT_TRUE(html.contains(QStringLiteral("Seznam řezů - plán C")));
    // The print program runs as a process of its own and may finish later than the action. The
    // loop waits for the marker for up to 5 seconds, 100 times 50 ms, and stops as soon as it
    // appears.
    for (int i = 0; i < 100 && !QFileInfo::exists(marker); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(marker));
}

} // namespace
