// SPDX-License-Identifier: GPL-3.0-or-later
// The orders window's modal dialogs for adding and editing carcasses, nodes
// and parts, as calls that hand back plain values. The window calls them
// through TZakazkaDialogs, so a test can answer in their place; the defaults
// are the Ask* functions below.
#pragma once

#include "orders/uZakazkaDialogValues.h"

#include <QString>

#include <functional>

class QWidget;
class TDMDatabase;

// Add mode: true on OK with the result filled. `idZakazkaList` is the sheet
// the carcass goes into.
bool AskKorpusNovy(QWidget *parent, TDMDatabase &dm, int idZakazkaList, TKorpusNovyResult &result);
// Edit mode: `current` carries the catalogue carcass key, evidence number,
// decor, count and sizes of the order carcass, and in `Databaze` its DbKorpus
// (the dialog shows the carcass in that catalogue only); `result` starts as a copy.
TDialogAnswer AskKorpusEdit(
    QWidget *parent, TDMDatabase &dm, const TKorpusNovyResult &current, TKorpusNovyResult &result);

bool AskUzelNovy(QWidget *parent, TDMDatabase &dm, TUzelNovyResult &result);
bool AskUzelEdit(
    QWidget *parent, TDMDatabase &dm, const TUzelNovyResult &current, TUzelNovyResult &result);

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
