// SPDX-License-Identifier: GPL-3.0-or-later
// The page composer's bytes: each method against a hand-written fragment, the
// frame, the banding shortening, escaping and the picture cell.
#include "base/uCodepage.h"
#include "base/uPaths.h"
#include "base/uTexts.h"
#include "orders/uHTMLReport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fragments below are written with "\n"; the page has bare CRs.
QString Cr(const char *text)
{
    // The literals are UTF-8, so they are decoded before the line ends are swapped. A fragment
    // that contains a line end and skips this helper must spell it "\r" itself, as the lambdas in
    // the tests do, or the comparison fails.
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

// A pattern for a body cell: %1 is the alignment and %2 the ready content. Cells with another
// class, a colspan or a centred valign do not fit it and are written out in the tests that need
// them.
const char *const kCell = "    <TD class=\"polozka\" align=\"%1\" valign=\"baseline\">%2</TD>\n";

QString C(const char *align, const QString &content)
{
    // Both values go in through one arg() call, so a "%1" inside the content would not be filled a
    // second time. The content is inserted as it stands: a test has to pass the markup it expects,
    // such as "&nbsp;" for an empty value.
    return Cr(kCell).arg(QString::fromUtf8(align), content);
}

QString Row(const QString &cells)
{
    // The cells already end with a CR, so just the row tags are converted here. The result can be
    // joined directly to the next row.
    return Cr("  <TR>\n") + cells + Cr("  </TR>\n");
}

// Differs from Row() by the background style alone. The carcass and summary tables expect it on
// title and caption rows, while the board and banding tables expect plain rows there.
QString Shaded(const QString &cells)
{
    return Cr("  <TR style=\"BACKGROUND-COLOR: #EEEEEE;\">\n") + cells + Cr("  </TR>\n");
}

// Builds one centred cell per caption, in the given order. Captions are raw HTML and not escaped,
// which is why "m<sup>2</sup>" and "&nbsp;" can be listed as they are.
QString Heads(std::initializer_list<const char *> captions)
{
    QString cells;
    for (const char *caption : captions)
        cells += C("center", QString::fromUtf8(caption));
    return cells;
}

// The three table starts differ in the border attribute alone, and they are not interchangeable in
// a byte comparison: "0" is expected for the heading, sheet and publisher tables, an empty value
// for carcasses and summaries, "1" for boards and banding.
const QString kTable0 = Cr("<TABLE width=\"100%\" border=\"0\" cellspacing=\"0\">\n");
const QString kTableEmpty = Cr("<TABLE width=\"100%\" border=\"\" cellspacing=\"0\">\n");
const QString kTable1 = Cr("<TABLE width=\"100%\" border=\"1\" cellspacing=\"0\">\n");

} // namespace

TEST(HTMLReport, NadpisReplacesTheBody)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    // Puts a table end into the body first. The expected text starts at the heading's own table,
    // so a heading that appended instead of replacing would leave this "</TABLE><BR>" in front and
    // fail.
    r.EndTable();
    r.AddNadpis(QStringLiteral("Kuchyň"), QStringLiteral("01.12.26"), QString());
    const QString expected = kTable0
        + Cr("  <TR>\n    <TD class=\"nadpis\" align=\"center\" "
             "valign=\"baseline\"><B>Kuchyň</B></TD>\n  </TR>\n"
             "  <TR>\n    <TD class=\"popis\" align=\"left\" valign=\"baseline\">Datum : "
             "<B>01.12.26</B></TD>\n  </TR>\n"
             "  <TR>\n    <TD class=\"popis\" align=\"left\" valign=\"baseline\">Popis : "
             "<B>&nbsp;</B></TD>\n  </TR>\n"
             "</TABLE>\n<HR  style=\"color: black;  height: 2px;\">\n<BR>\n");
    EXPECT_EQ(r.Body(), expected);
}

TEST(HTMLReport, SheetAndCarcassBlocks)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    r.AddZakazkaList(QStringLiteral("Spodní"), QStringLiteral("02.12.26"), QStringLiteral("3"));
    r.BeginKorpusy();
    // The banding length has four decimals and is expected as "1234,56" in the bold carcass row.
    // The empty last argument must still give a cell, holding "&nbsp;", so that the row keeps its
    // seven columns.
    r.AddKorpus(QStringLiteral("K1"), QStringLiteral("600"), QStringLiteral("720"),
        QStringLiteral("560"), QStringLiteral("1234,5678"), QStringLiteral("Buk"), QString());
    r.AddKorpusDilec(QStringLiteral("Bok"), QStringLiteral("560"), QStringLiteral("720"),
        QStringLiteral("18"), QStringLiteral("1280,5"), QStringLiteral("Buk"),
        QStringLiteral("levý"));
    // This end differs from EndTable(): a 1px rule stands between the table and the break, and no
    // CR follows any of the three tags. The expected fragment is therefore a plain literal without
    // Cr().
    r.EndTableHr();
    const auto b = [](const char *a, const char *t) {
        return C(a, QStringLiteral("<B>%1</B>").arg(QString::fromUtf8(t)));
    };
    const QString expected = kTable0
        + Row(C("left", QStringLiteral("Zakázkový list : <BIG><B>Spodní</B></BIG>")))
        + Row(C("left", QStringLiteral("Datum : <B>02.12.26</B>")))
        + Row(C("left", QStringLiteral("Počet korpusů : <B>3</B>"))) + Cr("</TABLE>\n<BR>\n")
        + kTableEmpty
        + Shaded(Heads({"Evidenční číslo", "Šířka (mm)", "Výška / Délka (mm)",
            "Hloubka / Tloušťka (mm)", "Celkové olepení (mm) / Olepení", "Dekor", "Popis"}))
        + Row(b("left", "K1") + b("right", "600") + b("right", "720") + b("right", "560")
            + b("right", "1234,56") + b("left", "Buk") + b("left", "&nbsp;"))
        + Row(C("left", QStringLiteral("Bok")) + C("right", QStringLiteral("560"))
            + C("right", QStringLiteral("720")) + C("right", QStringLiteral("18"))
            + C("right", QStringLiteral("1280,5")) + C("left", QStringLiteral("Buk"))
            + C("left", QStringLiteral("levý")))
        + QStringLiteral("</TABLE><HR  style=\"color: black;  height: 1px;\"><BR>");
    EXPECT_EQ(r.Body(), expected);
}

TEST(HTMLReport, SummaryHeadersAndRows)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    // Beginning a summary does not close the table before it. Three Begin calls and one EndTable()
    // give three table starts and a single "</TABLE>" in the expected text, so a caller that wants
    // separate tables has to end each one itself.
    r.BeginSumacePloch();
    r.AddSumacePlochy(
        QStringLiteral("18"), QStringLiteral("Buk"), QStringLiteral("1,25"), QStringLiteral("1,3"));
    r.BeginSumaceObvodu();
    r.AddSumaceObvodu(QStringLiteral("ABS"), QStringLiteral("Červená"), QStringLiteral("1"),
        QStringLiteral("22"), QStringLiteral("12,5"));
    r.BeginSumaceDilcu();
    r.EndTable();
    // The title is a shaded row with one cell across the table. The chained arg() calls fill the
    // lowest placeholder first, so the span goes to %1 and the text to %2; swapping the calls
    // would swap the values.
    const auto title = [](int span, const char *t) {
        return Shaded(QStringLiteral("    <TD colspan=\"%1\" class=\"polozka\" align=\"left\" "
                                     "valign=\"baseline\"><B>%2</B></TD>\r")
                          .arg(span)
                          .arg(QString::fromUtf8(t)));
    };
    const QString expected = kTableEmpty + title(4, "Sumace dle ploch dílců")
        + Shaded(Heads({"Tloušťka (mm)", "Dekor", "Plocha čistá (m<sup>2</sup>)",
            "Plocha hrubá (m<sup>2</sup>)"}))
        + Row(C("left", QStringLiteral("18")) + C("left", QStringLiteral("Buk"))
            + C("right", QStringLiteral("1,25")) + C("right", QStringLiteral("1,3")))
        + kTableEmpty + title(5, "Sumace dle obvodu olepení")
        + Shaded(Heads({"Olepení", "Barva", "Tloušťka olepení (mm)", "Šířka olepení (mm)",
            "Obvod olepení (m)"}))
        + Row(C("left", QStringLiteral("ABS")) + C("left", QStringLiteral("Červená"))
            + C("right", QStringLiteral("1")) + C("right", QStringLiteral("22"))
            + C("right", QStringLiteral("12,5")))
        + kTableEmpty + title(9, "Sumace dle dílců")
        + Shaded(Heads({"Dekor", "Evidenční číslo", "Šířka (mm)", "Délka (mm) - směr let",
            "Tloušťka (mm)", "Olepení", "&nbsp;", "Počet"}))
        + Cr("</TABLE><BR>\n");
    EXPECT_EQ(r.Body(), expected);
}

TEST(HTMLReport, PartsSummaryRowLinksAnExistingPictureByItsName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    THTMLReport r(QStringLiteral("Korvel.html"), folder.path());
    // The picture is created empty and after the report was constructed. The expected link can
    // therefore depend neither on the file's content nor on a folder listing taken in the
    // constructor.
    QFile picture(folder.filePath(QStringLiteral("Dilce7_3.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    // The numbers 3 and 7 appear in reverse order in the file name, "Dilce7_3.png", and the link
    // holds the name without the folder. The final true makes the row's texts bold.
    r.AddSumaceDilce(QStringLiteral("Buk"), QStringLiteral("Bok"), QStringLiteral("300"),
        QStringLiteral("720"), QStringLiteral("18"), QStringLiteral("2"), QStringLiteral("4"), 3, 7,
        true);
    // With 3 and 8 the same pattern gives "Dilce8_3.png", which does not exist, so the picture
    // cell is expected as "&nbsp;" and not as a broken link. The empty banding value becomes
    // "&nbsp;" too, and false leaves the row without bold.
    r.AddSumaceDilce(QStringLiteral("Buk"), QStringLiteral("Dno"), QStringLiteral("300"),
        QStringLiteral("564"), QStringLiteral("18"), QString(), QStringLiteral("1"), 3, 8, false);
    // Rows of this summary are aligned with valign "center", presumably unlike the baseline cells
    // elsewhere, so C() cannot build them.
    const auto v = [](const char *a, const QString &t) {
        return QStringLiteral("    <TD class=\"polozka\" align=\"%1\" valign=\"center\">%2</TD>\r")
            .arg(QString::fromUtf8(a), t);
    };
    const auto b = [](const char *t) {
        return QStringLiteral("<B>%1</B>").arg(QString::fromUtf8(t));
    };
    const QString expected =
        Row(v("left", b("Buk")) + v("left", b("Bok")) + v("right", b("300")) + v("right", b("720"))
            + v("right", b("18")) + v("right", b("2"))
            + v("center", QStringLiteral("<img src=\"Dilce7_3.png\" />")) + v("right", b("4")))
        + Row(v("left", QStringLiteral("Buk")) + v("left", QStringLiteral("Dno"))
            + v("right", QStringLiteral("300")) + v("right", QStringLiteral("564"))
            + v("right", QStringLiteral("18")) + v("right", QStringLiteral("&nbsp;"))
            + v("center", QStringLiteral("&nbsp;")) + v("right", QStringLiteral("1")));
    EXPECT_EQ(r.Body(), expected);
}

TEST(HTMLReport, BoardAndBandingBlocks)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    // One call is expected to write the table start, the ten board captions, the board's values
    // and also the captions of the part rows. AddDeskaDilec() then adds a single row, so it has to
    // follow the board it belongs to.
    r.AddDeska(QStringLiteral("Buk"), QStringLiteral("2800"), QStringLiteral("2070"),
        QStringLiteral("18"), QStringLiteral("5,8"), QStringLiteral("4,1"), QStringLiteral("300"),
        QStringLiteral("1740"), QStringLiteral("1230"), QStringLiteral("1"));
    r.AddDeskaDilec(QStringLiteral("Z"), QStringLiteral("L"), QStringLiteral("K"),
        QStringLiteral("D"), QStringLiteral("720"), QStringLiteral("300"), QStringLiteral("5"));
    r.EndTable();
    r.BeginOlepeniTypy();
    r.AddOlepeniTyp(QStringLiteral("1"), QStringLiteral("ABS"), QStringLiteral("Červená"),
        QStringLiteral("1"), QStringLiteral("22"));
    r.EndTable();
    r.BeginOlepeniLegenda();
    r.AddOlepeniLegenda(QStringLiteral("Červená"), QStringLiteral("ABS"), QStringLiteral("1"),
        QStringLiteral("22"));
    r.EndTable();
    const auto b = [](const char *a, const char *t) {
        return C(a, QStringLiteral("<B>%1</B>").arg(QString::fromUtf8(t)));
    };
    const auto big = [](const char *t) {
        return C("right", QStringLiteral("<BIG><B>%1</B></BIG>").arg(QString::fromUtf8(t)));
    };
    // Sheet, carcass and part cells take two columns each. With the order cell and the last three
    // cells a part row covers 1 + 3 * 2 + 3 = 10 columns, the same as the board row above it.
    const auto span = [](const char *a, const QString &t) {
        return QStringLiteral(
            "    <TD colspan=\"2\" class=\"polozka\" align=\"%1\" valign=\"baseline\">%2</TD>\r")
            .arg(QString::fromUtf8(a), t);
    };
    // The span has to equal the number of captions below the label: 5 for the banding types, which
    // start with an id, and 4 for the legend, which has none.
    const auto label = [](int n) {
        return Row(QStringLiteral("    <TD colspan=\"%1\" class=\"label\" align=\"left\" "
                                  "valign=\"baseline\"><B>Typy olepení</B></TD>\r")
                       .arg(n));
    };
    const QString expected = kTable1
        + Row(Heads(
            {"Dekor", "Délka (mm) - směr let", "Šířka (mm)", "Tloušťka (mm)", "Plocha desky (m2)",
                "Plocha dílců (m2)", "Cena za m2", "Hrubá cena", "Čistá cena", "Id"}))
        + Row(b("left", "Buk") + b("right", "2800") + b("right", "2070") + b("right", "18")
            + b("right", "5,8") + b("right", "4,1") + b("right", "300") + b("right", "1740")
            + b("right", "1230") + big("1"))
        + Row(C("center", QStringLiteral("Zakázka"))
            + span("center", QStringLiteral("Zakázkový list"))
            + span("center", QStringLiteral("Korpus")) + span("center", QStringLiteral("Dílec"))
            + Heads({"Délka (mm) - směr let", "Šířka (mm)", "Id"}))
        + Row(b("left", "Z") + span("left", QStringLiteral("<B>L</B>"))
            + span("left", QStringLiteral("<B>K</B>")) + span("left", QStringLiteral("<B>D</B>"))
            + b("right", "720") + b("right", "300") + big("5"))
        + Cr("</TABLE><BR>\n") + kTable1 + label(5)
        + Row(Heads({"Id olepení", "Název", "Barva", "Tloušťka (mm)", "Šířka (mm)"}))
        + Row(b("left", "1") + C("left", QStringLiteral("ABS"))
            + C("left", QStringLiteral("Červená")) + C("right", QStringLiteral("1"))
            + C("right", QStringLiteral("22")))
        + Cr("</TABLE><BR>\n") + kTable1 + label(4)
        + Row(Heads({"Název barvy", "Popis", "Tloušťka (mm)", "Šířka (mm)"}))
        + Row(C("left", QStringLiteral("Červená")) + C("left", QStringLiteral("ABS"))
            + C("right", QStringLiteral("1")) + C("right", QStringLiteral("22")))
        + Cr("</TABLE><BR>\n");
    EXPECT_EQ(r.Body(), expected);
}

TEST(HTMLReport, FrameHasTheHeaderStyleAndPublisherWithoutLineFeeds)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    r.EndTable();
    const QString html = r.GetHtml();
    // The header is one unbroken line up to the CR after the BODY tag. The encoding is named
    // twice, in the XML declaration and in the META tag, and both must match the code page checked
    // at the end of this test.
    const QString header = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?><META http-equiv=\"Content-Type\" "
        "content=\"text/html; charset=windows-1250\"><HTML><HEAD><TITLE>%1</TITLE></HEAD>"
        "<STYLE type=\"text/css\">.nadpis {  font-family: Arial, Helvetica, sans-serif; "
        "font-size: 14pt}.popis { font-family: Arial, Helvetica, sans-serif; font-size: 8pt}"
        ".polozka { font-family: Arial, Helvetica, sans-serif; font-size: 10pt}.label { "
        "font-family: Arial, Helvetica, sans-serif; font-size: 12pt}</STYLE>"
        "<BODY bgcolor=\"white\">\r")
                               .arg(ApplicationTitle());
    EXPECT_TRUE(html.startsWith(header)) << html.left(600).toStdString();
    // EndTable() is all the body holds here, so its "</TABLE><BR>" stands last before the closing
    // tags. The table end with a CR before its break belongs to what precedes the body.
    EXPECT_TRUE(html.endsWith(Cr("</TABLE>\n<BR>\n</TABLE><BR>\n</BODY></HTML>")));
    EXPECT_FALSE(html.contains(QLatin1Char('\n')));
    const auto popis = [](const QString &t) {
        return Row(
            QStringLiteral("    <TD class=\"popis\" align=\"left\" valign=\"baseline\">%1</TD>\r")
                .arg(t));
    };
    const QString publisher = kTable0 + popis(QStringLiteral("<B>%1</B>").arg(ApplicationTitle()))
        + Cr("  <TR><TD></TD></TR>\n") + popis(QStringLiteral("<B>Korvel</B>"));
    EXPECT_TRUE(html.contains(publisher));
    // The Czech text survives the code page, one byte per letter.
    const QByteArray bytes = EncodeCp1250(html);
    // A letter that the code page could not carry would come back changed, so the round trip
    // covers the whole page and not just the phrase below.
    EXPECT_EQ(DecodeCp1250(bytes), html);
    // The literal is split after "\xe1" because a hex escape takes in every hex digit that
    // follows, and the "b" of "bytku" is one. Joined, it would be read as "\xe1b", which does not
    // fit a char.
    EXPECT_TRUE(bytes.contains("Program pro v\xfdrobu korpusov\xe9ho n\xe1"
                               "bytku"));
}

struct TShortCase
{
    const char *value;
    const char *expected;
};

class HTMLReportOlepeni : public ::testing::TestWithParam<TShortCase>
{
};

TEST_P(HTMLReportOlepeni, CutsToTwoDecimals)
{
    EXPECT_EQ(THTMLReport::OlepeniShortened(QString::fromUtf8(GetParam().value)).toStdString(),
        GetParam().expected);
}

// The decimals are cut, not rounded: "1234,5678" gives "1234,56" where rounding would give
// "1234,57", and "0,999" gives "0,99". The separator is a comma. A text without one, including an
// empty text, comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Values, HTMLReportOlepeni,
    ::testing::Values(TShortCase{"1234,5678", "1234,56"}, TShortCase{"12,5", "12,5"},
        TShortCase{"600", "600"}, TShortCase{"abc", "abc"}, TShortCase{"", ""},
        TShortCase{"0,999", "0,99"}));

struct TEscapeCase
{
    const char *value;
    // The expected content between the TD tags, without the tags themselves.
    const char *cell;
};

class HTMLReportEscaping : public ::testing::TestWithParam<TEscapeCase>
{
};

TEST_P(HTMLReportEscaping, ValuesAreSafeInACell)
{
    EXPECT_EQ(
        THTMLReport::CellValue(QString::fromUtf8(GetParam().value)).toStdString(), GetParam().cell);
}

// The "&" of a produced entity must not be escaped again: "<" gives "&lt;", never "&amp;lt;". CR
// LF counts as one line break, as does a bare LF. A text of just spaces, or of spaces and dots, is
// treated as empty, but "0" is a value and stays.
INSTANTIATE_TEST_SUITE_P(Values, HTMLReportEscaping,
    ::testing::Values(TEscapeCase{"Dub <světlý> & spol.", "Dub &lt;světlý&gt; &amp; spol."},
        TEscapeCase{"řádek 1\r\nřádek 2\nřádek 3", "řádek 1<BR>řádek 2<BR>řádek 3"},
        TEscapeCase{"  ", "&nbsp;"}, TEscapeCase{"  .  .    ", "&nbsp;"}, TEscapeCase{"0", "0"},
        TEscapeCase{"\"x\"", "&quot;x&quot;"}));

TEST(HTMLReport, AnEscapedNameKeepsTheRestOfItsRow)
{
    THTMLReport r(QStringLiteral("Korvel.html"));
    r.AddKorpusDilec(QStringLiteral("A<B"), QStringLiteral("1"), QStringLiteral("2"),
        QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("D&D"), QStringLiteral("x"));
    // The ">" before and "</TD>" after the text pin the whole cell, which shows that the row
    // method itself escapes its values and that the markup around them is intact.
    EXPECT_TRUE(r.Body().contains(QStringLiteral(">A&lt;B</TD>")));
    EXPECT_TRUE(r.Body().contains(QStringLiteral(">D&amp;D</TD>")));
    EXPECT_FALSE(r.Body().contains(QStringLiteral("A<B")));
}
