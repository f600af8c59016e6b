// SPDX-License-Identifier: GPL-3.0-or-later
// Catalogue record operations over a catalogue database alone: copies with the
// " - kopie" suffix, cascading deletes, a catalogue part put into a carcass, the
// part-kind rename and code check, rollback on failure.
#include "catalogue/uKorpusRecords.h"
#include "common/uRecordsFixture.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"

#include <QSqlQuery>

// Runs on each database engine. K() is the catalogue and Z() the orders; the record operations get
// the catalogue alone.
class KorpusRecordsTest : public OnEngines<RecordsTest>
{
protected:
    void Open() override
    {
        RecordsTest::Open();
        // Built after the base has opened the databases, because it is given the catalogue
        // connection.
        records = std::make_unique<TKorpusRecords>(K());
    }
    void Close() override
    {
        // Released before the base closes the databases, so that it does not outlive the
        // connection it was given.
        records.reset();
        RecordsTest::Close();
    }
    std::unique_ptr<TKorpusRecords> records;
};

// With a carcass in the catalogue and a sheet in the orders.
class KorpusRecordsAddTest : public KorpusRecordsTest
{
protected:
    void SetUp() override
    {
        KorpusRecordsTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would run on databases that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        korpus = AddKorpus(K());
        list = AddList(AddZakazka());
    }
    // Both keys stay 0 until SetUp has filled them.
    int korpus = 0;
    int list = 0;
};

KORVEL_ENGINES(KorpusRecordsTest);
// A derived fixture is a suite of its own for the test framework and does not inherit the engines
// of its base, so it is registered separately.
KORVEL_ENGINES(KorpusRecordsAddTest);

// The quote, semicolon and dashes in the number would break a statement built by pasting text;
// they must come through the copy unchanged, with only the suffix added.
TEST_P(KorpusRecordsTest, CatalogueRowCopiesGetTheSuffix)
{
    const int dilec = AddDilec(K(), QStringLiteral("Polička 'A'; --"), 600.5, 300, 18);
    const int copy = records->DilecCopy(dilec);
    ASSERT_GT(copy, dilec);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?"), {copy})
                  .toString(),
        QStringLiteral("Polička 'A'; -- - kopie"));
    // Row leaves out the columns listed here. The number is the one that must differ, so the
    // remaining columns can be compared as a whole.
    const QStringList ev{QStringLiteral("EvCislo")};
    EXPECT_EQ(
        Row(K(), "kd_Dilce", "idDilce", copy, ev), Row(K(), "kd_Dilce", "idDilce", dilec, ev));

    const int korpus = AddKorpus(K());
    // AddKorpus brings five parts, and the smallest key is the first of them, the left side.
    const int part =
        Value(K(), QStringLiteral("SELECT MIN(idKorpusDilce) FROM kd_KorpusDilce")).toInt();
    const int partCopy = records->KorpusDilecCopy(part);
    EXPECT_EQ(
        Value(K(), QStringLiteral("SELECT EvCislo FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
            {partCopy})
            .toString(),
        QStringLiteral("Bok levý - kopie"));
    EXPECT_EQ(Row(K(), "kd_KorpusDilce", "idKorpusDilce", partCopy, ev),
        Row(K(), "kd_KorpusDilce", "idKorpusDilce", part, ev));
    // The shape is binary, so it is compared as bytes with the sample, not as text.
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT Shape FROM kd_KorpusDilce WHERE idKorpusDilce = ?"),
                  {partCopy})
                  .toByteArray(),
        SampleShape());
    // Five parts and one copy make six, which shows that the copy stays in the carcass of its
    // original.
    EXPECT_EQ(
        Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {korpus}), 6);
    // An unknown key gives -1 and no exception, and adds no row: the two parts counted are the
    // original and its first copy.
    EXPECT_EQ(records->DilecCopy(9999), -1);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_Dilce")), 2);
    // The busy state is raised and lowered in pairs; a depth other than zero would leave the user
    // interface waiting.
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_P(KorpusRecordsTest, KorpusCopySuffixesTheCarcassNotItsParts)
{
    const int korpus = AddKorpus(K(), QStringLiteral("S60"));
    // A second carcass with parts of its own, so that a copy taking parts without regard to their
    // carcass would be noticed.
    AddKorpus(K(), QStringLiteral("Jiný"));
    const int copy = records->KorpusCopy(korpus);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?"), {copy})
                  .toString(),
        QStringLiteral("S60 - kopie"));
    const QStringList without{QStringLiteral("EvCislo")};
    EXPECT_EQ(Row(K(), "kd_Korpus", "idKorpus", copy, without),
        Row(K(), "kd_Korpus", "idKorpus", korpus, without));
    // Makes one text per part in key order, so comparing two lists also checks that the copy keeps
    // the order. The shape goes in as hex because it is binary.
    const auto parts = [&](int id) {
        QStringList texts;
        QSqlQuery q = ExecSql(K(),
            QStringLiteral("SELECT EvCislo, Typ, Orientace, Delka, Shape"
                           " FROM kd_KorpusDilce WHERE idKorpus = ? ORDER BY idKorpusDilce"),
            {id});
        while (q.next())
            texts << QStringLiteral("%1/%2/%3/%4/%5")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(),
                             QString::fromLatin1(q.value(4).toByteArray().toHex()));
        return texts;
    };
    EXPECT_EQ(parts(copy), parts(korpus));
    // The explicit count guards against two empty lists passing as equal.
    EXPECT_EQ(parts(copy).size(), 5);
    // A missing carcass is reported as -1, as it is for a single part.
    EXPECT_EQ(records->KorpusCopy(9999), -1);
}

// A number as long as its column allows keeps the suffix in the copy and is cut
// before it, alike on every engine (a server refuses a longer text).
TEST_P(KorpusRecordsTest, CopyOfAFullLengthNumberFitsItsColumn)
{
    // Eight characters seven times make 56, cut to the 50 the column holds.
    const QString full = QStringLiteral("Skříňka ").repeated(7).left(50);
    // The suffix has eight characters, so 42 of the original remain and the copy is again exactly
    // 50 long. Cutting after adding the suffix would lose it.
    const QString expected = full.left(50 - 8) + QStringLiteral(" - kopie");
    const int korpus = AddKorpus(K(), full);
    const int dilec = AddDilec(K(), full, 600, 300, 18);
    const int copy = records->KorpusCopy(korpus);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Korpus WHERE idKorpus = ?"), {copy})
                  .toString(),
        expected);
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?"),
                  {records->DilecCopy(dilec)})
                  .toString(),
        expected);
    // Shorter numbers are not cut.
    EXPECT_EQ(Value(K(), QStringLiteral("SELECT EvCislo FROM kd_Dilce WHERE idDilce = ?"),
                  {records->DilecCopy(AddDilec(K(), QStringLiteral("Police"), 600, 300, 18))})
                  .toString(),
        QStringLiteral("Police - kopie"));
}

TEST_P(KorpusRecordsTest, KorpusCopyFailureLeavesCatalogueAsBefore)
{
    const int korpus = AddKorpus(K());
    // Five parts are there already, so two copies fit below the limit of seven. By then the new
    // carcass and those two parts have been written and must all be undone.
    FailInsertAfter(K(), QStringLiteral("kd_KorpusDilce"), 7); // the third copied part fails
    const QString before = Dump(K());
    EXPECT_THROW(records->KorpusCopy(korpus), EKorvelError);
    // The whole catalogue is compared, so a leftover carcass without its parts would show as well.
    EXPECT_EQ(Dump(K()), before);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

TEST_P(KorpusRecordsTest, KorpusDeleteTakesItsPartsOnly)
{
    const int a = AddKorpus(K(), QStringLiteral("A"));
    const int b = AddKorpus(K(), QStringLiteral("B"));
    records->KorpusDelete(a);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_Korpus")), 1);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {a}), 0);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus = ?"), {b}), 5);
    // The parts of the first carcass are gone, so the largest key belongs to the second one; five
    // parts less one leave four.
    const int part =
        Value(K(), QStringLiteral("SELECT MAX(idKorpusDilce) FROM kd_KorpusDilce")).toInt();
    records->KorpusDilecDelete(part);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce")), 4);
}

TEST_P(KorpusRecordsTest, FailedKorpusDeleteRollsBack)
{
    // The refusal sits on the carcass table, not on the parts. Should the parts be deleted first,
    // they have to come back when the carcass cannot go.
    CreateRefusingTrigger(K(), QStringLiteral("no_delete"), QStringLiteral("BEFORE DELETE"),
        QStringLiteral("kd_Korpus"), QStringLiteral("ne"));
    AddKorpus(K());
    const QString katalogBefore = Dump(K());
    // The only carcass in a fresh database has key 1.
    EXPECT_THROW(records->KorpusDelete(1), EKorvelError);
    EXPECT_EQ(Dump(K()), katalogBefore);
}

TEST_P(KorpusRecordsAddTest, KorpusDilecAddCopiesTheCataloguePart)
{
    const int dilec = AddDilec(K(), QStringLiteral("Polička"), 600.5, 300, 18);
    const int id = records->KorpusDilecAdd(korpus, dilec, QStringLiteral("L"));
    // One query asks for all the values at once. The carcass and the kind L come from the call,
    // while the sizes and the texts come from the catalogue part, whose key is kept as well.
    EXPECT_EQ(
        Count(K(), QStringLiteral("kd_KorpusDilce"),
            QStringLiteral("idKorpusDilce = ? AND idKorpus = ? AND idDilce = ? AND Typ = 'L' AND "
                           "Orientace = 12"
                           " AND Delka = 600.5 AND Sirka = 300 AND Tloustka = 18 AND DelkaPosun = 1"
                           " AND SirkaPosun = 0 AND EvCislo = 'Polička' AND Popis = 'Popis dílce'"
                           " AND Material = 'DTD'"),
            {id, korpus, dilec}),
        1);
    const QString before = Dump(K());
    // The text is shown to the user and names the missing key. The check must come before anything
    // is written, or be undone, as the dump below has to match.
    ExpectMessage([&] { records->KorpusDilecAdd(korpus, 999, QStringLiteral("L")); },
        QStringLiteral("Dílec s id [999] v databázi neexistuje!"));
    EXPECT_EQ(Dump(K()), before);
}

// The new code comes first and the old one second. The old code is matched without regard to
// letter case, and only parts in the catalogue follow the rename.
TEST_P(KorpusRecordsAddTest, DilceTypRenameFollowsInCatalogueOnly)
{
    const int zk = AddZakazkaKorpus(list);
    AddZakazkaDilec(zk, {{"Typ", "X"}});
    // One part gets the small letter and another the capital, so two renamed parts prove that both
    // spellings were found.
    ExecSql(K(), QStringLiteral("UPDATE kd_KorpusDilce SET Typ = 'x' WHERE EvCislo = 'Police'"));
    ExecSql(K(), QStringLiteral("UPDATE kd_KorpusDilce SET Typ = 'X' WHERE EvCislo = 'Záda'"));
    records->DilceTypRename(QStringLiteral("Y"), QStringLiteral("X"));
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("Typ = 'Y'")), 2);
    EXPECT_EQ(Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("Typ = 'B'")), 2);
    // The part in the order keeps its X: orders are not touched by a rename in the catalogue.
    EXPECT_EQ(Count(Z(), QStringLiteral("kd_ZakazkaKorpusDilce"), QStringLiteral("Typ = 'X'")), 1);
    // A server holds no more than the code's one letter.
    const QString hostile = GetParam() == TEngine::Sqlite ? kHostile : QStringLiteral("'");
    // The two parts now hold Y, and the small y finds them again. The quote must be stored as
    // plain text.
    records->DilceTypRename(hostile, QStringLiteral("y"));
    EXPECT_EQ(
        Count(K(), QStringLiteral("kd_KorpusDilce"), QStringLiteral("Typ = ?"), {hostile}), 2);
}

// The second argument is the key of the row being edited, which may keep its own code; 0 stands
// for a new row, which has none to keep.
TEST_P(KorpusRecordsTest, DilceTypKodUniqueIgnoresCaseAndTheEditedRow)
{
    const int idB =
        Value(K(), QStringLiteral("SELECT idDilceTyp FROM kd_DilceTyp WHERE Kod = 'B'")).toInt();
    const int idL = Insert(
        K(), QStringLiteral("kd_DilceTyp"), {{"Kod", QStringLiteral("ř")}, {"Popis", "Řezaný"}});
    EXPECT_FALSE(records->DilceTypKodUnique(QStringLiteral("b"), 0));
    // The edited row is another one, so the code B is taken, although the same code is free for
    // the row that holds it.
    EXPECT_FALSE(records->DilceTypKodUnique(QStringLiteral("B"), idL));
    EXPECT_TRUE(records->DilceTypKodUnique(QStringLiteral("b"), idB));
    EXPECT_FALSE(records->DilceTypKodUnique(QStringLiteral("Ř"), 0)); // beyond ASCII
    EXPECT_TRUE(records->DilceTypKodUnique(QStringLiteral("X"), 0));
    // Bound as a value, this text is just a code nobody uses, and the count below shows that the
    // table is still there.
    EXPECT_TRUE(records->DilceTypKodUnique(QStringLiteral("'); DROP TABLE kd_DilceTyp;--"), 0));
    EXPECT_EQ(Count(K(), QStringLiteral("kd_DilceTyp")), 8);
}

// The converter rows an import offers for the ArCon numbers it did not know.
class PrevodnikAddTest : public KorpusRecordsTest
{
protected:
    void SetUp() override
    {
        KorpusRecordsTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The number is held with blanks around it and in mixed case, so new numbers have to be
        // compared with it trimmed and without regard to case.
        Insert(K(), QStringLiteral("kd_Prevodnik"),
            {{"ArconEvCislo", QStringLiteral(" Šuple-1 ")}, {"KorpusEvCislo", "S60"}});
    }
    // Gives one text per row in the order of insertion. A null carcass number is written as a
    // marker, since it would otherwise look the same as an empty one.
    QStringList Rows() const
    {
        QStringList rows;
        QSqlQuery query = ExecSql(K(),
            QStringLiteral("SELECT ArconEvCislo, COALESCE(KorpusEvCislo, '<null>'), Poznamka"
                           " FROM kd_Prevodnik ORDER BY idPrevodnik"));
        while (query.next())
            rows << QStringList{query.value(0).toString(), query.value(1).toString(),
                query.value(2).toString()}
                        .join(QLatin1Char('|'));
        return rows;
    }
};

KORVEL_ENGINES(PrevodnikAddTest);

// Of the five numbers two are new: the first K-9 is trimmed and added, the second is a repeat,
// šUPLE-1 is held already and the blank one is skipped.
TEST_P(PrevodnikAddTest, AddsOneRowWithoutACarcassPerNumberNotYetHeld)
{
    const QString poznamka = QStringLiteral("Doplněno při importu 'x'); DROP TABLE kd_Korpus; --");
    // Held already in another case (also beyond A–Z), repeated, blank, hostile.
    const QStringList added = records->PrevodnikAdd(
        {QStringLiteral(" K-9 "), QStringLiteral("šUPLE-1"), QStringLiteral("k-9"),
            QStringLiteral("  "), QStringLiteral("A'; DELETE FROM kd_Prevodnik; --")},
        poznamka);
    // The numbers added are returned in the order given and in the spelling met first, so the
    // caller can tell the user what was filled in.
    EXPECT_EQ(added, (QStringList{"K-9", "A'; DELETE FROM kd_Prevodnik; --"}));
    EXPECT_EQ(Rows(),
        (QStringList{QStringLiteral(" Šuple-1 |S60|"), QStringLiteral("K-9|<null>|") + poznamka,
            QStringLiteral("A'; DELETE FROM kd_Prevodnik; --|<null>|") + poznamka}));
    // Only converter rows are added; which carcass belongs to a number is left open, hence the
    // null.
    EXPECT_EQ(Count(K(), QStringLiteral("kd_Korpus")), 0);
    // A second offer of the same numbers adds nothing.
    EXPECT_TRUE(records->PrevodnikAdd({QStringLiteral("K-9")}, poznamka).isEmpty());
    // The row from SetUp and the two added ones.
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}

// The same matching rules as for adding: the first number is held in another case, N1 loses its
// blank, n1 repeats it and the null text is passed over.
TEST_P(PrevodnikAddTest, MissingNumbersAreTrimmedAndListedOnce)
{
    EXPECT_EQ(records->PrevodnikMissing({QStringLiteral("ŠUPLE-1"), QStringLiteral(" N1"),
                  QStringLiteral("n1"), QString()}),
        QStringList{QStringLiteral("N1")});
}

TEST_P(PrevodnikAddTest, FailingInsertAddsNothing)
{
    // The row from SetUp counts as the first and N1 as the second, so N2 fails and the N1 already
    // inserted must be taken back.
    FailInsertAfter(K(), QStringLiteral("kd_Prevodnik"), 2);
    const QString before = Dump(K());
    EXPECT_THROW(
        records->PrevodnikAdd({QStringLiteral("N1"), QStringLiteral("N2")}, {}), EKorvelError);
    EXPECT_EQ(Dump(K()), before);
    EXPECT_EQ(data->Ui().BusyDepth(), 0);
}
