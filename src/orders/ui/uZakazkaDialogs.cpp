// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaDialogs.h"

#include "uFrmDilceNovy.h"
#include "uFrmKorpusNovyWithDB.h"
#include "uFrmKorpusNovyWithoutDB.h"

// Runs the new and edit dialogs for carcasses, nodes and parts, and hands back what was entered.
// Each function builds its dialog on the stack, runs it modally and copies the result out before
// the dialog is destroyed. `result` is written only on acceptance, so after a cancel the caller
// still has what it passed in.
bool AskKorpusNovy(QWidget *parent, TDMDatabase &dm, int, TKorpusNovyResult &result)
{
    TFRMKorpusNovyWithDB dialog(dm, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.Result();
    return true;
}

TDialogAnswer AskKorpusEdit(
    QWidget *parent, TDMDatabase &dm, const TKorpusNovyResult &current, TKorpusNovyResult &result)
{
    TFRMKorpusNovyWithDB dialog(dm, parent);
    dialog.SetEditMode(current);
    // The edit dialog has more outcomes than accept and cancel: Rozmery sends the caller to the
    // dimensions action, and `result` is then left untouched.
    const TDialogAnswer answer = TFRMNovyDialog::Answer(dialog.exec());
    if (answer == TDialogAnswer::Ok)
        result = dialog.Result();
    return answer;
}

bool AskUzelNovy(QWidget *parent, TDMDatabase &dm, TUzelNovyResult &result)
{
    TFRMKorpusNovyWithoutDB dialog(dm, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.Result();
    return true;
}

bool AskUzelEdit(
    QWidget *parent, TDMDatabase &dm, const TUzelNovyResult &current, TUzelNovyResult &result)
{
    TFRMKorpusNovyWithoutDB dialog(dm, parent);
    // The current values must be loaded before exec(), which blocks until the dialog closes.
    dialog.SetEditMode(current);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.Result();
    return true;
}

bool AskDilecNovy(QWidget *parent, TDMDatabase &dm, int mode, bool uzel, TDilecNovyResult &result)
{
    TFRMDilceNovy dialog(dm, mode, uzel, false, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result = dialog.Result();
    return true;
}

TDialogAnswer AskDilecEdit(QWidget *parent, TDMDatabase &dm, bool uzel,
    const TDilecNovyResult &current, TDilecNovyResult &result)
{
    // The same dialog class serves new and existing parts; the fourth argument is true here and
    // false in AskDilecNovy.
    TFRMDilceNovy dialog(dm, 0, uzel, true, parent);
    dialog.SetEditValues(current);
    const TDialogAnswer answer = TFRMNovyDialog::Answer(dialog.exec());
    if (answer == TDialogAnswer::Ok)
        result = dialog.Result();
    return answer;
}
