// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCutList.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uNumbers.h"

#include <algorithm>
#include <cmath>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

// Positions are sums of sizes; lines closer than this are one line.
constexpr double kEps = 1e-6;

// A rectangle still to be cut, with the parts lying in it. The parts belong to the plan and are
// only pointed to.
struct TPiece
{
    double x1, y1, x2, y2;
    std::vector<const TDilec *> parts;
};

// A cut along X sits at a fixed Y, so its line is compared with the Y edges of a rectangle, and
// the other way round. Low and High hide this swap, which lets the cutter use the same code for
// both directions.
double Low(const TPozice &r, bool alongX)
{
    return alongX ? r.Y1() : r.X1();
}

double High(const TPozice &r, bool alongX)
{
    return alongX ? r.Y2() : r.X2();
}

// Cuts one board: each piece is cut through by every straight line that
// crosses no part, then each slab is cut the other way, until every piece is a part.
class TBoardCutter
{
public:
    // m_kerf is the full width of a cut. Cut type 0 means that the strip cuts run along X; any
    // other type runs them along Y.
    TBoardCutter(const TDeska &deska, TDeskaRezy &out)
        : m_deska(deska)
        , m_out(out)
        , m_kerf(2 * deska.Plan().HalfKerf())
        , m_cross(deska.Plan().TypRezu() == 0)
    {
    }

    // Records the trims, then cuts what is left of the board. The strip lines come from the plan's
    // rows and not from FreeLines, so the first stage follows the plan even where other lines are
    // possible. Each row gives its high edge; the last one drops out in Inside when it coincides
    // with the trimmed edge or lies beyond it.
    void Run()
    {
        Trims();
        const TPozice &b = m_deska.Rect();
        const TPozice &m = m_deska.Plan().Samovani();
        TPiece board{b.X1() + m.X1(), b.Y1() + m.Y1(), b.X2() - m.X2(), b.Y2() - m.Y2(), {}};
        std::vector<double> stripEnds;
        for (int r = 0; r < m_deska.RadekCount(); ++r) {
            const TDeskaRadek &radek = *m_deska.GetRadek(r);
            stripEnds.push_back(High(radek.Rect(), m_cross));
            for (int i = 0; i < radek.DilecCount(); ++i)
                board.parts.push_back(radek.GetDilec(i));
        }
        // The last trim counts as the cut that made the board piece, so it frees a part that fills
        // the whole of it; -1 means that there was no trim.
        const int creator = m_out.Rezy.empty() ? -1 : int(m_out.Rezy.size()) - 1;
        // The strips are cut as the plan laid them, the first stage across the board.
        CutAlong(board, Inside(board, stripEnds, m_cross), m_cross, 1, creator);
    }

private:
    // The first pair of trims crosses the full board, the second only what the first left. For a
    // board 2000 wide and 2800 high with 10 trimmed all round and strips along X, the X cuts are
    // 2000 long and the Y cuts 2780.
    void Trims()
    {
        const TPozice &b = m_deska.Rect();
        const TPozice &m = m_deska.Plan().Samovani();
        // The trims along the strip cuts first, over the whole board; then the
        // other two over what is left.
        const double trimmedHeight = b.Height() - m.Y1() - m.Y2();
        const double trimmedWidth = b.Width() - m.X1() - m.X2();
        const auto acrossX = [&] {
            const double length = m_cross ? b.Width() : trimmedWidth;
            Trim(true, b.Y1() + m.Y1(), m.Y1(), length);
            Trim(true, b.Y2() - m.Y2(), m.Y2(), length);
        };
        const auto alongY = [&] {
            const double length = m_cross ? trimmedHeight : b.Height();
            Trim(false, b.X1() + m.X1(), m.X1(), length);
            Trim(false, b.X2() - m.X2(), m.X2(), length);
        };
        if (m_cross) {
            acrossX();
            alongY();
        } else {
            alongY();
            acrossX();
        }
    }

    void Trim(bool alongX, double poloha, double width, double length)
    {
        if (width <= 0)
            return;
        TRez rez;
        rez.Druh = TRezDruh::Samovani;
        rez.AlongX = alongX;
        rez.Poloha = poloha;
        rez.Rozmer = width;
        rez.Delka = length;
        m_out.Rezy.push_back(rez);
    }

    static std::vector<double> Inside(const TPiece &piece, std::vector<double> lines, bool alongX)
    {
        const double low = alongX ? piece.y1 : piece.x1;
        const double high = alongX ? piece.y2 : piece.x2;
        std::sort(lines.begin(), lines.end());
        std::vector<double> result;
        for (const double c : lines)
            if (c > low + kEps && c < high - kEps && (result.empty() || c > result.back() + kEps))
                result.push_back(c);
        return result;
    }

    // The lines along the parts' edges that cross none of them.
    static std::vector<double> FreeLines(const TPiece &piece, bool alongX)
    {
        std::vector<double> edges;
        for (const TDilec *p : piece.parts) {
            edges.push_back(Low(p->Outer(), alongX));
            edges.push_back(High(p->Outer(), alongX));
        }
        std::vector<double> result;
        for (const double c : Inside(piece, edges, alongX)) {
            // A part that merely touches the line does not block it. With one part reaching from 0
            // to 600 and another from 0 to 400 in this direction, 400 would cut the first and is
            // dropped, while 600 stays.
            const bool crosses =
                std::any_of(piece.parts.begin(), piece.parts.end(), [c, alongX](const TDilec *p) {
                    return Low(p->Outer(), alongX) < c - kEps
                        && High(p->Outer(), alongX) > c + kEps;
                });
            if (!crosses)
                result.push_back(c);
        }
        return result;
    }

    // A part as wide as the trimmed board reaches half a kerf beyond it: it counts
    // as far as the piece goes.
    static bool IsExactly(const TPiece &piece, const TDilec &dilec)
    {
        const TPozice &o = dilec.Outer();
        // Clamping forgives only an overhang: a piece from 0 to 600 matches a part from -2 to 602,
        // but not one from 5 to 600, where waste is still attached.
        return std::abs(piece.x1 - std::max(o.X1(), piece.x1)) < kEps
            && std::abs(piece.y1 - std::max(o.Y1(), piece.y1)) < kEps
            && std::abs(piece.x2 - std::min(o.X2(), piece.x2)) < kEps
            && std::abs(piece.y2 - std::min(o.Y2(), piece.y2)) < kEps;
    }

    // `creator` is the cut that made this piece; it frees the part the piece is.
    void Cut(const TPiece &piece, bool alongX, int stage, int creator, bool turned = false)
    {
        // A piece without parts is waste and needs no more cuts.
        if (piece.parts.empty())
            return;
        const std::vector<double> lines = FreeLines(piece, alongX);
        if (!lines.empty())
            return CutAlong(piece, lines, alongX, stage, creator);
        if (piece.parts.size() == 1 && IsExactly(piece, *piece.parts.front())) {
            if (creator >= 0)
                m_out.Rezy[size_t(creator)].Uvolnene.push_back(piece.parts.front());
            return;
        }
        // One direction without a line is not the end: the other gets a try, and the stage goes up
        // as it would after a real cut. `turned` stops the recursion when both have failed; it is
        // false again after a successful cut, because CutAlong does not pass it on.
        if (!turned)
            return Cut(piece, !alongX, stage + 1, creator, true);
        // Neither direction has a free line and the piece is not a single fitting part, for
        // instance parts laid round a centre like a pinwheel. They are recorded here so that they
        // do not vanish from the result.
        m_out.Neoddelitelne.insert(
            m_out.Neoddelitelne.end(), piece.parts.begin(), piece.parts.end());
    }

    // Emits the cuts of this stage first, then cuts each slab the other way.
    void CutAlong(
        const TPiece &piece, const std::vector<double> &lines, bool alongX, int stage, int creator)
    {
        std::vector<TPiece> slabs;
        std::vector<int> creators;
        double previous = alongX ? piece.y1 : piece.x1;
        for (const double c : lines) {
            TRez rez;
            // The kind follows the depth alone, so a strip with no free line at stage 2 gets its
            // first cuts as Stoh.
            rez.Druh = stage == 1 ? TRezDruh::Pas : stage == 2 ? TRezDruh::Dilec : TRezDruh::Stoh;
            rez.AlongX = alongX;
            rez.Poloha = c;
            // What remains between two lines after the saw: with the previous line at 604, this
            // one at 1208 and a kerf of 4, the size is 600.
            rez.Rozmer = c - previous - m_kerf;
            rez.Delka = alongX ? piece.x2 - piece.x1 : piece.y2 - piece.y1;
            rez.Radek = stage == 1 ? -1 : m_radek;
            m_out.Rezy.push_back(rez);
            slabs.push_back(Slab(piece, alongX, previous, c));
            creators.push_back(int(m_out.Rezy.size()) - 1);
            previous = c;
        }
        slabs.push_back(Slab(piece, alongX, previous, alongX ? piece.y2 : piece.x2));
        // One slab more than there are lines: the last two share the last cut, which can free a
        // part on either side. With no line the single slab is the piece itself and keeps the
        // creator handed in.
        creators.push_back(lines.empty() ? creator : creators.back());
        for (size_t i = 0; i < slabs.size(); ++i) {
            // Set before going deeper, because the cuts made inside this strip copy m_radek.
            if (stage == 1)
                m_radek = RadekOf(slabs[i]);
            Cut(slabs[i], !alongX, stage + 1, creators[i]);
        }
    }

    static TPiece Slab(const TPiece &piece, bool alongX, double low, double high)
    {
        TPiece slab = alongX ? TPiece{piece.x1, low, piece.x2, high, {}}
                             : TPiece{low, piece.y1, high, piece.y2, {}};
        for (const TDilec *p : piece.parts) {
            // The middle decides, as a part's outer rectangle may overhang the slab by half a
            // kerf. A part thus goes to one slab at most.
            const double middle = (Low(p->Outer(), alongX) + High(p->Outer(), alongX)) / 2;
            if (middle > low && middle < high)
                slab.parts.push_back(p);
        }
        return slab;
    }

    int RadekOf(const TPiece &slab) const
    {
        if (slab.parts.empty())
            return -1;
        for (int r = 0; r < m_deska.RadekCount(); ++r)
            if (slab.parts.front()->Radek() == m_deska.GetRadek(r))
                return r;
        return -1;
    }

    const TDeska &m_deska;
    TDeskaRezy &m_out;
    double m_kerf;
    bool m_cross;
    int m_radek = -1;
};

QString Metres(double millimetres)
{
    return TwoDecimalsText(millimetres / 1000);
}

QString DruhText(TRezDruh druh)
{
    switch (druh) {
    case TRezDruh::Samovani:
        return QStringLiteral("sámování");
    case TRezDruh::Pas:
        return QStringLiteral("pás");
    case TRezDruh::Dilec:
        return QStringLiteral("dílec");
    case TRezDruh::Stoh:
        return QStringLiteral("stoh");
    }
    return {};
}

QString SmerText(const TRez &rez)
{
    // The board's length runs along Y: a cut along Y is a rip.
    return rez.AlongX ? QStringLiteral("příčný") : QStringLiteral("podélný");
}

QString DilecText(const TDilec &dilec)
{
    QString text = QStringLiteral("%1: %2 × %3")
                       .arg(IntToText(dilec.SequenceNumber()), TwoDecimalsText(dilec.Delka()),
                           TwoDecimalsText(dilec.Sirka()));
    if (!dilec.Info().EvCisloDilce.isEmpty())
        text += QStringLiteral(" „%1“").arg(dilec.Info().EvCisloDilce);
    return text;
}

QString UvolneneText(const TRez &rez)
{
    QStringList texts;
    for (const TDilec *dilec : rez.Uvolnene)
        texts << DilecText(*dilec);
    return texts.join(QStringLiteral(", "));
}

QString RadekText(const TRez &rez)
{
    // Rows count from 0 inside and from 1 in the lists; a cut without a row gets an empty text.
    return rez.Radek >= 0 ? IntToText(rez.Radek + 1) : QString();
}

QString DeskaTitle(const TDeska &deska)
{
    const TDesky &desky = deska.Desky();
    // The values go in through one arg call, so a percent sign with a digit inside the decor name
    // is not taken for a placeholder. Height comes first because the board's length runs along Y.
    return QStringLiteral("Deska %1: %2, %3 mm, %4 × %5 mm")
        .arg(IntToText(deska.Number()),
            desky.Dekor().isEmpty() ? QStringLiteral("bez dekoru") : desky.Dekor(),
            TwoDecimalsText(desky.Tloustka()), TwoDecimalsText(deska.Rect().Height()),
            TwoDecimalsText(deska.Rect().Width()));
}

QString CsvField(QString text)
{
    // Text with a semicolon or a double quote is wrapped in quotes and its inner quotes are
    // doubled: a"b;c becomes "a""b;c".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + text.replace(QLatin1Char('"'), QStringLiteral("\"\""))
        + QLatin1Char('"');
}

QString Cell(const QString &text)
{
    // An empty cell may be drawn without its border, hence the non-breaking space; it has to
    // bypass the escaping.
    return QStringLiteral("<td>")
        + (text.isEmpty() ? QStringLiteral("&nbsp;") : text.toHtmlEscaped())
        + QStringLiteral("</td>");
}

} // namespace

// Trims are in Rezy too, so they count towards the length.
double TDeskaRezy::DelkaCelkem() const
{
    double sum = 0;
    for (const TRez &rez : Rezy)
        sum += rez.Delka;
    return sum;
}

// The lists keep pointers to the plan's boards and parts, so the plan has to outlive this object.
TCutList::TCutList(const TNarezovyPlan &plan)
{
    for (const TDeska *deska : plan.AllDesky()) {
        TDeskaRezy rezy;
        rezy.Deska = deska;
        TBoardCutter(*deska, rezy).Run();
        m_desky.push_back(std::move(rezy));
    }
}

int TCutList::Pocet() const
{
    int count = 0;
    for (const TDeskaRezy &deska : m_desky)
        count += deska.Pocet();
    return count;
}

double TCutList::DelkaCelkem() const
{
    double sum = 0;
    for (const TDeskaRezy &deska : m_desky)
        sum += deska.DelkaCelkem();
    return sum;
}

QString TCutList::Html(const QString &title) const
{
    QStringList lines;
    // The charset named here has to match the encoding that Write uses.
    lines << QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                            "charset=windows-1250\"><title>%1</title></head>")
                 .arg(title.toHtmlEscaped())
          << QStringLiteral("<body><h1>%1</h1>").arg(title.toHtmlEscaped());
    for (const TDeskaRezy &deska : m_desky) {
        lines << QStringLiteral("<h2>%1</h2>").arg(DeskaTitle(*deska.Deska).toHtmlEscaped());
        lines << QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                                "<th>Řez</th><th>Druh</th><th>Pás</th><th>Směr</th>"
                                "<th>Poloha (mm)</th><th>Rozměr (mm)</th><th>Délka řezu (mm)</th>"
                                "<th>Uvolní dílce</th></tr>");
        for (size_t i = 0; i < deska.Rezy.size(); ++i) {
            const TRez &rez = deska.Rezy[i];
            lines << QStringLiteral("<tr>") + Cell(IntToText(qint64(i + 1)))
                    + Cell(DruhText(rez.Druh)) + Cell(RadekText(rez)) + Cell(SmerText(rez))
                    + Cell(TwoDecimalsText(rez.Poloha)) + Cell(TwoDecimalsText(rez.Rozmer))
                    + Cell(TwoDecimalsText(rez.Delka)) + Cell(UvolneneText(rez))
                    + QStringLiteral("</tr>");
        }
        lines << QStringLiteral("</table>");
        lines << QStringLiteral("<p>Řezů: %1, délka řezů: %2 m</p>")
                     .arg(IntToText(deska.Pocet()), Metres(deska.DelkaCelkem()));
        if (!deska.Neoddelitelne.empty())
            lines << QStringLiteral("<p>Dílce, které nelze oddělit rovným řezem: %1</p>")
                         .arg(IntToText(qint64(deska.Neoddelitelne.size())));
    }
    lines << QStringLiteral("<h2>Celkem za plán</h2><p>Desek: %1, řezů: %2, délka řezů: %3 m</p>")
                 .arg(IntToText(qint64(m_desky.size())), IntToText(Pocet()), Metres(DelkaCelkem()));
    lines << QStringLiteral("</body></html>");
    return lines.join(QLatin1Char('\r'));
}

QString TCutList::Csv() const
{
    QStringList lines{QStringLiteral("Deska;Řez;Druh;Pás;Směr;Poloha (mm);Rozměr (mm);"
                                     "Délka řezu (mm);Délka řezu (m);Uvolní dílce")};
    for (const TDeskaRezy &deska : m_desky) {
        const QString number = IntToText(deska.Deska->Number());
        for (size_t i = 0; i < deska.Rezy.size(); ++i) {
            const TRez &rez = deska.Rezy[i];
            // Ten fields, as in the header line; the total rows pad with empty fields to keep the
            // lengths in their columns. Their second field holds the number of cuts, not a cut
            // number. The freed parts carry the parts' own text, hence CsvField there.
            lines << QStringList{number, IntToText(qint64(i + 1)), DruhText(rez.Druh),
                RadekText(rez), SmerText(rez), TwoDecimalsText(rez.Poloha),
                TwoDecimalsText(rez.Rozmer), TwoDecimalsText(rez.Delka), Metres(rez.Delka),
                CsvField(UvolneneText(rez))}
                         .join(QLatin1Char(';'));
        }
        lines << QStringList{number, IntToText(deska.Pocet()), QStringLiteral("celkem za desku"),
            QString(), QString(), QString(), QString(), TwoDecimalsText(deska.DelkaCelkem()),
            Metres(deska.DelkaCelkem()), QString()}
                     .join(QLatin1Char(';'));
    }
    lines << QStringList{QString(), IntToText(Pocet()), QStringLiteral("celkem za plán"), QString(),
        QString(), QString(), QString(), TwoDecimalsText(DelkaCelkem()), Metres(DelkaCelkem()),
        QString()}
                 .join(QLatin1Char(';'));
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

bool TCutList::IsKnownFile(const QString &fileName)
{
    // The suffix is what follows the last dot, in any letter case: plan.CSV is accepted,
    // plan.csv.bak is not.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm")
        || suffix == QLatin1String("csv");
}

void TCutList::Write(const QString &fileName, const QString &title) const
{
    if (!IsKnownFile(fileName))
        throw EKorvelError(
            QStringLiteral("Seznam řezů %1: soubor musí mít příponu .html nebo .csv.")
                .arg(QDir::toNativeSeparators(fileName)));
    // IsKnownFile lets three suffixes through, so whatever is not csv here is HTML.
    const bool csv = QFileInfo(fileName).suffix().toLower() == QLatin1String("csv");
    const QByteArray bytes = EncodeCp1250(csv ? Csv() : Html(title));
    // QSaveFile replaces the target only in commit, so a failed write leaves an existing file as
    // it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EKorvelError(
            QStringLiteral("Soubor %1 nelze zapsat.").arg(QDir::toNativeSeparators(fileName)));
}
