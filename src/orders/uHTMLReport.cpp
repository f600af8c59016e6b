// SPDX-License-Identifier: GPL-3.0-or-later
#include "uHTMLReport.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uPaths.h"
#include "base/uTexts.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <initializer_list>

namespace {

// Composes an HTML page as one string. The Add and Begin methods turn their texts into TCell
// values, Row and Cell turn those into table markup, and the result is appended to m_body; GetHtml
// then puts the fixed frame around it. The Begin methods and AddDeska leave their table open, so
// the matching rows must follow and then one EndTable or EndTableHr. AddNadpis starts the body
// afresh and therefore comes before everything else. Column order and count are kept by hand: a
// row method must list its cells in the order of the headings.
const QString kCr = QStringLiteral("\r");
// With its semicolon: without it the print program shows the entity literally.
const QString kNbsp = QStringLiteral("&nbsp;");

enum class TAlign { L, R, C };

enum class TWrap { None, Bold, BigBold };

// One table cell before it becomes markup. Cell writes the content as it stands, so text from
// outside has to pass through CellValue first, while captions and tags are put in directly.
struct TCell
{
    QString content; // HTML already
    TAlign align = TAlign::L;
    TWrap wrap = TWrap::None;
    // 0 leaves the attribute out, so the cell takes one column.
    int colspan = 0;
    // The name of a class defined in StyleSheet; a new name needs a rule there too.
    QString cls = QStringLiteral("polozka");
    bool vcenter = false;
};

QString AlignName(TAlign align)
{
    switch (align) {
    case TAlign::R:
        return QStringLiteral("right");
    case TAlign::C:
        return QStringLiteral("center");
    case TAlign::L:
        break;
    }
    return QStringLiteral("left");
}

QString Wrapped(const QString &content, TWrap wrap)
{
    switch (wrap) {
    case TWrap::Bold:
        return QStringLiteral("<B>") + content + QStringLiteral("</B>");
    case TWrap::BigBold:
        return QStringLiteral("<BIG><B>") + content + QStringLiteral("</B></BIG>");
    case TWrap::None:
        break;
    }
    return content;
}

QString Cell(const TCell &cell)
{
    QString text = QStringLiteral("    <TD ");
    if (cell.colspan > 0)
        text += QStringLiteral("colspan=\"%1\" ").arg(cell.colspan);
    text += QStringLiteral("class=\"%1\" align=\"%2\" valign=\"%3\">")
                .arg(cell.cls, AlignName(cell.align),
                    cell.vcenter ? QStringLiteral("center") : QStringLiteral("baseline"));
    // The content is joined with + and not passed through arg(), so a value that contains "%1"
    // prints as it is.
    return text + Wrapped(cell.content, cell.wrap) + QStringLiteral("</TD>") + kCr;
}

QString Row(std::initializer_list<TCell> cells, bool shaded = false)
{
    QString text = shaded ? QStringLiteral("  <TR style=\"BACKGROUND-COLOR: #EEEEEE;\">")
                          : QStringLiteral("  <TR>");
    text += kCr;
    for (const TCell &cell : cells)
        text += Cell(cell);
    return text + QStringLiteral("  </TR>") + kCr;
}

QString ShadedRow(std::initializer_list<TCell> cells)
{
    return Row(cells, true);
}

// `border` is "0", "1" or empty.
QString TableStart(const QString &border)
{
    return QStringLiteral("<TABLE width=\"100%\" border=\"%1\" cellspacing=\"0\">").arg(border)
        + kCr;
}

// A caption cell of a header row (fixed text, already HTML).
TCell Head(const char *caption, int colspan = 0)
{
    // The caption skips CellValue on purpose: "m<sup>2</sup>" must keep its tags and "&nbsp;" must
    // stay an entity. A caption with a plain "<" or "&" has to be written as HTML by the caller.
    TCell cell{QString::fromUtf8(caption), TAlign::C};
    cell.colspan = colspan;
    return cell;
}

TCell Value(const QString &value, TAlign align, TWrap wrap = TWrap::None)
{
    // The way for a plain value to become a cell: CellValue escapes it and fills a blank one.
    return TCell{THTMLReport::CellValue(value), align, wrap};
}

// A one-cell title row spanning the table: fixed bold text.
QString TitleRow(const char *title, int colspan, const QString &cls = QStringLiteral("polozka"))
{
    TCell cell{QString::fromUtf8(title), TAlign::L, TWrap::Bold, colspan, cls};
    // Titles of the "label" class get a plain row, the others the grey background.
    return cls == QLatin1String("label") ? Row({cell}) : ShadedRow({cell});
}

QString Escaped(const QString &text)
{
    // Escaping comes before the line breaks are replaced, otherwise the "<" of the inserted <BR>
    // would be escaped as well. For example, "a<b", CR LF, "c" gives "a&lt;b<BR>c".
    QString escaped = text.toHtmlEscaped();
    // CR LF stands first among the alternatives so that the pair gives one <BR>; with the single
    // CR first it would give two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return escaped.replace(lineBreak, QStringLiteral("<BR>"));
}

// The publisher block: this program and where it lives.
const char *const kPublisherName = "Korvel";
const char *const kPublisherLine1 = "Program pro výrobu korpusového nábytku";
const char *const kPublisherLine2 = "Svobodný software pod licencí GNU GPL 3";
const char *const kPublisherLink = "https://www.gnu.org/licenses/gpl-3.0.html";
const char *const kPublisherLinkText = "www.gnu.org/licenses/gpl-3.0.html";

QString PublisherRow(const QString &content)
{
    return Row({TCell{content, TAlign::L, TWrap::None, 0, QStringLiteral("popis")}});
}

} // namespace

THTMLReport::THTMLReport(const QString &fileName, const QString &pictureFolder)
    : m_fileName(fileName)
    , m_pictureFolder(pictureFolder.isEmpty() ? GetTempFolder() : pictureFolder)
{
    // AddSumaceDilce joins the folder and the file name directly, so the folder must end in a
    // slash.
    if (!m_pictureFolder.endsWith(QLatin1Char('/')))
        m_pictureFolder += QLatin1Char('/');
}

QString THTMLReport::XmlHeader()
{
    // The encoding is named twice, in the XML declaration and in the META tag. Both must change
    // together, and with them the encoding in which the page is written, since this class only
    // builds a QString.
    return QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?><META "
        "http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">");
}

QString THTMLReport::HeadSection()
{
    return QStringLiteral("<HEAD><TITLE>%1</TITLE></HEAD>").arg(Escaped(ApplicationTitle()));
}

QString THTMLReport::StyleSheet()
{
    // The cells refer to these four classes by plain strings, so renaming one here without
    // changing those strings silently drops its font and size.
    return QStringLiteral(
        "<STYLE type=\"text/css\">.nadpis {  font-family: Arial, Helvetica, sans-serif; "
        "font-size: 14pt}.popis { font-family: Arial, Helvetica, sans-serif; font-size: 8pt}"
        ".polozka { font-family: Arial, Helvetica, sans-serif; font-size: 10pt}.label { "
        "font-family: Arial, Helvetica, sans-serif; font-size: 12pt}</STYLE>");
}

QString THTMLReport::Publisher()
{
    const auto bold = [](const QString &text) { return Wrapped(Escaped(text), TWrap::Bold); };
    // Opens the BODY element, which GetHtml closes after the body text; the block's own table is
    // closed here.
    return QStringLiteral("<BODY bgcolor=\"white\">") + kCr + TableStart(QStringLiteral("0"))
        + PublisherRow(bold(ApplicationTitle())) + QStringLiteral("  <TR><TD></TD></TR>") + kCr
        + PublisherRow(bold(QString::fromUtf8(kPublisherName)))
        + PublisherRow(Escaped(QString::fromUtf8(kPublisherLine1)))
        + PublisherRow(Escaped(QString::fromUtf8(kPublisherLine2)))
        + PublisherRow(QStringLiteral("<A href=\"%1\">%2</A>")
                           .arg(Escaped(QString::fromUtf8(kPublisherLink)),
                               Escaped(QString::fromUtf8(kPublisherLinkText))))
        + QStringLiteral("</TABLE>") + kCr + QStringLiteral("<BR>") + kCr;
}

QString THTMLReport::CellValue(const QString &value)
{
    // HtmlCellText serves only as a test: when it returns something other than the value, the
    // value counts as blank and its result is dropped in favour of kNbsp.
    if (HtmlCellText(value) != value)
        return kNbsp;
    return Escaped(value);
}

QString THTMLReport::OlepeniShortened(const QString &value)
{
    // An empty total is returned before parsing, and CellValue later turns it into a non-breaking
    // space.
    if (value.isEmpty())
        return value;
    double number = 0;
    try {
        number = TextToFloat(value);
    } catch (const EKorvelError &) {
        // A text that cannot be read as a number is printed as it came instead of stopping the
        // report.
        return value;
    }
    const QString fraction = FloatFractionText(number);
    const QString separator = QLocale().decimalPoint();
    const qsizetype at = fraction.indexOf(separator);
    // Without a separator there are no decimals to cut, so the original text is kept.
    if (at < 0)
        return value;
    // Takes at most two digits after the separator and neither rounds nor pads. With a decimal
    // comma, a whole part "12" and a fraction text "0,349" give "12,34", and "0,5" gives "12,5".
    return FloatWholeText(number) + separator + fraction.mid(at + separator.size(), 2);
}

QString THTMLReport::PictureFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    // The part id comes first in the name although it is the second parameter: PictureFileName(7,
    // 42) gives "Dilce42_7.png". Whoever saves the pictures must use the same name, or
    // AddSumaceDilce does not find them.
    return QStringLiteral("Dilce%1_%2.png").arg(idZakazkaKorpusDilce).arg(idZakazkaKorpus);
}

void THTMLReport::AddNadpis(const QString &nazev, const QString &datum, const QString &popis)
{
    const QString popisCls = QStringLiteral("popis");
    // Assigns the body where the other methods append to it, so anything added before this call is
    // lost.
    m_body = TableStart(QStringLiteral("0"))
        + Row({TCell{CellValue(nazev), TAlign::C, TWrap::Bold, 0, QStringLiteral("nadpis")}})
        + Row({TCell{QStringLiteral("Datum : <B>") + CellValue(datum) + QStringLiteral("</B>"),
            TAlign::L, TWrap::None, 0, popisCls}})
        + Row({TCell{QStringLiteral("Popis : <B>") + CellValue(popis) + QStringLiteral("</B>"),
            TAlign::L, TWrap::None, 0, popisCls}})
        + QStringLiteral("</TABLE>") + kCr
        + QStringLiteral("<HR  style=\"color: black;  height: 2px;\">") + kCr
        + QStringLiteral("<BR>") + kCr;
}

void THTMLReport::AddZakazkaList(
    const QString &nazev, const QString &datum, const QString &pocetKorpusu)
{
    // This block closes its own table, so no EndTable belongs after it.
    m_body += TableStart(QStringLiteral("0"))
        + Row({TCell{QStringLiteral("Zakázkový list : <BIG><B>") + CellValue(nazev)
            + QStringLiteral("</B></BIG>")}})
        + Row({TCell{QStringLiteral("Datum : <B>") + CellValue(datum) + QStringLiteral("</B>")}})
        + Row({TCell{QStringLiteral("Počet korpusů : <B>") + CellValue(pocetKorpusu)
            + QStringLiteral("</B>")}})
        + QStringLiteral("</TABLE>") + kCr + QStringLiteral("<BR>") + kCr;
}

void THTMLReport::BeginKorpusy()
{
    // Seven columns shared by two kinds of rows, the carcass and its parts; the headings with a
    // slash name the meaning for each. AddKorpus and AddKorpusDilec must keep the same order.
    m_body += TableStart(QString())
        + ShadedRow({Head("Evidenční číslo"), Head("Šířka (mm)"), Head("Výška / Délka (mm)"),
            Head("Hloubka / Tloušťka (mm)"), Head("Celkové olepení (mm) / Olepení"), Head("Dekor"),
            Head("Popis")});
}

void THTMLReport::AddKorpus(const QString &evCislo, const QString &sirka, const QString &vyska,
    const QString &hloubka, const QString &olepeni, const QString &dekor, const QString &popis)
{
    // Bold sets the carcass apart from the rows of its parts, which are printed in normal weight.
    const TWrap b = TWrap::Bold;
    m_body +=
        Row({Value(evCislo, TAlign::L, b), Value(sirka, TAlign::R, b), Value(vyska, TAlign::R, b),
            Value(hloubka, TAlign::R, b), Value(OlepeniShortened(olepeni), TAlign::R, b),
            Value(dekor, TAlign::L, b), Value(popis, TAlign::L, b)});
}

void THTMLReport::AddKorpusDilec(const QString &evCislo, const QString &sirka, const QString &delka,
    const QString &tloustka, const QString &olepeni, const QString &dekor, const QString &popis)
{
    m_body += Row({Value(evCislo, TAlign::L), Value(sirka, TAlign::R), Value(delka, TAlign::R),
        Value(tloustka, TAlign::R), Value(olepeni, TAlign::R), Value(dekor, TAlign::L),
        Value(popis, TAlign::L)});
}

void THTMLReport::BeginSumacePloch()
{
    // The title spans the four columns below it, so its number must follow when a column is added
    // or removed.
    m_body += TableStart(QString()) + TitleRow("Sumace dle ploch dílců", 4)
        + ShadedRow({Head("Tloušťka (mm)"), Head("Dekor"), Head("Plocha čistá (m<sup>2</sup>)"),
            Head("Plocha hrubá (m<sup>2</sup>)")});
}

void THTMLReport::AddSumacePlochy(const QString &tloustka, const QString &dekor,
    const QString &plochaCista, const QString &plochaHruba)
{
    m_body += Row({Value(tloustka, TAlign::L), Value(dekor, TAlign::L),
        Value(plochaCista, TAlign::R), Value(plochaHruba, TAlign::R)});
}

void THTMLReport::BeginSumaceObvodu()
{
    m_body += TableStart(QString()) + TitleRow("Sumace dle obvodu olepení", 5)
        + ShadedRow({Head("Olepení"), Head("Barva"), Head("Tloušťka olepení (mm)"),
            Head("Šířka olepení (mm)"), Head("Obvod olepení (m)")});
}

void THTMLReport::AddSumaceObvodu(const QString &typ, const QString &barva, const QString &tloustka,
    const QString &sirka, const QString &obvod)
{
    m_body += Row({Value(typ, TAlign::L), Value(barva, TAlign::L), Value(tloustka, TAlign::R),
        Value(sirka, TAlign::R), Value(obvod, TAlign::R)});
}

void THTMLReport::BeginSumaceDilcu()
{
    // The "&nbsp;" heading stands over the picture column.
    m_body += TableStart(QString()) + TitleRow("Sumace dle dílců", 9)
        + ShadedRow({Head("Dekor"), Head("Evidenční číslo"), Head("Šířka (mm)"),
            Head("Délka (mm) - směr let"), Head("Tloušťka (mm)"), Head("Olepení"), Head("&nbsp;"),
            Head("Počet")});
}

void THTMLReport::AddSumaceDilce(const QString &dekor, const QString &evCislo, const QString &sirka,
    const QString &delka, const QString &tloustka, const QString &olepeni, const QString &pocet,
    int idZakazkaKorpus, int idZakazkaKorpusDilce, bool bold)
{
    const TWrap wrap = bold ? TWrap::Bold : TWrap::None;
    // Applies the row's weight and vertical centring together, so the texts line up with the
    // middle of the picture beside them.
    const auto centred = [wrap](const QString &value, TAlign align) {
        TCell cell = Value(value, align, wrap);
        cell.vcenter = true;
        return cell;
    };
    const QString picture = PictureFileName(idZakazkaKorpus, idZakazkaKorpusDilce);
    // The file is looked for in the picture folder at the moment the row is added, so it must be
    // saved before this call; without it the cell gets a non-breaking space. The tag holds only
    // the file name, and it is built directly because CellValue would escape it.
    TCell image{QFileInfo::exists(m_pictureFolder + picture)
            ? QStringLiteral("<img src=\"%1\" />").arg(picture.toHtmlEscaped())
            : kNbsp,
        TAlign::C};
    image.vcenter = true;
    m_body += Row({centred(dekor, TAlign::L), centred(evCislo, TAlign::L),
        centred(sirka, TAlign::R), centred(delka, TAlign::R), centred(tloustka, TAlign::R),
        centred(olepeni, TAlign::R), image, centred(pocet, TAlign::R)});
}

void THTMLReport::AddDeska(const QString &dekor, const QString &delka, const QString &sirka,
    const QString &tloustka, const QString &plochaDesky, const QString &plochaDilcu,
    const QString &cenaM2, const QString &cenaHruba, const QString &cenaCista, const QString &id)
{
    const TWrap b = TWrap::Bold;
    // Each board gets a table of its own, left open for the AddDeskaDilec rows, so it has to be
    // ended before the next board. The first two rows have ten columns; the part headings fill the
    // same ten as 1 + 2 + 2 + 2 + 1 + 1 + 1.
    m_body += TableStart(QStringLiteral("1"))
        + Row({Head("Dekor"), Head("Délka (mm) - směr let"), Head("Šířka (mm)"),
            Head("Tloušťka (mm)"), Head("Plocha desky (m2)"), Head("Plocha dílců (m2)"),
            Head("Cena za m2"), Head("Hrubá cena"), Head("Čistá cena"), Head("Id")})
        + Row({Value(dekor, TAlign::L, b), Value(delka, TAlign::R, b), Value(sirka, TAlign::R, b),
            Value(tloustka, TAlign::R, b), Value(plochaDesky, TAlign::R, b),
            Value(plochaDilcu, TAlign::R, b), Value(cenaM2, TAlign::R, b),
            Value(cenaHruba, TAlign::R, b), Value(cenaCista, TAlign::R, b),
            Value(id, TAlign::R, TWrap::BigBold)})
        + Row({Head("Zakázka"), Head("Zakázkový list", 2), Head("Korpus", 2), Head("Dílec", 2),
            Head("Délka (mm) - směr let"), Head("Šířka (mm)"), Head("Id")});
}

void THTMLReport::AddDeskaDilec(const QString &zakazka, const QString &list, const QString &korpus,
    const QString &dilec, const QString &delka, const QString &sirka, const QString &id)
{
    const TWrap b = TWrap::Bold;
    // The list, carcass and part cells take two columns each, matching the headings that AddDeska
    // wrote.
    const auto spanning = [b](const QString &value) {
        TCell cell = Value(value, TAlign::L, b);
        cell.colspan = 2;
        return cell;
    };
    m_body += Row({Value(zakazka, TAlign::L, b), spanning(list), spanning(korpus), spanning(dilec),
        Value(delka, TAlign::R, b), Value(sirka, TAlign::R, b),
        Value(id, TAlign::R, TWrap::BigBold)});
}

void THTMLReport::BeginOlepeniTypy()
{
    // The variant with an id column, five columns in all; its rows come from AddOlepeniTyp.
    m_body += TableStart(QStringLiteral("1")) + TitleRow("Typy olepení", 5, QStringLiteral("label"))
        + Row({Head("Id olepení"), Head("Název"), Head("Barva"), Head("Tloušťka (mm)"),
            Head("Šířka (mm)")});
}

void THTMLReport::AddOlepeniTyp(const QString &id, const QString &nazev, const QString &barva,
    const QString &tloustka, const QString &sirka)
{
    m_body += Row({Value(id, TAlign::L, TWrap::Bold), Value(nazev, TAlign::L),
        Value(barva, TAlign::L), Value(tloustka, TAlign::R), Value(sirka, TAlign::R)});
}

void THTMLReport::BeginOlepeniLegenda()
{
    // Carries the same title as BeginOlepeniTypy but has four columns and no id, so the row
    // methods of the two tables are not interchangeable.
    m_body += TableStart(QStringLiteral("1")) + TitleRow("Typy olepení", 4, QStringLiteral("label"))
        + Row({Head("Název barvy"), Head("Popis"), Head("Tloušťka (mm)"), Head("Šířka (mm)")});
}

void THTMLReport::AddOlepeniLegenda(
    const QString &barva, const QString &popis, const QString &tloustka, const QString &sirka)
{
    m_body += Row({Value(barva, TAlign::L), Value(popis, TAlign::L), Value(tloustka, TAlign::R),
        Value(sirka, TAlign::R)});
}

void THTMLReport::EndTableHr()
{
    // Ends the open table and draws a line below it, where EndTable leaves only a gap.
    m_body += QStringLiteral("</TABLE><HR  style=\"color: black;  height: 1px;\"><BR>");
}

void THTMLReport::EndTable()
{
    m_body += QStringLiteral("</TABLE><BR>") + kCr;
}

QString THTMLReport::GetHtml() const
{
    // Leaves m_body unchanged, so it can be called repeatedly. It does not end an open table; that
    // has to be done before the call.
    return XmlHeader() + QStringLiteral("<HTML>") + HeadSection() + StyleSheet() + Publisher()
        + m_body + QStringLiteral("</BODY></HTML>");
}
