// SPDX-License-Identifier: GPL-3.0-or-later
// The real korvel binary computing cutting plans headless.
#include "base/uCodepage.h"
#include "common/uDxfReader.h"
#include "db/uSqlDialect.h"
#include "uOrdersFixture.h"
#include "uPlanShapesFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <set>

namespace {

// Runs the korvel binary's cutplan command as a child process and judges it by exit code, console
// text, written files and the rows left in the orders database. Arguments pass from a test through
// RunCutplan to StartCutplan, and Finish turns the ended process into a TRun. Test and child share
// the data folder named by KORVEL_DATA_DIR. A test that needs orders fills them through m_orders,
// drops that connection before starting the binary, and opens a new one to read what was saved.
struct TRun
{
    // Stays -1 for a run that crashed, which keeps it apart from the command's own codes 0, 1 and
    // 2.
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts from the caller's environment, so that search paths survive, and replaces the values the
// checks depend on. The terminal test uses it directly because it starts another program than
// korvel.
QProcessEnvironment CutplanEnvironment(const TTestDataFolder &data)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVEL_DATA_DIR"), data.Path());
    // The checks compare Czech sentences, so the language must not come from the machine. LC_ALL
    // is set as well because it overrides LANG and the other LC_ variables.
    environment.insert(QStringLiteral("LANG"), QStringLiteral("cs_CZ.UTF-8"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("cs_CZ.UTF-8"));
    // Lets Qt start without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

// Returns as soon as the process is launched, which is what lets two saves run side by side. The
// caller has to keep the pointer until Finish has read the output, since destroying a QProcess
// kills a program still running.
std::unique_ptr<QProcess> StartCutplan(const TTestDataFolder &data, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(CutplanEnvironment(data));
    process->start(
        BinaryPath(QStringLiteral("korvel")), QStringList{QStringLiteral("cutplan")} + arguments);
    return process;
}

// Waits for the end, then collects both streams as UTF-8. The exit code of a crashed process means
// nothing, so -1 stands in for it.
TRun Finish(QProcess &process)
{
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError())};
}

TRun RunCutplan(const TTestDataFolder &data, const QStringList &arguments)
{
    // The temporary pointer lives to the end of the full expression, so the process outlasts the
    // reading of its output.
    return Finish(*StartCutplan(data, arguments));
}

// Runs the command against the test's own data folder, without a database by default. A test that
// needs orders calls OrdersFixture::SetUp() itself as its first step; the parameterized and server
// fixtures below that derive from this one follow the same rule.
class CutplanCommand : public OrdersFixture
{
protected:
    void SetUp() override { } // the orders database is made only where a test needs it

    TRun Korvel(const QStringList &arguments) { return RunCutplan(m_data, arguments); }

    // Returns the full path, so the call can stand directly in an argument list.
    QString Write(const QString &name, const QByteArray &content)
    {
        m_data.WriteFile(name, content);
        return m_data.File(name);
    }

    // Ten pieces: 4 + 2 + 1 + 3. The 3000 mm one is longer than the 2800 x 2070 boards of
    // StockFile, so plans place 9 and report 1 as unplaced. The blank line and the decimal comma
    // in 764,5 are part of what the reader must accept.
    QString PartsFile()
    {
        return Write("dilce.csv",
            "Délka;Šířka;Tloušťka;Dekor;EvCislo;Pocet\n"
            "720;560;18;Buk;Bok;4\n"
            "\n"
            "764,5;560;18;Buk;Dno;2\n"
            "3000;500;18;Buk;Dlouhý;1\n"
            "1200;400;18;Bílá;Police;3\n");
    }

    // An order with one sheet, one carcass and three beech sides 720 × 560; the sheet's key.
    int AddSheetOfThreeSides()
    {
        // The rows are made from the top down because each level stores the key of the one above
        // it: order, sheet, carcass, parts.
        const int order = Insert("INSERT INTO kd_Zakazka (Nazev) VALUES ('Novák')", {});
        const int sheet =
            Insert("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, 'L1')", {order});
        const int carcass = Insert(
            "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (?, 'K1')", {sheet});
        // One row per piece, so a saved plan of this sheet has three rows.
        for (int i = 0; i < 3; ++i)
            Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Delka, Sirka, "
                   "Tloustka, Dekor) VALUES (?, 'Bok', 720, 560, 18, 'Buk')",
                {carcass});
        return sheet;
    }

    // Both decors of PartsFile are in stock with five boards each. The headings are written
    // without accents here and with them in PartsFile, and the Unicolor flag appears once as a
    // digit and once as a word.
    QString StockFile()
    {
        return Write("sklad.csv",
            "Delka;Sirka;Tloustka;Pocet;Dekor;Cena;Unicolor\n"
            "2800;2070;18;5;Buk;350;0\n"
            "2800;2070;18;5;Bílá;300;ano\n");
    }
};

// The commands that read and write the orders database, on each engine.
class CutplanCommandOn : public OnEngines<CutplanCommand>
{
};

// Derives from the shapes fixture and not from CutplanCommand, so its tests call RunCutplan
// instead of Korvel and do not have to set the orders up themselves.
class CutplanCommandWithShapes : public OnEngines<PlanShapesFixture>
{
};

// The orders on the server only.
class CutplanCommandOnServer : public CutplanCommand
{
protected:
    // Fixes the engine for plain TEST_F tests, which therefore run once and not per engine.
    TEngine Engine() const override { return TEngine::PostgreSql; }
};

} // namespace

KORVEL_ENGINES(CutplanCommandOn);
KORVEL_ENGINES(CutplanCommandWithShapes);

TEST_F(CutplanCommand, FilesGiveACzechSummaryOfBothPlans)
{
    // With both files given, neither the parts nor the stock has to come from a database.
    const TRun run = Korvel({"--parts", PartsFile(), "--stock", StockFile(), "--saw", "4"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Dílců k výpočtu: 10")));
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("Plán A (desky podle skladu): celková výtěžnost ")));
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("Plán B (desky bez směru let otočené): celková výtěžnost ")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("  Buk, tloušťka 18 mm: desek 1")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("  Bílá, tloušťka 18 mm: desek 1")));
    // Two matches, because the part that fits no board is reported under plan A and again under
    // plan B.
    EXPECT_EQ(run.out.count(QStringLiteral("  Nezařazené dílce: 1")), 2);
    EXPECT_TRUE(run.out.contains(QStringLiteral("„Dlouhý“ 3000 x 500 x 18 mm, Buk")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("výtěžnost ")));
    EXPECT_FALSE(QFileInfo::exists(OrdersDatabasePath()))
        << "the stock file must not touch the database";
}

// A text such as %1 inside a value is a place marker to QString::arg, so a summary built by
// chained arg calls could swallow it or put another value there. The semicolon tests the other
// end: a quoted field must not be split when the CSV is read.
TEST_F(CutplanCommand, DecorsWithPercentsAndSemicolonsReachTheSummaryAsTyped)
{
    const QString parts = Write("dílce.csv",
        "Delka;Sirka;Tloustka;Dekor;EvCislo;Pocet\n"
        "720;560;18;Buk %1;Bok %2;2\n"
        "720;560;18;\"Buk; lesk\";Bok;1\n"
        "3000;500;18;Buk %1;Dlouhý %1;1\n");
    // The marker is in the file name too, so a path that passes through a message is covered as
    // well.
    const QString stock = Write("sklad %1.csv",
        "Delka;Sirka;Tloustka;Pocet;Dekor\n"
        "2800;2070;18;5;Buk %1\n"
        "2800;2070;18;5;\"Buk; lesk\"\n");
    const TRun run = Korvel({"--parts", parts, "--stock", stock});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The line end in the expected text pins the whole count; without it "desek 1" would also
    // match "desek 10".
    EXPECT_TRUE(run.out.contains(QStringLiteral("  Buk %1, tloušťka 18 mm: desek 1\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("  Buk; lesk, tloušťka 18 mm: desek 1\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("„Dlouhý %1“ 3000 x 500 x 18 mm, Buk %1")))
        << run.out.toStdString();
    // The 3000 mm part is left over in plan A and in plan B.
    EXPECT_EQ(run.out.count(QStringLiteral("  Nezařazené dílce: 1")), 2);
}

// Walks plan A down through groups, boards, strips and parts and checks that the numbers agree
// between the levels. Quantities are counted on the way, since empty arrays would let the loops
// pass without checking anything.
TEST_F(CutplanCommand, JsonHoldsBothPlansWithBoardsStripsAndParts)
{
    const QString json = m_data.File("plany.json");
    const TRun run = Korvel({"--parts", PartsFile(), "--stock", StockFile(), "--json", json,
        "--cut", "podélné", "--trim-left", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A missing or broken file gives an empty array here, which the size check below turns into a
    // failure.
    const QJsonArray plans =
        QJsonDocument::fromJson(m_data.ReadFile("plany.json")).object()["plans"].toArray();
    ASSERT_EQ(plans.size(), 2);
    EXPECT_EQ(plans[0]["name"].toString(), QStringLiteral("A"));
    EXPECT_FALSE(plans[0]["turnGrainless"].toBool());
    EXPECT_TRUE(plans[1]["turnGrainless"].toBool());
    int parts = 0;
    std::set<int> numbers;
    for (const QJsonValue group : plans[0]["groups"].toArray())
        for (const QJsonValue board : group["boards"].toArray()) {
            numbers.insert(board["number"].toInt());
            EXPECT_EQ(board["idSklad"].toInt(), group["idSklad"].toInt());
            // The area is in mm2 and the price per m2: 5 796 000 mm2 at 350 is 5.796 x 350 =
            // 2028.6.
            EXPECT_DOUBLE_EQ(board["cenaHruba"].toDouble(),
                board["plocha"].toDouble() / 1000000 * group["cena"].toDouble());
            for (const QJsonValue strip : board["strips"].toArray()) {
                EXPECT_GE(strip["x1"].toDouble(), 10); // the left trim
                for (const QJsonValue part : strip["parts"].toArray()) {
                    ++parts;
                    // Parts read from a file have no row in the database, and their keys are below
                    // zero so that they cannot be taken for database keys.
                    EXPECT_LT(part["key"].toInt(), 0);
                    EXPECT_GT(part["sequence"].toInt(), 0);
                    const QJsonObject inner = part["inner"].toObject();
                    // The inner rectangle must measure exactly the part, width along x and length
                    // along y: a part 720 long and 560 wide spans 560 by 720.
                    EXPECT_DOUBLE_EQ(
                        inner["x2"].toDouble() - inner["x1"].toDouble(), part["sirka"].toDouble());
                    EXPECT_DOUBLE_EQ(
                        inner["y2"].toDouble() - inner["y1"].toDouble(), part["delka"].toDouble());
                }
            }
        }
    // Ten pieces less the one that is too long.
    EXPECT_EQ(parts, 9);
    // One board for each of the two decors. Numbering that restarted in every group would give the
    // set {1} instead.
    EXPECT_EQ(numbers, (std::set<int>{1, 2}));
    ASSERT_EQ(plans[0]["unplaced"].toArray().size(), 1);
    EXPECT_EQ(plans[0]["unplaced"][0]["evCisloDilce"].toString(), QStringLiteral("Dlouhý"));
}

// Plan C appears on request, while the lower bounds are printed in either case. The first run
// checks the default output and the second the output with plan C.
TEST_F(CutplanCommand, PlanCIsComputedOnRequestWithTheLowerBounds)
{
    const QString json = m_data.File("plany.json");
    const TRun plain = Korvel({"--parts", PartsFile(), "--stock", StockFile()});
    ASSERT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_FALSE(plain.out.contains(QStringLiteral("Plán C")));
    EXPECT_TRUE(plain.out.contains(QStringLiteral("Nejmenší možný počet desek:\n  Buk, tloušťka 18 "
                                                  "mm: potřeba nejméně 1 (podle plochy 1)\n")))
        << plain.out.toStdString();

    // The limit is written with a decimal comma here and with a point in other tests; both forms
    // have to be read.
    const TRun run = Korvel({"--parts", PartsFile(), "--stock", StockFile(), "--plan", "C",
        "--time-limit", "0,2", "--json", json});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Plán C (nejméně desek): celková výtěžnost")))
        << run.out.toStdString();
    const QJsonObject document = QJsonDocument::fromJson(m_data.ReadFile("plany.json")).object();
    const QJsonArray plans = document["plans"].toArray();
    ASSERT_EQ(plans.size(), 3);
    EXPECT_EQ(plans[2]["name"].toString(), QStringLiteral("C"));
    int parts = 0;
    // Plan C may spread the parts over boards and strips as it likes, so the test adds them up
    // without expecting a layout.
    for (const QJsonValue group : plans[2]["groups"].toArray())
        for (const QJsonValue board : group["boards"].toArray())
            for (const QJsonValue strip : board["strips"].toArray())
                parts += int(strip["parts"].toArray().size());
    EXPECT_EQ(parts, 9);
    EXPECT_EQ(plans[2]["unplaced"].toArray().size(), 1) << "the 3000 mm part fits no board";
    const QJsonArray bounds = document["lowerBounds"].toArray();
    ASSERT_EQ(bounds.size(), 2);
    for (const QJsonValue bound : bounds) {
        // The placeable beech parts cover about 2.47 m2 and the white ones 1.44 m2 of a 5.796 m2
        // board, so one board is the least for either decor by area. The plans do fit on one each,
        // so the stronger bound cannot be higher.
        EXPECT_EQ(bound["continuous"].toInt(), 1);
        EXPECT_EQ(bound["strong"].toInt(), 1);
    }
}

// One faulty call of the command. The defaults describe a fault in a file's content; a faulty
// option states its exit code 2 explicitly.
struct TBadInput
{
    const char *name;
    // Contents of p.csv and s.csv, the names that the expected messages quote.
    QByteArray parts;
    QByteArray stock;
    // Added after --parts and --stock.
    QStringList extra;
    // A UTF-8 fragment that the error stream must contain; the rest of the output is free to
    // differ.
    const char *message;
    int exitCode = 1; // 2 for options that are wrong or do not go together
};

// Shows the case's name in test listings and failures, where GoogleTest would otherwise dump the
// bytes of the struct. It has to be in the namespace of TBadInput to be found.
void PrintTo(const TBadInput &c, std::ostream *os)
{
    *os << c.name;
}

// Needs no database, as the inherited SetUp is empty and both inputs come from files.
class CutplanCommandErrors : public CutplanCommand, public ::testing::WithParamInterface<TBadInput>
{
};

TEST_P(CutplanCommandErrors, NameTheProblemAndFail)
{
    const TBadInput &c = GetParam();
    // Both files are written and passed in every case, so a missing input cannot hide the fault
    // being tested.
    QStringList arguments{"--parts", Write("p.csv", c.parts), "--stock", Write("s.csv", c.stock)};
    const TRun run = Korvel(arguments + c.extra);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
    // A refused call must not print a plan, not even beside its error message.
    EXPECT_FALSE(run.out.contains(QStringLiteral("Plán A")));
}

// A correct pair of files. A case replaces one of them to test its content, or keeps both and adds
// a wrong option, so that it has a single fault.
const QByteArray kParts = "Delka;Sirka;Tloustka;Dekor\n500;400;18;Buk\n";
const QByteArray kStock = "Delka;Sirka;Tloustka;Pocet;Dekor\n2800;2070;18;5;Buk\n";

INSTANTIATE_TEST_SUITE_P(Cases, CutplanCommandErrors,
    ::testing::Values(TBadInput{"missing column", "Delka;Sirka;Dekor\n1;2;Buk\n", kStock, {},
                          "p.csv, řádek 1: chybí sloupec Tloustka."},
        TBadInput{"not a number", "Delka;Sirka;Tloustka;Dekor\n1;2;18;Buk\n\n1;x;18;Buk\n", kStock,
            {}, "p.csv, řádek 4: hodnota „x“ ve sloupci Sirka není číslo."},
        TBadInput{"stock count", kParts, "Delka;Sirka;Tloustka;Pocet;Dekor\n2800;2070;18;2,5;Buk\n",
            {}, "s.csv, řádek 2: hodnota „2,5“ ve sloupci Pocet není nezáporné celé číslo."},
        TBadInput{"empty file", "", kStock, {}, "řádek 1: chybí řádek záhlaví"},
        TBadInput{"save with stock file", kParts, kStock, {"--save", "A"},
            "Plán lze uložit jen se skladem z databáze zakázek", 2},
        TBadInput{"cut type", kParts, kStock, {"--cut", "šikmé"}, "neznámý typ řezu „šikmé“", 2},
        TBadInput{"negative saw", kParts, kStock, {"--saw", "-3"}, "Volba --saw: hodnota „-3“", 2},
        TBadInput{
            "dxf folder", kParts, kStock, {"--dxf", "/neni/tu/plan"}, "Volba --dxf: složka", 2},
        TBadInput{"cut list kind", kParts, kStock, {"--cut-list", "rezy.txt"},
            "Volba --cut-list: soubor „rezy.txt“ musí mít příponu .html nebo .csv.", 2},
        TBadInput{"cut list folder", kParts, kStock, {"--cut-list", "/neni/tu/rezy.csv"},
            "Volba --cut-list: složka", 2},
        TBadInput{"unknown option", kParts, kStock, {"--help-me"}, "Neznámá volba 'help-me'.", 2},
        TBadInput{"stray argument", kParts, kStock, {"navíc"}, "nečekaný argument „navíc“", 2},
        TBadInput{"unknown plan", kParts, kStock, {"--plan", "D"},
            "Volba --plan: plán je A, B nebo C, ne „D“.", 2},
        TBadInput{"save unknown plan", kParts, kStock, {"--save", "X"},
            "Volba --save: uložit lze plán A, B nebo C", 2},
        TBadInput{"time limit", kParts, kStock, {"--plan", "C", "--time-limit", "dvě"},
            "Volba --time-limit: hodnota „dvě“ není nezáporné číslo.", 2}));

// The file's extension chooses the format, and the command's other arguments are the same for
// both. The accented names also show that such a path reaches the binary intact.
TEST_F(CutplanCommand, CutListOfPlanAIsWrittenAsCsvOrHtml)
{
    for (const QString &name : {QStringLiteral("řezy.csv"), QStringLiteral("řezy.html")}) {
        const TRun run = Korvel({"--parts", PartsFile(), "--stock", StockFile(), "--saw", "4",
            "--trim-top", "10", "--cut-list", m_data.File(name)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("Seznam řezů plánu A zapsán do ")))
            << run.out.toStdString();
        QFile file(m_data.File(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The cut list is written in Windows-1250, unlike the console output, and has to be
        // decoded before it is searched.
        const QString text = DecodeCp1250(file.readAll());
        // Two boards, each with its top trim over the whole 2070 mm width.
        EXPECT_EQ(text.count(QStringLiteral("sámování")), 2) << text.toStdString();
        // The two totals differ in their first letter and the search respects case, so each text
        // must be present in its own format and absent from the other.
        EXPECT_EQ(text.contains(QStringLiteral("celkem za plán")), name.endsWith("csv"));
        EXPECT_EQ(text.contains(QStringLiteral("<h2>Celkem za plán</h2>")), name.endsWith("html"));
    }
}

// Checks the plan letter in the console message and in the document's title, so a list of plan A
// under another name would fail.
TEST_F(CutplanCommand, CutListFollowsTheChosenPlan)
{
    for (const char *plan : {"B", "C"}) {
        const QString name = QStringLiteral("řezy_%1.html").arg(QLatin1String(plan));
        // The time limit is passed with plan B as well, and the command must accept it there.
        const TRun run = Korvel({"--parts", PartsFile(), "--stock", StockFile(), "--plan", plan,
            "--time-limit", "0.2", "--cut-list", m_data.File(name)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(
            QStringLiteral("Seznam řezů plánu %1 zapsán do ").arg(QLatin1String(plan))))
            << run.out.toStdString();
        QFile file(m_data.File(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(
            DecodeCp1250(file.readAll())
                .contains(QStringLiteral("Seznam řezů – plán %1").arg(QLatin1String(plan))));
    }
}

// There are no input files and no orders database in the folder, so exit code 0 also shows that
// help is handled before either is looked for.
TEST_F(CutplanCommand, HelpListsTheOptionsAndComputesNothing)
{
    const TRun run = Korvel({"--help"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Použití: korvel cutplan [--parts SOUBOR]")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("--dxf ZÁKLAD")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Dílců k výpočtu")));
    EXPECT_EQ(run.err, QString());
}

TEST_F(CutplanCommand, MissingFileIsNamed)
{
    const TRun run = Korvel({"--parts", m_data.File("neni.csv"), "--stock", StockFile()});
    // The code itself is left open here; the message has to say that the file cannot be opened.
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("nelze otevřít"))) << run.err.toStdString();
}

// Parts and stock both come from the database. Saving writes a row per part and takes the boards
// used from the stock; the second run shows that saved parts are no longer offered for cutting.
TEST_P(CutplanCommandOn, OrderPartsFromTheDatabaseAreSavedOnce)
{
    OrdersFixture::SetUp();
    const int stock = AddStock(2800, 2070, 3, QStringLiteral("Buk"));
    const int sheet = AddSheetOfThreeSides();
    m_orders.reset(); // the binary opens the database itself

    const TRun first = Korvel({"--save", "B"});
    ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
    EXPECT_TRUE(first.out.contains(QStringLiteral("Dílců k výpočtu: 3")));
    EXPECT_TRUE(first.out.contains(QStringLiteral("Plán B uložen")));

    // Opened again after the run, to read what the other process committed.
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 3);
    // Three parts of 720 x 560 fit on one board, so the stock falls from 3 to 2.
    EXPECT_EQ(
        SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {stock}).toInt(), 2);
    // Closed again before the second run, for the same reason as before the first.
    m_orders.reset();
    const TRun second = Korvel({"--sheet", QString::number(sheet)});
    ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
    // Having nothing left to cut is a normal result with exit code 0, not an error.
    EXPECT_TRUE(second.out.contains(QStringLiteral("Dílců k výpočtu: 0")));
}

// Two seats saving the same plan at the same moment: one plan is stored, the
// other save is refused with its reason and changes nothing.
TEST_P(CutplanCommandOn, TwoSimultaneousSavesLeaveOnePlan)
{
    // How far the two processes overlap is up to the system, so the race is repeated to meet
    // different timings.
    const int rounds = 6;
    const int parts = 6;
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with a new database. SQLite keeps its -wal and -shm files beside the
        // main one, and leftovers must not meet a new database of the same name. In the first
        // round there may be nothing to remove, which does no harm.
        QFile::remove(OrdersDatabasePath());
        QFile::remove(OrdersDatabasePath() + "-wal");
        QFile::remove(OrdersDatabasePath() + "-shm");
        OrdersFixture::SetUp();
        const int stock = AddStock(2800, 2070, 10, QStringLiteral("Buk"));
        const int order = Insert("INSERT INTO kd_Zakazka (Nazev) VALUES ('Novák')", {});
        const int sheet =
            Insert("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (?, 'L1')", {order});
        const int carcass = Insert(
            "INSERT INTO kd_ZakazkaKorpus (idZakazkaList, EvCislo) VALUES (?, 'K1')", {sheet});
        for (int i = 0; i < parts; ++i)
            Insert("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, EvCislo, Delka, Sirka, "
                   "Tloustka, Dekor) VALUES (?, 'Bok', 1200, 900, 18, 'Buk')",
                {carcass});
        m_orders.reset();

        // Both processes are started before either is waited for; finishing the first one here
        // would remove the race.
        auto first = StartCutplan(m_data, {"--save", "A"});
        auto second = StartCutplan(m_data, {"--save", "A"});
        const TRun runs[] = {Finish(*first), Finish(*second)};

        // A run that starts after the other has saved finds no parts left to cut.
        const QString all = QStringLiteral("Dílců k výpočtu: %1").arg(parts);
        // Exit code 0 is not enough to recognise the run that saved, because a late run that finds
        // no parts also ends with 0. The saving run must have counted all the parts too.
        const auto savedAll = [&all](const TRun &run) {
            return run.exitCode == 0 && run.out.contains(all);
        };
        // True when exactly one run saved: it fails if both did and also if neither did.
        ASSERT_NE(savedAll(runs[0]), savedAll(runs[1]))
            << "round " << round << ": " << runs[0].err.toStdString() << " | "
            << runs[1].err.toStdString();
        const TRun &other = savedAll(runs[0]) ? runs[1] : runs[0];
        // Two outcomes are right for the other run. If it read the parts after the save, it found
        // 0 of them and ended normally; if it read them before, it computed the same plan and was
        // refused with exit code 1.
        if (other.exitCode == 0) {
            EXPECT_TRUE(other.out.contains(QStringLiteral("Dílců k výpočtu: 0")))
                << other.out.toStdString();
        } else {
            EXPECT_EQ(other.exitCode, 1);
            EXPECT_TRUE(other.err.contains(
                QStringLiteral("Chyba: plán A se nepodařilo uložit: dílec „Bok“")))
                << other.err.toStdString();
            EXPECT_TRUE(other.err.contains(QStringLiteral("je už v uloženém nářezovém plánu")));
        }
        m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
        EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), parts);
        // Together with the row count this shows that every part is stored once: six rows, six
        // different parts.
        EXPECT_EQ(SelectValue(Db(),
                      "SELECT COUNT(DISTINCT idZakazkaKorpusDilce) FROM "
                      "kd_NarezovyPlan")
                      .toInt(),
            parts);
        const int boards =
            SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {stock}).toInt();
        // Two boards hold six parts because 2 x 1200 fits in 2800 and 2 x 900 in 2070. A stock of
        // 6 would mean that the refused save had taken its boards as well.
        EXPECT_EQ(boards, 10 - 2) << "the boards are taken once"; // 4 parts of 1200 x 900 a board
        // Closed before the next round deletes the database files.
        m_orders.reset();
    }
}

// The server stops while `--save A` waits inside its transaction (the board
// taken, the remnant stored): the command fails with exit code 1 and tells
// what happened; after the restart the stock, the plan rows and the remnants
// are as before, and the same command then saves the plan.
TEST_F(CutplanCommandOnServer, ServerStoppedDuringTheSaveFailsClearlyAndChangesNothing)
{
    OrdersFixture::SetUp();
    // A skip inside SetUp only leaves SetUp, as this test calls it by hand. Without the return the
    // body would go on without a server.
    if (IsSkipped())
        return;
    TPostgresCluster &cluster = *TPostgresCluster::Shared();
    const int stock = AddStock(2800, 2070, 3, QStringLiteral("Buk"));
    AddSheetOfThreeSides();
    // Whole rows are kept, not counts, so that any changed value shows up in the comparison after
    // the restart.
    const QStringList stockRows = Rows("kd_Sklad");
    const QStringList planRows = Rows("kd_NarezovyPlan");
    // Makes the insert into the plan table wait, which holds the save open inside its transaction
    // long enough for the server to be stopped.
    CreateWaitingTrigger(Db(), "kd_NarezovyPlan", "INSERT", "true");
    m_orders.reset(); // the binary opens the database itself

    TRun run;
    bool waited = false;
    {
        // Created before the command starts, because Korvel blocks until the binary has ended and
        // the server has to be stopped meanwhile. The block ends the object's life before the
        // server is started again.
        TStopServerWhileWaiting stop(cluster, OrdersDatabasePath());
        run = Korvel({"--save", "A"});
        // Tells whether the save was really caught waiting; otherwise the checks below would say
        // nothing about an interrupted transaction.
        waited = stop.Join();
    }
    // Comes before the first ASSERT, so that a failure does not leave the shared server stopped
    // for the tests that follow.
    cluster.Start();
    ASSERT_TRUE(waited) << "the save never reached the waiting trigger";
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Dílců k výpočtu: 3")));
    // The success message must be missing from the output, although the plan itself was computed
    // and its parts counted.
    EXPECT_FALSE(run.out.contains(QStringLiteral("uložen")));
    EXPECT_TRUE(run.err.contains(QStringLiteral(
        "Chyba: plán A se nepodařilo uložit: spojení s databázovým serverem se přerušilo; plán "
        "se neuložil a data zůstala, jak byla; sklad ani nářezový plán se nezměnily. Až bude "
        "databázový server opět dostupný, uložte plán znovu.\n")))
        << run.err.toStdString();
    // The restart ended the old sessions, so the comparison needs a new connection.
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    EXPECT_EQ(Rows("kd_Sklad"), stockRows);
    EXPECT_EQ(Rows("kd_NarezovyPlan"), planRows);
    // Left in place, the trigger would hold up the repeated save as well.
    ExecSql(Db(), "DROP TRIGGER korvel_wait ON kd_NarezovyPlan");
    m_orders.reset();

    const TRun again = Korvel({"--save", "A"});
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    EXPECT_TRUE(again.out.contains(QStringLiteral("Plán A uložen")));
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    // The repeated save has its full effect: three plan rows and one board taken from three.
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 3);
    EXPECT_EQ(
        SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {stock}).toInt(), 2);
}

// Dropping the index gives the database the state it had before the index was introduced. A plain
// run of the command then has to bring it back.
TEST_P(CutplanCommandOn, OpeningAnOlderOrdersDatabaseAddsThePlanUniqueIndex)
{
    OrdersFixture::SetUp();
    const QString index = QStringLiteral("ux_kd_NarezovyPlan_idZakazkaKorpusDilce");
    // Index lookup differs between the engines, so the query comes from the dialect. It is fetched
    // while the connection is open and used again after the reopening.
    const QString exists = TSqlDialect::Of(Db()).CountIndexes();
    ExecSql(Db(), QStringLiteral("DROP INDEX ") + index);
    m_orders.reset();
    // No option is given: opening the database is enough to add the index, and no save is needed.
    const TRun run = Korvel({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    EXPECT_EQ(SelectValue(Db(), exists, {index}).toInt(), 1);
}

// The same call is made twice, first with its streams piped and then on a terminal. Progress lines
// would clutter a log or a script's error output, so they may appear in the second case alone.
TEST_F(CutplanCommand, ProgressGoesToATerminalOnly)
{
    const QStringList arguments{"--parts", PartsFile(), "--stock", StockFile()};
    const TRun piped = Korvel(arguments);
    ASSERT_EQ(piped.exitCode, 0) << piped.err.toStdString();
    EXPECT_FALSE(piped.err.contains(QStringLiteral("Výpočet plánů")));

    // script(1) gives the command a pseudo-terminal as its standard streams.
    QStringList quoted{BinaryPath(QStringLiteral("korvel")), QStringLiteral("cutplan")};
    for (const QString &argument : arguments)
        quoted << argument;
    // script hands the command to a shell as one string; the quotes keep a path with spaces or
    // special characters together as one argument.
    for (QString &argument : quoted)
        argument = QLatin1Char('\'') + argument + QLatin1Char('\'');
    QProcess terminal;
    terminal.setProcessEnvironment(CutplanEnvironment(m_data));
    // -q leaves out script's own messages, -e passes on the exit code of the command and -c names
    // the command to run. The recording goes to /dev/null, as the output is also copied to
    // standard output.
    terminal.start(QStringLiteral("script"),
        {QStringLiteral("-qec"), quoted.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    ASSERT_TRUE(terminal.waitForFinished(30000));
    // On a pseudo-terminal both of the command's streams arrive together, so progress and summary
    // are looked for in the same text.
    const QString shown = QString::fromUtf8(terminal.readAllStandardOutput());
    EXPECT_EQ(terminal.exitCode(), 0) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Výpočet plánů: dílec 10 z 10")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Dílců k výpočtu: 10")));
}

// The data folder is empty because SetUp makes no database, and the message has to name the
// command that creates one.
TEST_F(CutplanCommand, WithoutOrdersDatabaseTellsHowToMakeIt)
{
    const TRun run = Korvel({});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("korvel init"))) << run.err.toStdString();
}

// A part whose stored shape is damaged is named and not saved as cut.
TEST_P(CutplanCommandWithShapes, CommandNamesDamagedShapesAndDoesNotSaveThem)
{
    AddStock(2800, 2070, 5, "Buk");
    // Length comes first for a part and width first for a shape record, so 720 x 560 goes with
    // RectRecord(560, 720).
    const int sound = AddShapedPart(720, 560, RectRecord(560, 720));
    const int damaged = AddPart(700, 500);
    // Replaces the stored shape with text that cannot be read as one.
    PutStoredValue(damaged, "to není tvar");
    m_orders.reset(); // the binary opens the database itself

    const TRun run = RunCutplan(m_data, {"--save", "A", "--json", m_data.File("plany.json")});

    // A damaged shape does not stop the command: the sound part is still planned and saved.
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Two matches, one under plan A and one under plan B.
    EXPECT_EQ(run.out.count(QStringLiteral("  Dílce s poškozeným tvarem (rozměr neznámý, neuloží "
                                           "se jako nařezané): 1")),
        2)
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("    „Bok“ (klíč %1), Novák / Kuchyň / K1").arg(damaged)));
    const QJsonArray plans =
        QJsonDocument::fromJson(m_data.ReadFile("plany.json")).object()["plans"].toArray();
    ASSERT_EQ(plans.size(), 2);
    for (const QJsonValue plan : plans) {
        ASSERT_EQ(plan["damagedShapes"].toArray().size(), 1);
        EXPECT_EQ(plan["damagedShapes"][0]["key"].toInt(), damaged);
        EXPECT_TRUE(plan["damagedShapes"][0]["shapeDamaged"].toBool());
    }
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    // The sound part alone has a plan row, so the damaged one stays available for a later plan.
    EXPECT_EQ(RowsOf(Db(), "(SELECT idZakazkaKorpusDilce FROM kd_NarezovyPlan) AS saved"),
        QStringList{QString::number(sound)});
}

// The order parts of the database laid at their stored shapes' sizes, and
// the boards of plan A written as DXF.
TEST_P(CutplanCommandWithShapes, CommandComputesWithTheStoredShapesAndWritesDxf)
{
    AddStock(1000, 1000, 5, "Buk");
    // Stored at an old size, with its grain across the record: resized and turned.
    const int turned = AddShapedPart(800, 700, RectRecord(400, 500), {}, 12);
    // The second part has banded edges and an inner rectangle of 80 x 40, which gives its drawing
    // a second closed outline.
    TShapeRecord banded = RectRecord(300, 600);
    banded.BandMask = 0b11;
    AddShapedPart(600, 300, banded, {{RectRecord(80, 40), 100, 100}});
    m_orders.reset(); // the binary opens the database itself
    // The folder has to exist beforehand; --dxf with a missing folder is refused as a wrong
    // option.
    QDir().mkpath(m_data.File("dxf"));

    const TRun run = RunCutplan(
        m_data, {"--dxf", m_data.File("dxf/plan.dxf"), "--json", m_data.File("plany.json")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Desky plánu A zapsány do DXF (souborů: 2)")))
        << run.out.toStdString();
    const QJsonArray plans =
        QJsonDocument::fromJson(m_data.ReadFile("plany.json")).object()["plans"].toArray();
    ASSERT_EQ(plans.size(), 2);
    // Guards the loops below: if the part were missing from the plan, the size checks inside would
    // not run at all.
    bool found = false;
    for (const QJsonValue group : plans[0]["groups"].toArray())
        for (const QJsonValue board : group["boards"].toArray())
            for (const QJsonValue strip : board["strips"].toArray())
                for (const QJsonValue part : strip["parts"].toArray())
                    if (part["key"].toInt() == turned) {
                        found = true;
                        // The part is 800 long and 700 wide in the orders. Its grain runs across,
                        // so the plan lays it turned, 800 wide and 700 long.
                        EXPECT_DOUBLE_EQ(part["sirka"].toDouble(), 800);
                        EXPECT_DOUBLE_EQ(part["delka"].toDouble(), 700);
                    }
    EXPECT_TRUE(found);
    // Closed outlines expected in each file: 1 for the plain part on the first board, 2 for the
    // part with the inner rectangle on the second.
    const int shapes[] = {1, 2};
    for (int n = 1; n <= 2; ++n) {
        // The given name is a base: plan.dxf becomes plan_1.dxf, plan_2.dxf and so on, one file
        // per board.
        const QJsonObject dxf = ReadDxf(m_data.File(QStringLiteral("dxf/plan_%1.dxf").arg(n)));
        // The default of -1 makes a missing error count fail the check instead of passing as 0.
        EXPECT_EQ(dxf.value("errors").toInt(-1), 0);
        EXPECT_EQ(DxfLayer(dxf, QStringLiteral("Deska")).value("count").toInt(), 3);
        EXPECT_EQ(DxfLayer(dxf, QStringLiteral("Dílec")).value("closed").toInt(), shapes[n - 1]);
    }
    EXPECT_FALSE(QFileInfo::exists(m_data.File("dxf/plan_3.dxf")));

    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    // Reads the shape back through the shape container bound to the orders, which shows what was
    // stored and not just what the plan used.
    TInstances reader;
    TShapes &container = *reader.Instance(reader.NewInstance());
    BindToOrderParts(container, OrdersPath());
    const TShapeRecord stored = container.LoadShape(turned, false)->Record();
    // The record grows from 400 x 500 to 700 x 800 and keeps its own direction; the turn belongs
    // to the plan and is not stored.
    EXPECT_FLOAT_EQ(stored.Width, 700) << "the stored shape takes the part's size";
    EXPECT_FLOAT_EQ(stored.Height, 800);
}

TEST_P(CutplanCommandWithShapes, CommandWritesTheWindowsOutputsOfTheChosenPlan)
{
    AddStock(2800, 2070, 5, "Buk", 18, 250);
    // The angle brackets are markup characters in HTML, so the name puts the list's escaping to
    // use.
    AddOlepeni(QStringLiteral("ABS <bílá>"));
    // Only one 2000 x 2000 part fits on a 2800 x 2070 board. Three parts therefore need three
    // boards, which gives the three pages and three board areas expected below.
    for (int i = 0; i < 3; ++i)
        AddShapedPart(2000, 2000, RectRecord(2000, 2000));
    m_orders.reset(); // the binary opens the database itself
    QDir().mkpath(m_data.File("out"));
    const auto file = [this](
                          const char *name) { return m_data.File(QStringLiteral("out/") + name); };

    const TRun run = RunCutplan(m_data,
        {"--plan", "B", "--html", file("soupis.html"), "--boards-pdf", file("desky.pdf"),
            "--labels-pdf", file("stitky.pdf"), "--font", "5", "--colour"});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // Compares a whole line, so the path has to be printed in native form with nothing before or
    // after the sentence.
    EXPECT_TRUE(lines.contains(QStringLiteral("Soupis dílců plánu B zapsán do %1.")
                                   .arg(QDir::toNativeSeparators(file("soupis.html")))))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Desky plánu B zapsány do %1 (stran: 3).")
                                     .arg(QDir::toNativeSeparators(file("desky.pdf")))))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("(štítků: 3, stran: 1)"))) << run.out.toStdString();
    const QString page = DecodeCp1250(m_data.ReadFile("out/soupis.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("Nářezový plán")));
    EXPECT_EQ(page.count(QStringLiteral("Plocha desky (m2)")), 3);

    QProcess info;
    // An independent program reads the PDF, so the page count does not rest on the command's own
    // message. The word boundary in the pattern keeps 3 from matching 30.
    info.start(QStringLiteral("/usr/bin/pdfinfo"), {file("desky.pdf")});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression("Pages: +3\\b")));
}

TEST_F(CutplanCommand, AFileThatCannotBeWrittenIsNamedWithExit1)
{
    OrdersFixture::SetUp();
    AddStock(2800, 2070, 5, "Buk");
    m_orders.reset();
    // Makes a folder under the very name of the output file, so opening it for writing fails even
    // for a user with full rights.
    QDir().mkpath(m_data.File("out/soupis.html"));
    const TRun run = Korvel({"--html", m_data.File("out/soupis.html")});
    // Code 1 and not 2: the option is well formed and the failure comes with the writing.
    EXPECT_EQ(run.exitCode, 1) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(QDir::toNativeSeparators(m_data.File("out/soupis.html"))))
        << run.err.toStdString();
}

TEST_F(CutplanCommand, PartsListAsPdfThroughThePrintProgram)
{
    OrdersFixture::SetUp();
    AddStock(2800, 2070, 5, "Buk");
    m_orders.reset();
    // The parts come from the file and the stock from the database; the two sources can be mixed.
    const TRun run = Korvel({"--parts", PartsFile(), "--pdf", m_data.File("soupis.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QProcess text;
    // The final "-" sends the extracted text to standard output instead of a file.
    text.start(QStringLiteral("/usr/bin/pdftotext"), {m_data.File("soupis.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(page.contains(QStringLiteral("Nářezový plán"))) << page.toStdString();
    // Either part name will do, since the check is that the parts reached the page and not how the
    // list is arranged.
    EXPECT_TRUE(page.contains(QStringLiteral("Dlouhý")) || page.contains(QStringLiteral("Bok")))
        << page.toStdString();
}

TEST_F(CutplanCommand, APlanAFontAndAFolderMustBeKnown)
{
    OrdersFixture::SetUp();
    // An unknown plan letter, a font value that is not offered and a folder that does not exist.
    // The database is sound, so exit code 2 can come only from the option.
    for (const QStringList &arguments : {QStringList{"--plan", "X"}, QStringList{"--font", "4"},
             QStringList{"--boards-pdf", m_data.File("nic/desky.pdf")}}) {
        const TRun run = Korvel(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments.join(' ').toStdString() << run.err.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
}

// Plan C of the order parts drawn, written as DXF and saved with the stock.
TEST_P(CutplanCommandWithShapes, CommandSavesAndExportsPlanC)
{
    const int stock = AddStock(1000, 1000, 5, "Buk");
    AddShapedPart(800, 700, RectRecord(700, 800));
    AddShapedPart(600, 300, RectRecord(300, 600));
    AddShapedPart(600, 250, RectRecord(250, 600));
    m_orders.reset(); // the binary opens the database itself
    QDir().mkpath(m_data.File("dxf"));

    const TRun run = RunCutplan(m_data,
        {"--plan", "C", "--time-limit", "0.2", "--save", "C", "--dxf", m_data.File("dxf/c.dxf")});

    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Plán C (nejméně desek)")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Desky plánu C zapsány do DXF (souborů: 2)")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Plán C uložen")));
    // The outlines are summed over both files because plan C may divide the parts between the
    // boards in more than one way. The parts have no inner shapes, so three parts give three
    // outlines.
    int closed = 0;
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject dxf = ReadDxf(m_data.File(QStringLiteral("dxf/c_%1.dxf").arg(n)));
        EXPECT_EQ(dxf.value("errors").toInt(-1), 0);
        closed += DxfLayer(dxf, QStringLiteral("Dílec")).value("closed").toInt();
    }
    EXPECT_EQ(closed, 3);
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
    EXPECT_EQ(SelectValue(Db(), "SELECT COUNT(*) FROM kd_NarezovyPlan").toInt(), 3);
    // Two boards are used, one for each DXF file, which leaves 5 - 2 = 3 in stock.
    EXPECT_EQ(
        SelectValue(Db(), "SELECT Pocet FROM kd_Sklad WHERE idSklad = ?", {stock}).toInt(), 3);
}
