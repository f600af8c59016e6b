// SPDX-License-Identifier: GPL-3.0-or-later
// The real korvel binary listing orders: the same numbers as the datasets.
#include "uZakazkaDataFixture.h"

#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaListing.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>

namespace {

// What one run of the program left behind; an exitCode of -1 means that it did not end normally.
struct TRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs "korvel orders" as a separate process on the given data folder and waits for it. Callers
// see only what a user would: the exit code and the two output streams.
TRun RunOrders(const QString &dataDir, const QStringList &arguments)
{
    QProcess process;
    // Starts from the caller's environment, so the program still finds its libraries, and then
    // overrides what the checks depend on.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVEL_DATA_DIR"), dataDir);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("cs_CZ.UTF-8"));
    // LC_ALL takes precedence over LANG and the other LC_ variables, so the caller's locale cannot
    // change the decimal comma in the compared text.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    // The offscreen platform lets Qt start on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(
        BinaryPath(QStringLiteral("korvel")), QStringList{QStringLiteral("orders")} + arguments);
    // The ASSERT macros can only be used in functions returning void, so this records the failure
    // and goes on to return a result.
    EXPECT_TRUE(process.waitForFinished(60000));
    // exitCode() means something only after a normal exit. A crash becomes -1, which cannot be
    // mistaken for an expected 0, 1 or 2.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

class OrdersCommandTest : public ZakazkaDataTest
{
protected:
    // Reads the expected listing inside the test through a TZakazkaData of its own, so the
    // program's output is compared with the data and not with a stored copy.
    std::vector<TListingZakazka> Listing(const TListingFilter &filter = {})
    {
        TZakazkaData copy(*dm);
        return ReadZakazkaListing(copy, filter);
    }
    // A file that is missing or is not valid JSON gives an empty object, so the comparison that
    // follows fails too.
    QJsonObject ReadJson(const QString &file) const
    {
        QFile json(file);
        EXPECT_TRUE(json.open(QIODevice::ReadOnly));
        return QJsonDocument::fromJson(json.readAll()).object();
    }
};

class OrdersCommand : public OnEngines<OrdersCommandTest>
{
};

KORVEL_ENGINES(OrdersCommand);

TEST_P(OrdersCommand, JsonAndTextAreTheDatasetsNumbers)
{
    const QString file = data->File(QStringLiteral("zakazky.json"));
    const TRun run = RunOrders(data->Path(), {QStringLiteral("--json"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const std::vector<TListingZakazka> listing = Listing();
    EXPECT_EQ(ReadJson(file), ListingJson(listing));
    QStringList expected = ListingText(listing);
    // With --json the program still prints the text listing and adds this one line, with the path
    // in the system's own separators.
    expected << QStringLiteral("Výpis zapsán do %1.").arg(QDir::toNativeSeparators(file));
    // Dropping empty parts removes the piece after the last line break, and any blank lines in
    // between.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    // A carcass at its fixed width, with its banding and the node's parts.
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("Korpus 6 „K6“ (HD-600, katalog Demo), dekor Buk: 800 × 720 × 303 mm")))
        << run.out.toStdString();
    // The text listing rounds to two decimals and uses the Czech comma, which comes from the
    // locale set in RunOrders.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Uzel 11 „U2“: olepení 2504,26 mm")));
}

TEST_P(OrdersCommand, JsonCarriesEveryCarcassAndPartValue)
{
    const QString file = data->File(QStringLiteral("z.json"));
    ASSERT_EQ(RunOrders(data->Path(),
                  {QStringLiteral("--sheet"), QStringLiteral("2"), QStringLiteral("--json"), file})
                  .exitCode,
        0);
    TZakazkaData window(*dm);
    // The datasets are walked in step with the JSON arrays: the sheet is located first, then k
    // moves from carcass to carcass, and d holds the parts of the one k stands on.
    window.Open();
    ASSERT_TRUE(window.LocateZakazkaList(2));
    window.OpenDilce();
    const QJsonArray listy = ReadJson(file)["zakazky"][0]["listy"].toArray();
    ASSERT_EQ(listy.size(), 1);
    const QJsonArray korpusy = listy[0]["korpusy"].toArray();
    TDataset &k = window.qZakazkaKorpus();
    // The counts must agree before the loop, because row indexes the JSON array while k decides
    // when to stop.
    ASSERT_EQ(korpusy.size(), k.RecordCount());
    int row = 0;
    for (k.First(); !k.Eof(); k.Next(), ++row) {
        const QJsonObject korpus = korpusy[row].toObject();
        EXPECT_EQ(korpus["id"].toInt(), k.AsInteger("idZakazkaKorpus"));
        // Compared exactly and not within a tolerance: the JSON has to carry the full value,
        // unlike the rounded text listing.
        EXPECT_EQ(korpus["olepeni"].toDouble(), k.AsFloat("Olepeni"));
        EXPECT_EQ(korpus["uzel"].toBool(), window.KorpusIsUzel());
        // Width, height and depth are compared for carcasses only, while the banding and the parts
        // are compared for nodes as well.
        if (!window.KorpusIsUzel()) {
            // The JSON keys are the field names in lower case, so "Sirka" is looked up as "sirka".
            for (const char *field : {"Sirka", "Vyska", "Hloubka"})
                EXPECT_EQ(korpus[QString::fromLatin1(field).toLower()].toDouble(),
                    k.AsFloat(QLatin1String(field)));
        }
        const QJsonArray dilce = korpus["dilce"].toArray();
        TDataset &d = window.qZakazkaKorpusDilce();
        // Checked anew for each carcass, since d then holds another set of parts.
        ASSERT_EQ(dilce.size(), d.RecordCount());
        int part = 0;
        for (d.First(); !d.Eof(); d.Next(), ++part) {
            EXPECT_EQ(dilce[part]["delkaCalc"].toDouble(), d.AsFloat("DelkaCalc"));
            EXPECT_EQ(dilce[part]["sirkaCalc"].toDouble(), d.AsFloat("SirkaCalc"));
            EXPECT_EQ(dilce[part]["olepeni"].toDouble(), d.AsFloat("Olepeni"));
        }
    }
}

// One call of the program with the exit code and the error text it must give.
struct TUsage
{
    const char *name;
    QStringList arguments;
    int exitCode;
    const char *message; // in stderr; empty: none expected
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TUsage. Without it a failing case would be printed as raw bytes.
void PrintTo(const TUsage &c, std::ostream *out)
{
    *out << c.name;
}

class OrdersCommandUsage : public OnEnginesWithCases<OrdersCommandTest, TUsage>
{
};

TEST_P(OrdersCommandUsage, EndsWithItsCodeAndCzechMessage)
{
    const TUsage &c = TheCase();
    const TRun run = RunOrders(data->Path(), c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    // An empty message is a demand of its own: a successful run must leave stderr empty.
    if (*c.message)
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    else
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
}

// Code 2 is for options that cannot be used as given, and code 1 for well-formed ones whose order,
// sheet or folder does not exist. Sheet 1 is found alone and with order 1, but not with order 2,
// so both keys have to fit together.
const TUsage kUsage[] = {
    {"help", {"--help"}, 0, ""},
    {"one_sheet", {"--sheet", "1"}, 0, ""},
    {"sheet_of_its_order", {"--order", "1", "--sheet", "1"}, 0, ""},
    {"key_zero", {"--order", "0"}, 2, "Volba --order: hodnota „0“ není klíč"},
    {"key_text", {"--sheet", "K1"}, 2, "Volba --sheet: hodnota „K1“ není klíč"},
    {"unknown_option", {"--bogus"}, 2, "Neznámá volba"},
    {"empty_json", {"--json", ""}, 2, "Volba --json: chybí název souboru."},
    {"missing_order", {"--order", "999"}, 1, "Zakázka s klíčem 999 neexistuje."},
    {"missing_sheet", {"--sheet", "999"}, 1, "Zakázkový list s klíčem 999 neexistuje."},
    {"sheet_of_another_order", {"--order", "2", "--sheet", "1"}, 1,
        "Zakázkový list s klíčem 1 v zakázce s klíčem 2 neexistuje."},
    {"json_folder_missing", {"--json", "/nonexistent-korvel/z.json"}, 1, "neexistuje"},
};

// The name of the case becomes part of the test's name, so it must be unique and made only of
// letters, digits and underscores.
KORVEL_ENGINES_WITH(OrdersCommandUsage, ::testing::ValuesIn(kUsage),
    [](const TUsage &c, size_t) { return std::string(c.name); });

TEST_P(OrdersCommand, OneSheetListsOnlyThatSheet)
{
    const TRun run = RunOrders(data->Path(), {QStringLiteral("--sheet"), QStringLiteral("1")});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Zakázkový list 1 „Spodní skříňky“")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Zakázkový list 2")));
    // In the filter the order comes first and the sheet second. The 0 leaves the order open, which
    // cannot clash with a real key, as the program refuses 0 for --order.
    EXPECT_EQ(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), ListingText(Listing({0, 1})));
}

TEST_P(OrdersCommand, ListingWritesNoShapes)
{
    // Puts every part's key and shape into one text, such as "12:NULL" or "12:" followed by hex
    // digits. NULL is written out so that it differs from an empty shape.
    const auto shapes = [this] {
        QSqlQuery query = ExecSql(Z(),
            QStringLiteral("SELECT idZakazkaKorpusDilce, Shape FROM kd_ZakazkaKorpusDilce "
                           "ORDER BY idZakazkaKorpusDilce"));
        QStringList states;
        while (query.next())
            states << query.value(0).toString() + QLatin1Char(':')
                    + (query.value(1).isNull()
                            ? QStringLiteral("NULL")
                            : QString::fromLatin1(query.value(1).toByteArray().toHex()));
        return states.join(QLatin1Char(' '));
    };
    // The parts of one carcass as an import leaves them: without shapes.
    const std::vector<int> parts = DilecIds(KorpusId(QStringLiteral("K6")));
    // With no parts found, the loop below would change nothing and the test would lose its
    // subject.
    ASSERT_FALSE(parts.empty());
    for (const int id : parts)
        Exec(QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Shape = NULL "
                            "WHERE idZakazkaKorpusDilce = ?"),
            {id});
    const QString before = shapes();
    // Makes sure there is a missing shape that the listing could fill in; otherwise equal texts
    // would prove little.
    ASSERT_TRUE(before.contains(QStringLiteral(":NULL")));
    ASSERT_EQ(RunOrders(data->Path(), {}).exitCode, 0);
    // The query runs again here, after the other process has ended, so anything it stored would be
    // seen.
    EXPECT_EQ(shapes(), before);
}

TEST(OrdersCommandWithoutData, MissingOrdersDatabaseIsAnErrorAndCreatesNothing)
{
    // The folder holds no databases at all, so this needs no engine and is a plain TEST.
    TTestDataFolder empty;
    const TRun run = RunOrders(empty.Path(), {});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("vytvořte ji příkazem „korvel init“")))
        << run.err.toStdString();
    // SQLite by default creates a database file that does not exist when it is opened. A listing
    // that only reads must report the error without leaving such a file behind.
    EXPECT_TRUE(QDir(empty.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

} // namespace
