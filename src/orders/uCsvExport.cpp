// SPDX-License-Identifier: GPL-3.0-or-later
#include "uCsvExport.h"

#include "base/uCodepage.h"
#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "base/uUserInterface.h"
#include "data/uDMDatabase.h"
#include "dataset/uQueryDataset.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeOps.h"
#include "uZakazkaData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

// Writes the parts in a report scope as semicolon-separated CP1250 text, three lines for each
// outline. RunCsvExport asks for the file and calls ExportZakazkaCsv, which walks the scope. The
// walk's callbacks put the order, list and korpus values into a shared header; each part adds its
// own values and TCsvWriter turns them into lines. The bytes are gathered in memory and go to disk
// only after the walk has ended. The element table fixes the column order of the operation and
// segment lines.
struct TElement
{
    const char *label; // UTF-8
    int elementId;
    // Chooses the arrays that index points into: the corner operations when true, the edge
    // operations when false.
    bool corner;
    int index; // TCornerIndex or TEdgeIndex
};

// Clockwise from the top-left corner.
const TElement kElements[] = {
    {"Levý horní roh", eiCornerTL, true, ciTL},
    {"Horní strana", eiEdgeT, false, eiT},
    {"Pravý horní roh", eiCornerTR, true, ciTR},
    {"Pravá strana", eiEdgeR, false, eiR},
    {"Pravý dolní roh", eiCornerBR, true, ciBR},
    {"Dolní strana", eiEdgeB, false, eiB},
    {"Levý dolní roh", eiCornerBL, true, ciBL},
    {"Levá strana", eiEdgeL, false, eiL},
};

// The fewest segment groups written for a corner, and below for an edge. Shorter elements are
// padded so that later columns keep their places: at four fields a group, the line has 4 × 3 × 4 +
// 4 × 5 × 4 = 128 fields.
constexpr int kCornerMinSegments = 3;
constexpr int kEdgeMinSegments = 5;

// The last field gets its semicolon too, so "a" and "b" give "a;b;" and results can be joined
// without a separator.
QString Fields(const QStringList &fields)
{
    QString line;
    for (const QString &field : fields)
        line += field + QLatin1Char(';');
    return line;
}

QString OperationName(const TElement &e, const TShapeRecord &r)
{
    return e.corner ? CornerOpName(r.CornerOp[e.index]) : EdgeOpName(r.EdgeOp[e.index]);
}

QString OperationParams(const TElement &e, const TShapeRecord &r)
{
    return e.corner ? CornerOpParams(r.CornerOp[e.index], CornerParamOf(r, e.index))
                    : EdgeOpParams(r.EdgeOp[e.index], r.EdgeParam[e.index]);
}

// Segment numbers start at 1, so number 3 tests bit 2 of BandMask. The range test comes first to
// keep the shift valid; a number outside it counts as not banded.
bool Banded(const TShapeRecord &r, int segId)
{
    return segId >= 1 && segId <= kShapeSegmentCount && (r.BandMask >> (segId - 1) & 1u) != 0;
}

} // namespace

TCsvWriter::TCsvWriter(TBandingName bandingName)
    : m_bandingName(std::move(bandingName))
{
}

// Fields are written without quotes, so a semicolon inside a text would start a new column and a
// line end a new row. Characters are replaced one for one: a CR LF pair becomes two spaces. A
// change sets m_adjusted, so that the user can be told at the end.
QString TCsvWriter::Text(const QString &value)
{
    QString text = value;
    for (QChar &c : text) {
        if (c == QLatin1Char(';'))
            c = QLatin1Char(',');
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    if (text != value)
        m_adjusted = true;
    return text;
}

QString TCsvWriter::OperationsLine(const TShapeRecord &record) const
{
    QStringList fields;
    for (const TElement &e : kElements)
        fields << QString::fromUtf8(e.label) << OperationName(e, record)
               << OperationParams(e, record);
    return Fields(fields);
}

QString TCsvWriter::SegmentsLine(const TCsvOutline &outline) const
{
    QString line;
    for (const TElement &e : kElements) {
        const QString label = QString::fromUtf8(e.label);
        const TShpdbSegInfoArray segments = outline.segmentsOf(e.elementId);
        for (const TShpdbSegInfo &segment : segments) {
            const int s = segment.SegId;
            const QString banding = Banded(outline.record, s)
                ? m_bandingName(outline.record.SegBepId[s - 1])
                : QString();
            line += Fields({label, banding, SingleToText(outline.segLength(s)), QString()});
        }
        // A corner with one segment gets two padding groups. One with four is written in full,
        // which moves the columns after it to the right.
        const int minimum = e.corner ? kCornerMinSegments : kEdgeMinSegments;
        for (int k = int(segments.size()); k < minimum; ++k)
            line += label + QStringLiteral(";;;;");
    }
    return line;
}

QStringList TCsvWriter::PartBlock(
    const TCsvPartHeader &h, const TCsvOutline &outline, const std::vector<TCsvOutline> &holes)
{
    const QString space = QStringLiteral(" ");
    QStringList lines;
    // The first field is the number of lines in the block, three for the part and three for each
    // hole: a part with two holes gives 9.
    lines << Fields({QString::number(3 * (holes.size() + 1)), space + Text(h.zakazkaNazev),
        h.zakazkaDatum, space + Text(h.listNazev), h.listDatum, space + Text(h.korpusEvCislo),
        space + Text(h.dilecEvCislo), Text(h.dekor), h.delkaCalc, h.sirkaCalc, h.tloustka,
        Text(h.material)});
    lines << OperationsLine(outline.record) << SegmentsLine(outline);
    for (const TCsvOutline &hole : holes) {
        // A hole keeps the twelve columns of the part's first line: seven empty fields after the
        // count put its height and width into columns 9 and 10, where the part has delkaCalc and
        // sirkaCalc.
        lines << Fields({QStringLiteral("3"), {}, {}, {}, {}, {}, {}, {},
            SingleToText(hole.record.Height), SingleToText(hole.record.Width), {}, {}});
        lines << OperationsLine(hole.record) << SegmentsLine(hole);
    }
    return lines;
}

// The two functions refer to the shape itself, so the shape must outlive the outline.
TCsvOutline TCsvWriter::OutlineOf(const TShape &shape)
{
    return {shape.Record(), [&shape](int e) { return shape.SegmentsOf(e); },
        [&shape](int s) { return shape.SegLength(s); }};
}

// The functions keep pointers to the shape's own holes, so these outlines too are usable only
// while the shape and its holes exist.
std::vector<TCsvOutline> TCsvWriter::HolesOf(const TShape &shape)
{
    std::vector<TCsvOutline> holes;
    for (int i = 0; i < shape.HoleCount(); ++i) {
        const THole *hole = shape.HoleAt(i);
        holes.push_back({hole->Record, [hole](int e) { return hole->SegmentsOf(e); },
            [hole](int s) { return hole->SegLength(s); }});
    }
    return holes;
}

// The ending is compared without regard to case: "a.CSV" stays as it is, while "a.txt" becomes
// "a.txt.csv".
QString CsvFileName(const QString &chosen)
{
    if (chosen.right(4).toUpper() == QLatin1String(".CSV"))
        return chosen;
    return chosen + QStringLiteral(".csv");
}

namespace {

// Banding descriptions read once per export.
TCsvWriter::TBandingName CachedBandingNames(TDMDatabase &dm)
{
    // Shared, because the returned function may be copied and its copies should use one cache. The
    // data module is held by reference and must outlive them.
    auto cache = std::make_shared<QHash<int, QString>>();
    return [&dm, cache](int id) {
        auto found = cache->constFind(id);
        if (found == cache->constEnd())
            found = cache->insert(id, dm.OlepeniInfo(id).Popis);
        return *found;
    };
}

// The state of one export while the scope is walked. The header keeps the order, list and korpus
// values from the callbacks that ran last, so those must run before the parts they belong to.
struct TCsvWalk
{
    TDMDatabase &dm;
    TZakazkaData &data;
    TCsvWriter writer;
    QByteArray bytes;
    int parts = 0;
    TCsvPartHeader header;

    void Part()
    {
        const TDataset &d = data.qZakazkaKorpusDilce();
        const int id = d.AsInteger(QStringLiteral("idZakazkaKorpusDilce"));
        header.dilecEvCislo = d.AsString(QStringLiteral("EvCislo"));
        header.dekor = d.AsString(QStringLiteral("Dekor"));
        header.delkaCalc = ReportFloatText(d.Value(QStringLiteral("DelkaCalc")));
        header.sirkaCalc = ReportFloatText(d.Value(QStringLiteral("SirkaCalc")));
        header.tloustka = ReportFloatText(d.Value(QStringLiteral("Tloustka")));
        header.material = d.AsString(QStringLiteral("Material"));
        const TShape *shape = dm.ZakazkaShape(id);
        // One shape that cannot be read stops the whole export instead of leaving the part out.
        // The target has not been opened yet, so an existing file keeps its content.
        if (!shape)
            throw EKorvelError(
                QStringLiteral("Tvar dílce %1 (klíč %2) nelze načíst; export byl přerušen.")
                    .arg(header.dilecEvCislo)
                    .arg(id));
        const QStringList lines =
            writer.PartBlock(header, TCsvWriter::OutlineOf(*shape), TCsvWriter::HolesOf(*shape));
        for (const QString &line : lines)
            bytes += EncodeCp1250(line) + QByteArrayLiteral("\r\n");
        ++parts;
    }
};

} // namespace

TCsvResult ExportZakazkaCsv(TDMDatabase &dm, const TReportScope &scope, const QString &fileName,
    const std::function<void()> &progress)
{
    TZakazkaData data(dm);
    TCsvWalk walk{dm, data, TCsvWriter(CachedBandingNames(dm)), {}, 0, {}};
    TScopeVisitor visitor;
    visitor.zakazka = [&] {
        walk.header.zakazkaNazev = data.qZakazka().AsString(QStringLiteral("Nazev"));
        walk.header.zakazkaDatum =
            ReportDateText(data.qZakazka().AsDateTime(QStringLiteral("Datum")), true);
    };
    visitor.list = [&] {
        walk.header.listNazev = data.qZakazkaList().AsString(QStringLiteral("Nazev"));
        walk.header.listDatum =
            ReportDateText(data.qZakazkaList().AsDateTime(QStringLiteral("Datum")), true);
    };
    visitor.korpus = [&] {
        walk.header.korpusEvCislo = data.qZakazkaKorpus().AsString(QStringLiteral("EvCislo"));
    };
    visitor.dilec = [&] {
        walk.Part();
        if (progress)
            progress();
    };
    WalkReportScope(data, scope, visitor);

    // QSaveFile replaces the target only in commit(), so a failed write leaves the earlier file in
    // place. A scope without parts still produces an empty file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(walk.bytes) != walk.bytes.size()
        || !file.commit())
        throw EKorvelError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                               .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return {walk.parts, walk.writer.Adjusted()};
}

QString CsvResultText(const TCsvResult &result, const QString &fileName)
{
    const QString file = QDir::toNativeSeparators(fileName);
    if (result.parts == 0)
        return QStringLiteral("Nebyl exportován žádný dílec; soubor %1 je prázdný.").arg(file);
    QString text = QStringLiteral("Exportováno %1 dílců do %2.").arg(result.parts).arg(file);
    if (result.adjusted)
        text += QStringLiteral(" Některé texty obsahovaly středník, konec řádku nebo tabulátor; "
                               "středníky byly nahrazeny čárkou, ostatní mezerou.");
    return text;
}

QString CsvDialogFilter()
{
    return QStringLiteral("Comma Separated Variables File (*.csv)");
}

bool RunCsvExport(TDMDatabase &dm, const TReportScope &scope, const TCsvRunner &runner)
{
    const QString chosen = UI().AskSaveFileName(QString(), QString(), CsvDialogFilter());
    if (chosen.isEmpty())
        return false;
    // The extension is added before the existence test, so that the question is about the file
    // that would really be replaced.
    const QString fileName = CsvFileName(chosen);
    if (QFileInfo::exists(fileName)
        && !UI().AskYesNo(QStringLiteral("Soubor %1 již existuje. Chcete ho nahradit?")
                              .arg(QDir::toNativeSeparators(fileName))))
        return false;
    return RunShowingErrors([&] {
        TCsvResult result;
        // The result is filled through a reference and read right after the runner returns, so a
        // runner must have finished the work by then.
        const TCsvWork work = [&](const std::function<void()> &progress) {
            TBusyScope busy;
            result = ExportZakazkaCsv(dm, scope, fileName, progress);
        };
        if (runner)
            runner(work);
        else
            work({});
        const QString text = CsvResultText(result, fileName);
        if (result.parts == 0)
            UI().ShowWarning(text);
        else
            UI().ShowInformation(text);
        return true;
    });
}
