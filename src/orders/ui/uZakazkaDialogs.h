// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's modal dialogs for adding and editing carcasses, nodes
// and parts, as calls that hand back plain values. The window calls them
// through TZakazkaDialogs, so a test can answer in their place; the defaults
// are the Ask* functions below.
#pragma once

#include <QString>

#include <functional>

class QWidget;
class TDMDatabase;

// How a dialog with a link to the size dialog was closed.
enum class TDialogAnswer {
    Cancel,
    Ok,
    Rozmery, // closed through the width/height/depth or length/width/thickness link
};

// The catalogue carcass dialog, add and edit mode.
struct TKorpusNovyResult
{
    QString EvCislo;
    QString Dekor;
    int Pocet = 1;
    double Sirka = 1;
    double Vyska = 1;
    double Hloubka = 1;
    QString Databaze; // empty: the open (default) catalogue
    int IdKorpus = 0; // the catalogue carcass current when the dialog closed
};

// The node dialog, add and edit mode.
struct TUzelNovyResult
{
    QString EvCislo;
    QString Dekor;
    QString Popis;
};

// The part dialog, add and edit mode.
struct TDilecNovyResult
{
    int Pocet = 1;
    QString Databaze; // empty: the open (default) catalogue
    QString Dekor; // empty when none is chosen
    double Delka = 1;
    double Sirka = 1;
    double Tloustka = 1;
    int IdDilce = 0; // the catalogue part current when the dialog closed; 0 none
    QString EvCislo; // its evidence number; empty none
    QString Typ; // the chosen part-kind code; empty none
};

// Add mode: true on OK with the result filled. `idZakazkaList` is the sheet
// the carcass goes into.
bool AskKorpusNovy(QWidget *parent, TDMDatabase &dm, int idZakazkaList, TKorpusNovyResult &result);
// Edit mode: `current` carries the catalogue carcass key, evidence number,
// decor, count and sizes of the order carcass; `result` starts as a copy.
TDialogAnswer AskKorpusEdit(QWidget *parent, TDMDatabase &dm, const TKorpusNovyResult &current,
    TKorpusNovyResult &result);

bool AskUzelNovy(QWidget *parent, TDMDatabase &dm, TUzelNovyResult &result);
bool AskUzelEdit(QWidget *parent, TDMDatabase &dm, const TUzelNovyResult &current,
    TUzelNovyResult &result);

// `mode` 0 from the orders window, 1 a hand-made part of the cutting plan;
// `uzel` true when the part goes into a node (free sizes, a decor).
bool AskDilecNovy(QWidget *parent, TDMDatabase &dm, int mode, bool uzel, TDilecNovyResult &result);
// Edit mode: `current` carries the part's decor and stored sizes.
TDialogAnswer AskDilecEdit(QWidget *parent, TDMDatabase &dm, bool uzel,
    const TDilecNovyResult &current, TDilecNovyResult &result);

// The set the orders window calls; each member defaults to the function above.
struct TZakazkaDialogs
{
    std::function<bool(QWidget *, TDMDatabase &, int, TKorpusNovyResult &)> KorpusNovy =
        AskKorpusNovy;
    std::function<TDialogAnswer(
        QWidget *, TDMDatabase &, const TKorpusNovyResult &, TKorpusNovyResult &)>
        KorpusEdit = AskKorpusEdit;
    std::function<bool(QWidget *, TDMDatabase &, TUzelNovyResult &)> UzelNovy = AskUzelNovy;
    std::function<bool(QWidget *, TDMDatabase &, const TUzelNovyResult &, TUzelNovyResult &)>
        UzelEdit = AskUzelEdit;
    std::function<bool(QWidget *, TDMDatabase &, int, bool, TDilecNovyResult &)> DilecNovy =
        AskDilecNovy;
    std::function<TDialogAnswer(
        QWidget *, TDMDatabase &, bool, const TDilecNovyResult &, TDilecNovyResult &)>
        DilecEdit = AskDilecEdit;
};
