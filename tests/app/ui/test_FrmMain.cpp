// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShellFixture.h"

#include "base/uIniFile.h"
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uPostgresCluster.h"
#include "db/uSchema.h"
#include "widgets/uFrmChild.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

using TKind = TScriptedUserInterface::TKind;

QAction *Action(TFRMMain &main, const char *name)
{
    return main.findChild<QAction *>(QLatin1String(name));
}

QMenu *Menu(TFRMMain &main, const char *name)
{
    return main.findChild<QMenu *>(QLatin1String(name));
}

// The "Okna" entries after its three fixed actions: separators and window items.
QStringList WindowMenuTail(TFRMMain &main)
{
    QStringList tail;
    const QList<QAction *> actions = Menu(main, "mnOkna")->actions();
    for (qsizetype i = 3; i < actions.size(); ++i)
        tail << (actions[i]->isSeparator() ? QStringLiteral("-") : actions[i]->text());
    return tail;
}

QStringList DatabaseItems(TFRMMain &main)
{
    QStringList items;
    for (QAction *item : Menu(main, "mnDatabaze")->actions())
        items << item->data().toString();
    return items;
}

QAction *DatabaseItem(TFRMMain &main, const QString &alias)
{
    for (QAction *item : Menu(main, "mnDatabaze")->actions())
        if (item->data().toString() == alias)
            return item;
    return nullptr;
}

TFRMChild *PlainChild(const QString &caption)
{
    return new TFRMChild(QStringLiteral("FRMPlain"), caption);
}

} // namespace

struct TActionCase
{
    const char *name;
    const char *caption;
    const char *shortcut;
    const char *category;
};

TEST_F(TShellTest, ActionsCarryCaptionsShortcutsHintsAndCategories)
{
    const TActionCase cases[] = {
        {"aSouborNarezovyPlan", "Nářezový plán", "", "Soubor"},
        {"aSouborZakazka", "Zakázky", "", "Soubor"},
        {"aSouborSklad", "Sklad desek", "", "Soubor"},
        {"aCiselnikyKorpus", "Korpus", "", "Ciselniky"},
        {"aCiselnikyPrevodnik", "Převodník korpusů", "", "Ciselniky"},
        {"aCiselnikyDilce", "Dílce", "", "Ciselniky"},
        {"aCiselnikyDilceTyp", "Typy dílců", "", "Ciselniky"},
        {"aCiselnikyOlepeni", "Olepení", "", "Ciselniky"},
        {"aSouborDatabaseNovy", "Vytvořit novou databázi korpusů", "Ctrl+N", "Soubor"},
        {"aSouborKonec", "Konec", "Ctrl+Q", "Soubor"},
        {"aOknaMaximalizovat", "Maximalizovat okna", "", "Okna"},
        {"aOknaMinimalizovat", "Minimalizovat okna", "", "Okna"},
        {"aOknaPrizpusobit", "Přizpůsobit okna", "", "Okna"},
        {"aNastaveniMoznosti", "Možnosti", "", "Nastaveni"},
        {"aNapovedaAplikace", "O aplikaci", "", "Napoveda"},
    };
    for (const TActionCase &c : cases) {
        SCOPED_TRACE(c.name);
        QAction *action = Action(Main(), c.name);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action->shortcut().toString(), QLatin1String(c.shortcut));
        EXPECT_EQ(action->property("category").toString(), QLatin1String(c.category));
        EXPECT_TRUE(action->isVisible());
    }
    EXPECT_TRUE(Action(Main(), "aNapovedaManual")->toolTip().isEmpty()
        || Action(Main(), "aNapovedaManual")->toolTip() == QStringLiteral("Manuál"));
    EXPECT_EQ(Main().windowTitle(), QStringLiteral("brunfeld : Korvel 4.1 CZ"));
    EXPECT_EQ(Main().minimumSize(), QSize(580, 590));
}

// The last window to be built was the cutting plan's: every window's item is enabled.
TEST_F(TShellTest, EveryWindowIsBuiltVisibleAndEnabled)
{
    for (const char *name :
        {"aSouborNarezovyPlan", "aSouborZakazka", "aCiselnikyKorpus", "aCiselnikyDilce"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Action(Main(), name)->isVisible());
        EXPECT_TRUE(Action(Main(), name)->isEnabled());
    }
}

TEST_F(TShellTest, StatusBarShowsBothDatabases)
{
    EXPECT_EQ(Main().StatusPanelText(0), QStringLiteral("Databáze korpusů"));
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Katalog (SQLite)"));
    EXPECT_EQ(Main().StatusPanelText(2), QStringLiteral("Databáze zakázek"));
    EXPECT_EQ(Main().StatusPanelText(3),
        QDir::toNativeSeparators(OrdersDatabasePath()) + QStringLiteral(" (SQLite)"));
}

TEST(FrmMainStatusBar, NamesTheEngineAndNeverThePassword)
{
    const struct
    {
        QString location, shown;
    } cases[] = {
        {"/data/Demo.sqlite", QDir::toNativeSeparators("/data/Demo.sqlite") + " (SQLite)"},
        {"postgresql://korvel@server/korvel_zakazky",
            "postgresql://korvel@server/korvel_zakazky (PostgreSQL)"},
        {"postgresql://korvel:tajne@server:5432/korvel_zakazky?sslmode=require",
            "postgresql://korvel@server:5432/korvel_zakazky (PostgreSQL)"},
        {"postgres://korvel:tajne@server/katalog", "postgres://korvel@server/katalog (PostgreSQL)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.location.toStdString());
        EXPECT_EQ(WithEngineName(DatabaseLocationText(c.location), c.location), c.shown);
    }
}

// A catalogue on the server is named with its engine when it is the open one.
TEST_F(TShellTest, StatusBarNamesAServerCatalogueWhenItIsOpen)
{
    KORVEL_REQUIRE_POSTGRES(cluster);
    const QString url = cluster->NewDatabase(QStringLiteral("Dílna"));
    ASSERT_TRUE(EnsureCatalogueDatabase(url));
    TSettings().SetDatabasePath(QStringLiteral("Dílna"), url);
    Main().DatabaseMenuBuild();
    DatabaseItem(Main(), QStringLiteral("Dílna"))->trigger();
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_EQ(DMDatabase()->KorpusPath(), url);
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Dílna (PostgreSQL)"));
    auto *panel = Main().findChild<QLabel *>(QStringLiteral("StatusPanel1"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->toolTip(), ServerDisplayName(url));
    EXPECT_EQ(Main().StatusPanelText(3),
        QDir::toNativeSeparators(OrdersDatabasePath()) + QStringLiteral(" (SQLite)"));
}

TEST_F(TShellTest, SecondOpenOnlyRaisesAndClosingLastChildClearsWindowMenu)
{
    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Sklad desek")); });
    EXPECT_TRUE(WindowMenuTail(Main()).isEmpty());
    Action(Main(), "aSouborSklad")->trigger();
    TFRMChild *first = Main().ChildWindow(QStringLiteral("aSouborSklad"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Sklad desek"}));

    Action(Main(), "aSouborSklad")->trigger();
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aSouborSklad")), first);
    EXPECT_EQ(Main().MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(), first->SubWindow());
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Sklad desek"}));

    first->SubWindow()->close();
    FlushDeletes();
    EXPECT_TRUE(WindowMenuTail(Main()).isEmpty());
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aSouborSklad")), nullptr);
    EXPECT_TRUE(Main().MdiArea()->subWindowList().isEmpty());
}

TEST_F(TShellTest, WindowItemsFollowActivationAndSeparatorStaysWhileChildrenRemain)
{
    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Sklad desek")); });
    Main().SetChildFactory(QStringLiteral("aCiselnikyOlepeni"),
        [] { return PlainChild(QStringLiteral("Číselník - Olepení")); });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    Main().OpenChild(QStringLiteral("aCiselnikyOlepeni"));
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Sklad desek", "Číselník - Olepení"}));
    const QList<QAction *> items = Menu(Main(), "mnOkna")->actions();
    EXPECT_FALSE(items[4]->isChecked());
    EXPECT_TRUE(items[5]->isChecked());

    items[4]->trigger();
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(),
        Main().ChildWindow(QStringLiteral("aSouborSklad"))->SubWindow());
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_FALSE(items[5]->isChecked());

    Main().ChildWindow(QStringLiteral("aSouborSklad"))->SubWindow()->close();
    FlushDeletes();
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Číselník - Olepení"}));
}

TEST_F(TShellTest, WindowItemBelongsToItsChildWhateverTheCaptions)
{
    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Stejný")); });
    Main().SetChildFactory(
        QStringLiteral("aCiselnikyOlepeni"), [] { return PlainChild(QStringLiteral("Stejný")); });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    Main().OpenChild(QStringLiteral("aCiselnikyOlepeni"));
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Stejný", "Stejný"}));
    TFRMChild *sklad = Main().ChildWindow(QStringLiteral("aSouborSklad"));
    TFRMChild *olepeni = Main().ChildWindow(QStringLiteral("aCiselnikyOlepeni"));
    const QList<QAction *> items = Menu(Main(), "mnOkna")->actions();
    items[4]->trigger();
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(), sklad->SubWindow());
    EXPECT_TRUE(items[4]->isChecked());
    EXPECT_FALSE(items[5]->isChecked());

    // Renamed while open, it still takes its own item away.
    sklad->setWindowTitle(QStringLiteral("Přejmenovaný"));
    sklad->SubWindow()->close();
    FlushDeletes();
    EXPECT_EQ(WindowMenuTail(Main()), (QStringList{"-", "Stejný"}));
    Menu(Main(), "mnOkna")->actions()[4]->trigger();
    EXPECT_EQ(Main().MdiArea()->activeSubWindow(), olepeni->SubWindow());
}

TEST_F(TShellTest, ChildIsPlacedInTheClientAreaAndReplacedOnResize)
{
    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Sklad desek")); });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    QMdiSubWindow *window = Main().ChildWindow(QStringLiteral("aSouborSklad"))->SubWindow();
    const QSize client = Main().MdiArea()->viewport()->size();
    EXPECT_EQ(window->geometry(), QRect(0, 0, client.width() - 5, client.height() - 5));

    Main().resize(1200, 800);
    QCoreApplication::processEvents();
    const QSize larger = Main().MdiArea()->viewport()->size();
    ASSERT_NE(larger, client);
    EXPECT_EQ(window->geometry(), QRect(0, 0, larger.width() - 5, larger.height() - 5));
}

TEST_F(TShellTest, FailingChildIsReportedAndLeavesNoWindowItem)
{
    Main().SetChildFactory(QStringLiteral("aSouborSklad"), []() -> TFRMChild * {
        throw EKorvelError(QStringLiteral("Tabulku skladu nelze otevřít."));
    });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Tabulku skladu nelze otevřít."});
    EXPECT_TRUE(WindowMenuTail(Main()).isEmpty());
    EXPECT_EQ(Main().ChildWindow(QStringLiteral("aSouborSklad")), nullptr);
}

TEST_F(TShellTest, DatabaseMenuOpensAliasWithBlanksNationalLettersAndAmpersand)
{
    const QString kitchen = AddCatalogue(QStringLiteral("Data/Kuchyně Nová 2.sqlite"));
    const QString doors = AddCatalogue(QStringLiteral("Data/Dvířka & lišty.sqlite"));
    Main().DatabaseMenuBuild();
    EXPECT_EQ(DatabaseItems(Main()), (QStringList{"Katalog", "Kuchyně Nová 2", "Dvířka & lišty"}));

    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Sklad desek")); });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    DatabaseItem(Main(), QStringLiteral("Kuchyně Nová 2"))->trigger();
    FlushDeletes();
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Kuchyně Nová 2 (SQLite)"));
    EXPECT_EQ(QFileInfo(DMDatabase()->KorpusPath()), QFileInfo(kitchen));
    EXPECT_TRUE(Main().MdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(WindowMenuTail(Main()).isEmpty());

    DatabaseItem(Main(), QStringLiteral("Dvířka & lišty"))->trigger();
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Dvířka & lišty (SQLite)"));
    EXPECT_EQ(QFileInfo(DMDatabase()->KorpusPath()), QFileInfo(doors));
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty());
}

TEST_F(TShellTest, CancelledChoiceForUnregisteredAliasKeepsDatabaseQuietly)
{
    const TDMDatabase *before = DMDatabase();
    Main().OpenDatabase(QStringLiteral("Zmizelý"));
    EXPECT_EQ(DMDatabase(), before);
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Katalog (SQLite)"));
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
}

TEST_F(TShellTest, DatabaseThatCannotBeOpenedKeepsTheOldOne)
{
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("Databases"), QStringLiteral("Ztracený"),
            Data().File(QStringLiteral("nikde/Ztracený.sqlite")));
    const TDMDatabase *before = DMDatabase();
    Main().OpenDatabase(QStringLiteral("Ztracený"));
    EXPECT_EQ(DMDatabase(), before);
    EXPECT_EQ(Main().StatusPanelText(1), QStringLiteral("Katalog (SQLite)"));
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Nepodařilo se připojit k databázi korpusů."});
    EXPECT_FALSE(QFileInfo::exists(Data().File(QStringLiteral("nikde/Ztracený.sqlite"))));
}

TEST_F(TShellTest, ManualMissingBesideTheProgramIsReported)
{
    ASSERT_FALSE(QFileInfo::exists(GetProgramFolder() + QStringLiteral("KORVEL-4-CZ.pdf")));
    Action(Main(), "aNapovedaManual")->trigger();
    EXPECT_EQ(Ui().Texts(TKind::Error), QStringList{"Soubor manuálu nebyl nalezen."});
}

TEST(FrmMainStart, FailureEndsWithProgramBudeUkoncen)
{
    TTestDataFolder data;
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("KorpusDilce"), QStringLiteral("DatabasePath"),
            data.File(QStringLiteral("chybi.sqlite")));
    TFRMMain main;
    EXPECT_FALSE(main.Start());
    const QStringList errors = data.Ui().Texts(TScriptedUserInterface::TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("\nProgram bude ukončen!")))
        << errors[0].toStdString();
    EXPECT_EQ(DMDatabase(), nullptr);
}

TEST_F(TShellTest, ActiveChildTakesOverTheFramesEqualShortcut)
{
    Main().SetChildFactory(QStringLiteral("aSouborSklad"), [] {
        TFRMChild *child = PlainChild(QStringLiteral("Sklad desek"));
        auto *action = new QAction(QStringLiteral("Nový záznam"), child);
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        child->addAction(action);
        return child;
    });
    QAction *frameNew = Action(Main(), "aSouborDatabaseNovy");
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    EXPECT_TRUE(frameNew->shortcut().isEmpty());
    EXPECT_EQ(Action(Main(), "aSouborKonec")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    Main().ChildWindow(QStringLiteral("aSouborSklad"))->SubWindow()->close();
    FlushDeletes();
    EXPECT_EQ(frameNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
}

TEST_F(TShellTest, WindowActionsMaximiseMinimiseAndReplace)
{
    Main().SetChildFactory(
        QStringLiteral("aSouborSklad"), [] { return PlainChild(QStringLiteral("Sklad desek")); });
    Main().OpenChild(QStringLiteral("aSouborSklad"));
    QMdiSubWindow *window = Main().ChildWindow(QStringLiteral("aSouborSklad"))->SubWindow();
    Action(Main(), "aOknaMaximalizovat")->trigger();
    EXPECT_TRUE(window->isMaximized());
    Action(Main(), "aOknaMinimalizovat")->trigger();
    EXPECT_TRUE(window->isMinimized());
    Action(Main(), "aOknaPrizpusobit")->trigger();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(window->isMaximized());
    const QSize client = Main().MdiArea()->viewport()->size();
    EXPECT_EQ(window->geometry(), QRect(0, 0, client.width() - 5, client.height() - 5));
}
