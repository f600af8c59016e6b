// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV blocks line by line, the parameter texts of every operation, the
// shape floats' texts, and the file: windows-1250, CR LF, kept on failure.
#include "uZakazkaDataFixture.h"

#include "base/uCodepage.h"
#include "orders/uCsvExport.h"
#include "shapes/uShape.h"
#include "shapes/uShapeHole.h"
#include "shapes/uShapeOps.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <map>

namespace {

// Checks the CSV export from single texts up to the written file. The helpers build shape records,
// outlines and header fields by hand, along with the expected lines, and TCsvWriter turns the
// former into text. A part takes three lines (header, operations, segments) and each hole three
// more, and the part's first field counts them all. The tests from CsvExportFile on export
// database orders on each engine and read the file back, including after a refused or failed
// export.
TShapeRecord Rect(float width, float height)
{
    TShapeRecord r;
    std::memset(&r, 0, sizeof r);
    r.Head = 4;
    r.Width = width;
    r.Height = height;
    return r;
}

// A plain rectangle: segment 1 top, 2 right, 3 bottom, 4 left.
TCsvOutline Plain(const TShapeRecord &record, std::map<int, float> lengths)
{
    // Corners are missing from the map, so segmentsOf returns an empty list for them and they come
    // out as filler slots.
    const std::map<int, int> owner = {{eiEdgeT, 1}, {eiEdgeR, 2}, {eiEdgeB, 3}, {eiEdgeL, 4}};
    // The functions outlive this call, so they capture the maps by value; references to the locals
    // would dangle.
    return {record,
        [owner](int e) {
            TShpdbSegInfoArray segments;
            if (auto it = owner.find(e); it != owner.end())
                segments.push_back({e, it->second, 0});
            return segments;
        },
        [lengths](int s) { return lengths.count(s) ? lengths.at(s) : 0.0f; }};
}

QString Names(int id)
{
    // Only id 1 has a name. Other ids give an empty text, so a wrongly looked-up banding shows in
    // the line.
    return id == 1 ? QStringLiteral("ABS 1 mm buk") : QString();
}

TCsvPartHeader Header()
{
    TCsvPartHeader h;
    h.zakazkaNazev = QStringLiteral("Kuchyň");
    h.zakazkaDatum = QStringLiteral("01.12.26");
    h.listNazev = QStringLiteral("Spodní");
    h.listDatum = QStringLiteral("02.12.26 9:30:00");
    h.korpusEvCislo = QStringLiteral("K1");
    h.dilecEvCislo = QStringLiteral("Dno");
    h.dekor = QStringLiteral("Buk");
    h.delkaCalc = QStringLiteral("600");
    h.sirkaCalc = QStringLiteral("400");
    h.tloustka = QStringLiteral("18");
    h.material = QStringLiteral("DTD");
    return h;
}

// Eight elements clockwise from the top left corner, corners and sides in turn, with three fields
// each: element, operation, parameters. That makes 8 * 3 = 24 separators. It also serves for
// holes, as a plain hole has the same line.
const char *const kPlainOps =
    "Levý horní roh;Normální roh;;Horní strana;Normální hrana;;Pravý horní roh;Normální roh;;"
    "Pravá strana;Normální hrana;;Pravý dolní roh;Normální roh;;Dolní strana;Normální hrana;;"
    "Levý dolní roh;Normální roh;;Levá strana;Normální hrana;;";

// An unused slot keeps its label and has its other fields empty, with four separators in all.
QString Fillers(const char *label, int n)
{
    return QString(QString::fromUtf8(label) + QStringLiteral(";;;;")).repeated(n);
}

// A side takes five slots: one with the banding and length of its only segment, then four fillers.
QString Side(const char *label, const QString &banding, const QString &length)
{
    return QString::fromUtf8(label) + QLatin1Char(';') + banding + QLatin1Char(';') + length
        + QStringLiteral(";;") + Fillers(label, 4);
}

} // namespace

TEST(CsvExport, PlainPartWritesItsThreeLines)
{
    TCsvWriter writer(Names);
    TShapeRecord r = Rect(400, 600);
    // Bit 1 of the mask and SegBepId[1] both stand for the right side. The bit is set and the id
    // is 1, so the right side gets the name that Names returns for 1.
    r.BandMask = 0b0010; // the right side
    r.SegBepId[1] = 1;
    r.SegBepId[2] = 1; // bottom has an id but no mask bit: no banding
    const QStringList lines =
        writer.PartBlock(Header(), Plain(r, {{1, 400}, {2, 600}, {3, 400}, {4, 600}}), {});
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0],
        QStringLiteral("3; Kuchyň;01.12.26; Spodní;02.12.26 9:30:00; K1; Dno;Buk;600;400;18;DTD;"));
    EXPECT_EQ(lines[1], QString::fromUtf8(kPlainOps));
    // Corners have three slots and sides five, in the same clockwise order as the operations line.
    // Only the right side has a banding name, and each side shows the length given to Plain above.
    const QString expected = Fillers("Levý horní roh", 3)
        + Side("Horní strana", {}, QStringLiteral("400")) + Fillers("Pravý horní roh", 3)
        + Side("Pravá strana", QStringLiteral("ABS 1 mm buk"), QStringLiteral("600"))
        + Fillers("Pravý dolní roh", 3) + Side("Dolní strana", {}, QStringLiteral("400"))
        + Fillers("Levý dolní roh", 3) + Side("Levá strana", {}, QStringLiteral("600"));
    EXPECT_EQ(lines[2], expected);
    // Four corners with 3 slots and four sides with 5 make 32 slots of four separators each, 128
    // in all.
    EXPECT_EQ(lines[2].count(QLatin1Char(';')), 32 * 4);
    EXPECT_FALSE(writer.Adjusted());
}

TEST(CsvExport, HolesAddThreeLinesEachWithTheirSize)
{
    TCsvWriter writer(Names);
    const TCsvOutline part = Plain(Rect(400, 600), {});
    // 12.3f is not exactly 12.3; the nearest float is about 12.3000001907349, and the export
    // writes those digits with a decimal comma.
    const std::vector<TCsvOutline> holes = {Plain(Rect(12.3f, 80), {}), Plain(Rect(50, 20), {})};
    const QStringList lines = writer.PartBlock(Header(), part, holes);
    ASSERT_EQ(lines.size(), 9);
    // Three lines for the part and three for each of the two holes: 3 + 2 * 3 = 9.
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("9; ")));
    // A hole's first line keeps the part header's columns but fills only the count and the size,
    // height before width: 80, then 12.3. Its own count stays 3.
    EXPECT_EQ(lines[3], QStringLiteral("3;;;;;;;;80;12,3000001907349;;;"));
    EXPECT_EQ(lines[6], QStringLiteral("3;;;;;;;;20;50;;;"));
    EXPECT_EQ(lines[4], QString::fromUtf8(kPlainOps));
}

TEST(CsvExport, ACornerWithFourSegmentsPushesTheRestRight)
{
    TCsvWriter writer(Names);
    TCsvOutline outline = Plain(Rect(400, 600), {{21, 10}, {22, 20}, {23, 30}, {24, 40}});
    // Replaces the lookup from Plain, so only the top left corner has segments and the other
    // elements consist of fillers.
    outline.segmentsOf = [](int e) {
        TShpdbSegInfoArray s;
        if (e == eiCornerTL)
            for (int id : {21, 22, 23, 24})
                s.push_back({e, id, 0});
        return s;
    };
    const QString line = writer.SegmentsLine(outline);
    // A corner normally takes three slots. The fourth segment is not cut off but adds a slot, so
    // the top side starts one slot later than in a plain line.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Levý horní roh;;10;;Levý horní roh;;20;;Levý horní "
                                               "roh;;30;;Levý horní roh;;40;;Horní strana;;;;")));
}

// One operation code with its expected texts. The corner flag chooses between the corner and the
// edge functions, because the same code means different operations there.
struct TOpCase
{
    bool corner;
    int code;
    const char *name;
    const char *params;
};

class CsvOperationTexts : public ::testing::TestWithParam<TOpCase>
{
};

TEST_P(CsvOperationTexts, NameAndParameterText)
{
    const TOpCase &c = GetParam();
    if (c.corner) {
        // The four values appear as x, y, a and b. The operation decides how many are written:
        // code 1 gives x and y, code 3 adds a, and code 14 shows all four.
        const TCornerParam p{12.3f, 20, 5, 2.5f};
        EXPECT_EQ(CornerOpName(c.code).toStdString(), c.name);
        EXPECT_EQ(CornerOpParams(c.code, p).toStdString(), c.params);
    } else {
        // The text does not follow the order of the fields: sh is written before w, and eh comes
        // last. Zero values are written too, as in "sw = 0", and p appears only for codes 3 to 6.
        const TEdgeParam p{30, 0, 500, 0, 100, 100}; // P SW W EW SH EH
        EXPECT_EQ(EdgeOpName(c.code).toStdString(), c.name);
        EXPECT_EQ(EdgeOpParams(c.code, p).toStdString(), c.params);
    }
}

// Codes without an operation, such as 4 and 5 for corners or 9 for edges, give "Neznámý" and no
// parameters instead of an error.
INSTANTIATE_TEST_SUITE_P(Codes, CsvOperationTexts,
    ::testing::Values(TOpCase{true, 0, "Normální roh", ""},
        TOpCase{true, 1, "Seříznutí", "x = 12,3000001907349|y = 20"},
        TOpCase{true, 2, "Výřez dvojitý pravoúhlý", "x = 12,3000001907349|y = 20"},
        TOpCase{true, 3, "Výřez dvojitý šikmý horizontální", "x = 12,3000001907349|y = 20|a = 5"},
        TOpCase{true, 4, "Neznámý", ""},
        TOpCase{true, 7, "Zaoblení vnější", "x = 12,3000001907349|y = 20"},
        TOpCase{true, 8, "Zaoblení vnitřní", "x = 12,3000001907349|y = 20"},
        TOpCase{true, 9, "Seříznutí 45°", "x = 12,3000001907349|y = 20|a = 5"},
        TOpCase{true, 14, "Výřez dvojitý pravoúhlý seříznutý",
            "x = 12,3000001907349|y = 20|a = 5|b = 2,5"},
        TOpCase{true, 5, "Neznámý", ""}, TOpCase{false, 0, "Normální hrana", ""},
        TOpCase{false, 1, "Výřez do C, centrovaný na hranu obdelníka",
            "sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 2, "Výřez do C, centrovaný na skutečnou hranu",
            "sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 3, "Výřez do C, umístěný od předcházejícího rohu obdelníka",
            "p = 30|sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 4, "Výřez do C, umístněný od startovacího rohu skutečné hrany",
            "p = 30|sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 5, "Výřez do C, umístněný od následujícího rohu obdelníka",
            "p = 30|sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 6, "Výřez do C, umístněný od následujícího rohu skutečné hrany",
            "p = 30|sw = 0|sh = 100|w = 500|ew = 0|eh = 100"},
        TOpCase{false, 9, "Neznámý", ""}));

TEST(CsvExport, OperationsLineTakesTheBottomCornersFromTheirOwnBlocks)
{
    TCsvWriter writer(Names);
    TShapeRecord r = Rect(400, 600);
    r.CornerOp[ciBR] = coChamfer;
    r.CornerOp[ciBL] = coRoundOuter;
    // The parameter blocks do not follow the clockwise order of the output, which reaches the
    // bottom right corner first. That corner must read block 3 and show x = 3, y = 4, while bottom
    // left reads block 2 and shows x = 1, y = 2.
    r.CornerParam[2] = {1, 2, 0, 0}; // offset 48: bottom left
    r.CornerParam[3] = {3, 4, 0, 0}; // offset 64: bottom right
    // This cut is centred on the side, so its text has no p, only the widths and heights.
    r.EdgeOp[eiB] = eoCutCentredRect;
    r.EdgeParam[eiB] = {0, 0, 500, 0, 100, 100};
    const QString line = writer.OperationsLine(r);
    EXPECT_TRUE(line.contains(QStringLiteral(
        "Pravý dolní roh;Seříznutí;x = 3|y = 4;Dolní strana;Výřez do C, centrovaný na hranu "
        "obdelníka;"
        "sw = 0|sh = 100|w = 500|ew = 0|eh = 100;Levý dolní roh;Zaoblení vnější;x = 1|y = 2;")));
}

TEST(CsvExport, SeparatorsAndLineBreaksInTextsAreReplacedAndNoted)
{
    TCsvWriter writer(Names);
    TCsvPartHeader h = Header();
    h.dilecEvCislo = QStringLiteral("Dno;levé");
    // CR and LF are replaced one by one, which gives two spaces before "lamino"; the tab becomes a
    // single space. The semicolon in the text above turns into a comma.
    h.material = QStringLiteral("DTD\r\nlamino\t18");
    const QStringList lines = writer.PartBlock(h, Plain(Rect(400, 600), {}), {});
    EXPECT_EQ(lines[0],
        QStringLiteral("3; Kuchyň;01.12.26; Spodní;02.12.26 9:30:00; K1; "
                       "Dno,levé;Buk;600;400;18;DTD  lamino 18;"));
    // The replacements keep the header at 12 separators. A semicolon left in a text would shift
    // every later column for a reader that splits the line.
    EXPECT_EQ(lines[0].count(QLatin1Char(';')), 12);
    // The writer remembers that it changed a text, so its caller can find out afterwards.
    EXPECT_TRUE(writer.Adjusted());
}

struct TNameCase
{
    const char *chosen;
    const char *used;
};

class CsvFileNameRule : public ::testing::TestWithParam<TNameCase>
{
};

TEST_P(CsvFileNameRule, AppendsCsvUnlessItEndsSo)
{
    EXPECT_EQ(CsvFileName(QString::fromUtf8(GetParam().chosen)).toStdString(), GetParam().used);
}

// The ending is compared without regard to case and left as typed. Another extension stays and
// gets ".csv" after it, and a bare "csv" has no dot, so it counts as a name.
INSTANTIATE_TEST_SUITE_P(Names, CsvFileNameRule,
    ::testing::Values(TNameCase{"/tmp/zakazka", "/tmp/zakazka.csv"},
        TNameCase{"/tmp/zakazka.CsV", "/tmp/zakazka.CsV"},
        TNameCase{"/tmp/zakazka.csv", "/tmp/zakazka.csv"},
        TNameCase{"/tmp/zakazka.txt", "/tmp/zakazka.txt.csv"}, TNameCase{"csv", "csv.csv"}));

// The demo order in a real database, through the real shapes.
class CsvExportFile : public ZakazkaDataTest
{
protected:
    int DemoZakazka() const
    {
        // The lowest key stays the demo order even when a test adds another order, which gets a
        // higher key.
        return Value(QStringLiteral("SELECT MIN(idZakazka) FROM kd_Zakazka")).toInt();
    }
    QByteArray Read(const QString &file) const
    {
        QFile f(file);
        // EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns one.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    QTemporaryDir folder;
};

class CsvExportOn : public OnEngines<CsvExportFile>
{
};

KORVEL_ENGINES(CsvExportOn);

TEST_P(CsvExportOn, DemoOrderOneBlockPerPartInWindows1250WithCrLf)
{
    const QString file = folder.filePath(QStringLiteral("z.csv"));
    // The first number selects a whole order, the second a single list, and the one not used is 0.
    const TCsvResult result = ExportZakazkaCsv(*dm, {DemoZakazka(), 0}, file);
    const int parts = Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce")).toInt();
    EXPECT_EQ(result.parts, parts);
    const QByteArray bytes = Read(file);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // If CR LF pairs, line feeds and carriage returns are equally many, no line end consists of
    // one character alone.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\r'));
    // In windows-1250 the byte F2 is ň and E1 is á. Each stands alone before an ASCII character
    // here, which UTF-8 does not allow, so the next check must fail to see valid UTF-8.
    EXPECT_TRUE(bytes.contains(" Kuchy\xf2 Nov\xe1kovi;"));
    EXPECT_FALSE(IsValidUtf8(bytes));
    // Block by block as a script splits it: field 1 says how many lines follow.
    const QStringList lines = DecodeCp1250(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    int blocks = 0;
    // Each round handles one block: i stands on a part header and moves on by the count read from
    // it, so a wrong count makes the next header check fail.
    for (int i = 0; i < lines.size(); ++blocks) {
        const QStringList header = lines[i].split(QLatin1Char(';'));
        // Twelve separators give 13 fields, the last one empty. ASSERT stops the test before a
        // shorter line is indexed.
        ASSERT_EQ(header.size(), 13) << lines[i].toStdString();
        EXPECT_TRUE(header[1].startsWith(QLatin1Char(' ')));
        const int count = header[0].toInt();
        // Guards the loop as well: a count of 0 would never advance i, and one too large would
        // read past the last line.
        ASSERT_TRUE(count >= 3 && count % 3 == 0 && i + count <= lines.size());
        // Steps over groups of three lines. A count of 9 gives k = 0, 3 and 6: the part, then two
        // holes.
        for (int k = 0; k < count; k += 3) {
            // 24 separators split into 25 fields, whatever operations the shape has.
            EXPECT_EQ(lines[i + k + 1].split(QLatin1Char(';')).size(), 25);
            EXPECT_TRUE(lines[i + k + 2].endsWith(QLatin1Char(';')));
            if (k > 0) {
                EXPECT_TRUE(lines[i + k].startsWith(QStringLiteral("3;;;;;;;;")));
            }
        }
        i += count;
    }
    EXPECT_EQ(blocks, parts);
    EXPECT_EQ(CsvResultText(result, file),
        QStringLiteral("Exportováno %1 dílců do %2.").arg(parts).arg(file));
}

TEST_P(CsvExportOn, PartWithTwoHolesWritesNineLines)
{
    const int korpus = KorpusId(QStringLiteral("K5"));
    const int dilec = DilecIds(korpus).front();
    // A number of its own makes the part's block easy to find in the exported file.
    Exec(
        QStringLiteral(
            "UPDATE kd_ZakazkaKorpusDilce SET EvCislo = 'Zkušební' WHERE idZakazkaKorpusDilce = ?"),
        {dilec});
    TShape *shape = dm->ZakazkaShape(dilec);
    ASSERT_NE(shape, nullptr);
    // The part may come with holes of its own, so they are removed first to make the count of nine
    // lines certain.
    shape->RemoveAllHoles();
    ASSERT_NE(shape->AddHole(Rect(40, 20), 50, 60, 0, 0, 0), nullptr);
    ASSERT_NE(shape->AddHole(Rect(12.3f, 30), 150, 160, 0, 0, 0), nullptr);
    shape->Save();
    const QString file = folder.filePath(QStringLiteral("k.csv"));
    const int list = Value(
        QStringLiteral("SELECT idZakazkaList FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"),
        {korpus})
                         .toInt();
    // With 0 for the order, only the list that contains this corpus is exported.
    ExportZakazkaCsv(*dm, {0, list}, file);
    const QStringList lines = DecodeCp1250(Read(file)).split(QStringLiteral("\r\n"));
    // Stays -1 if no header matches, which the assertion after the loop turns into a failure
    // before at is used as an index.
    int at = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("; K5; Zkušební;")))
            at = i;
    ASSERT_GE(at, 0);
    // at + 8 is the last of the nine lines, so the indexes below stay in range.
    ASSERT_LT(at + 8, lines.size());
    EXPECT_TRUE(lines[at].startsWith(QStringLiteral("9; ")));
    // The first hole is 40 wide and 20 high, and the height is written first.
    EXPECT_EQ(lines[at + 3], QStringLiteral("3;;;;;;;;20;40;;;"));
    EXPECT_EQ(lines[at + 6], QStringLiteral("3;;;;;;;;30;12,3000001907349;;;"));
    EXPECT_EQ(lines[at + 4], QString::fromUtf8(kPlainOps));
    // A plain hole: its four sides have one segment each, 40 and 20 long.
    EXPECT_TRUE(lines[at + 5].contains(QStringLiteral("Horní strana;;40;;")));
    EXPECT_TRUE(lines[at + 5].contains(QStringLiteral("Pravá strana;;20;;")));
}

TEST_P(CsvExportOn, AFailedWalkKeepsTheOldFile)
{
    const QString file = folder.filePath(QStringLiteral("z.csv"));
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stary obsah\r\n");
    old.close();
    const int last =
        Value(QStringLiteral("SELECT MAX(idZakazkaKorpusDilce) FROM kd_ZakazkaKorpusDilce"))
            .toInt();
    // Two bytes are too few for a shape record, so reading this part has to fail during the
    // export.
    Exec(
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Shape = ? WHERE idZakazkaKorpusDilce = ?"),
        {QByteArray("\x01\x02"), last});
    EXPECT_THROW(ExportZakazkaCsv(*dm, {DemoZakazka(), 0}, file), EKorvelError);
    EXPECT_EQ(Read(file), QByteArray("stary obsah\r\n"));
    // Only the old file may be in the folder: a failed export must not leave a partial or
    // temporary file beside it.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("z.csv")});
}

TEST_P(CsvExportOn, DialogAsksBeforeReplacingAndWarnsWhenNothingWasExported)
{
    // The name is chosen without an extension, while the existing file has one. The question
    // before replacing must therefore be about the completed name, z.csv.
    const QString chosen = folder.filePath(QStringLiteral("z"));
    const QString file = chosen + QStringLiteral(".csv");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("x");
    old.close();
    // The scripted answers have to be queued before the call, since the dialogs take them while
    // RunCsvExport is running.
    data->Ui().QueueFileName(chosen);
    data->Ui().QueueYesNo(false);
    // Answering no makes the call return false and leaves the old content in place.
    EXPECT_FALSE(RunCsvExport(*dm, {DemoZakazka(), 0}));
    EXPECT_EQ(Read(file), QByteArray("x"));
    ASSERT_EQ(data->Ui().Texts(TScriptedUserInterface::TKind::Question).size(), 1);
    EXPECT_TRUE(data->Ui().Texts(TScriptedUserInterface::TKind::Question)[0].contains(
        QStringLiteral("z.csv")));

    // An order with only a name has no parts, so its export has no blocks to write.
    Exec(QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Prázdná')"));
    const int empty = Value(QStringLiteral("SELECT MAX(idZakazka) FROM kd_Zakazka")).toInt();
    data->Ui().QueueFileName(chosen);
    data->Ui().QueueYesNo(true);
    // An empty result still counts as done: the call returns true, the old file is replaced by an
    // empty one, and one warning tells the user.
    EXPECT_TRUE(RunCsvExport(*dm, {empty, 0}));
    EXPECT_EQ(Read(file), QByteArray());
    EXPECT_EQ(data->Ui().Texts(TScriptedUserInterface::TKind::Warning).size(), 1);
}
