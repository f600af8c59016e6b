// SPDX-License-Identifier: GPL-3.0-or-later
// "korvel report" and "korvel csv" as a script runs them: files, messages,
// exit codes, and the PDF read back by pdftotext.
#include "uZakazkaDataFixture.h"

#include "base/uCodepage.h"
#include "common/uRunProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cctype>
#include <ostream>

namespace {

// Tests on this class never call the report code directly. Each starts the program as a separate
// process through Korvel, hands it the folder of the fixture's data and judges what comes back:
// the exit code, the two output streams and the files left in out.
class ReportCommandsTest : public ZakazkaDataTest
{
protected:
    TProgramRun Korvel(const QStringList &arguments) const
    {
        return RunProgram(QStringLiteral("korvel"), arguments, data->Path());
    }
    int DemoZakazka() const
    {
        // The key is read from the database, so the tests do not depend on the number the demo
        // order got at installation.
        return Value(QStringLiteral("SELECT MIN(idZakazka) FROM kd_Zakazka")).toInt();
    }
    // googletest builds a new object for each test, so each one starts with an empty folder that
    // is deleted with the object. The check that the PDF lies alone in its folder rests on this.
    QTemporaryDir out;
};

class ReportCommands : public OnEngines<ReportCommandsTest>
{
};

KORVEL_ENGINES(ReportCommands);

QString PdfText(const QString &pdf)
{
    QProcess p;
    // The last argument "-" sends the text to standard output instead of a file. The encoding has
    // to match the fromUtf8 below, or Czech letters would not compare equal.
    p.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // Waits at most 60 seconds. A failed expectation does not leave the function, so the caller
    // still gets whatever text was read.
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_P(ReportCommands, PdfOfTheDemoOrderHoldsItsCzechTexts)
{
    const QString pdf = out.filePath(QStringLiteral("r.pdf"));
    const TProgramRun run = Korvel({QStringLiteral("report"), QStringLiteral("--order"),
        QString::number(DemoZakazka()), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("PDF zapsáno do")));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    const QString text = PdfText(pdf);
    for (const char *expected : {"Kuchyň Novákovi", "Počet korpusů", "Sumace dle ploch dílců",
             "Sumace dle obvodu olepení", "Sumace dle dílců", "Horní a vysoké skříňky"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // Only the PDF is left in its folder.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("r.pdf")});
}

TEST_P(ReportCommands, HtmlPutsThePicturesBesideThePage)
{
    const QString page = out.filePath(QStringLiteral("zakazka.html"));
    const TProgramRun run = Korvel({QStringLiteral("report"), QStringLiteral("--order"),
        QString::number(DemoZakazka()), QStringLiteral("--html"), page});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QFile file(page);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The page is searched as raw bytes: it is not UTF-8, and the markup looked for is plain
    // ASCII.
    EXPECT_TRUE(bytes.contains("charset=windows-1250"));
    EXPECT_FALSE(bytes.contains('\n'));
    const int img = bytes.indexOf("<img src=\"");
    ASSERT_GE(img, 0);
    // The searched text is 10 characters long, so the name starts at img + 10 and ends before the
    // next quote. With img = 100 and that quote at 117, it is the 7 bytes from 110.
    const QByteArray name = bytes.mid(img + 10, bytes.indexOf('"', img + 10) - img - 10);
    EXPECT_TRUE(QFileInfo::exists(out.filePath(QString::fromLatin1(name)))) << name.constData();
}

TEST_P(ReportCommands, CsvCommandWritesAndCounts)
{
    const QString csv = out.filePath(QStringLiteral("z.csv"));
    const TProgramRun run = Korvel({QStringLiteral("csv"), QStringLiteral("--order"),
        QString::number(DemoZakazka()), QStringLiteral("--out"), csv});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Counts the parts of all orders, which equals the export of one order because the demo data
    // holds a single order.
    const int parts = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce")).toInt();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Exportováno %1 dílců do").arg(parts)))
        << run.out.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last line ends with a line break too, and skipping empty pieces drops the one after it.
    const QStringList lines =
        DecodeCp1250(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int blocks = 0;
    for (int i = 0; i < lines.size();
         i += lines[i].section(QLatin1Char(';'), 0, 0).toInt(), ++blocks)
        ASSERT_GE(lines[i].section(QLatin1Char(';'), 0, 0).toInt(), 3);
    EXPECT_EQ(blocks, parts);
}

struct TUsageCase
{
    std::vector<const char *> arguments;
    // 0 for help, 2 for wrong or missing options, 1 for a well-formed command whose order, sheet
    // or target folder does not exist.
    int exitCode;
    const char *message; // in stdout (help) or stderr
};

// googletest finds this overload by the argument's type and uses it to show the case as a command
// line instead of raw bytes.
void PrintTo(const TUsageCase &c, std::ostream *out)
{
    for (const char *a : c.arguments)
        *out << a << ' ';
}

// "csv_order_9999_out_OUT_a_csv"
std::string CaseName(const TUsageCase &c)
{
    // Test names may hold only letters, digits and underscores. A run of other characters becomes
    // one underscore, and none is put at the start. Underscores come from characters inside the
    // arguments, not from the gaps between them: "--order", "x" adds "_orderx".
    std::string name;
    for (const char *a : c.arguments)
        for (const char *p = a; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p)))
                name += *p;
            else if (!name.empty() && name.back() != '_')
                name += '_';
    return name;
}

class ReportCommandExits : public OnEnginesWithCases<ReportCommandsTest, TUsageCase>
{
};

TEST_P(ReportCommandExits, ExitCodeAndMessage)
{
    QStringList arguments;
    // OUT stands for the temporary folder, whose path is unknown when the table is built. The
    // replacement is case sensitive, so the option --out stays as it is.
    for (const char *a : TheCase().arguments)
        arguments << QString::fromUtf8(a).replace(QStringLiteral("OUT"), out.path());
    const TProgramRun run = Korvel(arguments);
    EXPECT_EQ(run.exitCode, TheCase().exitCode) << run.err.toStdString();
    // Help goes to standard output and errors to standard error, so both are searched together.
    EXPECT_TRUE((run.out + run.err).contains(QString::fromUtf8(TheCase().message)))
        << (run.out + run.err).toStdString();
}

// Nothing creates the folder "chybi", so the cases that write into it must fail on the target.
KORVEL_ENGINES_WITH(ReportCommandExits,
    ::testing::Values(TUsageCase{{"report", "--help"}, 0, "--sheet"},
        TUsageCase{{"csv", "--help"}, 0, "--out"},
        TUsageCase{{"report"}, 2, "právě jednu z voleb --order a --sheet"},
        TUsageCase{{"report", "--order", "1", "--sheet", "2"}, 2, "právě jednu"},
        TUsageCase{{"report", "--order", "x"}, 2, "není klíč"},
        TUsageCase{{"csv", "--order", "1"}, 2, "Chybí volba --out"},
        TUsageCase{{"csv", "--order", "9999", "--out", "OUT/a.csv"}, 1,
            "Zakázka s klíčem 9999 neexistuje."},
        TUsageCase{{"report", "--sheet", "9999", "--html", "OUT/a.html"}, 1,
            "Zakázkový list s klíčem 9999 neexistuje."},
        TUsageCase{{"report", "--order", "1", "--pdf", "OUT/chybi/a.pdf"}, 1, "neexistuje"},
        TUsageCase{{"csv", "--order", "1", "--out", "OUT/chybi/a.csv"}, 1, "nelze zapsat"}),
    [](const TUsageCase &c, size_t) { return CaseName(c); });

TEST_P(ReportCommands, FailedCsvLeavesNoFile)
{
    // The folder exists and is writable, so the unknown order is what fails. The exit code of the
    // same command is checked in the table above.
    const QString csv = out.filePath(QStringLiteral("a.csv"));
    Korvel({QStringLiteral("csv"), QStringLiteral("--order"), QStringLiteral("9999"),
        QStringLiteral("--out"), csv});
    EXPECT_FALSE(QFileInfo::exists(csv));
}
