// SPDX-License-Identifier: GPL-3.0-or-later
// The report page as korvel-print reads and prints it: the code page and
// entities a browser accepts, and a footer on every PDF page.
#include "base/uCodepage.h"
#include "common/uRunProgram.h"
#include "common/uTestDataFolder.h"
#include "orders/uHTMLReport.h"
#include "uHtmlPage.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace {

// Checks how a report page is decoded, repaired, laid out and printed. The HtmlPage tests call the
// page functions directly, on strings or on a file written to a test folder. The last test runs
// korvel-print on a two-page report and reads the PDF back through pdftotext, so it needs both
// programs. The Czech sentence here is the common probe: its accented letters come out wrong when
// the code page is misjudged.
const char *const kCzech = "Příliš žluťoučký kůň úpěl ďábelské ódy";

struct TDecodeCase
{
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    QByteArray bytes;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside TDecodeCase; failures
// then show the name, not a dump of the bytes.
void PrintTo(const TDecodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class HtmlPageDecoding : public ::testing::TestWithParam<TDecodeCase>
{
};

TEST_P(HtmlPageDecoding, GivesTheCzechText)
{
    EXPECT_TRUE(DecodeHtmlPage(GetParam().bytes).contains(QString::fromUtf8(kCzech)));
}

QByteArray Utf8Page(const char *declaration)
{
    // The literals are joined as raw bytes, so the page is UTF-8 only as long as this source is
    // saved as UTF-8.
    return QByteArray(declaration) + "<HTML><BODY>" + kCzech + "</BODY></HTML>";
}

// The first two cases are CP1250 bytes, the other three UTF-8 marked in three different ways. The
// lambda gives names such as Declarations/HtmlPageDecoding.GivesTheCzechText/byte_order_mark.
INSTANTIATE_TEST_SUITE_P(Declarations, HtmlPageDecoding,
    ::testing::Values(TDecodeCase{"report_frame_cp1250",
                          EncodeCp1250(THTMLReport::XmlHeader() + "<HTML>" + kCzech + "</HTML>")},
        TDecodeCase{"undeclared_is_cp1250", EncodeCp1250(QString::fromUtf8(kCzech))},
        TDecodeCase{"meta_charset_utf8", Utf8Page("<META charset=\"UTF-8\">")},
        TDecodeCase{"xml_encoding_utf8", Utf8Page("<?xml version=\"1.0\" encoding='utf-8'?>")},
        TDecodeCase{"byte_order_mark", Utf8Page("\xEF\xBB\xBF")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(HtmlPage, Utf8DeclarationOnCp1250BytesStaysCp1250)
{
    // In CP1250 the "ř" of the second letter is the byte F8, which cannot occur in UTF-8, so the
    // bytes contradict the declaration.
    const QByteArray bytes = "<META charset=utf-8>" + EncodeCp1250(QString::fromUtf8(kCzech));
    EXPECT_TRUE(DecodeHtmlPage(bytes).contains(QString::fromUtf8(kCzech)))
        << "bytes that are no UTF-8 are not read as such";
}

TEST(HtmlPage, BareEntitiesGetTheirSemicolonOnly)
{
    // A space, a CR or the end of the text closes a bare entity, and the space is kept. A letter
    // or digit after it, as in "&ltd" or "&amp2", leaves it alone, and so does a name outside the
    // handled ones, such as "&aacute".
    const std::pair<QString, QString> cases[] = {
        {"<TD>&nbsp</TD>", "<TD>&nbsp;</TD>"},
        {"<TD>&nbsp;</TD>", "<TD>&nbsp;</TD>"},
        {"A &amp B &lt C&gt", "A &amp; B &lt; C&gt;"},
        {"&nbsp\r", "&nbsp;\r"},
        {"&nbspx &ltd &amp2 &aacute", "&nbspx &ltd &amp2 &aacute"},
    };
    for (const auto &[html, expected] : cases)
        EXPECT_EQ(WithEntitySemicolons(html), expected) << html.toStdString();
}

TEST(HtmlPage, EmptyTableBorderIsOneAsInABrowser)
{
    // The three empty spellings (double quotes, single quotes, no value) all become "1". A given
    // number stays, even 0, and neither bordercolor nor a border on a TD may be touched.
    const std::pair<QString, QString> cases[] = {
        {"<TABLE width=\"100%\" border=\"\" cellspacing=\"0\">",
            "<TABLE width=\"100%\" border=\"1\" cellspacing=\"0\">"},
        {"<table border>", "<table border=\"1\">"},
        {"<TABLE border=''>", "<TABLE border=\"1\">"},
        {"<TABLE width=\"100%\" border=\"0\" cellspacing=\"0\">",
            "<TABLE width=\"100%\" border=\"0\" cellspacing=\"0\">"},
        {"<TABLE border=\"2\">", "<TABLE border=\"2\">"},
        {"<TABLE bordercolor=\"red\">", "<TABLE bordercolor=\"red\">"},
        {"<TD border=\"\">", "<TD border=\"\">"},
    };
    for (const auto &[html, expected] : cases)
        EXPECT_EQ(WithTableBorders(html), expected) << html.toStdString();
}

TEST(HtmlPage, LoadedReportTablesHaveTheirBorders)
{
    TTestDataFolder data;
    data.WriteFile("Korvel.html",
        EncodeCp1250(THTMLReport::XmlHeader()
            + "<HTML><BODY><TABLE width=\"100%\" border=\"\" "
              "cellspacing=\"0\">\r<TR><TD>Díl</TD></TR></TABLE>"));
    const auto page = LoadHtmlPage(data.File("Korvel.html"));
    QTextTable *table = nullptr;
    // A QTextTable is a kind of QTextFrame, so the cast gives null for other frames and the first
    // table found is kept.
    for (QTextFrame *frame : page->rootFrame()->childFrames())
        if (!table)
            table = qobject_cast<QTextTable *>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().border(), 1);
}

TEST(HtmlPage, WordsAreNotSplitToFitANarrowColumn)
{
    TTestDataFolder data;
    data.WriteFile("Korvel.html", EncodeCp1250("<HTML><BODY><P>Olepení Počet</P></BODY></HTML>"));
    const auto page = LoadHtmlPage(data.File("Korvel.html"));
    // A width of 5 is narrower than either word, so breaking inside words would give more than two
    // lines.
    page->setTextWidth(5);
    page->size(); // lays the page out
    EXPECT_EQ(page->begin().layout()->lineCount(), 2) << "one line per word, as in a browser";
}

TEST(HtmlPage, FooterTexts)
{
    EXPECT_EQ(PageNumberText(3, 12), "Strana 3 z 12");
    // Day and month carry no leading zero: 5 January gives "5. 1.", not "05. 01.".
    EXPECT_EQ(PrintDateText(QDate(2026, 1, 5)), "Vytištěno 5. 1. 2026");
}

// A report page in two pages: the report's own frame, bare CR line ends,
// a blank cell written without the semicolon, and a forced page break.
QString TwoPageReport()
{
    // The test below relies on these oddities: it looks for a leftover "&nbsp", for the XML
    // declaration in the text and for exactly two pages.
    const QString cr = "\r";
    return THTMLReport::XmlHeader() + "<HTML>" + THTMLReport::HeadSection()
        + THTMLReport::StyleSheet() + THTMLReport::Publisher() + "<TABLE border=\"1\">" + cr
        + "<TR><TD class=\"polozka\">Zakázka Novákovi</TD>"
        + "<TD class=\"polozka\">&nbsp</TD></TR>" + cr + "</TABLE>" + cr
        + "<P style=\"page-break-before: always\">" + kCzech + ".</P>" + cr + "</BODY></HTML>";
}

QStringList PdfPages(const QString &pdf)
{
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    if (!text.waitForFinished(30000))
        return {};
    // pdftotext ends each page with a form feed, so two pages split into three pieces, the last
    // one empty. The loop drops it, along with any blank pages at the end; a blank page before
    // text still counts.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split('\f');
    while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

} // namespace

TEST(KorvelPrint, PdfPagesCarryNumberAndDateInTheFooter)
{
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty())
        << "poppler-utils is installed by the set-up script";
    TTestDataFolder data;
    data.WriteFile("Korvel.html", EncodeCp1250(TwoPageReport()));
    // The date is taken on both sides of the run, since midnight may pass while the program
    // prints; either day is accepted in the footer.
    const QDate before = QDate::currentDate();
    const TProgramRun run = RunProgram(
        "korvel-print", {"--pdf", data.File("out.pdf"), data.File("Korvel.html")}, data.Path());
    const QDate after = QDate::currentDate();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList pages = PdfPages(data.File("out.pdf"));
    // This has to be an ASSERT: pages[0] and pages[1] are read below, and PdfPages() answers an
    // empty list when pdftotext does not finish.
    ASSERT_EQ(pages.size(), 2) << pages.join("<FF>").toStdString();
    const auto printedOn = [&](const QString &page) {
        return page.contains(PrintDateText(before)) || page.contains(PrintDateText(after));
    };
    EXPECT_TRUE(pages[0].contains("Strana 1 z 2")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Strana 2 z 2")) << pages[1].toStdString();
    EXPECT_TRUE(printedOn(pages[0]) && printedOn(pages[1])) << pages.join("<FF>").toStdString();
    EXPECT_TRUE(pages[0].contains("Zakázka Novákovi"));
    EXPECT_TRUE(pages[1].contains(QString::fromUtf8(kCzech))) << pages[1].toStdString();
    EXPECT_FALSE(pages.join("").contains("&nbsp")) << "the bare entity prints as a blank";
    EXPECT_FALSE(pages.join("").contains("xml version")) << "the declaration is no text";
    EXPECT_FALSE(QFileInfo::exists(data.File("Korvel.ini"))) << "a script run remembers nothing";
}
