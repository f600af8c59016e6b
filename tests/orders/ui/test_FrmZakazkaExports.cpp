// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's prints, CSV exports and kitchen-planner imports on the
// demo data (with a second catalogue registered as "Druhy"), answered through
// the scripted user interface. The temporary folder is the test's own and a
// stand-in takes the print program's place.
#include "orders/uKatalogFixture.h"

#include "base/uCodepage.h"
#include "base/uPaths.h"
#include "base/uPrinting.h"
#include "base/uSettings.h"
#include "catalogue/ui/uFrmDST.h"
#include "catalogue/uParametric.h"
#include "common/uRunProgram.h"
#include "common/uScriptedUserInterface.h"
#include "data/uDMChanges.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/ui/uFrmPrintWait.h"
#include "orders/ui/uFrmZakazka.h"
#include "orders/uZakazkaData.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TKind = TScriptedUserInterface::TKind;

// An environment variable set for the object's lifetime.
class TScopedEnv
{
public:
    // Members initialise in declaration order, so the old state is read before the body overwrites
    // the variable. The name is kept as a bare pointer, so the caller must pass text that outlives
    // the object; the callers here pass literals.
    TScopedEnv(const char *name, const QByteArray &value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_previous(qgetenv(name))
    {
        qputenv(name, value);
    }
    // Restores the exact earlier state. A variable that was absent is removed rather than set to
    // an empty value, because being set and being empty are different things to a program that
    // checks.
    ~TScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    bool m_had;
    QByteArray m_previous;
};

// Finds the window by type among the application's top-level widgets. A window that exists but is
// hidden does not count, so one that is closed and still waiting for deletion is not reported.
bool WaitWindowShown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TFRMPrintWait *>(w) && w->isVisible())
            return true;
    return false;
}

// The scripted answers, noting any message or dialog that came while the wait
// window was up (it would hide them).
class TWaitWatchingUi : public TScriptedUserInterface
{
public:
    // Once true it stays true for the rest of the test, even after the records are cleared, so one
    // message behind the wait window fails each later Trigger as well.
    bool BehindWait() const { return m_behindWait; }
    void ShowError(const QString &text) override
    {
        // The wait window is looked for before the base class records the call, so the result
        // describes the moment the message arrived. The other overrides keep the same order.
        Note();
        TScriptedUserInterface::ShowError(text);
    }
    void ShowInformation(const QString &text) override
    {
        Note();
        TScriptedUserInterface::ShowInformation(text);
    }
    void ShowWarning(const QString &text) override
    {
        Note();
        TScriptedUserInterface::ShowWarning(text);
    }
    bool AskYesNo(const QString &text) override
    {
        Note();
        return TScriptedUserInterface::AskYesNo(text);
    }
    QString AskOpenFileName(
        const QString &caption, const QString &folder, const QString &filter) override
    {
        Note();
        return TScriptedUserInterface::AskOpenFileName(caption, folder, filter);
    }
    QString AskSaveFileName(
        const QString &caption, const QString &folder, const QString &filter) override
    {
        Note();
        return TScriptedUserInterface::AskSaveFileName(caption, folder, filter);
    }

private:
    // Accumulates with "or": a later message that comes with no wait window up must not wipe out
    // an earlier hit.
    void Note() { m_behindWait = m_behindWait || WaitWindowShown(); }
    bool m_behindWait = false;
};

class FrmZakazkaExports : public KatalogTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_runtime.isValid() && m_scratch.isValid());
        // The temporary folder (Korvel.html, the part pictures) is this test's.
        m_runtimeEnv =
            std::make_unique<TScopedEnv>("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        // Runs after the variable is set, so that what the base fixture opens already sees the
        // private runtime folder.
        KatalogTest::SetUp();
        // The dialogs and decor lists read the program's module; the fixture keeps owning it.
        SetDMDatabase(std::unique_ptr<TDMDatabase>(dm.get()));
        // SetUserInterface takes ownership, so a plain pointer is kept for the tests to script
        // answers through. The interface it replaces is held until TearDown puts it back.
        auto ui = std::make_unique<TWaitWatchingUi>();
        m_ui = ui.get();
        m_previousUi = SetUserInterface(std::move(ui));
        // The stand-in print program only notes that it was started.
        m_marker = m_scratch.filePath(QStringLiteral("print-started"));
        const QString program = m_scratch.filePath(QStringLiteral("print"));
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho started >> '" + m_marker.toLocal8Bit() + "'\n");
        // Closing flushes the text and ends the write access. On Linux a file that is still open
        // for writing cannot be executed.
        script.close();
        // The shell has to read the script as well as being allowed to start it, hence both
        // permissions.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        SetPrintProgramOverride(program);
        // Comes last, since the window is built on the data module and may use the interface and
        // print program prepared above.
        OpenWindow();
    }

    // Undoes SetUp roughly in reverse, so that each object goes while the things it refers to
    // still exist.
    void TearDown() override
    {
        // The window holds on to the data module, so it is destroyed before the module is
        // withdrawn.
        m_window.reset();
        // Objects given to deleteLater would otherwise wait for an event loop. They are deleted
        // here, while the data module and the scripted interface are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetPrintProgramOverride(QString());
        // The scripted interface is handed back and dropped at once, so m_ui must not be used from
        // here on.
        SetUserInterface(std::move(m_previousUi));
        // SetUp wrapped the fixture's pointer in a second unique_ptr. Releasing it leaves the
        // fixture as the sole owner; without the release the module would be deleted twice.
        SetDMDatabase(nullptr).release();
        KatalogTest::TearDown();
        // Restored after the base fixture has finished, so its teardown still runs with the test's
        // own runtime folder.
        m_runtimeEnv.reset();
    }

    // Needs the data module and the interface in place. Processing events after show() lets the
    // window handle its first show and layout events before a test touches it.
    void OpenWindow()
    {
        m_window = std::make_unique<TFRMZakazka>(*dm);
        m_window->resize(1400, 900);
        m_window->show();
        QApplication::processEvents();
    }

    // Valid only between SetUp and TearDown, because the interface is owned elsewhere.
    TWaitWatchingUi &Ui() { return *m_ui; }
    TZakazkaData &D() { return m_window->Data(); }

    // Triggers the action as a click does, noting whether the wait window and
    // the busy cursor were up together meanwhile.
    void Trigger(const char *name)
    {
        QAction *action = m_window->Action(QLatin1String(name));
        // A failed assertion here leaves Trigger only; the calling test goes on to its own checks.
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        // Reset each time, so the flag speaks of the latest trigger alone.
        m_waitedBusy = false;
        QTimer watch;
        // A zero interval makes the timer fire whenever events are processed. The handlers run
        // inside trigger(), so samples are taken only if the action itself lets events through
        // while it works.
        watch.setInterval(0);
        // Both conditions must hold in the same sample. A wait window seen at one moment and a
        // busy cursor at another would not count.
        QObject::connect(&watch, &QTimer::timeout,
            [this] { m_waitedBusy = m_waitedBusy || (WaitWindowShown() && Ui().BusyDepth() > 0); });
        watch.start();
        // Returns once the action's handlers are done, including any modal dialog they open, so
        // the scripted answers have to be queued beforehand.
        action->trigger();
        // Stopped before the remaining events run, so that the flag covers the action alone.
        watch.stop();
        QApplication::processEvents();
        EXPECT_FALSE(WaitWindowShown()) << name;
        // Zero depth means that each busy cursor the action set was also taken back, on its
        // failing paths too.
        EXPECT_EQ(Ui().BusyDepth(), 0) << name;
        EXPECT_FALSE(Ui().BehindWait()) << name << ": no message or dialog behind the wait window";
    }

    // The print program is a separate process and may write its marker after the action has
    // returned. The wait is at most 250 polls of 20 ms, about 5 seconds, and ends as soon as the
    // marker exists.
    bool PrintStarted() const
    {
        for (int i = 0; i < 250 && !QFileInfo::exists(m_marker); ++i)
            QThread::msleep(20);
        return QFileInfo::exists(m_marker);
    }

    // "korvel report" as a script runs it, with the window's number formats.
    QByteArray CommandPage(const QString &option, int id)
    {
        // Must be a named object: it holds the locale until the function returns, whereas an
        // unnamed temporary would restore it before the command ran.
        const TScopedEnv czech("LC_ALL", "cs_CZ.UTF-8");
        const QString page = m_scratch.filePath(QStringLiteral("prikaz/Korvel.html"));
        // The command's page goes into a folder of its own, apart from the one where the window
        // writes, so the two results cannot overwrite each other.
        QDir().mkpath(QFileInfo(page).absolutePath());
        const TProgramRun run = RunProgram(QStringLiteral("korvel"),
            {QStringLiteral("report"), option, QString::number(id), QStringLiteral("--html"), page},
            data->Path());
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        QFile file(page);
        // A page that cannot be read comes back as an empty array, which makes the caller's
        // comparison fail instead of stopping here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The keys of the window's current rows and its list mode: a print, an
    // export or an import never moves them.
    QString WindowRows()
    {
        QStringList keys;
        // Ordered from the order down to the part, which fixes the order of the keys in the
        // result.
        const std::pair<TQueryDataset *, const char *> lists[] = {{&D().qZakazka(), "idZakazka"},
            {&D().qZakazkaList(), "idZakazkaList"}, {&D().qZakazkaKorpus(), "idZakazkaKorpus"},
            {&D().qZakazkaKorpusDilce(), "idZakazkaKorpusDilce"}};
        // A closed or empty dataset gives "-" in its place. Order 1 with sheet 2 and no carcasses
        // reads "1/2/-/-/" followed by the number of the list mode.
        for (const auto &[dataset, field] : lists)
            keys << (dataset->Active() && !dataset->IsEmpty()
                    ? QString::number(dataset->AsInteger(QLatin1String(field)))
                    : QStringLiteral("-"));
        keys << QString::number(int(m_window->ListMode()));
        return keys.join(QLatin1Char('/'));
    }

    // Every row of the order carcasses and parts, all columns, in key order.
    QStringList Snapshot() const
    {
        QStringList rows;
        for (const QString &table :
            {QStringLiteral("kd_ZakazkaKorpus"), QStringLiteral("kd_ZakazkaKorpusDilce")}) {
            // Sorting by the first column gives two snapshots the same row order, so they can be
            // compared as plain lists.
            QSqlQuery query =
                ExecSql(Z(), QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
            while (query.next()) {
                // The table name leads each row, so a carcass and a part with equal values still
                // differ.
                QStringList values{table};
                for (int i = 0; i < query.record().count(); ++i)
                    values << query.value(i).toString();
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // The demo's second sheet with its first carcass's parts open.
    void GoToSecondSheetParts()
    {
        // The sheet with the highest key in the current order is taken as the second one.
        const int second = Value(QStringLiteral("SELECT MAX(idZakazkaList) FROM kd_ZakazkaList"
                                                " WHERE idZakazka = ?"),
            {D().qZakazka().AsInteger(QStringLiteral("idZakazka"))})
                               .toInt();
        ASSERT_TRUE(D().LocateZakazkaList(second));
        ASSERT_FALSE(D().qZakazkaKorpus().IsEmpty());
        // Opening the carcass switches the window to its parts list, which the following checks
        // confirm.
        m_window->OpenKorpus();
        ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
        ASSERT_FALSE(D().qZakazkaKorpusDilce().IsEmpty());
        // Moving off the first part lets WindowRows notice an action that reloads the list and
        // falls back to the first row, provided the carcass has more than one part.
        D().qZakazkaKorpusDilce().Last();
    }

    // KORVEL_SOURCE_DIR must be a string literal, because it is joined with the path text at
    // compile time.
    static QString FixturePath(const QString &name)
    {
        return QStringLiteral(KORVEL_SOURCE_DIR "/tests/orders/fixtures/") + name;
    }

    // The two folders are declared before the other members and so are destroyed after them.
    QTemporaryDir m_runtime;
    QTemporaryDir m_scratch;
    std::unique_ptr<TScopedEnv> m_runtimeEnv;
    QString m_marker;
    std::unique_ptr<TFRMZakazka> m_window;
    // Not owned: it points into the interface that SetUserInterface holds.
    TWaitWatchingUi *m_ui = nullptr;
    std::unique_ptr<TUserInterface> m_previousUi;
    // The finding of the latest Trigger, false when the two signs were never seen together.
    bool m_waitedBusy = false;
};

// The flag decides which key is passed to the command, which option goes with it and how many
// sheets the page should hold.
struct TPrintCase
{
    const char *action;
    bool sheet;
};

// GoogleTest finds this by the argument's namespace and uses it in its messages; otherwise it
// would print the struct as raw bytes.
void PrintTo(const TPrintCase &c, std::ostream *os)
{
    *os << c.action;
}

class FrmZakazkaPrint : public FrmZakazkaExports, public ::testing::WithParamInterface<TPrintCase>
{
};

TEST_P(FrmZakazkaPrint, HandsTheCommandsPageToThePrintProgram)
{
    GoToSecondSheetParts();
    // Taken before the action, so that any move of a current row or of the list mode shows up in
    // the comparison afterwards.
    const QString rows = WindowRows();
    const int id = GetParam().sheet ? D().qZakazkaList().AsInteger(QStringLiteral("idZakazkaList"))
                                    : D().qZakazka().AsInteger(QStringLiteral("idZakazka"));
    // Drops what was recorded so far, so the checks below see only what the action itself says.
    Ui().Clear();
    Trigger(GetParam().action);
    // A successful print is silent: no message, question or dialog of any kind may be recorded.
    EXPECT_TRUE(Ui().Records().isEmpty()) << Ui().Texts(TKind::Error).join('|').toStdString();
    EXPECT_TRUE(m_waitedBusy) << "the wait window and the busy cursor while the page is built";
    EXPECT_TRUE(PrintStarted());
    EXPECT_EQ(WindowRows(), rows);

    const QString printed = GetTempFolder() + QStringLiteral("Korvel.html");
    // Guards the private folder. If the temporary folder lay elsewhere, the test would be reading
    // a page that is not its own.
    ASSERT_TRUE(printed.startsWith(m_runtime.path())) << printed.toStdString();
    QFile file(printed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray page = file.readAll();
    // Compared byte for byte, so encoding, number formats and picture names must agree as well as
    // the visible text.
    EXPECT_EQ(page,
        CommandPage(GetParam().sheet ? QStringLiteral("--sheet") : QStringLiteral("--order"), id))
        << "the window prints the page of korvel report";
    // Its pictures lie beside it.
    const int img = page.indexOf("<img src=\"");
    ASSERT_GE(img, 0);
    // The searched text is 10 characters long, so the name starts at img + 10 and ends before the
    // next quote. With img at 100 and the closing quote at 118, the name is the 8 characters from
    // 110.
    const QByteArray name = page.mid(img + 10, page.indexOf('"', img + 10) - img - 10);
    EXPECT_TRUE(QFileInfo::exists(GetTempFolder() + QString::fromLatin1(name))) << name.data();
    // The sheet report holds the current sheet only.
    const int sheets =
        Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE idZakazka = ?"),
            {D().qZakazka().AsInteger(QStringLiteral("idZakazka"))})
            .toInt();
    // With a single sheet the order report and the sheet report would have the same count, and the
    // check below could not tell them apart.
    ASSERT_GT(sheets, 1);
    // The page is in Windows-1250, so it is decoded before the accented heading is counted. The
    // heading is expected once for each sheet in the report.
    EXPECT_EQ(DecodeCp1250(page).count(QStringLiteral("Zakázkový list : ")),
        GetParam().sheet ? 1 : sheets);
}

INSTANTIATE_TEST_SUITE_P(Actions, FrmZakazkaPrint,
    ::testing::Values(
        TPrintCase{"aExportZakazkaHtml", false}, TPrintCase{"aExportZakazkaListHtml", true}),
    [](const ::testing::TestParamInfo<TPrintCase> &info) {
        // Becomes the last part of the test's name, where only letters, digits and underscores are
        // allowed; the action names meet that.
        return std::string(info.param.action);
    });

TEST_F(FrmZakazkaExports, PrintProgramThatCannotStartIsAnErrorWithTheWaitWindowGone)
{
    SetPrintProgramOverride(m_scratch.filePath(QStringLiteral("chybí")));
    Trigger("aExportZakazkaHtml");
    // Must stop the test when it fails, because the next line reads the first element.
    ASSERT_EQ(Ui().Texts(TKind::Error).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Error)[0].startsWith(QStringLiteral("Tiskový program")))
        << Ui().Texts(TKind::Error)[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_marker));
}

// The flag chooses between the parts of the current sheet and those of the whole order when the
// expected number is worked out.
struct TCsvCase
{
    const char *action;
    bool sheet;
};

void PrintTo(const TCsvCase &c, std::ostream *os)
{
    *os << c.action;
}

class FrmZakazkaCsv : public FrmZakazkaExports, public ::testing::WithParamInterface<TCsvCase>
{
};

TEST_P(FrmZakazkaCsv, WritesTheFileAndTellsHowManyParts)
{
    GoToSecondSheetParts();
    const QString rows = WindowRows();
    // For a sheet the parts are reached through their carcasses. For an order the whole table is
    // counted, which holds as long as every part belongs to the current order.
    const int parts = GetParam().sheet
        ? Value(
            QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce d JOIN kd_ZakazkaKorpus k"
                           " ON k.idZakazkaKorpus = d.idZakazkaKorpus WHERE k.idZakazkaList = ?"),
            {D().qZakazkaList().AsInteger(QStringLiteral("idZakazkaList"))})
              .toInt()
        : Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce")).toInt();
    ASSERT_GT(parts, 0);
    // Chosen without an extension on purpose: the export is expected to add ".csv" itself and to
    // name the full path in its message.
    const QString chosen = m_scratch.filePath(QStringLiteral("zakazka"));
    const QString written = chosen + QStringLiteral(".csv");
    Ui().Clear();
    Ui().QueueFileName(chosen);
    Trigger(GetParam().action);
    EXPECT_EQ(Ui().Texts(TKind::SaveFile).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    // The text is compared whole, so both the number of parts and the path in the platform's own
    // form must be right.
    EXPECT_EQ(Ui().Texts(TKind::Information),
        QStringList(QStringLiteral("Exportováno %1 dílců do %2.")
                        .arg(parts)
                        .arg(QDir::toNativeSeparators(written))));
    EXPECT_TRUE(m_waitedBusy);
    EXPECT_EQ(WindowRows(), rows);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The line end after the last line would give an empty final item; skipping empty parts keeps
    // it out of the block count.
    const QStringList lines =
        DecodeCp1250(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int blocks = 0;
    // Each part is a block whose first field gives its number of lines, and the loop jumps by it.
    // With 8 lines, "5;" at index 0 and "3;" at index 5, i goes 0, 5, 8 and two blocks are
    // counted.
    for (qsizetype i = 0; i < lines.size(); ++blocks) {
        const int count = lines[i].section(QLatin1Char(';'), 0, 0).toInt();
        // Also keeps the loop moving: a field that is not a number converts to 0, and i would then
        // stay where it is forever.
        ASSERT_GE(count, 3) << lines[i].toStdString();
        i += count;
    }
    EXPECT_EQ(blocks, parts);

    // Again onto the same file: asked first, and refused keeps it.
    Ui().Clear();
    Ui().QueueFileName(written);
    // Queued before the trigger, because the question about overwriting is answered while the
    // action runs.
    Ui().QueueYesNo(false);
    // Read before the second export, so a rewrite of the file would show as a later time.
    const QDateTime modified = QFileInfo(written).lastModified();
    Trigger(GetParam().action);
    EXPECT_EQ(Ui().Texts(TKind::Question).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Information).isEmpty());
    EXPECT_EQ(QFileInfo(written).lastModified(), modified);
}

INSTANTIATE_TEST_SUITE_P(Actions, FrmZakazkaCsv,
    ::testing::Values(
        TCsvCase{"aExportZakazkaCsv", false}, TCsvCase{"aExportZakazkaListCsv", true}),
    [](const ::testing::TestParamInfo<TCsvCase> &info) { return std::string(info.param.action); });

TEST_F(FrmZakazkaExports, CsvThatCannotBeWrittenIsAnErrorWithTheWaitWindowGone)
{
    Ui().Clear();
    // The folder in this path does not exist, so the name is accepted by the dialog but the file
    // cannot be created.
    Ui().QueueFileName(m_scratch.filePath(QStringLiteral("chybí/zakazka.csv")));
    Trigger("aExportZakazkaListCsv");
    ASSERT_EQ(Ui().Texts(TKind::Error).size(), 1);
    EXPECT_TRUE(Ui().Texts(TKind::Error)[0].contains(QStringLiteral("nelze zapsat")))
        << Ui().Texts(TKind::Error)[0].toStdString();
    // The wait window was already up when the writing failed, so this run also covers taking it
    // down on the error path.
    EXPECT_TRUE(m_waitedBusy);
    EXPECT_TRUE(Ui().Texts(TKind::Information).isEmpty());
}

TEST_F(FrmZakazkaExports, CancelledCsvDialogWritesNothing)
{
    Ui().Clear();
    // No file name is queued, which the scripted dialog treats as a cancelled choice.
    Trigger("aExportZakazkaCsv");
    EXPECT_EQ(Ui().Texts(TKind::SaveFile).size(), 1);
    EXPECT_EQ(Ui().Records().size(), 1);
    // The file is asked for before the wait window opens, so a cancelled choice never shows it.
    EXPECT_FALSE(m_waitedBusy);
    EXPECT_TRUE(
        QDir(m_scratch.path()).entryList(QDir::Files).filter(QStringLiteral(".csv")).isEmpty());
}

TEST_F(FrmZakazkaExports, ArconImportAddsItsRowsToTheListsAndShowsItsReportOnce)
{
    // Two converter rows share one planner number, so a single line with K_DVA has two catalogue
    // carcasses to add.
    ExecSql(dm->ADOConnectionKorpus(),
        QStringLiteral(
            "INSERT INTO kd_Prevodnik (ArconEvCislo, KorpusEvCislo) VALUES (?, ?), (?, ?)"),
        {QStringLiteral("K_DVA"), QStringLiteral("SD-600"), QStringLiteral("K_DVA"),
            QStringLiteral("VD-600")});
    TQueryDataset &korpus = D().qZakazkaKorpus();
    const int before = korpus.RecordCount();
    // The sheet's own count field is noted as well as the number of rows, because the window has
    // to refresh both.
    const int pocet = D().qZakazkaList().AsInteger(QStringLiteral("PocetKorpusu"));
    Ui().Clear();
    Ui().QueueFileName(FixturePath(QStringLiteral("arcon_kuchyne.csv")));
    Trigger("aZakazkaListImportArCon");
    EXPECT_EQ(
        Ui().Texts(TKind::OpenFile), QStringList(QStringLiteral("Import z Kuchyně pro ArCon")));
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    const QStringList shown = Ui().Texts(TKind::Information);
    ASSERT_EQ(shown.size(), 1) << "one report, not a box per line";
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Vytvořeno:\n"))) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Uzel „Police“ (Police)")));
    EXPECT_TRUE(
        shown[0].contains(QStringLiteral("Řádek 7 vynechán: skupina „Dvířka“ se neimportuje")));
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Neznámá čísla ArCon: NEZNÁMÉ-1.")));
    // Five carcasses and the shelf node, in the window's lists straight away.
    EXPECT_EQ(korpus.RecordCount(), before + 6);
    // The node counts like a carcass here: 5 + 1 = 6, the same step as in the list.
    EXPECT_EQ(D().qZakazkaList().AsInteger(QStringLiteral("PocetKorpusu")), pocet + 6);
}

TEST_F(FrmZakazkaExports, ArconImportOffersConverterRowsForItsUnknownNumbersOnce)
{
    // The file's K_DVA is held already (in another case, its carcass still to choose).
    ExecSql(dm->ADOConnectionKorpus(),
        QStringLiteral("INSERT INTO kd_Prevodnik (ArconEvCislo) VALUES ('k_dva')"));
    // Counts the change notices of the data module, to show that they come only when converter
    // rows are really added.
    int announced = 0;
    QObject::connect(
        &dm->Changes(), &TDMChanges::KorpusChanged, &dm->Changes(), [&announced] { ++announced; });
    // Reads the converter directly from the database, giving each row as "number|carcass|note".
    // COALESCE turns a missing carcass into an empty middle field.
    const auto rows = [this] {
        QStringList found;
        QSqlQuery query = ExecSql(dm->ADOConnectionKorpus(),
            QStringLiteral("SELECT ArconEvCislo, COALESCE(KorpusEvCislo, ''), Poznamka"
                           " FROM kd_Prevodnik WHERE ArconEvCislo = ?"),
            {QStringLiteral("NEZNÁMÉ-1")});
        while (query.next())
            found << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString()
                    + QLatin1Char('|') + query.value(2).toString();
        return found;
    };
    const QString question = QStringLiteral(
        "Korpusy s evidenčními čísly NEZNÁMÉ-1 nebyly nalezeny. Přidat je do převodníku "
        "korpusů, kde jim přiřadíte korpus z katalogu?");
    // Each run starts with clean records and a queued answer. In the last run no question comes,
    // so that answer stays unused.
    const auto import = [this](bool answer) {
        Ui().Clear();
        Ui().QueueFileName(FixturePath(QStringLiteral("arcon_kuchyne.csv")));
        Ui().QueueYesNo(answer);
        Trigger("aZakazkaListImportArCon");
        EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
            << Ui().Texts(TKind::Error).join('|').toStdString();
        EXPECT_EQ(Ui().Texts(TKind::Information).size(), 1);
    };

    import(false);
    // The question names only the one number. K_DVA is held as "k_dva" and is not offered, so the
    // search of the converter ignores case.
    EXPECT_EQ(Ui().Texts(TKind::Question), QStringList(question));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(announced, 0);

    import(true);
    EXPECT_EQ(Ui().Texts(TKind::Question), QStringList(question));
    // The middle field is empty because the carcass is still to be chosen, and the note carries
    // the file's name without its folder.
    EXPECT_EQ(rows(),
        QStringList(
            QStringLiteral("NEZNÁMÉ-1||Doplněno při importu ze souboru arcon_kuchyne.csv")));
    // Still one after the accepted offer: the refused run added nothing and announced nothing.
    EXPECT_EQ(announced, 1);

    // Held now, though still without a carcass: no second offer and no warning
    // about a converter row that leads nowhere.
    import(true);
    EXPECT_TRUE(Ui().Texts(TKind::Question).isEmpty());
    EXPECT_FALSE(
        Ui().Texts(TKind::Information).value(0).contains(QStringLiteral("převodník odkazuje")))
        << Ui().Texts(TKind::Information).value(0).toStdString();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(announced, 1);
}

TEST_F(FrmZakazkaExports, CabinetImportAddsItsNodesAndShowsItsReportOnce)
{
    // Set before the import, which sorts its lines by these entries. In the one with a semicolon
    // the first part is the group shown in the report: "Sokl přední - DTD" is listed under "Sokl".
    TSettings().ReplaceDoplnky(
        {}, {QStringLiteral("Pracovní deska"), QStringLiteral("Sokl;Sokl přední")});
    TQueryDataset &korpus = D().qZakazkaKorpus();
    const int before = korpus.RecordCount();
    Ui().Clear();
    Ui().QueueFileName(FixturePath(QStringLiteral("cabinet_doplnky.csv")));
    Trigger("aZakazkaListImportCabinet");
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    const QStringList shown = Ui().Texts(TKind::Information);
    // Two nodes are added, yet a single message reports them both.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Uzel „Deska u okna - Lamino“ (Pracovní deska)")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains(QStringLiteral("Uzel „Sokl přední - DTD“ (Sokl)")));
    EXPECT_EQ(korpus.RecordCount(), before + 2);
}

TEST_F(FrmZakazkaExports, FailingImportShowsItsReportAndWritesNothing)
{
    // A carcass with no parts in the catalogue is what makes the import fail on the line that asks
    // for it.
    ExecSql(dm->ADOConnectionKorpus(),
        QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis) VALUES ('PRAZDNY', 'Bez dílců')"));
    const QString file = m_scratch.filePath(QStringLiteral("kuchyne.csv"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The failing line stands between two others. The first names an existing carcass, so an
    // import that wrote line by line would leave rows behind and the snapshots would differ.
    out.write(EncodeCp1250(QStringLiteral("Spodní korpusy;;SD-600;;600x560x720;Buk;1;\n"
                                          "Spodní korpusy;;prazdny;;600x560x720;Buk;1;\n"
                                          "Police;;P;Police;500x280x18;Buk;1;\n")));
    // Flushes the text to disk before the import opens the same file.
    out.close();
    const QStringList before = Snapshot();
    const int rows = D().qZakazkaKorpus().RecordCount();
    Ui().Clear();
    Ui().QueueFileName(file);
    Trigger("aZakazkaListImportArCon");
    const QStringList errors = Ui().Texts(TKind::Error);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors[0].contains(QStringLiteral("Import se nezdařil, nic nebylo zapsáno. Řádek 2:")))
        << errors[0].toStdString();
    EXPECT_TRUE(Ui().Texts(TKind::Information).isEmpty());
    // Compares every column of both tables, so a changed value is caught as well as an added row.
    EXPECT_EQ(Snapshot(), before);
    // The window's own list must be unchanged too, not just the tables beneath it.
    EXPECT_EQ(D().qZakazkaKorpus().RecordCount(), rows);
}

TEST_F(FrmZakazkaExports, ImportWithoutAFileChosenOrFoundDoesNothing)
{
    const QStringList before = Snapshot();
    // Two rounds: the empty name queues nothing and stands for a cancelled dialog, the other picks
    // a file that does not exist.
    for (const QString &name : {QString(), m_scratch.filePath(QStringLiteral("chybí.csv"))}) {
        Ui().Clear();
        if (!name.isEmpty())
            Ui().QueueFileName(name);
        Trigger("aZakazkaListImportCabinet");
        // A missing file is passed over as silently as a cancelled choice: no error is recorded in
        // either round.
        EXPECT_EQ(Ui().Records().size(), 1) << "only the file dialog";
        EXPECT_EQ(Ui().Texts(TKind::OpenFile).size(), 1);
    }
    EXPECT_EQ(Snapshot(), before);
}

// Each action without its order or sheet tells so and asks for no file.
struct TEmptyCase
{
    // Compared with "no order" in the test; any other text deletes the sheets and keeps the order.
    const char *situation;
    const char *action;
    const char *message;
};

void PrintTo(const TEmptyCase &c, std::ostream *os)
{
    *os << c.situation << ", " << c.action;
}

class FrmZakazkaEmpty : public FrmZakazkaExports, public ::testing::WithParamInterface<TEmptyCase>
{
};

TEST_P(FrmZakazkaEmpty, ToldAndNothingAsked)
{
    // Wrapped in QLatin1String to compare the characters; "==" on two plain pointers would compare
    // addresses.
    if (QLatin1String(GetParam().situation) == QLatin1String("no order"))
        Exec(QStringLiteral("DELETE FROM kd_Zakazka"));
    else
        Exec(QStringLiteral("DELETE FROM kd_ZakazkaList"));
    // The rows were deleted directly in the database, so the window's datasets must be read again
    // before they appear empty.
    dm->ZakazkaRefresh();
    Ui().Clear();
    // Trigger insists on an enabled action, so these actions have to stay available with nothing
    // to work on and explain themselves instead.
    Trigger(GetParam().action);
    // The messages are UTF-8 literals with accented letters, so they need fromUtf8 rather than a
    // Latin-1 conversion.
    EXPECT_EQ(Ui().Texts(TKind::Information), QStringList(QString::fromUtf8(GetParam().message)));
    EXPECT_EQ(Ui().Records().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(m_marker));
}

// With no order there is no sheet either, so a sheet action in that situation gives the sheet's
// message, not the order's.
const TEmptyCase kEmptyCases[] = {
    {"no order", "aExportZakazkaHtml", "V seznamu neexistuje žádná zakázka!"},
    {"no order", "aExportZakazkaCsv", "V seznamu neexistuje žádná zakázka!"},
    {"no order", "aExportZakazkaListHtml", "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", "aExportZakazkaListHtml", "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", "aExportZakazkaListCsv", "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", "aZakazkaListImportArCon", "V seznamu neexistuje žádný zakázkový list!"},
    {"no sheet", "aZakazkaListImportCabinet", "V seznamu neexistuje žádný zakázkový list!"},
};

INSTANTIATE_TEST_SUITE_P(Situations, FrmZakazkaEmpty, ::testing::ValuesIn(kEmptyCases),
    [](const ::testing::TestParamInfo<TEmptyCase> &info) {
        // Spaces are not allowed in test names: "no order" with aExportZakazkaHtml becomes
        // "no_order_aExportZakazkaHtml".
        return QString::fromLatin1(info.param.situation)
                   .replace(QLatin1Char(' '), QLatin1Char('_'))
                   .toStdString()
            + "_" + info.param.action;
    });

// A carcass taken from the second catalogue: its sizes come from that
// catalogue's parts, and the part size dialog reads that catalogue's part.
TEST_F(FrmZakazkaExports, CarcassFromASecondCatalogueUnderItsAlias)
{
    TDatabaseConnection druhy(druhyPath);
    // Carcass 1 is measured in both catalogues under the same key, so sizes taken from the wrong
    // one would be noticed.
    const TKorpusRozmery base = dm->Parametric().KorpusRozmeryCalc(1, druhy.Database(), false);
    ASSERT_DOUBLE_EQ(base.Sirka, 800);
    const TKorpusRozmery demo =
        dm->Parametric().KorpusRozmeryCalc(1, dm->ADOConnectionKorpus(), false);
    // A precondition of the whole test: with equal widths, reading the wrong catalogue would pass
    // unseen.
    ASSERT_NE(demo.Sirka, base.Sirka) << "the two catalogues differ in this carcass";
    TZakazkaDialogs dialogs;
    // Takes the place of the new carcass dialog and accepts at once. The sizes are captured by
    // value, because the window keeps its own hold on this function.
    dialogs.KorpusNovy = [base](QWidget *, TDMDatabase &, int, TKorpusNovyResult &result) {
        result.IdKorpus = 1;
        result.Databaze = QStringLiteral("Druhy");
        result.EvCislo = QStringLiteral("SK-1");
        result.Dekor = QStringLiteral("Buk");
        // Differs from the catalogue's 800, so the row must take its width from the dialog, while
        // its type below still reads "SK-800".
        result.Sirka = 900;
        result.Vyska = base.Vyska;
        result.Hloubka = base.Hloubka;
        return true;
    };
    m_window->SetDialogs(dialogs);
    Trigger("aKorpusNew");
    ASSERT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    TQueryDataset &korpus = D().qZakazkaKorpus();
    ASSERT_EQ(korpus.AsString(QStringLiteral("EvCislo")), QStringLiteral("SK-1"));
    // The row keeps the catalogue's alias, which is how later steps know where its parts come
    // from.
    EXPECT_EQ(korpus.AsString(QStringLiteral("DbKorpus")), QStringLiteral("Druhy"));
    EXPECT_EQ(korpus.AsString(QStringLiteral("Typ")), QStringLiteral("SK-800"));
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Sirka")), 900);
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Vyska")), base.Vyska);
    EXPECT_DOUBLE_EQ(korpus.AsFloat(QStringLiteral("Hloubka")), base.Hloubka);
    EXPECT_TRUE(m_window->Action(QStringLiteral("aKorpusSVH"))->isEnabled());

    m_window->OpenKorpus();
    ASSERT_EQ(m_window->ListMode(), TListMode::Dilce);
    TQueryDataset &dilce = D().qZakazkaKorpusDilce();
    // The parts copied into the order must match the second catalogue in number, although the key
    // 1 exists in both.
    EXPECT_EQ(dilce.RecordCount(),
        DruhyValue(QStringLiteral("SELECT COUNT(*) FROM kd_KorpusDilce WHERE idKorpus = 1"))
            .toInt());
    ASSERT_FALSE(dilce.AsBoolean(QStringLiteral("Uzivatelsky")));
    // Only the second catalogue knows this length of the part.
    const int idDilce = dilce.AsInteger(QStringLiteral("idDilce"));
    // Changed after the carcass was added, so the value can reach the dialog only by a fresh read
    // of the second catalogue.
    DruhyExec(QStringLiteral("UPDATE kd_Dilce SET Delka = 777 WHERE idDilce = ?"), {idDilce});
    ASSERT_NE(KorpusValue(QStringLiteral("SELECT Delka FROM kd_Dilce WHERE idDilce = ?"), {idDilce})
                  .toDouble(),
        777);
    QString shown;
    // Queued before the trigger, because the modal dialog blocks it. The function runs inside the
    // dialog's own event loop, reads the field and closes the dialog so that the trigger can
    // return.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TFRMDST *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->findChild<QLineEdit *>(QStringLiteral("edDelkaKatalog"))->text();
        dialog->reject();
    });
    Trigger("aKorpusSVH");
    EXPECT_TRUE(Ui().Texts(TKind::Error).isEmpty())
        << Ui().Texts(TKind::Error).join('|').toStdString();
    // The text stays empty if the dialog never opened, so this also fails when nothing was shown.
    EXPECT_EQ(shown, QStringLiteral("777"));
}

} // namespace
