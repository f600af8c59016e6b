// SPDX-License-Identifier: GPL-3.0-or-later
// `korvel init` over damaged files and two runs at the same time.
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"
#include "db/uSchema.h"
#include "db/uSqlite.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <map>
#include <unistd.h>

namespace {

// A database file made to look like one of the ways a workshop finds it.
using TDamage = QByteArray (*)(const TTestDataFolder &data);

QByteArray Garbage(const TTestDataFolder &)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += char((i * 7919) % 251);
    return bytes;
}

QByteArray Empty(const TTestDataFolder &)
{
    return QByteArray();
}

// A sound SQLite file with none of our tables.
QByteArray EmptySchema(const TTestDataFolder &data)
{
    const QString path = data.File("cizí.sqlite");
    {
        TDatabaseConnection connection(path, true);
        ExecSql(connection.Database(), "CREATE TABLE Jina (Id INTEGER)");
        ExecSql(connection.Database(), "PRAGMA journal_mode=DELETE");
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Our orders database cut off after its first pages.
QByteArray Truncated(const TTestDataFolder &data)
{
    const QString path = data.File("plná.sqlite");
    EnsureOrdersDatabase(path);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray whole = file.readAll();
    return whole.left(whole.size() / 2);
}

struct TDamagedCase
{
    const char *name;
    const char *file; // relative to the data folder
    TDamage damage;
    bool demo;
};

void PrintTo(const TDamagedCase &c, std::ostream *out)
{
    *out << c.name;
}

class TInitDamagedTest : public ::testing::TestWithParam<TDamagedCase>
{
};

QStringList FilesOf(const QString &folder)
{
    QStringList files;
    for (const QString &sub : {QString(), QStringLiteral("Data/")})
        for (const QString &name : QDir(folder + sub).entryList(QDir::Files))
            files << sub + name;
    return files;
}

} // namespace

TEST_P(TInitDamagedTest, SaysDamagedAndTouchesNothing)
{
    const TDamagedCase &c = GetParam();
    TTestDataFolder data;
    const QByteArray content = c.damage(data);
    QDir().mkpath(data.File("Data"));
    data.WriteFile(c.file, content);
    const QStringList before = FilesOf(data.Path());

    const QStringList arguments = c.demo ? QStringList{"init", "--demo"} : QStringList{"init"};
    const TProgramRun run = RunProgram("korvel", arguments, data.Path());
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    const QString real = QDir::toNativeSeparators(data.File(c.file));
    EXPECT_TRUE(run.err.contains("je poškozená")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(real)) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(".new")) << run.err.toStdString();
    EXPECT_EQ(data.ReadFile(c.file), content);
    EXPECT_EQ(FilesOf(data.Path()), before) << "nothing made, not even Korvel.ini";
}

INSTANTIATE_TEST_SUITE_P(Files, TInitDamagedTest,
    ::testing::Values(TDamagedCase{"garbage_orders", "Data/Zakazky.sqlite", Garbage, false},
        TDamagedCase{"zero_bytes_orders", "Data/Zakazky.sqlite", Empty, false},
        TDamagedCase{"empty_schema_orders", "Data/Zakazky.sqlite", EmptySchema, false},
        TDamagedCase{"truncated_orders", "Data/Zakazky.sqlite", Truncated, false},
        TDamagedCase{"garbage_template", "Model.sqlite", Garbage, false},
        TDamagedCase{"empty_schema_template", "Model.sqlite", EmptySchema, true},
        TDamagedCase{"zero_bytes_demo", "Data/Demo.sqlite", Empty, true},
        TDamagedCase{"truncated_demo", "Data/Demo.sqlite", Truncated, true}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {

// Rows per table of every database in the data folder.
std::map<QString, int> RowCounts(const QString &folder)
{
    std::map<QString, int> counts;
    for (const QString &file : FilesOf(folder)) {
        if (!file.endsWith(".sqlite"))
            continue;
        TDatabaseConnection connection(folder + file);
        QSqlQuery tables = ExecSql(connection.Database(),
            "SELECT name FROM sqlite_master WHERE type = 'table' "
            "AND name NOT LIKE 'sqlite%'");
        while (tables.next()) {
            const QString table = tables.value(0).toString();
            counts[file + ":" + table] =
                SelectValue(connection.Database(), "SELECT COUNT(*) FROM " + table).toInt();
        }
    }
    return counts;
}

} // namespace

TEST(KorvelInitDemo, TwoRunsAtOnceInsertTheDemoOnce)
{
    TTestDataFolder reference;
    ASSERT_EQ(RunProgram("korvel", {"init", "--demo"}, reference.Path()).exitCode, 0);
    const std::map<QString, int> once = RowCounts(reference.Path());
    ASSERT_GT(once.at("Data/Zakazky.sqlite:kd_Zakazka"), 0);

    for (int trial = 0; trial < 6; ++trial) {
        TTestDataFolder data;
        for (const TProgramRun &run : RunTogether("korvel", {"init", "--demo"}, data.Path()))
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(RowCounts(data.Path()), once) << "trial " << trial;
        for (const QString &file : FilesOf(data.Path()))
            EXPECT_FALSE(file.contains(".new")) << file.toStdString();
    }
}

namespace {

// Runs `korvel` as a user that file permissions apply to: as root, through
// setpriv as nobody (root would write a read-only file anyway).
int RunAsUser(const QString &folder, const QStringList &arguments, QString *err)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KORVEL_DATA_DIR", folder);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", folder);
    QProcess process;
    process.setProcessEnvironment(env);
    if (geteuid() == 0)
        process.start("setpriv",
            QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", BinaryPath("korvel")}
                + arguments);
    else
        process.start(BinaryPath("korvel"), arguments);
    if (!process.waitForFinished(120000))
        return -1;
    *err = QString::fromUtf8(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void OpenToAll(const QString &path, bool writable)
{
    const QFileDevice::Permissions read =
        QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions write =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const QFileDevice::Permissions exec =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QFile::setPermissions(path,
        read | (writable ? write : QFileDevice::Permissions())
            | (QFileInfo(path).isDir() ? exec : QFileDevice::Permissions()));
}

} // namespace

TEST(KorvelInitDemo, JournalsLeftByAReadOnlyRunDoNotBlockLaterWrites)
{
    TTestDataFolder data;
    ASSERT_EQ(RunProgram("korvel", {"init"}, data.Path()).exitCode, 0);
    const QString orders = data.File("Data/Zakazky.sqlite");
    {
        // The program's own connections put the file into WAL, as a first start does.
        TDatabaseConnection connection(orders);
    }
    for (const QString &folder : {data.Path(), data.File("Data")})
        OpenToAll(folder, true);
    OpenToAll(data.File("Korvel.ini"), true);
    OpenToAll(orders, false);

    QString err;
    EXPECT_EQ(RunAsUser(data.Path(), {"init", "--demo"}, &err), 1) << "the file is read-only";
    ASSERT_TRUE(QFileInfo::exists(orders + "-shm")) << "the read-only run left its journals";
    ASSERT_FALSE(QFileInfo(orders + "-shm").permissions() & QFileDevice::WriteOwner);

    OpenToAll(orders, true);
    EXPECT_EQ(RunAsUser(data.Path(), {"init", "--demo"}, &err), 0) << err.toStdString();
    TDatabaseConnection connection(orders);
    EXPECT_GT(SelectValue(connection.Database(), "SELECT COUNT(*) FROM kd_Zakazka").toInt(), 0);
}

TEST(KorvelInit, FailedRunLeavesNoConfigurationAndNamesTheRealFile)
{
    TTestDataFolder data;
    data.WriteFile("Data", "soubor místo složky");
    const TProgramRun run = RunProgram("korvel", {"init"}, data.Path());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(data.File("Data/Zakazky.sqlite"))))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains(".new")) << run.err.toStdString();
    EXPECT_EQ(FilesOf(data.Path()), QStringList{"Data"});
}

TEST(KorvelInitDemo, ReadOnlyJournalOfAnotherUserIsReportedNotRemoved)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs a second user to own the journals";
    TTestDataFolder data;
    ASSERT_EQ(RunProgram("korvel", {"init"}, data.Path()).exitCode, 0);
    const QString orders = data.File("Data/Zakazky.sqlite");
    for (const QString &folder : {data.Path(), data.File("Data")})
        OpenToAll(folder, true);
    OpenToAll(data.File("Korvel.ini"), true);
    OpenToAll(orders, true);
    data.WriteFile("Data/Zakazky.sqlite-shm", QByteArray(32768, '\0'));
    OpenToAll(orders + "-shm", false);
    const QByteArray before = data.ReadFile("Data/Zakazky.sqlite");

    QString err;
    EXPECT_EQ(RunAsUser(data.Path(), {"init", "--demo"}, &err), 1);
    EXPECT_TRUE(err.contains("jen pro čtení")) << err.toStdString();
    EXPECT_TRUE(err.contains(QDir::toNativeSeparators(orders + "-shm"))) << err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(orders + "-shm"));
    EXPECT_EQ(data.ReadFile("Data/Zakazky.sqlite"), before);
}
