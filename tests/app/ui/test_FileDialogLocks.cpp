// SPDX-License-Identifier: GPL-3.0-or-later
// A file dialog over the data folder must leave SQLite's locks on the open
// databases in place: another process then still sees them in use.
#include "uShellFixture.h"

#include "app/ui/uFrmMoznostiRows.h"
#include "base/uPaths.h"
#include "widgets/uFileDialogs.h"
#include "widgets/uQtUserInterface.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

// Another process opens the database, reads, closes (as the last user it would
// delete -wal/-shm) and then asks for the exclusive lock a journal change needs.
const char *const kOtherSeat = R"(
import sqlite3, sys
path = sys.argv[1]
c = sqlite3.connect(path, timeout=0)
c.execute('SELECT count(*) FROM sqlite_master').fetchall()
c.close()
c = sqlite3.connect(path, timeout=0)
try:
    c.execute('PRAGMA journal_mode=DELETE').fetchall()
    mode = c.execute('PRAGMA journal_mode').fetchone()[0]
    print('unlocked' if mode == 'delete' else 'locked')
except sqlite3.OperationalError:
    print('locked')
)";

QString OtherSeat(const QString &database)
{
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
        {QStringLiteral("-c"), QString::fromLatin1(kOtherSeat), database});
    if (!process.waitForFinished(30000))
        return QStringLiteral("timeout");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed()
        + QString::fromUtf8(process.readAllStandardError()).trimmed();
}

// Lets the dialog list the folder and draw every row with its icon and type.
void ListAndPaint(QFileDialog &dialog)
{
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(900, 600);
    dialog.show();
    QFileSystemModel *model = dialog.findChild<QFileSystemModel *>();
    ASSERT_NE(model, nullptr);
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 1500) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        dialog.grab();
    }
    const QModelIndex root = model->index(dialog.directory().absolutePath());
    ASSERT_GT(model->rowCount(root), 0);
    for (int row = 0; row < model->rowCount(root); ++row)
        for (int column = 0; column < model->columnCount(root); ++column) {
            const QModelIndex index = model->index(row, column, root);
            model->data(index, Qt::DecorationRole);
            model->data(index, Qt::DisplayRole);
        }
    QApplication::processEvents();
}

class TFileDialogLocksTest : public TShellTest
{
};

} // namespace

TEST_F(TFileDialogLocksTest, DialogOverDataFolderKeepsDatabaseLocks)
{
    const QString orders = OrdersDatabasePath();
    ASSERT_TRUE(QFileInfo::exists(orders + QStringLiteral("-shm")));
    for (const TFileDialogMode mode : {TFileDialogMode::OpenFile, TFileDialogMode::SaveFile}) {
        const std::unique_ptr<QFileDialog> dialog = NewFileDialog(&Main(), mode,
            QStringLiteral("Databáze"), DatabaseFolder(), QStringLiteral("Všechny soubory (*)"));
        ListAndPaint(*dialog);
        dialog->hide();
    }
    for (const QString &database : {orders, m_catalogue}) {
        EXPECT_EQ(OtherSeat(database), QStringLiteral("locked")) << database.toStdString();
        EXPECT_TRUE(QFileInfo::exists(database + QStringLiteral("-wal"))) << database.toStdString();
        EXPECT_TRUE(QFileInfo::exists(database + QStringLiteral("-shm"))) << database.toStdString();
    }
}

// The windowed program's file and folder questions show the safe dialog.
TEST_F(TFileDialogLocksTest, ProgramDialogsUseTheSafeDialog)
{
    TQtUserInterface ui;
    TStackedRows textures(QStringLiteral("sbTextury"), 0, true, &Main());
    QLineEdit *folder = textures.AddRow(DatabaseFolder());
    const std::vector<std::function<QString()>> asks = {
        [&ui] {
            return ui.AskOpenFileName(QStringLiteral("Otevřít"), DatabaseFolder(), QString());
        },
        [&ui] { return ui.AskSaveFileName(QStringLiteral("Uložit"), DatabaseFolder(), QString()); },
        [&textures, folder] {
            textures.findChild<QToolButton *>(folder->objectName() + QStringLiteral("Browse"))
                ->click();
            return folder->text() == DatabaseFolder() ? QString() : folder->text();
        },
    };
    for (const auto &ask : asks) {
        bool safe = false;
        QTimer::singleShot(0, [&safe] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const QAbstractFileIconProvider *provider = dialog->iconProvider();
            safe = dialog->testOption(QFileDialog::DontUseNativeDialog) && provider
                && provider->type(QFileInfo(OrdersDatabasePath()))
                    == QStringLiteral("Soubor SQLITE");
            dialog->reject();
        });
        EXPECT_TRUE(ask().isEmpty());
        EXPECT_TRUE(safe);
    }
}
