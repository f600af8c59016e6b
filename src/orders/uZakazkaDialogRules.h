// SPDX-License-Identifier: GPL-3.0-or-later
// What the add and edit dialogs of the orders window decide without widgets:
// the checks on OK (message and the control to focus, first failure wins),
// the evidence number the carcass dialog shows for a catalogue row, and which
// record operation of the data module a dialog's answer leads to.
#pragma once

#include "uZakazkaDialogValues.h"

#include <QString>
#include <QVariant>

#include <optional>

class TDMDatabase;

struct TDialogCheckFailure
{
    QString Message;
    QString Control; // objectName of the control that gets the focus
};
using TDialogCheck = std::optional<TDialogCheckFailure>;

TDialogCheck KorpusNovyCheck(const TKorpusNovyResult &result);
// The carcass dialog's typed sizes, checked only while the user can type them.
TDialogCheck KorpusRozmeryCheck(const TKorpusNovyResult &result);
TDialogCheck UzelNovyCheck(const TUzelNovyResult &result);

// The part dialog checks the sizes (a hand-made part or a node's part), only the
// decor (editing a catalogue carcass's part) or only the kind (adding one).
enum class TDilecCheckSet { Rozmery, Dekor, Typ };
TDilecCheckSet DilecCheckSet(bool edit, int mode, bool uzel);
TDialogCheck DilecNovyCheck(TDilecCheckSet set, const TDilecNovyResult &result);

// The carcass dialog's evidence number for a catalogue row: the row's own
// designation while the converter table is empty, else its ArCon number
// (empty for a carcass the converter does not know).
QString KorpusEvCisloText(
    bool prevodnikEmpty, const QString &evCislo, const QVariant &arconEvCislo);

enum class TZakazkaOp {
    None, // cancelled: nothing to call
    KorpusAdd, // ZakazkaKorpusAdd
    UzelAdd, // ZakazkaUzelAdd
    DilecAdd, // ZakazkaDilecAdd
    KorpusUpdate, // ZakazkaKorpusUpdate
    DilecUpdate, // ZakazkaDilecUpdate
    DilecDekorUpdate, // ZakazkaDilecDekorUpdate
    Rozmery, // nothing stored; the window opens the size dialog on the row
};

// One call of a record operation with its arguments.
struct TZakazkaOpCall
{
    TZakazkaOp Op = TZakazkaOp::None;
    int Id = 0; // sheet (adding a carcass or node), order carcass (a part, an update), part
    int IdSource = 0; // catalogue carcass or part
    QString Dekor;
    QString OldDekor;
    QString EvCislo;
    QString Typ;
    QString Popis;
    QString Databaze;
    int Pocet = 1;
    double Delka = 0;
    double Sirka = 0;
    double Vyska = 0;
    double Hloubka = 0;
    double Tloustka = 0;
};

TZakazkaOpCall KorpusNovyCall(int idZakazkaList, const TKorpusNovyResult &result);
// `popis` is the order carcass's description, kept as it is.
TZakazkaOpCall KorpusEditCall(int idZakazkaKorpus, TDialogAnswer answer,
    const TKorpusNovyResult &current, const TKorpusNovyResult &result, const QString &popis);
TZakazkaOpCall UzelNovyCall(int idZakazkaList, const TUzelNovyResult &result);
TZakazkaOpCall UzelEditCall(
    int idZakazkaKorpus, bool ok, const TUzelNovyResult &current, const TUzelNovyResult &result);
// A catalogue carcass's part takes the catalogue part's own sizes (0 passed),
// a node's part the sizes entered.
TZakazkaOpCall DilecNovyCall(int idZakazkaKorpus, bool uzel, const TDilecNovyResult &result);
TZakazkaOpCall DilecEditCall(
    int idZakazkaKorpusDilce, bool uzel, TDialogAnswer answer, const TDilecNovyResult &result);

// Runs the call on the data module: the new key for an add, 0 for an update,
// -1 when there is no record operation (None, Rozmery). Raises EKorvelError.
int RunZakazkaOp(TDMDatabase &dm, const TZakazkaOpCall &call);
