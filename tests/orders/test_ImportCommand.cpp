// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel import" run as a process on the demo data: output, exit codes, and
// that a dry run or a failed import writes nothing.
#include "uKitchenImportFixture.h"

#include "common/uRunProgram.h"

namespace {

// The tests take a Snapshot() of the data before running the program and compare it with one taken
// afterwards. Anything a test seeds itself has to be written before the first snapshot, or it
// would count as a change made by the import.
class ImportCommand : public OnEngines<KitchenImportTest>
{
protected:
    TProgramRun Import(const QStringList &arguments)
    {
        // Tests pass just what follows "import". The data folder is handed to RunProgram() here
        // and not through --data, so it does not appear in their argument lists.
        return RunProgram(QStringLiteral("korvel"),
            QStringList{QStringLiteral("import")} + arguments, data->Path());
    }
    QString WriteImportFile(const QString &name, const QString &text) const
    {
        data->WriteFile(name, text.toUtf8());
        return data->File(name);
    }
};

KORVEL_ENGINES(ImportCommand);

TEST_P(ImportCommand, ImportsAndPrintsWhatItCreatedAndSkipped)
{
    AddConverter(QStringLiteral("K_DVA"), QStringLiteral("SD-600"));
    const QStringList before = Snapshot();
    const TProgramRun run = Import({QStringLiteral("arcon"), QStringLiteral("--sheet"),
        QStringLiteral("2"), FixturePath(QStringLiteral("arcon_kuchyne.csv"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Skipping empty parts drops the piece after the final line end. The indent of the "Dílce"
    // lines is kept, and the pattern below relies on its two spaces.
    const QStringList out = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(out.value(0), QStringLiteral("Vytvořeno:"));
    EXPECT_EQ(out.filter(QRegularExpression(QStringLiteral("^Korpus „"))).size(), 3);
    EXPECT_EQ(out.filter(QRegularExpression(QStringLiteral("^Uzel „Police“"))).size(), 1);
    EXPECT_EQ(out.filter(QRegularExpression(QStringLiteral("^  Dílce „PL"))).size(), 2);
    EXPECT_EQ(out.filter(QRegularExpression(QStringLiteral("^Řádek \\d+ vynechán: "))).size(), 5);
    EXPECT_TRUE(out.contains(QStringLiteral("Řádek 7 vynechán: skupina „Dvířka“ se neimportuje")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Neznámá čísla ArCon: NEZNÁMÉ-1.")));
    // This counts rows, not distinct numbers: four names are listed and five rows are expected.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus WHERE idZakazkaList = 2"
                                   " AND EvCislo IN ('SD-600', 'k_hd60', 'K_DVA', 'Police')"))
                  .toInt(),
        5);
    // Shows that a real import is visible in Snapshot(). Without this, the equal snapshots in the
    // other tests would prove little.
    EXPECT_GT(Snapshot().size(), before.size());
}

TEST_P(ImportCommand, DryRunWritesNothing)
{
    const QStringList before = Snapshot();
    const TProgramRun run =
        Import({QStringLiteral("arcon"), QStringLiteral("--sheet"), QStringLiteral("1"),
            QStringLiteral("--dry-run"), FixturePath(QStringLiteral("arcon_kuchyne.csv"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Zkušební běh, nic nebylo zapsáno.")));
    // The dry run still reports what would be created, with its source and quantity, so the output
    // alone does not tell it from an import except for the first line.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Korpus „SD-600“ (z katalogu SD-600): 2 ks")));
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ImportCommand, AFailingLineEndsWithExitOneAndWritesNothing)
{
    // A catalogue carcass without parts, which makes the second line of the file fail. The first
    // line names a usable carcass, so an unchanged snapshot also proves that nothing from a good
    // line stays behind when a later one fails.
    Catalogue(
        QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis) VALUES ('PRAZDNY', 'Bez dílců')"));
    const QString file = WriteImportFile(QStringLiteral("chyba.csv"),
        QStringLiteral("Spodní korpusy;;SD-600;;600x560x720;Buk;1;\n"
                       "Spodní korpusy;;PRAZDNY;;600x560x720;Buk;1;\n"));
    const QStringList before = Snapshot();
    const TProgramRun run =
        Import({QStringLiteral("arcon"), QStringLiteral("--sheet"), QStringLiteral("1"), file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Řádek 2: Neexistují žádný dílce")))
        << run.err.toStdString();
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(ImportCommand, ExitCodes)
{
    const QString good = FixturePath(QStringLiteral("arcon_kuchyne.csv"));
    const QString sheet = QStringLiteral("--sheet");
    struct TCase
    {
        QStringList arguments;
        int exitCode;
    };
    // Code 2 is for a command line that cannot be accepted: no sheet, an unknown kind, no file or
    // two, a sheet that is not a number, an unknown option. Code 1 is for a well-formed command
    // that fails on its data, here a missing file or sheet 999. The misspelled "--dryrun" must be
    // refused, since ignoring it would turn an intended trial into a real import.
    const std::vector<TCase> cases = {
        {{QStringLiteral("--help")}, 0},
        {{QStringLiteral("arcon"), good}, 2},
        {{QStringLiteral("kuchyne"), sheet, QStringLiteral("1"), good}, 2},
        {{QStringLiteral("arcon"), sheet, QStringLiteral("1")}, 2},
        {{QStringLiteral("arcon"), sheet, QStringLiteral("1"), good, good}, 2},
        {{QStringLiteral("arcon"), sheet, QStringLiteral("jedna"), good}, 2},
        {{QStringLiteral("arcon"), QStringLiteral("--dryrun"), sheet, QStringLiteral("1"), good},
            2},
        {{QStringLiteral("arcon"), sheet, QStringLiteral("1"),
             data->File(QStringLiteral("chybi.csv"))},
            1},
        {{QStringLiteral("arcon"), sheet, QStringLiteral("999"), good}, 1},
    };
    const QStringList before = Snapshot();
    for (const TCase &c : cases) {
        const TProgramRun run = Import(c.arguments);
        // The arguments are printed because the loop goes on after a failure, and the exit code
        // alone would not tell which case it was.
        EXPECT_EQ(run.exitCode, c.exitCode)
            << c.arguments.join(QLatin1Char(' ')).toStdString() << "\n"
            << run.err.toStdString();
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.err.contains(QStringLiteral("Chyba: "))) << run.err.toStdString();
        }
    }
    // One comparison covers all the runs above, so no case in the table may be one that imports
    // successfully.
    EXPECT_EQ(Snapshot(), before);
    const TProgramRun help = Import({QStringLiteral("--help")});
    EXPECT_TRUE(help.out.startsWith(QStringLiteral(
        "Použití: korvel import [--sheet ID] [--dry-run] [--data SLOŽKA] DRUH SOUBOR")));
}

} // namespace
