// SPDX-License-Identifier: GPL-3.0-or-later
// The order and sheet reports over the demo order in a real database: the
// page's blocks, the summaries over real parts, the pictures beside the page
// and the window's rows left where they were.
#include "uZakazkaDataFixture.h"

#include "base/uCodepage.h"
#include "dataset/uQueryDataset.h"
#include "db/uSqlite.h"
#include "orders/uHTMLReport.h"
#include "orders/uZakazkaData.h"
#include "orders/uZakazkaReport.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Page and pictures go to a temporary folder that lives as long as one test, so no test finds
// pictures left by another.
class ZakazkaReportTest : public ZakazkaDataTest
{
protected:
    // Makes a new report on each call, so a test can change rows in the database and build again
    // to compare. The scope is an order key and a sheet key, with sheet 0 standing for the whole
    // order.
    QString Build(const TReportScope &scope, bool pictures = true)
    {
        TZakazkaReportOptions options;
        options.pageFolder = folder.path();
        options.pictures = pictures;
        return TZakazkaReport(*dm, scope).Build(options);
    }
    // The lowest key stays the demo order even after a test has added orders of its own.
    int DemoZakazka() const
    {
        return Value(QStringLiteral("SELECT MIN(idZakazka) FROM kd_Zakazka")).toInt();
    }
    int ListId(const QString &nazev) const
    {
        return Value(
            QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaList WHERE Nazev = ?"), {nazev})
            .toInt();
    }
    // The description is left NULL on purpose, to show how the page prints a missing value. The
    // new order is then found as the highest key.
    int NewZakazka(const QString &nazev) const
    {
        Exec(QStringLiteral("INSERT INTO kd_Zakazka (Nazev, Datum, Popis) VALUES (?, ?, NULL)"),
            {nazev, DateTimeToSql(QDateTime(QDate(2026, 12, 18), QTime(0, 0)))});
        return Value(QStringLiteral("SELECT MAX(idZakazka) FROM kd_Zakazka")).toInt();
    }
    // The rows of the parts summary: everything after its title.
    static QString PartsSummary(const QString &html)
    {
        // If the title were missing, indexOf would give -1 and mid would return the whole page.
        return html.mid(html.indexOf(QStringLiteral("Sumace dle dílců")));
    }
    static int Count(const QString &text, const QString &what) { return int(text.count(what)); }

    QTemporaryDir folder;
};

class ZakazkaReport : public OnEngines<ZakazkaReportTest>
{
};

KORVEL_ENGINES(ZakazkaReport);

} // namespace

TEST_P(ZakazkaReport, OrderPageHasEverySheetCarcassAndPartThenTheSummaries)
{
    const QString html = Build({DemoZakazka(), 0});
    // The page separates its lines by a carriage return alone, which is why the patterns searched
    // for below contain \r and no \n.
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
    EXPECT_TRUE(html.contains(QStringLiteral("<B>Kuchyň Novákovi</B>")));
    // Read from the database, so the expected number follows the demo data.
    const int sheets = Value(
        QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaList WHERE idZakazka = ?"), {DemoZakazka()})
                           .toInt();
    EXPECT_EQ(Count(html, QStringLiteral("Zakázkový list : <BIG><B>")), sheets);
    EXPECT_TRUE(html.contains(QStringLiteral("Počet korpusů : <B>6</B>")));
    // One carcass table per sheet plus three summaries, each ended by its rule.
    EXPECT_EQ(
        Count(html, QStringLiteral("</TABLE><HR  style=\"color: black;  height: 1px;\"><BR>")),
        sheets + 3);
    // Counts the whole tables without naming an order, which matches the page only while the demo
    // order is the only one with carcasses and parts.
    const int parts = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce")).toInt();
    const int korpusy = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpus")).toInt();
    // Carcass rows are bold in the first cell, part rows are not.
    const QString body = html.left(html.indexOf(QStringLiteral("Sumace dle ploch")));
    // The pattern also matches three rows for each sheet that are neither carcass nor part, so
    // these are subtracted below: with two sheets, 6 would come off.
    const int rows =
        Count(body, QStringLiteral("  <TR>\r    <TD class=\"polozka\" align=\"left\""));
    EXPECT_EQ(rows - 3 * sheets, parts + korpusy);
    const QStringList order = {QStringLiteral("Sumace dle ploch dílců"),
        QStringLiteral("Sumace dle obvodu olepení"), QStringLiteral("Sumace dle dílců")};
    EXPECT_LT(html.indexOf(order[0]), html.indexOf(order[1]));
    EXPECT_LT(html.indexOf(order[1]), html.indexOf(order[2]));
}

TEST_P(ZakazkaReport, PartsSummaryCountsIdenticalPartsAndLinksTheirPictures)
{
    const QString html = Build({DemoZakazka(), 0});
    const QString summary = PartsSummary(html);
    static const QRegularExpression img(QStringLiteral("<img src=\"(Dilce\\d+_\\d+\\.png)\" />"));
    int linked = 0;
    // The captured text is the bare file name, so the picture must lie in the same folder as the
    // page.
    for (auto m = img.globalMatch(summary); m.hasNext(); ++linked)
        EXPECT_TRUE(QFile::exists(folder.filePath(m.next().captured(1))));
    // Without this the test would also pass on a summary with no pictures, as the loop would check
    // nothing.
    EXPECT_GT(linked, 0);
    // Every summary row holds a count; they add up to all parts of the order.
    static const QRegularExpression count(QStringLiteral(
        "<TD class=\"polozka\" align=\"right\" valign=\"center\">(\\d+)</TD>\r  </TR>"));
    // The pattern requires the row to end right after the cell, so only a number in the last
    // column is added and other right-aligned cells are left out.
    int total = 0;
    for (auto m = count.globalMatch(summary); m.hasNext();)
        total += m.next().captured(1).toInt();
    EXPECT_EQ(total, Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce")).toInt());
}

TEST_P(ZakazkaReport, DecorCaseMergesADifferentShapeByteSeparates)
{
    const int zakazka = DemoZakazka();
    // Pictures are switched off because only the text of the summary is compared.
    const QString before = PartsSummary(Build({zakazka, 0}, false));
    const int korpus = KorpusId(QStringLiteral("K5"));
    const std::vector<int> ids = DilecIds(korpus);
    // Guards the use of the second part's key below.
    ASSERT_GE(ids.size(), 2u);
    // Two equal sides: one in upper case decor still counts with the other.
    Exec(
        QStringLiteral(
            "UPDATE kd_ZakazkaKorpusDilce SET Dekor = upper(Dekor) WHERE idZakazkaKorpusDilce = ?"),
        {ids[1]});
    // The whole text must be equal, not just the number of rows, so the upper-case spelling must
    // not show in the summary either.
    EXPECT_EQ(PartsSummary(Build({zakazka, 0}, false)), before);
    // A shape with one byte more no longer matches.
    QByteArray shape = Value(
        QStringLiteral("SELECT Shape FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?"),
        {ids[1]})
                           .toByteArray();
    ASSERT_FALSE(shape.isEmpty());
    // The added byte is zero, so the shapes differ only in length; a comparison that stopped at a
    // zero byte could miss it.
    shape += '\0';
    Exec(
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Shape = ? WHERE idZakazkaKorpusDilce = ?"),
        {shape, ids[1]});
    const QString after = PartsSummary(Build({zakazka, 0}, false));
    // The changed part leaves its group and gets a row of its own: a row counting 2 becomes two
    // rows counting 1.
    EXPECT_EQ(Count(after, QStringLiteral("  <TR>")), Count(before, QStringLiteral("  <TR>")) + 1);
}

TEST_P(ZakazkaReport, APictureThatCannotBeWrittenIsNotAnOldOne)
{
    const int korpus = KorpusId(QStringLiteral("K5"));
    const int dilec = DilecIds(korpus).front();
    // The name is made from the carcass and part keys, not from the shape, so a second build aims
    // at the same file.
    const QString picture = folder.filePath(THTMLReport::PictureFileName(korpus, dilec));
    Build({DemoZakazka(), 0});
    // The picture has to exist first, or its absence at the end would prove nothing.
    ASSERT_TRUE(QFile::exists(picture));
    // A damaged stored shape: no picture this time, and the old one must go.
    Exec(
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Shape = ? WHERE idZakazkaKorpusDilce = ?"),
        {QByteArray("\x01\x02"), dilec});
    const QString html = Build({DemoZakazka(), 0});
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_FALSE(html.contains(THTMLReport::PictureFileName(korpus, dilec)));
}

TEST_P(ZakazkaReport, EmptyOrderPrintsTitleAndEmptySummaries)
{
    const int zakazka = NewZakazka(QStringLiteral("Prázdná"));
    const QString html = Build({zakazka, 0});
    EXPECT_TRUE(html.contains(QStringLiteral("<B>Prázdná</B>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Popis : <B>&nbsp;</B>")));
    EXPECT_FALSE(html.contains(QStringLiteral("Zakázkový list : ")));
    // Cuts off the order's heading, whose rows would be counted too. What remains is three
    // summaries of two rows each, 6 in all.
    const QString summaries =
        html.mid(html.indexOf(QStringLiteral("</TD>\r  </TR>\r</TABLE>\r<HR")));
    // Each summary: its title row and its header row only.
    EXPECT_EQ(Count(summaries, QStringLiteral("<TR")), 6);
}

TEST_P(ZakazkaReport, EmptySheetPrintsTheCarcassHeaderOnly)
{
    const int zakazka = NewZakazka(QStringLiteral("Jen list"));
    Exec(QStringLiteral(
             "INSERT INTO kd_ZakazkaList (idZakazka, Nazev, Datum) VALUES (?, 'Prázdný', NULL)"),
        {zakazka});
    const QString html = Build({zakazka, ListId(QStringLiteral("Prázdný"))});
    EXPECT_TRUE(html.contains(QStringLiteral("Počet korpusů : <B>0</B>")));
    EXPECT_TRUE(html.contains(QStringLiteral("Datum : <B>&nbsp;</B>")));
    // The search starts inside the header row, after its opening tag, so any row tag found before
    // the table ends would be a carcass row.
    const int start = html.indexOf(QStringLiteral("Evidenční číslo"));
    const int end = html.indexOf(QStringLiteral("</TABLE>"), start);
    EXPECT_EQ(Count(html.mid(start, end - start), QStringLiteral("<TR")), 0);
}

TEST_P(ZakazkaReport, SheetReportCoversOneSheetAndLeavesTheWindowsRows)
{
    TZakazkaData window(*dm);
    window.Open();
    ASSERT_TRUE(window.LocateZakazka(DemoZakazka()));
    // Moves to the last sheet, so a report that set the window back to its first row would be
    // noticed when there are several sheets.
    window.qZakazkaList().Last();
    const int currentList = window.qZakazkaList().AsInteger(QStringLiteral("idZakazkaList"));
    const int currentKorpus = window.qZakazkaKorpus().AsInteger(QStringLiteral("idZakazkaKorpus"));
    // The sheet key narrows the page to one sheet even though the order key is given as well.
    const QString html = Build({DemoZakazka(), ListId(QStringLiteral("Horní a vysoké skříňky"))});
    EXPECT_EQ(Count(html, QStringLiteral("Zakázkový list : <BIG><B>")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("Horní a vysoké skříňky")));
    EXPECT_EQ(window.qZakazkaList().AsInteger(QStringLiteral("idZakazkaList")), currentList);
    EXPECT_EQ(window.qZakazkaKorpus().AsInteger(QStringLiteral("idZakazkaKorpus")), currentKorpus);
}

TEST_P(ZakazkaReport, MissingOrderOrSheetIsACzechError)
{
    EXPECT_THROW(Build({9999, 0}), EKorvelError);
    try {
        // Only a sheet key is given, and the error names the sheet, not the order 0.
        Build({0, 9999});
        // Reached only if nothing was thrown; it keeps a silent success from passing.
        FAIL();
    } catch (const EKorvelError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Zakázkový list s klíčem 9999 neexistuje."));
    }
}

TEST_P(ZakazkaReport, PageFileIsWindows1250)
{
    const QString page = folder.filePath(QStringLiteral("Korvel.html"));
    WriteHtmlPage(page, Build({DemoZakazka(), 0}));
    QFile file(page);
    // Opened without text mode, so the bytes are compared just as they are stored.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains('\n'));
    // In Windows-1250, ň is the byte F2 and á is E1; in UTF-8 each would take two bytes.
    EXPECT_TRUE(bytes.contains("Kuchy\xf2 Nov\xe1kovi"));
    // F2 followed by a space cannot occur in UTF-8, where such a byte must be followed by
    // continuation bytes.
    EXPECT_FALSE(IsValidUtf8(bytes));
}
