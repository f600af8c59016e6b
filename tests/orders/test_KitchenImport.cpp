// SPDX-License-Identifier: GPL-3.0-or-later
// Kitchen-planner files into the demo order: what the plan resolves, what one
// transaction writes, and that a failure anywhere leaves the sheet as it was.
#include "uKitchenImportFixture.h"

#include "base/uCodepage.h"
#include "base/uNumbers.h"
#include "db/uSqlite.h"
#include "orders/uKitchenImport.h"
#include "orders/uKitchenReader.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <set>

namespace {

using F = TKitchenFormat;

// Keeps the order of the notes, so comparing the result with a list checks their order and any
// repeats too.
std::vector<int> LineNumbers(const std::vector<TKitchenLineNote> &notes)
{
    std::vector<int> lines;
    for (const TKitchenLineNote &note : notes)
        lines.push_back(note.line);
    return lines;
}

// Gives the first note of the line, or an empty string when the line has none, so a missing note
// shows up as a failed comparison.
QString NoteOf(const std::vector<TKitchenLineNote> &notes, int line)
{
    for (const TKitchenLineNote &note : notes)
        if (note.line == line)
            return note.text;
    return {};
}

class KitchenImport : public OnEngines<KitchenImportTest>
{
protected:
    void SetUp() override
    {
        KitchenImportTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the converter rows would be written although the fixture is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The same converter number is entered twice with different catalogue carcasses, so a
        // single file line with K_DVA yields two carcasses.
        AddConverter(QStringLiteral("K_DVA"), QStringLiteral("SD-600"));
        AddConverter(QStringLiteral("K_DVA"), QStringLiteral("VD-600"));
    }
    // Taken before a write, this marks where the new rows begin: they have higher keys, and tests
    // address the n-th new row as the old maximum plus n.
    int MaxKorpus() const
    {
        return Value(QStringLiteral("SELECT MAX(idZakazkaKorpus) FROM kd_ZakazkaKorpus")).toInt();
    }
    // "EvCislo|Typ|sheet|catalogue|parts|decors" of the carcasses after `after`,
    // the decors in the order of their first part.
    QStringList NewCarcasses(int after) const
    {
        // COALESCE lets a node without a catalogue show as an empty column, as in
        // "Police|Police|1||5|Bílá,Buk". The last selected column is the key and serves only to
        // look up the decors.
        QSqlQuery query = ExecSql(Z(),
            QStringLiteral(
                "SELECT k.EvCislo, k.Typ, k.idZakazkaList, COALESCE(k.DbKorpus, ''),"
                " (SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce d WHERE d.idZakazkaKorpus = "
                "k.idZakazkaKorpus), k.idZakazkaKorpus"
                " FROM kd_ZakazkaKorpus k WHERE k.idZakazkaKorpus > ? ORDER BY k.idZakazkaKorpus"),
            {after});
        QStringList rows;
        while (query.next()) {
            QStringList values;
            // Only the first five columns go into the text; the sixth, the key, would differ from
            // run to run and spoil comparisons.
            for (int i = 0; i < 5; ++i)
                values << query.value(i).toString();
            values << Dekory(query.value(5).toInt()).join(QLatin1Char(','));
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Repeats are dropped here and not in the query, so each decor keeps the place of its first
    // part.
    QStringList Dekory(int idZakazkaKorpus) const
    {
        QSqlQuery query = ExecSql(Z(),
            QStringLiteral("SELECT Dekor FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"
                           " ORDER BY idZakazkaKorpusDilce"),
            {idZakazkaKorpus});
        QStringList dekory;
        while (query.next())
            if (!dekory.contains(query.value(0).toString()))
                dekory << query.value(0).toString();
        return dekory;
    }
};

KORVEL_ENGINES(KitchenImport);

TEST_P(KitchenImport, ArconFixtureResolvesEveryLine)
{
    const TKitchenImportPlan plan = Plan(F::ArCon, Fixture(QStringLiteral("arcon_kuchyne.csv")));
    // A failure stops the whole import, unlike a skipped line, which only leaves a note and lets
    // the others through.
    ASSERT_FALSE(plan.failure);
    // Entries are counted here, not pieces: the first one has a count of 2 and becomes two
    // carcasses only when written.
    ASSERT_EQ(plan.korpusy.size(), 4u);
    const TKitchenKorpus &sd = plan.korpusy[0];
    EXPECT_EQ(sd.line, 2);
    EXPECT_EQ(sd.katalogEvCislo, QStringLiteral("SD-600"));
    EXPECT_EQ(sd.count, 2);
    EXPECT_EQ(sd.dekor, QStringLiteral("Buk"));
    // A, B, C are width, depth and height.
    EXPECT_EQ(std::vector<double>({sd.sirka, sd.hloubka, sd.vyska}),
        std::vector<double>({600, 560, 720}));
    // Upper-case Czech group, number found through the converter without regard to case.
    EXPECT_EQ(plan.korpusy[1].katalogEvCislo, QStringLiteral("HD-600"));
    // The plan keeps both numbers: evCislo as the file spells it, which is what gets stored, and
    // katalogEvCislo as the converter resolved it.
    EXPECT_EQ(plan.korpusy[1].evCislo, QStringLiteral("k_hd60"));
    EXPECT_EQ(plan.korpusy[1].dekor, QStringLiteral("Třešeň"));
    // One converter number, two carcasses; the empty decor becomes "neznámý".
    EXPECT_EQ(plan.korpusy[2].katalogEvCislo, QStringLiteral("SD-600"));
    EXPECT_EQ(plan.korpusy[3].katalogEvCislo, QStringLiteral("VD-600"));
    EXPECT_EQ(plan.korpusy[3].line, 4);
    EXPECT_EQ(plan.korpusy[3].dekor, QStringLiteral("neznámý"));
    EXPECT_EQ(LineNumbers(plan.warnings), std::vector<int>{4});

    ASSERT_EQ(plan.uzly.size(), 1u);
    const TKitchenUzel &police = plan.uzly[0];
    EXPECT_EQ(police.evCislo, QStringLiteral("Police"));
    // A shelf node from ArCon is always a new one; looking for an existing node is left to the
    // Cabinet format.
    EXPECT_FALSE(police.reuse);
    ASSERT_EQ(police.dilce.size(), 2u);
    EXPECT_DOUBLE_EQ(police.dilce[0].delka, 562.5);
    EXPECT_EQ(police.dilce[0].count, 3);
    EXPECT_EQ(police.dilce[0].popis, QStringLiteral("Police do výklenku"));
    EXPECT_EQ(police.dilce[0].dekor, QStringLiteral("Bílá"));
    // The line without its trailing ";" keeps its count of 2.
    EXPECT_DOUBLE_EQ(police.dilce[1].delka, 800.5);
    EXPECT_DOUBLE_EQ(police.dilce[1].sirka, 280);
    EXPECT_EQ(police.dilce[1].count, 2);

    EXPECT_EQ(LineNumbers(plan.skipped), std::vector<int>({1, 7, 8, 9, 10}));
    EXPECT_EQ(NoteOf(plan.skipped, 7), QStringLiteral("skupina „Dvířka“ se neimportuje"));
    EXPECT_EQ(NoteOf(plan.skipped, 8),
        QStringLiteral("Korpus s evidenčním číslo NEZNÁMÉ-1 nebyl nalezen v databáze!"));
    EXPECT_EQ(NoteOf(plan.skipped, 9), QStringLiteral("Rozměr 600x560 nelze přečíst!"));
    EXPECT_TRUE(NoteOf(plan.skipped, 10).startsWith(QStringLiteral("Počet kusů 0")));
    // Numbers not found in the catalogue are also gathered on their own, in the file's spelling,
    // beside the note on the line.
    EXPECT_EQ(plan.unknownNumbers, QStringList{QStringLiteral("NEZNÁMÉ-1")});
}

TEST_P(KitchenImport, ArconWritesCarcassesAndOnePoliceNodePerRun)
{
    // The new keys are worked out from this: the carcasses take before + 1 to before + 5 and the
    // Police node before + 6.
    const int before = MaxKorpus();
    const QByteArray file = Fixture(QStringLiteral("arcon_kuchyne.csv"));
    const TKitchenImportReport report = TKitchenImport(*dm).Write(Plan(F::ArCon, file));
    ASSERT_FALSE(report.Failed()) << report.failure.toStdString();
    EXPECT_TRUE(report.written);
    // A count of 2 gives two equal carcass rows, while the shelf pieces, 3 and 2, become five
    // parts of one node. The node is written after the carcasses and has no catalogue.
    const QStringList expected = {QStringLiteral("SD-600|SD-600|1|Demo|6|Buk"),
        QStringLiteral("SD-600|SD-600|1|Demo|6|Buk"),
        QStringLiteral("k_hd60|HD-600|1|Demo|7|Třešeň"),
        QStringLiteral("K_DVA|SD-600|1|Demo|6|neznámý"),
        QStringLiteral("K_DVA|VD-600|1|Demo|9|neznámý"),
        QStringLiteral("Police|Police|1||5|Bílá,Buk")};
    EXPECT_EQ(NewCarcasses(before), expected);
    // The wall carcass asked 800 wide where its parts give 600: shifted by 200.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT SirkaRelativ || '/' || SirkaAbsolut FROM kd_ZakazkaKorpus"
                             " WHERE idZakazkaKorpus = ?"),
            {before + 3})
            .toString(),
        QStringLiteral("200/800"));
    const int police = before + 6;
    // A count of 3 is stored as three part rows, not as one row with a quantity, so all three must
    // carry the same sizes and number.
    EXPECT_EQ(
        Value(QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"
                             " AND Typ = 'P' AND Delka = 562.5 AND Sirka = 300 AND Tloustka = 18"
                             " AND EvCislo = 'PL1' AND Uzivatelsky = 1"),
            {police})
            .toInt(),
        3);
    // Four carcass entries, the node and its two part groups, one line each.
    EXPECT_EQ(report.created.size(), 7) << Lines(report.created).toStdString();
    EXPECT_TRUE(report.created.contains(
        QStringLiteral("Uzel „Police“ (Police), klíč %1: nový").arg(police)));

    // A second run makes a second Police node and copies everything again.
    ASSERT_TRUE(TKitchenImport(*dm).Write(Plan(F::ArCon, file)).written);
    // Starting from before + 6 leaves out the six rows of the first run, so only what the second
    // run added is compared.
    EXPECT_EQ(NewCarcasses(before + 6), expected);
}

TEST_P(KitchenImport, EncodingsAndLineEndsReadAlike)
{
    // The last line has neither a closing ";" nor a line end, so its count of 2 depends on the end
    // of the text closing the field. Třešeň and Ořech hold letters that a wrong encoding would
    // spoil.
    const QString text = QStringLiteral(
        "Horní "
        "korpusy;1;HD-600;Skříňka;600x300x720;Třešeň;1;\nPolice;2;P;Polička;500x280x18;Ořech;2");
    const QByteArray utf8 = text.toUtf8();
    const std::pair<const char *, QByteArray> files[] = {
        {"UTF-8", utf8},
        {"UTF-8 BOM", QByteArray("\xEF\xBB\xBF") + utf8},
        {"windows-1250 LF", EncodeCp1250(text)},
        {"windows-1250 CR LF", EncodeCp1250Lines(text, TLineBreak::CrLf)},
        {"windows-1250 CR", EncodeCp1250Lines(text, TLineBreak::Cr)},
    };
    // The name is printed with each failure to tell which of the five byte forms went wrong.
    for (const auto &[name, content] : files) {
        const TKitchenImportPlan plan = Plan(F::ArCon, content);
        ASSERT_EQ(plan.korpusy.size(), 1u) << name;
        EXPECT_EQ(plan.korpusy[0].dekor, QStringLiteral("Třešeň")) << name;
        ASSERT_EQ(plan.uzly.size(), 1u) << name;
        ASSERT_EQ(plan.uzly[0].dilce.size(), 1u) << name;
        EXPECT_EQ(plan.uzly[0].dilce[0].dekor, QStringLiteral("Ořech")) << name;
        EXPECT_EQ(plan.uzly[0].dilce[0].count, 2) << name;
        EXPECT_TRUE(plan.skipped.empty()) << name;
    }
}

TEST_P(KitchenImport, CabinetNodesAreReusedWithinAndAcrossImports)
{
    SetDoplnky();
    const QByteArray file = Fixture(QStringLiteral("cabinet_doplnky.csv"));
    const TKitchenImportPlan plan = Plan(F::Cabinet, file);
    // A Cabinet node is named from the description and the material, joined by " - ". Lines with
    // the same name share one node whatever their case and blanks.
    ASSERT_EQ(plan.uzly.size(), 2u);
    EXPECT_EQ(plan.uzly[0].evCislo, QStringLiteral("Deska u okna - Lamino"));
    EXPECT_EQ(plan.uzly[0].typ, QStringLiteral("Pracovní deska"));
    // -1 means that the sheet has no such node yet; otherwise this holds the key of the node that
    // will take the parts.
    EXPECT_EQ(plan.uzly[0].existing, -1);
    ASSERT_EQ(plan.uzly[0].dilce.size(), 2u); // line 2 differs only in case and blanks
    EXPECT_DOUBLE_EQ(plan.uzly[0].dilce[1].delka, 1200.5);
    const TKitchenDilec &sokl = plan.uzly[1].dilce.at(0);
    EXPECT_EQ(plan.uzly[1].evCislo, QStringLiteral("Sokl přední - DTD"));
    // "18,5" under the Czech locale, and the material after the last ";" is read.
    EXPECT_DOUBLE_EQ(sokl.tloustka, 18.5);
    EXPECT_EQ(sokl.material, QStringLiteral("DTD"));
    EXPECT_EQ(sokl.dekor, QStringLiteral("Buk"));
    EXPECT_EQ(LineNumbers(plan.skipped), std::vector<int>({4, 5, 6}));
    EXPECT_EQ(NoteOf(plan.skipped, 6), QStringLiteral("Rozměr 18x5 nelze přečíst!"));

    const int before = MaxKorpus();
    ASSERT_TRUE(TKitchenImport(*dm).Write(plan).written);
    // Counts the part rows under one node.
    const auto parts = [this](int node) {
        return Value(
            QStringLiteral("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
            {node})
            .toInt();
    };
    EXPECT_EQ(MaxKorpus(), before + 2);
    EXPECT_EQ(parts(before + 1), 2);
    EXPECT_EQ(parts(before + 2), 1);
    EXPECT_EQ(Value(QStringLiteral("SELECT Popis FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"),
                  {before + 1})
                  .toString(),
        QStringLiteral("Systémem vytvořený korpus pro import z Cabinet"));

    // The second import finds both nodes and only adds parts to them.
    const TKitchenImportPlan again = Plan(F::Cabinet, file);
    // The nodes are looked up when the plan is made. The file therefore has to be planned again
    // after the first write; the earlier plan would still say -1.
    EXPECT_EQ(again.uzly.at(0).existing, before + 1);
    EXPECT_EQ(again.uzly.at(1).existing, before + 2);
    const TKitchenImportReport report = TKitchenImport(*dm).Write(again);
    ASSERT_TRUE(report.written);
    EXPECT_EQ(MaxKorpus(), before + 2);
    // Parts are added and not matched against those already there: 2 + 2 in the first node and 1 +
    // 1 in the second, with no new node.
    EXPECT_EQ(parts(before + 1), 4);
    EXPECT_EQ(parts(before + 2), 2);
    EXPECT_TRUE(report.created.contains(
        QStringLiteral("Uzel „Sokl přední - DTD“ (Sokl), klíč %1: stávající").arg(before + 2)))
        << Lines(report.created).toStdString();
}

TEST_P(KitchenImport, ACabinetNodeIsStoredLiterallyAndFoundAgainWithoutRegardToCzechCase)
{
    SetDoplnky();
    // Quotes, a backslash, % and _ have a meaning in SQL strings or LIKE patterns. The name must
    // come back from the database character by character.
    const QString line =
        QStringLiteral("Pracovní deska;1;PD1;Deska „ř“ 'L' \\ 50%_;1800;600;38;Dub;Lamino;");
    ASSERT_TRUE(TKitchenImport(*dm).Write(Plan(F::Cabinet, line.toUtf8())).written);
    const int node = MaxKorpus();
    EXPECT_EQ(
        Value(QStringLiteral("SELECT EvCislo FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"),
            {node})
            .toString(),
        QStringLiteral("Deska „ř“ 'L' \\ 50%_ - Lamino"));
    // The whole line goes to upper case, group and material included, and ř becomes Ř. An
    // ASCII-only comparison would miss the node.
    const TKitchenImportPlan upper = Plan(F::Cabinet, line.toUpper().toUtf8());
    ASSERT_EQ(upper.uzly.size(), 1u);
    EXPECT_EQ(upper.uzly[0].existing, node);
    // Another letter is another node, wildcards match nothing else.
    for (const QString &other : {QString(line).replace(QStringLiteral("ř"), QStringLiteral("r")),
             QString(line).replace(QStringLiteral("50%_"), QStringLiteral("50xy"))}) {
        // These lines are only planned, not written, so the node stored above stays the only one
        // they could match.
        const TKitchenImportPlan plan = Plan(F::Cabinet, other.toUtf8());
        ASSERT_EQ(plan.uzly.size(), 1u);
        EXPECT_EQ(plan.uzly[0].existing, -1) << other.toStdString();
    }
}

TEST_P(KitchenImport, AFailingWriteOnLine3RollsBackLines1And2)
{
    // The number resolves to a real catalogue carcass, so planning succeeds and the refusal set up
    // next is met only while writing.
    AddConverter(QStringLiteral("CHYBA"), QStringLiteral("HD-600"));
    RefuseKorpus(QStringLiteral("CHYBA"), QStringLiteral("zkušební chyba"));
    const QByteArray file = QStringLiteral("Spodní korpusy;;SD-600;;600x560x720;Buk;1;\n"
                                           "Spodní korpusy;;k_vd60;;600x560x2000;Buk;2;\n"
                                           "Horní korpusy;;CHYBA;;600x300x720;Buk;1;\n"
                                           "Police;;P;Police;500x280x18;Buk;1;\n")
                                .toUtf8();
    // Taken before planning, so the comparison after the failure also shows that planning changes
    // nothing.
    const QStringList before = Snapshot();
    const TKitchenImportPlan plan = Plan(F::ArCon, file);
    // With a failure already in the plan the write would stop at once, and no rollback would be
    // exercised.
    ASSERT_FALSE(plan.failure);
    const TKitchenImportReport failed = TKitchenImport(*dm).Write(plan);
    EXPECT_TRUE(failed.Failed());
    EXPECT_FALSE(failed.written);
    EXPECT_TRUE(failed.failure.startsWith(QStringLiteral("Řádek 3: ")))
        << failed.failure.toStdString();
    EXPECT_TRUE(failed.failure.contains(QStringLiteral("zkušební chyba")));
    // The report must not list rows that the rollback has removed again.
    EXPECT_TRUE(failed.created.isEmpty());
    EXPECT_TRUE(Lines(failed.Lines()).contains(QStringLiteral("nic nebylo zapsáno")));
    EXPECT_EQ(Snapshot(), before);

    // Once the cause is gone the same file imports once, without leftovers of the failure.
    AllowKorpusy();
    // Read again after the rollback, so the comparison does not depend on whether the database
    // reuses the keys of the undone rows.
    const int last = MaxKorpus();
    ASSERT_TRUE(TKitchenImport(*dm).Write(Plan(F::ArCon, file)).written);
    EXPECT_EQ(NewCarcasses(last),
        QStringList({QStringLiteral("SD-600|SD-600|1|Demo|6|Buk"),
            QStringLiteral("k_vd60|VD-600|1|Demo|9|Buk"),
            QStringLiteral("k_vd60|VD-600|1|Demo|9|Buk"),
            QStringLiteral("CHYBA|HD-600|1|Demo|7|Buk"),
            QStringLiteral("Police|Police|1||1|Buk")}));
    // Five rows for four carcasses and the node, then their parts: 6 for SD-600, 9 for each of the
    // two VD-600, 7 for HD-600 and 1 shelf. That is 37 more entries, and anything left from the
    // failed run would raise the number.
    EXPECT_EQ(Snapshot().size(), before.size() + 5 + 6 + 9 + 9 + 7 + 1);
}

TEST_P(KitchenImport, ACarcassWithoutPartsFailsTheWholeImport)
{
    // A catalogue carcass with a header but no parts. The file calls it "prazdny", so it is found
    // only by ignoring case, and the import then fails for the missing parts and not for an
    // unknown number.
    Catalogue(
        QStringLiteral("INSERT INTO kd_Korpus (EvCislo, Popis) VALUES ('PRAZDNY', 'Bez dílců')"));
    const QByteArray file = QStringLiteral("Spodní korpusy;;SD-600;;600x560x720;Buk;1;\n"
                                           "Spodní korpusy;;prazdny;;600x560x720;Buk;1;\n"
                                           "Police;;P;Police;500x280x18;Buk;1;\n")
                                .toUtf8();
    const QStringList before = Snapshot();
    const TKitchenImportPlan plan = Plan(F::ArCon, file);
    // Known at planning time, before anything is written. It must end the test when absent,
    // because the line is read from it next.
    ASSERT_TRUE(plan.failure);
    EXPECT_EQ(plan.failure->line, 2);
    // Both reports are made before the loop starts, so the snapshot compared after it covers the
    // preview and the write together.
    for (const TKitchenImportReport &report :
        {TKitchenImport(*dm).Preview(plan), TKitchenImport(*dm).Write(plan)}) {
        EXPECT_TRUE(report.Failed());
        EXPECT_FALSE(report.written);
        EXPECT_TRUE(report.failure.startsWith(QStringLiteral("Řádek 2: Neexistují žádný dílce")))
            << report.failure.toStdString();
        EXPECT_TRUE(report.created.isEmpty());
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(KitchenImport, PreviewWritesNothingAndListsWhatWriteCreates)
{
    const QByteArray file = Fixture(QStringLiteral("arcon_kuchyne.csv"));
    const QStringList before = Snapshot();
    const TKitchenImportReport preview = TKitchenImport(*dm).Preview(Plan(F::ArCon, file));
    EXPECT_FALSE(preview.written);
    EXPECT_EQ(Snapshot(), before);
    // The file is planned anew on the same state of the sheet, since the preview has changed
    // nothing.
    const TKitchenImportReport written = TKitchenImport(*dm).Write(Plan(F::ArCon, file));
    // Has to stop the test when the sizes differ, because the loop uses one index for both lists.
    ASSERT_EQ(preview.created.size(), written.created.size());
    // The same lines, the written ones with their new keys.
    for (qsizetype i = 0; i < preview.created.size(); ++i) {
        QString withoutKey = written.created[i];
        // Cuts the key out with the comma before it: "Uzel „Police“ (Police), klíč 12: nový"
        // becomes "Uzel „Police“ (Police): nový", which is how the preview puts it.
        withoutKey.remove(QRegularExpression(QStringLiteral(",? klíč \\d+")));
        EXPECT_EQ(withoutKey, preview.created[i]);
    }
    EXPECT_EQ(preview.skipped.size(), written.skipped.size());
}

TEST_P(KitchenImport, NothingAcceptedGivesTheClosingMessageAndWritesNothing)
{
    SetDoplnky();
    const QStringList before = Snapshot();
    // The sizes and the count are readable, so the line is refused for its group alone.
    const QByteArray arcon = QStringLiteral("Dvířka;;D;;400x700x18;Buk;1;\n").toUtf8();
    const TKitchenImportReport a = TKitchenImport(*dm).Write(Plan(F::ArCon, arcon));
    // An import with nothing accepted is not a failure: it ends with a closing message, which
    // differs by format and comes last in the report.
    EXPECT_EQ(a.closing, KitchenNothingMessage(F::ArCon));
    EXPECT_TRUE(a.closing.startsWith(
        QStringLiteral("V načteném .CSV souboru není sortiment korpusů a polic.")));
    EXPECT_FALSE(a.written);
    EXPECT_EQ(a.Lines().last(), a.closing);
    // Cabinet gives the three sizes in separate fields and the material last, while ArCon has them
    // in one field with the count last.
    const QByteArray cabinet = QStringLiteral("Dvířka;;D;Dvířka;400;700;18;Buk;DTD;\n").toUtf8();
    const TKitchenImportReport c = TKitchenImport(*dm).Write(Plan(F::Cabinet, cabinet));
    EXPECT_EQ(c.closing, KitchenNothingMessage(F::Cabinet));
    EXPECT_FALSE(c.written);
    // One comparison covers both writes, as nothing is expected to change in between.
    EXPECT_EQ(Snapshot(), before);
}

TEST_P(KitchenImport, BadSizesAndCountsAreSkippedWithTheirReason)
{
    struct TCase
    {
        const char *line;
        const char *reason; // start of the reason; empty: accepted
    };
    // Two kinds of refusal must stay apart. A size that cannot be read, such as four numbers or
    // 0,0, gives "Rozměr"; a readable number out of range, such as a height of 72000 or a shelf
    // 250 thick, gives "Hodnota". An empty count is accepted, while an empty number is not.
    const TCase cases[] = {
        {"Spodní korpusy;;SD-600;;600x560x720;Buk;1;", ""},
        {"Spodní korpusy;;SD-600;;600x560x720;Buk;;", ""},
        {"Spodní korpusy;;SD-600;;600x560x720x18;Buk;1;", "Rozměr 600x560x720x18 nelze přečíst!"},
        {"Spodní korpusy;;SD-600;;600x560x72000;Buk;1;", "Hodnota"},
        {"Spodní korpusy;;SD-600;;600x560x720;Buk;100000;", "Počet kusů 100000"},
        {"Spodní korpusy;;SD-600;;600x560x720;Buk;dva;", "Počet kusů dva"},
        {"Spodní korpusy;;;;600x560x720;Buk;1;", "chybí evidenční číslo"},
        {"Police;;P;;500x280x0,0;Buk;1;", "Rozměr 500x280x0,0"},
        {"Police;;P;;500x280x250;Buk;1;", "Hodnota"},
        {"Spodní korpusy;;SD-600;;600 mm x 560 mm x 720 mm;Buk;1;", ""},
    };
    for (const TCase &c : cases) {
        const TKitchenImportPlan plan = Plan(F::ArCon, QByteArray(c.line));
        const QString reason = QString::fromUtf8(c.reason);
        if (reason.isEmpty()) {
            EXPECT_TRUE(plan.skipped.empty()) << c.line;
            EXPECT_TRUE(plan.Accepted()) << c.line;
        } else {
            // Has to stop the test unless there is exactly one note, because the first one is read
            // next.
            ASSERT_EQ(plan.skipped.size(), 1u) << c.line;
            EXPECT_EQ(plan.skipped[0].line, 1);
            EXPECT_TRUE(plan.skipped[0].text.startsWith(reason))
                << plan.skipped[0].text.toStdString();
            EXPECT_FALSE(plan.Accepted()) << c.line;
        }
    }
}

TEST_P(KitchenImport, AFortyLineKitchenListImportsInOneStepAndAccountsForEveryLine)
{
    // Eight kinds of line, five accepted and three refused: a group that is not imported, the
    // unknown number XX and a size of only two numbers. Every %1 is replaced by the line number,
    // also where it stands twice.
    const char *const kinds[] = {
        "Spodní korpusy;%1;SD-600;Skříňka;600x560x720;Buk;1;",
        "Horní korpusy;%1;K_HD60;;800x300x720;Buk;2;",
        "Police;%1;PL%1;Police;562,5x300x18;Bílá;1;",
        "Spodní korpusy;%1;k_vd60;Vysoká;600x560x2000;Bílá;1",
        "Dvířka;%1;D;;400x700x18;Buk;1;",
        "Spodní korpusy;%1;XX;;600x560x720;Buk;1;",
        "Police;%1;PL;Police;562x300;Buk;1;",
        "Horní korpusy;%1;HD-600;;600x300x720;Buk;1;",
    };
    QStringList lines;
    for (int line = 1; line <= 40; ++line)
        lines << QString::fromUtf8(kinds[(line - 1) % 8]).arg(line);
    const int before = MaxKorpus();
    const TKitchenImportPlan plan =
        Plan(F::ArCon, EncodeCp1250Lines(lines.join(QLatin1Char('\n')), TLineBreak::CrLf));
    const TKitchenImportReport report = TKitchenImport(*dm).Write(plan);
    ASSERT_TRUE(report.written) << report.failure.toStdString();
    // Every line is either created or skipped with its reason, none twice.
    std::set<int> accounted;
    for (const QString &created : report.created) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("řádek (\\d+)")).match(created);
        // The entry for the Police node names no line, because several lines share it, and is
        // passed over here. Carcass and part entries do name theirs.
        if (m.hasMatch()) {
            // insert gives false in second when the number is already in the set, so a line
            // reported twice fails here.
            EXPECT_TRUE(accounted.insert(m.captured(1).toInt()).second) << created.toStdString();
        }
    }
    for (const TKitchenLineNote &skipped : report.skipped)
        EXPECT_TRUE(accounted.insert(skipped.line).second) << skipped.line;
    EXPECT_EQ(accounted.size(), 40u);
    // Three refused kinds with five lines each; the other 25 lines are the created ones.
    EXPECT_EQ(report.skipped.size(), 15u);
    // Five lines of each kind: 1 + 2 + 1 + 1 carcasses each time, and one shelf node.
    EXPECT_EQ(MaxKorpus(), before + 26);
    EXPECT_EQ(Value(QStringLiteral(
                        "SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
                  {before + 26})
                  .toInt(),
        5);
}

TEST_P(KitchenImport, ACarcassThatCannotBeResizedIsWarnedAboutOnlyWhenAskedAnotherSize)
{
    // Posun = 0 marks the carcass as one that may not change size. Other catalogue carcasses keep
    // their setting, which the third line relies on.
    Catalogue(QStringLiteral("UPDATE kd_Korpus SET Posun = 0 WHERE EvCislo = 'HD-600'"));
    // The first line asks for 800 wide where the carcass has 600, the second asks for exactly the
    // size it has, and the third changes a carcass that may be resized. Only the first is a reason
    // to warn.
    const TKitchenImportPlan plan = Plan(F::ArCon,
        QStringLiteral("Horní korpusy;;HD-600;;800x303x720;Buk;1;\n"
                       "Horní korpusy;;HD-600;;600x303x720;Buk;1;\n"
                       "Spodní korpusy;;SD-600;;800x560x720;Buk;1;\n")
            .toUtf8());
    // The warned line is still accepted: the carcass is imported at its own size.
    ASSERT_EQ(plan.korpusy.size(), 3u);
    EXPECT_EQ(LineNumbers(plan.warnings), std::vector<int>{1});
    // The file gives width, depth and height, but the message gives width, height and depth, so
    // 303 moves from second place to last.
    EXPECT_EQ(NoteOf(plan.warnings, 1),
        QStringLiteral("korpus HD-600 nemá povolenou změnu rozměru; zůstane 600 × 720 × 303 mm, "
                       "rozměr ze souboru se nepoužije"));
}

TEST_P(KitchenImport, AMissingSheetIsRefused)
{
    // The constructor itself throws for an unknown sheet, before it is given any file content.
    EXPECT_THROW(TKitchenReader(*dm, F::ArCon, 999), EKorvelError);
}

} // namespace
