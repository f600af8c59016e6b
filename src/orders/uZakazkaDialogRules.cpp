// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaDialogRules.h"

#include "data/uDMDatabase.h"

namespace {

// Turns the answers of the add and edit dialogs into either a failed check or a filled record
// call, and then runs that call on the data module. A check returns at the first rule that fails
// and gives an empty optional when all hold. The call builders copy the fields their operation
// needs, leave defaults in the rest, and return None or Rozmery when nothing is to be stored.
// RunZakazkaOp is the one function here that reaches the data module; the others work on plain
// values.
TDialogCheck Failure(const char *message, const char *control)
{
    return TDialogCheckFailure{QString::fromUtf8(message), QString::fromUtf8(control)};
}

} // namespace

TDialogCheck KorpusNovyCheck(const TKorpusNovyResult &result)
{
    // The order of the tests decides which control gets the focus: with no decor and a count of 0,
    // the decor is reported first.
    if (result.Dekor.isEmpty())
        return Failure("Vyplňte dekor korpusu!", "cbDekor");
    if (result.Pocet < 1)
        return Failure("Počet koprupů musí být minimálně 1!", "edPocet");
    return std::nullopt;
}

// Tests width, height and depth in that order. A width of 0.5 fails, while 1, the value the result
// starts with, passes.
TDialogCheck KorpusRozmeryCheck(const TKorpusNovyResult &result)
{
    // Sizes are kept in whole millimetres, where 0 means "not fixed": a size
    // below 1 (or a negative one) would be stored as nonsense or dropped unseen.
    if (result.Sirka < 1)
        return Failure("Musíte vyplnit šířku", "edSirka");
    if (result.Vyska < 1)
        return Failure("Musíte vyplnit výšku", "edVyska");
    if (result.Hloubka < 1)
        return Failure("Musíte vyplnit hloubku", "edHloubka");
    return std::nullopt;
}

TDialogCheck UzelNovyCheck(const TUzelNovyResult &result)
{
    // The evidence number is the one required entry; an empty decor or description passes.
    if (result.EvCislo.isEmpty())
        return Failure("Vyplňte evidenční číslo uzlu!", "cbEvCislo");
    return std::nullopt;
}

TDilecCheckSet DilecCheckSet(bool edit, int mode, bool uzel)
{
    // A node's part needs sizes in both adding and editing. Otherwise `mode` counts only when
    // adding: (edit false, mode 1) gives Rozmery, (edit true, mode 1) gives Dekor, and (edit
    // false, mode 0) gives Typ.
    if (uzel || (!edit && mode == 1))
        return TDilecCheckSet::Rozmery;
    return edit ? TDilecCheckSet::Dekor : TDilecCheckSet::Typ;
}

TDialogCheck DilecNovyCheck(TDilecCheckSet set, const TDilecNovyResult &result)
{
    switch (set) {
    case TDilecCheckSet::Rozmery:
        if (result.Pocet < 1)
            return Failure("Minimální počet musí být 1", "edPocet");
        if (result.Delka < 1)
            return Failure("Musíte vyplnit délku", "edDelka");
        if (result.Sirka < 1)
            return Failure("Musíte vyplnit šířku", "edSirka");
        if (result.Tloustka < 1)
            return Failure("Musíte vyplnit tloušťku", "edTloustka");
        // A part with typed sizes needs a decor too, so once the sizes pass the decor test
        // follows. The Typ set does not ask for a decor.
        [[fallthrough]];
    case TDilecCheckSet::Dekor:
        if (result.Dekor.isEmpty())
            return Failure("Musíte vyplnit dekor", "cbDekor");
        return std::nullopt;
    case TDilecCheckSet::Typ:
        if (result.Typ.isEmpty())
            return Failure("Musíte vybrat typ dílce", "DBDilceTyp");
        return std::nullopt;
    }
    return std::nullopt;
}

QString KorpusEvCisloText(bool prevodnikEmpty, const QString &evCislo, const QVariant &arconEvCislo)
{
    // With a filled converter there is no falling back to evCislo: a null value becomes an empty
    // text.
    return prevodnikEmpty ? evCislo : arconEvCislo.toString();
}

TZakazkaOpCall KorpusNovyCall(int idZakazkaList, const TKorpusNovyResult &result)
{
    TZakazkaOpCall call;
    call.Op = TZakazkaOp::KorpusAdd;
    call.Id = idZakazkaList;
    call.IdSource = result.IdKorpus;
    call.Dekor = result.Dekor;
    call.Pocet = result.Pocet;
    call.Sirka = result.Sirka;
    call.Vyska = result.Vyska;
    call.Hloubka = result.Hloubka;
    call.EvCislo = result.EvCislo;
    call.Databaze = result.Databaze;
    return call;
}

TZakazkaOpCall KorpusEditCall(int idZakazkaKorpus, TDialogAnswer answer,
    const TKorpusNovyResult &current, const TKorpusNovyResult &result, const QString &popis)
{
    TZakazkaOpCall call;
    call.Id = idZakazkaKorpus;
    if (answer == TDialogAnswer::Rozmery)
        call.Op = TZakazkaOp::Rozmery;
    // Cancel leaves the default None, and the size link returns Rozmery with just the key, so
    // other entries made in the dialog are not carried along.
    if (answer != TDialogAnswer::Ok)
        return call;
    call.Op = TZakazkaOp::KorpusUpdate;
    call.Dekor = result.Dekor;
    // Taken from the values before editing, so the update receives both the decor to replace and
    // its replacement.
    call.OldDekor = current.Dekor;
    call.EvCislo = result.EvCislo;
    call.Popis = popis;
    return call;
}

TZakazkaOpCall UzelNovyCall(int idZakazkaList, const TUzelNovyResult &result)
{
    TZakazkaOpCall call;
    call.Op = TZakazkaOp::UzelAdd;
    call.Id = idZakazkaList;
    call.EvCislo = result.EvCislo;
    call.Popis = result.Popis;
    return call;
}

TZakazkaOpCall UzelEditCall(
    int idZakazkaKorpus, bool ok, const TUzelNovyResult &current, const TUzelNovyResult &result)
{
    TZakazkaOpCall call;
    call.Id = idZakazkaKorpus;
    // The node dialog has no size link, so a plain yes or no is enough; a refusal returns None
    // with the key set.
    if (!ok)
        return call;
    call.Op = TZakazkaOp::KorpusUpdate;
    call.Dekor = result.Dekor;
    call.OldDekor = current.Dekor;
    call.EvCislo = result.EvCislo;
    call.Popis = result.Popis;
    return call;
}

TZakazkaOpCall DilecNovyCall(int idZakazkaKorpus, bool uzel, const TDilecNovyResult &result)
{
    TZakazkaOpCall call;
    call.Op = TZakazkaOp::DilecAdd;
    call.Id = idZakazkaKorpus;
    call.IdSource = result.IdDilce;
    // The result's sizes start at 1, so copying them for a catalogue part would pass 1 x 1 x 1
    // instead of the 0 that stands for the catalogue's own sizes.
    if (uzel) {
        call.Delka = result.Delka;
        call.Sirka = result.Sirka;
        call.Tloustka = result.Tloustka;
    }
    call.Typ = result.Typ;
    call.Pocet = result.Pocet;
    call.Databaze = result.Databaze;
    call.Dekor = result.Dekor;
    return call;
}

TZakazkaOpCall DilecEditCall(
    int idZakazkaKorpusDilce, bool uzel, TDialogAnswer answer, const TDilecNovyResult &result)
{
    TZakazkaOpCall call;
    call.Id = idZakazkaKorpusDilce;
    if (answer == TDialogAnswer::Rozmery)
        call.Op = TZakazkaOp::Rozmery;
    if (answer != TDialogAnswer::Ok)
        return call;
    // A catalogue carcass's part can change its decor only, so its sizes are not copied. Count and
    // kind in the result are ignored when editing.
    call.Op = uzel ? TZakazkaOp::DilecUpdate : TZakazkaOp::DilecDekorUpdate;
    call.Dekor = result.Dekor;
    if (uzel) {
        call.Delka = result.Delka;
        call.Sirka = result.Sirka;
        call.Tloustka = result.Tloustka;
    }
    return call;
}

int RunZakazkaOp(TDMDatabase &dm, const TZakazkaOpCall &call)
{
    switch (call.Op) {
    case TZakazkaOp::None:
    case TZakazkaOp::Rozmery:
        // Negative, so that it cannot be mistaken for the 0 of a finished update.
        return -1;
    case TZakazkaOp::KorpusAdd:
        return dm.ZakazkaKorpusAdd(call.Id, call.IdSource, call.Dekor, call.Pocet, call.Sirka,
            call.Vyska, call.Hloubka, call.EvCislo, call.Databaze);
    case TZakazkaOp::UzelAdd:
        return dm.ZakazkaUzelAdd(call.Id, call.EvCislo, QString(), call.Popis, false);
    case TZakazkaOp::DilecAdd:
        return dm.ZakazkaDilecAdd(call.Id, call.IdSource, call.Delka, call.Sirka, call.Tloustka,
            call.Typ, call.Pocet, call.Databaze, call.Dekor);
    case TZakazkaOp::KorpusUpdate:
        dm.ZakazkaKorpusUpdate(call.Id, call.Dekor, call.OldDekor, call.EvCislo, call.Popis);
        return 0;
    case TZakazkaOp::DilecUpdate:
        dm.ZakazkaDilecUpdate(call.Id, call.Dekor, call.Delka, call.Sirka, call.Tloustka);
        return 0;
    case TZakazkaOp::DilecDekorUpdate:
        dm.ZakazkaDilecDekorUpdate(call.Id, call.Dekor);
        return 0;
    }
    // Each enumerator returns above; this answers a value outside the enum as if there were no
    // operation.
    return -1;
}
