// SPDX-License-Identifier: GPL-3.0-or-later
// The add and edit dialogs' rules: the checks on OK with their messages and
// focus, the evidence number a catalogue row suggests, and which record
// operation each answer leads to, then run on a real orders database.
#include "uKatalogFixture.h"

#include "orders/uZakazkaDialogRules.h"

#include <functional>

namespace {

// The check is kept as a function so that it runs in the loop, under its row's trace, and not
// while the table is being built.
struct CheckCase
{
    const char *name;
    std::function<TDialogCheck()> check;
    const char *message; // nullptr: passes
    // Name of the control that should get the focus. It is read only when a message is expected,
    // so passing rows leave it nullptr.
    const char *control;
};

// Sets only the decor and the count, the two fields the carcass rows vary. The text goes through
// UTF-8 because the literals in this file hold Czech letters.
TKorpusNovyResult Korpus(const char *dekor, int pocet)
{
    TKorpusNovyResult r;
    r.Dekor = QString::fromUtf8(dekor);
    r.Pocet = pocet;
    return r;
}

// Starts from a valid decor and count, so a failure in a size row can come only from the three
// sizes.
TKorpusNovyResult KorpusSize(double sirka, double vyska, double hloubka)
{
    TKorpusNovyResult r = Korpus("Buk", 1);
    r.Sirka = sirka;
    r.Vyska = vyska;
    r.Hloubka = hloubka;
    return r;
}

// The three sizes are neighbouring doubles, so a swapped pair still compiles: the order is length,
// width, thickness. The default empty kind counts as nothing chosen, and the catalogue key and
// database name are left for the caller to fill in.
TDilecNovyResult Dilec(
    int pocet, double delka, double sirka, double tloustka, const char *dekor, const char *typ = "")
{
    TDilecNovyResult r;
    r.Pocet = pocet;
    r.Delka = delka;
    r.Sirka = sirka;
    r.Tloustka = tloustka;
    r.Dekor = QString::fromUtf8(dekor);
    r.Typ = QString::fromUtf8(typ);
    return r;
}

// Only the first failing field is reported, and rows with several wrong fields pin down which one
// that is. Each row of the "sizes" group corrects one more field than the row before it, so the
// expected message moves from count to length, width, thickness and decor.
TEST(ZakazkaDialogRules, ChecksOnOkInTheirOrderWithMessageAndFocus)
{
    using S = TDilecCheckSet;
    // The lower limit for a size is 1, not just above zero: a height of 0.4 and a length of 0.5
    // are refused, while a part of 1 x 1 x 1 passes. A negative size is refused with the same
    // message as a missing one.
    const std::vector<CheckCase> cases = {
        {"carcass ok", [] { return KorpusNovyCheck(Korpus("Buk", 1)); }, nullptr, nullptr},
        {"carcass without decor, count 0: decor first",
            [] { return KorpusNovyCheck(Korpus("", 0)); }, "Vyplňte dekor korpusu!", "cbDekor"},
        {"carcass count 0", [] { return KorpusNovyCheck(Korpus("Buk", 0)); },
            "Počet koprupů musí být minimálně 1!", "edPocet"},
        {"carcass sizes ok", [] { return KorpusRozmeryCheck(KorpusSize(900, 720, 560)); }, nullptr,
            nullptr},
        {"carcass negative width, all wrong: width first",
            [] { return KorpusRozmeryCheck(KorpusSize(-900, 0, -1)); }, "Musíte vyplnit šířku",
            "edSirka"},
        {"carcass height below 1", [] { return KorpusRozmeryCheck(KorpusSize(900, 0.4, 560)); },
            "Musíte vyplnit výšku", "edVyska"},
        {"carcass negative depth", [] { return KorpusRozmeryCheck(KorpusSize(900, 720, -560)); },
            "Musíte vyplnit hloubku", "edHloubka"},
        {"node without number",
            [] {
                // Decor and description are filled in here, so only the missing number can cause
                // the message.
                return UzelNovyCheck({"", "Buk", "Uzel"});
            },
            "Vyplňte evidenční číslo uzlu!", "cbEvCislo"},
        {"node without decor passes",
            [] {
                // The reverse of the row above: the number alone is enough for a node.
                return UzelNovyCheck({"U1", "", ""});
            },
            nullptr, nullptr},
        {"sizes: all wrong, count first",
            [] { return DilecNovyCheck(S::Rozmery, Dilec(0, 0, 0, 0, "")); },
            "Minimální počet musí být 1", "edPocet"},
        {"sizes: length", [] { return DilecNovyCheck(S::Rozmery, Dilec(1, 0.5, 0, 0, "")); },
            "Musíte vyplnit délku", "edDelka"},
        {"sizes: width", [] { return DilecNovyCheck(S::Rozmery, Dilec(1, 1, 0, 0, "")); },
            "Musíte vyplnit šířku", "edSirka"},
        {"sizes: thickness", [] { return DilecNovyCheck(S::Rozmery, Dilec(1, 1, 1, 0, "")); },
            "Musíte vyplnit tloušťku", "edTloustka"},
        {"sizes: decor", [] { return DilecNovyCheck(S::Rozmery, Dilec(1, 1, 1, 1, "")); },
            "Musíte vyplnit dekor", "cbDekor"},
        {"sizes ok", [] { return DilecNovyCheck(S::Rozmery, Dilec(1, 1, 1, 1, "Buk")); }, nullptr,
            nullptr},
        {"decor only: sizes and count not checked",
            [] { return DilecNovyCheck(S::Dekor, Dilec(0, 0, 0, 0, "")); }, "Musíte vyplnit dekor",
            "cbDekor"},
        {"decor only ok", [] { return DilecNovyCheck(S::Dekor, Dilec(0, 0, 0, 0, "Buk")); },
            nullptr, nullptr},
        {"kind: nothing chosen, decor and sizes not checked",
            [] { return DilecNovyCheck(S::Typ, Dilec(0, 0, 0, 0, "")); }, "Musíte vybrat typ dílce",
            "DBDilceTyp"},
        {"kind chosen", [] { return DilecNovyCheck(S::Typ, Dilec(1, 0, 0, 0, "", "L")); }, nullptr,
            nullptr},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty result means that the check passed; otherwise it carries the message and the
        // control's name.
        const TDialogCheck failure = c.check();
        // Has to come before the comparisons below, which would otherwise read a null message and
        // an empty result.
        if (!c.message) {
            EXPECT_FALSE(failure.has_value());
            continue;
        }
        // Asserted, not just expected, because the next lines dereference the result. A failure
        // here ends the test, and the rows after it do not run.
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->Message, QString::fromUtf8(c.message));
        EXPECT_EQ(failure->Control, QString::fromUtf8(c.control));
    }
}

// A node's part gets the full size check in every row, whatever the mode and whether it is added
// or edited. Without a node, mode 0 asks for the kind when adding and for the decor when editing.
TEST(ZakazkaDialogRules, PartDialogChecksFollowModeAndNode)
{
    struct Case
    {
        bool edit;
        int mode;
        bool uzel;
        TDilecCheckSet expected;
    };
    const Case cases[] = {
        {false, 0, false, TDilecCheckSet::Typ}, // a part of a catalogue carcass
        {false, 0, true, TDilecCheckSet::Rozmery}, // a node's part
        {false, 1, false, TDilecCheckSet::Rozmery}, // hand-made part of the cutting plan
        {false, 1, true, TDilecCheckSet::Rozmery},
        {true, 0, false, TDilecCheckSet::Dekor}, // editing a catalogue carcass's part
        {true, 0, true, TDilecCheckSet::Rozmery}, // editing a node's part
    };
    // The rows have no names, so the three inputs are printed to tell which one failed.
    for (const Case &c : cases)
        EXPECT_EQ(DilecCheckSet(c.edit, c.mode, c.uzel), c.expected)
            << c.edit << " " << c.mode << " " << c.uzel;
}

// The first argument decides alone. When true, the carcass's own number is used even if the
// converter has one; when false, only the converter's value counts, and a null value gives an
// empty text instead of falling back to the own number.
TEST(ZakazkaDialogRules, EvidenceNumberFollowsConverterOrOwnNumber)
{
    EXPECT_EQ(KorpusEvCisloText(true, "SD-600", QVariant()), "SD-600");
    EXPECT_EQ(KorpusEvCisloText(true, "SD-600", "K_SD60"), "SD-600");
    EXPECT_EQ(KorpusEvCisloText(false, "SD-600", "K_SD60"), "K_SD60");
    // A carcass the converter does not know gets no number.
    EXPECT_EQ(KorpusEvCisloText(false, "SD-600", QVariant()), "");
}

// No database is used here. Each answer is turned into a call, and its fields are compared one by
// one, so a value that should not have been passed on shows up as well as one that is missing.
TEST(ZakazkaDialogRules, EachAnswerLeadsToItsRecordOperation)
{
    TKorpusNovyResult korpus;
    korpus.EvCislo = "K_SD60";
    korpus.Dekor = "Buk";
    korpus.Pocet = 2;
    korpus.Sirka = 900;
    korpus.Vyska = 720;
    korpus.Hloubka = 560;
    korpus.Databaze = "Druhy";
    korpus.IdKorpus = 3;
    // Differs from the edited carcass only in decor, so the old decor (Olše) and the new one (Buk)
    // cannot be mistaken for each other in the expected call.
    TKorpusNovyResult shown = korpus;
    shown.Dekor = "Olše";
    const TUzelNovyResult uzel{"U1", "Buk", "Uzel"};
    const TUzelNovyResult uzelOld{"U0", "Olše", "Starý"};
    // Filled in a lambda called on the spot, so the part can stay const although two fields are
    // set after the helper returns.
    const TDilecNovyResult dilec = [] {
        TDilecNovyResult r = Dilec(3, 800, 40, 18, "Buk", "L");
        r.IdDilce = 7;
        r.Databaze = "Druhy";
        return r;
    }();

    struct Case
    {
        const char *name;
        TZakazkaOpCall call;
        TZakazkaOp op;
        // For an added record this is the parent it goes under (list 11, carcass 8); for an edit
        // it is the edited record itself (5, 6, 9).
        int id;
        // Catalogue key of the source carcass (3) or part (7). It is 0 for nodes and for edits,
        // which copy nothing from a catalogue.
        int idSource;
        QString dekor, oldDekor, evCislo, typ, popis, databaze;
        // Stays 1 in the edit rows although the answers hold 2 carcasses or 3 parts: an edit does
        // not pass the count on.
        int pocet;
        double a, b, c; // Sirka/Vyska/Hloubka for carcasses, Delka/Sirka/Tloustka for parts
    };
    using O = TZakazkaOp;
    // Cancel and the size link keep the record's id but drop every value of the answer. A part
    // added to a catalogue carcass goes out with sizes 0 although the answer holds 800 x 40 x 18,
    // while the same answer for a node keeps them.
    const std::vector<Case> cases = {
        {"new carcass", KorpusNovyCall(11, korpus), O::KorpusAdd, 11, 3, "Buk", "", "K_SD60", "",
            "", "Druhy", 2, 900, 720, 560},
        {"carcass edited", KorpusEditCall(5, TDialogAnswer::Ok, shown, korpus, "Popis"),
            O::KorpusUpdate, 5, 0, "Buk", "Olše", "K_SD60", "", "Popis", "", 1, 0, 0, 0},
        {"carcass edit to its size dialog",
            KorpusEditCall(5, TDialogAnswer::Rozmery, shown, korpus, "Popis"), O::Rozmery, 5, 0, "",
            "", "", "", "", "", 1, 0, 0, 0},
        {"carcass edit cancelled", KorpusEditCall(5, TDialogAnswer::Cancel, shown, korpus, "P"),
            O::None, 5, 0, "", "", "", "", "", "", 1, 0, 0, 0},
        {"new node", UzelNovyCall(11, uzel), O::UzelAdd, 11, 0, "", "", "U1", "", "Uzel", "", 1, 0,
            0, 0},
        {"node edited", UzelEditCall(6, true, uzelOld, uzel), O::KorpusUpdate, 6, 0, "Buk", "Olše",
            "U1", "", "Uzel", "", 1, 0, 0, 0},
        {"node edit cancelled", UzelEditCall(6, false, uzelOld, uzel), O::None, 6, 0, "", "", "",
            "", "", "", 1, 0, 0, 0},
        {"part of a carcass: catalogue sizes", DilecNovyCall(8, false, dilec), O::DilecAdd, 8, 7,
            "Buk", "", "", "L", "", "Druhy", 3, 0, 0, 0},
        {"part of a node: entered sizes", DilecNovyCall(8, true, dilec), O::DilecAdd, 8, 7, "Buk",
            "", "", "L", "", "Druhy", 3, 800, 40, 18},
        {"carcass part edited: decor only", DilecEditCall(9, false, TDialogAnswer::Ok, dilec),
            O::DilecDekorUpdate, 9, 0, "Buk", "", "", "", "", "", 1, 0, 0, 0},
        {"node part edited: decor and sizes", DilecEditCall(9, true, TDialogAnswer::Ok, dilec),
            O::DilecUpdate, 9, 0, "Buk", "", "", "", "", "", 1, 800, 40, 18},
        {"part edit to its size dialog", DilecEditCall(9, false, TDialogAnswer::Rozmery, dilec),
            O::Rozmery, 9, 0, "", "", "", "", "", "", 1, 0, 0, 0},
        {"part edit cancelled", DilecEditCall(9, true, TDialogAnswer::Cancel, dilec), O::None, 9, 0,
            "", "", "", "", "", "", 1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TZakazkaOpCall &call = c.call;
        EXPECT_EQ(call.Op, c.op);
        EXPECT_EQ(call.Id, c.id);
        EXPECT_EQ(call.IdSource, c.idSource);
        EXPECT_EQ(call.Dekor, c.dekor);
        EXPECT_EQ(call.OldDekor, c.oldDekor);
        EXPECT_EQ(call.EvCislo, c.evCislo);
        EXPECT_EQ(call.Typ, c.typ);
        EXPECT_EQ(call.Popis, c.popis);
        EXPECT_EQ(call.Databaze, c.databaze);
        EXPECT_EQ(call.Pocet, c.pocet);
        // Sirka belongs to both sets of sizes: it is the first value for a carcass and the second
        // for a part. The added node part thus compares 800 with Delka, 40 with Sirka and 18 with
        // Tloustka. Every other operation, the decor-only edit included, is compared by the
        // carcass set.
        const bool part = c.op == O::DilecAdd || c.op == O::DilecUpdate;
        EXPECT_EQ(part ? call.Delka : call.Sirka, c.a);
        EXPECT_EQ(part ? call.Sirka : call.Vyska, c.b);
        EXPECT_EQ(part ? call.Tloustka : call.Hloubka, c.c);
    }
}

// The calls run on the data module: what each stores in the orders database.
TEST_F(KatalogTest, RunCallsStoreWhatTheDialogsAnswered)
{
    const int list = ListId();
    TKorpusNovyResult korpus;
    korpus.EvCislo = "K_SD60";
    korpus.Dekor = "Buk";
    korpus.Pocet = 1;
    korpus.Sirka = 900;
    korpus.Vyska = 720;
    korpus.Hloubka = 560;
    korpus.IdKorpus = 1;
    korpus.Databaze = "Druhy";
    // Adding returns the key of the new record, and the steps below build on it, which is why the
    // test stops if it is not positive.
    const int carcass = RunZakazkaOp(*dm, KorpusNovyCall(list, korpus));
    ASSERT_GT(carcass, 0);
    // The answer above gives no type, so this text has to come from the catalogue row with key 1.
    EXPECT_EQ(
        Value("SELECT Typ FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?", {carcass}), "SK-800");
    EXPECT_EQ(Value("SELECT DbKorpus FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?", {carcass}),
        "Druhy");
    // The width is stored as the difference from the parts' own width, not as the entered 900.
    EXPECT_EQ(
        Value("SELECT SirkaRelativ FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?", {carcass}),
        100); // 900 wanted, 800 from the second catalogue's parts

    // A part of that carcass takes the catalogue part's own sizes.
    TDilecNovyResult dilec = Dilec(2, 5, 5, 5, "Buk", "X");
    // The entered 5 x 5 x 5 is deliberately unlike the catalogue's 800 x 40 x 18, so the query
    // below can tell which sizes were stored.
    dilec.IdDilce = listaId;
    dilec.Databaze = "Druhy";
    const int part = RunZakazkaOp(*dm, DilecNovyCall(carcass, false, dilec));
    ASSERT_GT(part, 0);
    // A count of 2 is stored as two rows, not as one row with a quantity. The kind X separates
    // them from parts the carcass may have brought along itself. The key returned above belongs to
    // one of the two.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"
                    " AND idDilce = ? AND Typ = 'X' AND Delka = 800 AND Sirka = 40"
                    " AND Tloustka = 18",
                  {carcass, listaId}),
        2);

    // The decor edit of the carcass changes only the parts with the old decor.
    Exec("UPDATE kd_ZakazkaKorpusDilce SET Dekor = 'Olše' WHERE idZakazkaKorpusDilce = ?", {part});
    // The old decor in the call is Buk. The part just changed to Olše does not match it and must
    // be skipped, while the parts still in Buk turn to Dub.
    TKorpusNovyResult shown = korpus;
    TKorpusNovyResult edited = korpus;
    edited.Dekor = "Dub";
    edited.EvCislo = "K_NEW";
    // A successful edit returns 0, unlike an add, which returns a key, and unlike -1 for an answer
    // that stores nothing.
    EXPECT_EQ(RunZakazkaOp(*dm, KorpusEditCall(carcass, TDialogAnswer::Ok, shown, edited, "P")), 0);
    EXPECT_EQ(
        Value("SELECT Dekor FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?", {part}),
        "Olše");
    // All parts of the carcass but the one in Olše must have changed, including the second row of
    // the pair added above.
    EXPECT_EQ(Value("SELECT COUNT(*) FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"
                    " AND Dekor = 'Dub'",
                  {carcass}),
        Value(
            "SELECT COUNT(*) - 1 FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?", {carcass}));
    EXPECT_EQ(Value("SELECT EvCislo FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?", {carcass}),
        "K_NEW");

    // Only the decor of a carcass's part changes, sizes stay.
    TDilecNovyResult changed = Dilec(1, 1, 1, 1, "Javor");
    // The answer carries sizes of 1, but the part does not belong to a node, so only Javor may
    // reach the row.
    EXPECT_EQ(RunZakazkaOp(*dm, DilecEditCall(part, false, TDialogAnswer::Ok, changed)), 0);
    // Joining decor and length checks both at once. SQLite writes a real number with its decimal
    // part when it is joined to text, hence 800.0.
    EXPECT_EQ(Value("SELECT Dekor || '/' || Delka FROM kd_ZakazkaKorpusDilce"
                    " WHERE idZakazkaKorpusDilce = ?",
                  {part}),
        "Javor/800.0");

    // A node and its hand-sized part.
    const int node = RunZakazkaOp(*dm, UzelNovyCall(list, {"U7", "Buk", "Uzel sedm"}));
    ASSERT_GT(node, 0);
    // A node has no catalogue type. COALESCE is needed because joining a NULL would make the whole
    // text NULL and hide the number and the description.
    EXPECT_EQ(Value("SELECT EvCislo || '/' || Popis || '/' || COALESCE(Typ, '') FROM"
                    " kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?",
                  {node}),
        "U7/Uzel sedm/");
    TDilecNovyResult hand = Dilec(1, 612, 333, 19, "Buk");
    // Any part that meets the condition will do: a node's part is stored with the entered sizes,
    // so the catalogue's own do not matter here.
    hand.IdDilce = DruhyValue("SELECT idDilce FROM kd_Dilce WHERE Orientace > 0 LIMIT 1").toInt();
    hand.Databaze = "Druhy";
    // The node flag is what makes the entered 612 x 333 x 19 count, in contrast to the carcass
    // part above.
    const int handPart = RunZakazkaOp(*dm, DilecNovyCall(node, true, hand));
    EXPECT_EQ(Value("SELECT Delka || '/' || Sirka || '/' || Tloustka FROM kd_ZakazkaKorpusDilce"
                    " WHERE idZakazkaKorpusDilce = ?",
                  {handPart}),
        "612.0/333.0/19.0");
    // Only the length changes; the same answer is then used for the edit, where a node's part
    // takes its sizes along with the decor.
    hand.Delka = 700;
    EXPECT_EQ(RunZakazkaOp(*dm, DilecEditCall(handPart, true, TDialogAnswer::Ok, hand)), 0);
    EXPECT_EQ(
        Value("SELECT Delka FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?", {handPart}),
        700.0);

    // The size link and Storno store nothing.
    const QVariant before = Value("SELECT group_concat(Dekor || Delka) FROM kd_ZakazkaKorpusDilce");
    // The answer holds Javor and a length of 1, neither of which this part has, so storing it by
    // mistake would alter the text taken before.
    EXPECT_EQ(
        RunZakazkaOp(*dm, DilecEditCall(handPart, true, TDialogAnswer::Rozmery, changed)), -1);
    EXPECT_EQ(
        RunZakazkaOp(*dm, KorpusEditCall(carcass, TDialogAnswer::Cancel, shown, korpus, "")), -1);
    // Decor and length of all parts are joined into one text, so a change to any row is noticed,
    // not only to the two records named in the calls.
    EXPECT_EQ(Value("SELECT group_concat(Dekor || Delka) FROM kd_ZakazkaKorpusDilce"), before);
}

} // namespace
