// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShellFixture.h"

#include "app/ui/uFrmMoznosti.h"
#include "app/ui/uFrmMoznostiRows.h"
#include "base/uIniFile.h"
#include "base/uPaths.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

using TKind = TScriptedUserInterface::TKind;

class TOptionsTest : public TShellTest
{
protected:
    void SetUp() override
    {
        TShellTest::SetUp();
        TIniFile ini(IniFileName());
        ini.WriteString(QStringLiteral("Textures"), QStringLiteral("/textury/buk/"), QString());
        ini.WriteString(QStringLiteral("Doplnky"), QStringLiteral("Úchytka;kovová"), QString());
        ini.WriteString(
            QStringLiteral("Zakazka"), QStringLiteral("Kontrola"), QStringLiteral("true"));
    }

    QStringList Keys(const char *section) const
    {
        return TIniFile(IniFileName()).ReadSection(QLatin1String(section));
    }
};

} // namespace

TEST_F(TOptionsTest, OpeningFillsEveryPage)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Možnosti aplikace"));
    EXPECT_EQ(dialog.TextureRows()->VisibleTexts(), QStringList{"/textury/buk/"});
    EXPECT_EQ(dialog.AccessoryRows()->VisibleTexts(), QStringList{"Úchytka;kovová"});
    QTableWidget *grid = dialog.DatabaseGrid();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Katalog"));
    EXPECT_EQ(grid->item(0, 1)->text(), QDir::toNativeSeparators(m_catalogue));
    EXPECT_TRUE(grid->item(0, 1)->font().underline());
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("cbKontrola"))->isChecked());
}

TEST_F(TOptionsTest, CancelAfterEditsLeavesTheFileByteForByte)
{
    const QByteArray before = Data().ReadFile(QStringLiteral("Korvel.ini"));
    {
        TFRMMoznosti dialog(&Main());
        ASSERT_TRUE(dialog.Load());
        dialog.TextureRows()->AddRow(QStringLiteral("/jine/"));
        dialog.AccessoryRows()->AddRow(QStringLiteral("Lišta"));
        dialog.findChild<QCheckBox *>(QStringLiteral("cbKontrola"))->setChecked(false);
        Ui().QueueYesNo(true);
        dialog.DatabaseGrid()->selectRow(0);
        dialog.DatabaseDelete();
        EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 0);
        dialog.reject();
    }
    EXPECT_EQ(Data().ReadFile(QStringLiteral("Korvel.ini")), before);
}

TEST_F(TOptionsTest, TextureFolderIsStoredWithFinalSeparatorAndEmptyRowsSkipped)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    dialog.TextureRows()->AddRow(QStringLiteral("/textury/dub"));
    dialog.TextureRows()->AddRow(QString());
    dialog.AccessoryRows()->AddRow(QStringLiteral("  "));
    dialog.accept();
    EXPECT_EQ(Keys("Textures"), (QStringList{"/textury/buk/", "/textury/dub/"}));
    EXPECT_EQ(Keys("Doplnky"), QStringList{"Úchytka;kovová"});
}

TEST_F(TOptionsTest, DeletingTheSecondOfThreeRowsStoresFirstAndThird)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    QLineEdit *second = dialog.TextureRows()->AddRow(QStringLiteral("/b/"));
    QLineEdit *third = dialog.TextureRows()->AddRow(QStringLiteral("/c/"));
    const int thirdTop = third->parentWidget()->y();
    // The current row is the one that last took the focus.
    dialog.TextureRows()->AddRow(QStringLiteral("/d/"));
    ASSERT_NE(dialog.TextureRows()->CurrentRow(), second);
    dialog.TextureRows()->DeleteCurrent();
    EXPECT_FALSE(dialog.TextureRows()->DeleteCurrent());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::mouseClick(second, Qt::LeftButton);
    ASSERT_EQ(dialog.TextureRows()->CurrentRow(), second);
    EXPECT_TRUE(dialog.TextureRows()->DeleteCurrent());
    EXPECT_EQ(third->parentWidget()->y(), thirdTop - 27);
    dialog.accept();
    EXPECT_EQ(Keys("Textures"), (QStringList{"/textury/buk/", "/c/"}));
}

TEST_F(TOptionsTest, KontrolaIsWrittenAndHandedToTheDataModule)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    dialog.findChild<QCheckBox *>(QStringLiteral("cbKontrola"))->setChecked(false);
    dialog.accept();
    EXPECT_EQ(
        TIniFile(IniFileName()).ReadString(QStringLiteral("Zakazka"), QStringLiteral("Kontrola")),
        QStringLiteral("false"));
    EXPECT_FALSE(DMDatabase()->Kontrola());
}

TEST_F(TOptionsTest, NewDatabaseRowAndItsRefusalInAnyLetterCase)
{
    const QString other = Data().File(QStringLiteral("jinde/Dílna.sqlite"));
    const QString clash = Data().File(QStringLiteral("jinde/KATALOG.SQLITE"));
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    Ui().QueueFileName(clash);
    dialog.DatabaseNew();
    EXPECT_EQ(
        Ui().Texts(TKind::Warning), QStringList{"Databáze se shoduje s již existující databází."});
    EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 1);

    Ui().QueueFileName(other);
    dialog.DatabaseNew();
    ASSERT_EQ(dialog.DatabaseGrid()->rowCount(), 2);
    EXPECT_EQ(dialog.DatabaseGrid()->item(1, 0)->text(), QStringLiteral("Dílna"));
    dialog.accept();
    EXPECT_EQ(GetDatabaseAliases(), (QStringList{"Katalog", "Dílna"}));
    EXPECT_EQ(GetDatabasePath(QStringLiteral("Dílna")), QDir::toNativeSeparators(other));
    // The main window's database menu follows the saved list.
    EXPECT_EQ(Main().findChild<QMenu *>(QStringLiteral("mnDatabaze"))->actions().size(), 2);
}

TEST_F(TOptionsTest, RepointingAcceptsTheSameNameElsewhereOnly)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    Ui().QueueFileName(Data().File(QStringLiteral("jinde/Jiný.sqlite")));
    dialog.DatabaseRepoint(0);
    EXPECT_EQ(
        Ui().Texts(TKind::Warning), QStringList{"Databáze se neshoduje s již vybranou databází."});
    EXPECT_EQ(dialog.DatabaseGrid()->item(0, 1)->text(), QDir::toNativeSeparators(m_catalogue));

    const QString moved = Data().File(QStringLiteral("jinde/katalog.sqlite"));
    Ui().QueueFileName(moved);
    dialog.DatabaseRepoint(0);
    EXPECT_EQ(dialog.DatabaseGrid()->item(0, 1)->text(), QDir::toNativeSeparators(moved));
}

TEST_F(TOptionsTest, DeletingDatabaseRowAsksFirst)
{
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    dialog.DatabaseGrid()->selectRow(0);
    Ui().QueueYesNo(false);
    dialog.DatabaseDelete();
    EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 1);
    EXPECT_EQ(Ui().Texts(TKind::Question), QStringList{"Opravdu si přejete smazat záznam ?"});
    Ui().QueueYesNo(true);
    dialog.DatabaseDelete();
    EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 0);
}

TEST_F(TOptionsTest, UnreadableOrUnwritableConfigurationIsReported)
{
    // A folder where the file should be: nothing can read or write it.
    const QString ini = IniFileName();
    const QByteArray saved = Data().ReadFile(QStringLiteral("Korvel.ini"));
    {
        TFRMMoznosti dialog(&Main());
        ASSERT_TRUE(dialog.Load());
        ASSERT_TRUE(QFile::remove(ini));
        ASSERT_TRUE(QDir().mkpath(ini));
        dialog.accept();
        EXPECT_EQ(Ui().Texts(TKind::Error),
            QStringList{"Nepodařilo se uložit data do souboru [Korvel.ini]."});
    }
    Ui().Clear();
    TFRMMoznosti again(&Main());
    EXPECT_FALSE(again.Load());
    EXPECT_EQ(Ui().Texts(TKind::Error),
        QStringList{"Nepodařilo se přečíst data ze souboru [Korvel.ini]."});
    ASSERT_TRUE(QDir(ini).removeRecursively());
    Data().WriteFile(QStringLiteral("Korvel.ini"), saved);
}

TEST_F(TOptionsTest, OrdersDatabaseIsRefusedAsACatalogue)
{
    const QString refusal =
        QStringLiteral("Databázi zakázek nelze zaregistrovat jako databázi korpusů.");
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    Ui().QueueFileName(OrdersDatabasePath());
    dialog.DatabaseNew();
    EXPECT_EQ(Ui().Texts(TKind::Warning), QStringList{refusal});
    EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 1);

    // Nor can a row be pointed at it under a matching name.
    dialog.DatabaseGrid()->item(0, 0)->setText(QStringLiteral("Zakazky"));
    Ui().QueueFileName(OrdersDatabasePath());
    dialog.DatabaseRepoint(0);
    EXPECT_EQ(Ui().Texts(TKind::Warning), (QStringList{refusal, refusal}));
    EXPECT_EQ(dialog.DatabaseGrid()->item(0, 1)->text(), QDir::toNativeSeparators(m_catalogue));
}

TEST_F(TOptionsTest, OrdersServerUrlIsStoredAndTakesEffectAtTheNextStart)
{
    const QString before = OrdersDatabasePath();
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("edZakazkyServer"));
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->text().isEmpty());
    url->setText(
        QStringLiteral(" postgresql://korvel@server:5432/korvel_zakazky?sslmode=require "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Ui().Texts(TKind::Warning).isEmpty());
    EXPECT_EQ(TIniFile(IniFileName())
                  .ReadString(QStringLiteral("Zakazka"), QStringLiteral("DatabaseUrl")),
        QStringLiteral("postgresql://korvel@server:5432/korvel_zakazky?sslmode=require"));
    // The open orders database stays the one the program started with.
    EXPECT_EQ(DMDatabase()->ZakazkaPath(), before);
}

TEST_F(TOptionsTest, RefusedOrdersServerUrlWritesNothingAndKeepsTheDialogOpen)
{
    const struct
    {
        QString url, message;
    } cases[] = {
        {"postgresql://korvel:tajne@server/korvel_zakazky",
            "Heslo k databázovému serveru nepatří do adresy ani do souboru Korvel.ini; "
            "uložte ho do souboru ~/.pgpass nebo do proměnné PGPASSWORD."},
        {"mysql://korvel@server/korvel_zakazky",
            "Adresa databázového serveru mysql://korvel@server/korvel_zakazky není platná: "
            "očekává se postgresql://uživatel@server:port/databáze."},
        {"/data/Zakazky.sqlite",
            "Adresa databázového serveru /data/Zakazky.sqlite není platná: "
            "očekává se postgresql://uživatel@server:port/databáze."},
        {"postgresql://korvel@server/",
            "Adresa databázového serveru postgresql://korvel@server/ není platná: "
            "chybí název databáze."},
    };
    const QByteArray before = Data().ReadFile(QStringLiteral("Korvel.ini"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Ui().Clear();
        TFRMMoznosti dialog(&Main());
        ASSERT_TRUE(dialog.Load());
        dialog.TextureRows()->AddRow(QStringLiteral("/jine/"));
        dialog.findChild<QLineEdit *>(QStringLiteral("edZakazkyServer"))->setText(c.url);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Ui().Texts(TKind::Warning), QStringList{c.message});
        EXPECT_EQ(Data().ReadFile(QStringLiteral("Korvel.ini")), before);
    }
}

TEST_F(TOptionsTest, ClearedOrdersServerUrlRemovesTheKey)
{
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("Zakazka"), QStringLiteral("DatabaseUrl"),
            QStringLiteral("postgresql://korvel@server/korvel_zakazky"));
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("edZakazkyServer"));
    EXPECT_EQ(url->text(), QStringLiteral("postgresql://korvel@server/korvel_zakazky"));
    url->setText(QStringLiteral("  "));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Keys("Zakazka"), QStringList{"Kontrola"});
    EXPECT_EQ(OrdersDatabasePath(), Data().File(QStringLiteral("Data/Zakazky.sqlite")));
}

namespace {

QPushButton *Button(TFRMMoznosti &dialog, const char *name)
{
    auto *button = dialog.findChild<QPushButton *>(QLatin1String(name));
    EXPECT_TRUE(button) << name;
    return button;
}

} // namespace

// A catalogue alias may name a server database: a new row from a URL, its alias
// the database name, or a file row moved to the server under the same name.
TEST_F(TOptionsTest, ServerCatalogueRowsAreAddedRepointedAndStored)
{
    const QString dilna = QStringLiteral("postgresql://dilna@server:5432/Dílna?sslmode=require");
    const QString katalog = QStringLiteral("postgresql://dilna@server/Katalog");
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("edDatabazeServer"));
    ASSERT_TRUE(url);
    url->setText(QStringLiteral("  ") + dilna);
    Button(dialog, "btnDatabazeServerPridat")->click();
    QTableWidget *grid = dialog.DatabaseGrid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), QStringLiteral("Dílna"));
    EXPECT_EQ(grid->item(1, 1)->text(), dilna);

    // The file row goes to the server; its alias stays, orders name it.
    grid->selectRow(0);
    url->setText(katalog);
    Button(dialog, "btnDatabazeServerZmenit")->click();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Katalog"));
    EXPECT_EQ(grid->item(0, 1)->text(), katalog);
    // Selecting a server row shows its URL for editing; its link chooses no file.
    grid->selectRow(1);
    EXPECT_EQ(url->text(), dilna);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->model()->index(1, 1)).center());
    EXPECT_TRUE(Ui().Texts(TKind::OpenFile).isEmpty());
    EXPECT_TRUE(url->hasFocus());
    EXPECT_TRUE(Ui().Texts(TKind::Warning).isEmpty())
        << Ui().Texts(TKind::Warning).join('|').toStdString();
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(GetDatabaseAliases(), (QStringList{"Katalog", "Dílna"}));
    EXPECT_EQ(GetDatabasePath(QStringLiteral("Katalog")), katalog);
    EXPECT_EQ(GetDatabasePath(QStringLiteral("Dílna")), dilna);

    TFRMMoznosti again(&Main());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.DatabaseGrid()->item(1, 1)->text(), dilna);
}

TEST_F(TOptionsTest, RefusedServerCatalogueUrlChangesNoRowAndIsNeverStored)
{
    const QString password =
        QStringLiteral("Heslo k databázovému serveru nepatří do adresy ani do souboru Korvel.ini; "
                       "uložte ho do souboru ~/.pgpass nebo do proměnné PGPASSWORD.");
    const struct
    {
        const char *button;
        QString url, message;
    } cases[] = {
        {"btnDatabazeServerPridat", "postgresql://dilna:tajne@server/Dílna", password},
        {"btnDatabazeServerZmenit", "postgresql://dilna:tajne@server/Katalog", password},
        {"btnDatabazeServerPridat", "mysql://dilna@server/Dílna",
            "Adresa databázového serveru mysql://dilna@server/Dílna není platná: "
            "očekává se postgresql://uživatel@server:port/databáze."},
        {"btnDatabazeServerZmenit", "postgresql://dilna@server/Katalog?sslmod=require",
            "Adresa databázového serveru postgresql://dilna@server/Katalog?sslmod=require není "
            "platná: neznámý parametr sslmod."},
        {"btnDatabazeServerPridat", "postgresql://dilna@server/",
            "Adresa databázového serveru postgresql://dilna@server/ není platná: "
            "chybí název databáze."},
        {"btnDatabazeServerPridat", " ",
            "Zadejte adresu databáze na serveru, například "
            "postgresql://uživatel@server:5432/korvel_katalog."},
        // The alias rule holds for servers too: the program names the open
        // catalogue by its database name.
        {"btnDatabazeServerPridat", "postgresql://dilna@server/KATALOG",
            "Databáze se shoduje s již existující databází."},
        {"btnDatabazeServerZmenit", "postgresql://dilna@server/Jiný",
            "Databáze se neshoduje s již vybranou databází."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        Ui().Clear();
        TFRMMoznosti dialog(&Main());
        ASSERT_TRUE(dialog.Load());
        dialog.show();
        dialog.DatabaseGrid()->selectRow(0);
        dialog.findChild<QLineEdit *>(QStringLiteral("edDatabazeServer"))->setText(c.url);
        Button(dialog, c.button)->click();
        EXPECT_EQ(Ui().Texts(TKind::Warning), QStringList{c.message});
        ASSERT_EQ(dialog.DatabaseGrid()->rowCount(), 1);
        EXPECT_EQ(dialog.DatabaseGrid()->item(0, 1)->text(), QDir::toNativeSeparators(m_catalogue));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(Keys("Databases"), QStringList{"Katalog"});
        EXPECT_EQ(
            GetDatabasePath(QStringLiteral("Katalog")), QDir::toNativeSeparators(m_catalogue));
        EXPECT_FALSE(Data().ReadFile(QStringLiteral("Korvel.ini")).contains("tajne"));
    }
}

TEST_F(TOptionsTest, ServerRowNeedsASelectedRowAndNeverTheOrdersDatabase)
{
    TIniFile(IniFileName())
        .WriteString(QStringLiteral("Zakazka"), QStringLiteral("DatabaseUrl"),
            QStringLiteral("postgresql://dilna@server/korvel_zakazky"));
    TFRMMoznosti dialog(&Main());
    ASSERT_TRUE(dialog.Load());
    auto *url = dialog.findChild<QLineEdit *>(QStringLiteral("edDatabazeServer"));
    url->setText(QStringLiteral("postgresql://dilna@server/Katalog"));
    dialog.DatabaseGrid()->clearSelection();
    EXPECT_FALSE(dialog.DatabaseSetServer());
    url->setText(QStringLiteral("postgresql://dilna@server/korvel_zakazky"));
    EXPECT_FALSE(dialog.DatabaseAddServer());
    EXPECT_EQ(Ui().Texts(TKind::Warning),
        (QStringList{"Vyberte řádek, který má ukázat na databázi na serveru.",
            "Databázi zakázek nelze zaregistrovat jako databázi korpusů."}));
    EXPECT_EQ(dialog.DatabaseGrid()->rowCount(), 1);
}
