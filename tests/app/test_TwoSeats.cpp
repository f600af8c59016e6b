// SPDX-License-Identifier: GPL-3.0-or-later
// Two korvel processes on one orders database (a PostgreSQL database, or the
// SQLite file of one data folder), round after round at the same moment: each
// imports a kitchen-planner file into the same sheet and saves cutting plan A
// over the same stock. Afterwards nothing is lost or doubled: the rows of every
// successful import are there once, every order part is in at most one plan,
// the stock is what the saved plans took from it, and a refused run said why.
#include "base/uPaths.h"
#include "base/uSettings.h"
#include "common/uEngines.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"
#include "db/uSqlite.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlQuery>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

namespace {

struct TRun
{
    QStringList arguments;
    TProgramRun result;
    QString json; // the plans a cutplan run computed
};

// What the successful imports report they wrote.
struct TImported
{
    int carcasses = 0;
    int freeParts = 0;
    std::set<int> nodes;
};

const QString kFixtures = QStringLiteral(KORVEL_SOURCE_DIR "/tests/orders/fixtures/");

int Sum(const QString &out, const QRegularExpression &line)
{
    int sum = 0;
    for (const QString &text : out.split(QLatin1Char('\n')))
        if (const QRegularExpressionMatch match = line.match(text); match.hasMatch())
            sum += match.captured(1).toInt();
    return sum;
}

class TwoSeats : public ::testing::TestWithParam<TEngine>
{
protected:
    void SetUp() override
    {
        QStringList init{QStringLiteral("init"), QStringLiteral("--demo")};
        if (GetParam() == TEngine::PostgreSql) {
            KORVEL_REQUIRE_POSTGRES(cluster);
            init << QStringLiteral("--server") << cluster->NewDatabase();
        }
        const TProgramRun made = RunProgram(QStringLiteral("korvel"), init, m_data.Path());
        ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
        TSettings().ReplaceDoplnky({},
            {QStringLiteral("Pracovní deska"), QStringLiteral("Sokl"), QStringLiteral("Dvířka")});
        m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());
        // Stock for what the imports bring, one oak worktop board only: the
        // seats also compete for boards, not only for parts.
        for (const auto &[dekor, tloustka, pocet] :
            {std::tuple{"Dub", 38.0, 1}, std::tuple{"Buk", 18.5, 20},
                std::tuple{"Třešeň", 18.0, 20}, std::tuple{"Buk", 3.0, 20}})
            ExecSql(Db(),
                QStringLiteral("INSERT INTO kd_Sklad (Delka, Sirka, Tloustka, Pocet, Dekor, Cena,"
                               " Unicolor) VALUES (2800, 2070, ?, ?, ?, 300, 0)"),
                {tloustka, pocet, QString::fromUtf8(dekor)});
        m_sheet = SelectValue(Db(), QStringLiteral("SELECT MIN(idZakazkaList) FROM kd_ZakazkaList"))
                      .toInt();
        m_lastCarcass = MaxKey("kd_ZakazkaKorpus", "idZakazkaKorpus");
        m_lastPart = MaxKey("kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce");
        QSqlQuery stock = ExecSql(Db(), QStringLiteral("SELECT idSklad, Pocet FROM kd_Sklad"));
        while (stock.next())
            m_stock[stock.value(0).toInt()] = stock.value(1).toInt();
    }

    QSqlDatabase Db() const { return m_orders->Database(); }

    int MaxKey(const char *table, const char *key) const
    {
        return SelectValue(Db(),
            QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2")
                .arg(QLatin1String(key), QLatin1String(table)))
            .toInt();
    }
    int Count(const QString &sql, const QVariantList &binds = {}) const
    {
        return SelectValue(Db(), sql, binds).toInt();
    }

    QStringList Import(const char *kind, const char *file) const
    {
        return {QStringLiteral("import"), QLatin1String(kind), QStringLiteral("--sheet"),
            QString::number(m_sheet), kFixtures + QLatin1String(file)};
    }
    QStringList Cutplan(const QString &json) const
    {
        return {QStringLiteral("cutplan"), QStringLiteral("--save"), QStringLiteral("A"),
            QStringLiteral("--json"), json, QStringLiteral("--remnant-percent"),
            QStringLiteral("100")};
    }

    // Both seats at once, each running its commands one after another: the
    // imports (one file each, swapped every round) meet, then the plan saves
    // meet; every other round one seat saves first while the other imports.
    void Round(int round)
    {
        std::vector<TRun> seat[2];
        const char *kinds[2][2] = {
            {"arcon", "arcon_kuchyne.csv"}, {"cabinet", "cabinet_doplnky.csv"}};
        for (int s = 0; s < 2; ++s) {
            const QString json = m_data.File(QStringLiteral("plany_%1_%2.json").arg(round).arg(s));
            const int kind = (round + s) % 2;
            TRun import{Import(kinds[kind][0], kinds[kind][1]), {}, {}};
            TRun cutplan{Cutplan(json), {}, json};
            seat[s] = round % 2 == 1 && s == 1 ? std::vector<TRun>{cutplan, import}
                                               : std::vector<TRun>{import, cutplan};
        }
        std::thread other([&] {
            for (TRun &run : seat[1])
                run.result = RunProgram(QStringLiteral("korvel"), run.arguments, m_data.Path());
        });
        for (TRun &run : seat[0])
            run.result = RunProgram(QStringLiteral("korvel"), run.arguments, m_data.Path());
        other.join();
        for (const std::vector<TRun> &runs : seat)
            m_runs.insert(m_runs.end(), runs.begin(), runs.end());
    }

    TTestDataFolder m_data;
    std::unique_ptr<TDatabaseConnection> m_orders;
    int m_sheet = 0;
    int m_lastCarcass = 0;
    int m_lastPart = 0;
    std::map<int, int> m_stock; // boards of each stock row before the rounds
    std::vector<TRun> m_runs;
};

KORVEL_ENGINES(TwoSeats);

TEST_P(TwoSeats, ImportsAndPlanSavesAtTheSameTimeLoseAndDoubleNothing)
{
    m_orders.reset(); // the seats alone on the database while they run
    for (int round = 0; round < 6; ++round)
        Round(round);
    m_orders = std::make_unique<TDatabaseConnection>(OrdersDatabasePath());

    TImported imported;
    std::map<int, int> taken; // boards per stock row
    std::set<int> planned; // order parts the saved plans placed
    int saved = 0;
    for (const TRun &run : m_runs) {
        const QString what = run.arguments.join(QLatin1Char(' '));

        SCOPED_TRACE(what.toStdString() + "\n" + run.result.out.toStdString() + "\n"
            + run.result.err.toStdString());
        if (run.result.exitCode != 0) {
            // Refused: the reason in Czech, and the run wrote nothing (the totals below).
            EXPECT_EQ(run.result.exitCode, 1);
            EXPECT_TRUE(run.result.err.startsWith(QStringLiteral("Chyba: ")));
            if (run.json.isEmpty())
                EXPECT_TRUE(run.result.out.contains(QStringLiteral("nic nebylo zapsáno")));
            else
                EXPECT_TRUE(run.result.err.contains(
                    QStringLiteral("sklad ani nářezový plán se nezměnily")));
            continue;
        }
        if (run.json.isEmpty()) {
            imported.carcasses += Sum(run.result.out,
                QRegularExpression(QStringLiteral("^Korpus „.*“ \\(z katalogu .*\\): (\\d+) ks")));
            imported.freeParts +=
                Sum(run.result.out, QRegularExpression(QStringLiteral("^  Dílce „.*: (\\d+) ks")));
            const QRegularExpression node(QStringLiteral("^Uzel „.*, klíč (\\d+): "));
            for (const QString &line : run.result.out.split(QLatin1Char('\n')))
                if (const QRegularExpressionMatch match = node.match(line); match.hasMatch())
                    imported.nodes.insert(match.captured(1).toInt());
            continue;
        }
        ASSERT_TRUE(run.result.out.contains(QStringLiteral("Plán A uložen")));
        ++saved;
        const QJsonArray plans =
            QJsonDocument::fromJson(m_data.ReadFile(QFileInfo(run.json).fileName()))
                .object()[QStringLiteral("plans")]
                .toArray();
        ASSERT_EQ(plans[0][QStringLiteral("name")].toString(), QStringLiteral("A"));
        for (const QJsonValue group : plans[0][QStringLiteral("groups")].toArray())
            for (const QJsonValue board : group[QStringLiteral("boards")].toArray()) {
                ++taken[board[QStringLiteral("idSklad")].toInt()];
                for (const QJsonValue strip : board[QStringLiteral("strips")].toArray())
                    for (const QJsonValue part : strip[QStringLiteral("parts")].toArray())
                        EXPECT_TRUE(planned.insert(part[QStringLiteral("key")].toInt()).second)
                            << "part " << part[QStringLiteral("key")].toInt()
                            << " saved in two plans";
            }
    }
    EXPECT_GT(saved, 0);
    EXPECT_FALSE(planned.empty());
    EXPECT_GT(imported.carcasses, 0);
    EXPECT_GT(imported.freeParts, 0);
    EXPECT_FALSE(imported.nodes.empty());

    // Every successful import's rows once, no row of a failed one.
    const QString newCarcasses =
        QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus > ? AND %1");
    EXPECT_EQ(Count(newCarcasses.arg(QStringLiteral("DbKorpus IS NOT NULL")), {m_lastCarcass}),
        imported.carcasses);
    EXPECT_EQ(Count(newCarcasses.arg(QStringLiteral("DbKorpus IS NULL")), {m_lastCarcass}),
        int(imported.nodes.size()));
    for (const int node : imported.nodes)
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus"
                                       " WHERE idZakazkaKorpus = ? AND idZakazkaList = ?"),
                      {node, m_sheet}),
            1);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce"
                                   " WHERE idZakazkaKorpusDilce > ? AND Uzivatelsky = 1"),
                  {m_lastPart}),
        imported.freeParts);
    // A node the imports share is there once, however many runs filled it.
    EXPECT_EQ(Count(QStringLiteral(
                        "SELECT COUNT(*) FROM (SELECT EvCislo, Typ, Popis FROM kd_ZakazkaKorpus"
                        " WHERE idZakazkaList = ? AND DbKorpus IS NULL AND Typ <> 'Police'"
                        " GROUP BY EvCislo, Typ, Popis HAVING COUNT(*) > 1) doubled"),
                  {m_sheet}),
        0);
    // Each imported carcass with all its parts, each in its sheet.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus k WHERE"
                                   " k.idZakazkaKorpus > ? AND k.DbKorpus IS NOT NULL AND NOT"
                                   " EXISTS (SELECT 1 FROM kd_ZakazkaKorpusDilce d"
                                   " WHERE d.idZakazkaKorpus = k.idZakazkaKorpus)"),
                  {m_lastCarcass}),
        0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE"
                                   " idZakazkaKorpus NOT IN (SELECT idZakazkaKorpus"
                                   " FROM kd_ZakazkaKorpus)")),
        0);

    // The plans: each part in one plan at most, the stock taken once per saved plan.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_NarezovyPlan")), int(planned.size()));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT idZakazkaKorpusDilce)"
                                   " FROM kd_NarezovyPlan")),
        int(planned.size()));
    for (const int part : planned)
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM kd_NarezovyPlan n"
                                       " JOIN kd_ZakazkaKorpusDilce d"
                                       " ON d.idZakazkaKorpusDilce = n.idZakazkaKorpusDilce"
                                       " WHERE n.idZakazkaKorpusDilce = ?"),
                      {part}),
            1)
            << "part " << part;
    std::map<int, int> stock;
    QSqlQuery rows = ExecSql(Db(), QStringLiteral("SELECT idSklad, Pocet FROM kd_Sklad"));
    while (rows.next())
        stock[rows.value(0).toInt()] = rows.value(1).toInt();
    std::map<int, int> expected = m_stock;
    for (const auto &[idSklad, boards] : taken)
        expected[idSklad] -= boards;
    EXPECT_EQ(stock, expected);
}

} // namespace
