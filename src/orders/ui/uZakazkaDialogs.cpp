// SPDX-License-Identifier: GPL-3.0-or-later
// PLACEHOLDER until the add dialogs land: every dialog answers Cancel, so the
// window's actions stop before changing anything. Replaced as a whole by the
// real dialogs (TFRMKorpusNovyWithDB, TFRMKorpusNovyWithoutDB, TFRMDilceNovy).
#include "uZakazkaDialogs.h"

bool AskKorpusNovy(QWidget *, TDMDatabase &, int, TKorpusNovyResult &) { return false; }

TDialogAnswer AskKorpusEdit(
    QWidget *, TDMDatabase &, const TKorpusNovyResult &, TKorpusNovyResult &)
{
    return TDialogAnswer::Cancel;
}

bool AskUzelNovy(QWidget *, TDMDatabase &, TUzelNovyResult &) { return false; }

bool AskUzelEdit(QWidget *, TDMDatabase &, const TUzelNovyResult &, TUzelNovyResult &)
{
    return false;
}

bool AskDilecNovy(QWidget *, TDMDatabase &, int, bool, TDilecNovyResult &) { return false; }

TDialogAnswer AskDilecEdit(
    QWidget *, TDMDatabase &, bool, const TDilecNovyResult &, TDilecNovyResult &)
{
    return TDialogAnswer::Cancel;
}
