// SPDX-License-Identifier: GPL-3.0-or-later
// What the size and joint dialogs' results do to the rows of a window: the
// part row's sizes with those of its catalogue part for the size dialog, the
// entered sizes stored back, a joint code stored with the distances it allows.
#pragma once

#include "uKatalogDialogs.h"

#include <QSqlDatabase>

class TDataset;

// The size dialog's record of the current part row (catalogue or order part):
// its stored sizes, its effective DelkaCalc and SirkaCalc (the stored ones
// where the list has no such columns) and the sizes of the catalogue part it
// was made from; a missing catalogue part or a database error gives zeros.
TDilecDST DilecDSTFill(const TDataset &part, const QSqlDatabase &katalog);
// Stores every entered size above 0 (length, width, thickness) in the part
// row, putting it into edit once. True when it put the row into edit: the
// caller saves it then; a row that was in edit before stays in edit.
bool DilecDSTApply(TDataset &part, const TDilecDST &dst);

struct TSpojFieldNames
{
    QString Pozice;
    QString V1;
    QString V2;
};
// The carcass fields of a joint: Sirka... the bottom, Vyska... the top, Hloubka... the back.
TSpojFieldNames SpojFieldNames(TSpojDruh druh);
// The joint of the current carcass row.
TSpojVolba KorpusSpoj(const TDataset &korpus, TSpojDruh druh);
// Stores a chosen joint code in the carcass row, the distances the code does
// not allow set to 0; a row in browse state is edited and posted at once, a
// row already in edit stays in edit. Errors (a failed post) raise
// EKorvelError with the row still in edit.
void KorpusSpojApply(TDataset &korpus, TSpojDruh druh, int pozice);

// The orientation dialog's code into a part list of one carcass: the current
// part is edited, or a part of that carcass (`keyField` = `idKorpus`) is
// appended to an empty list. The row stays pending for the user to save. A
// carcass without a key (not saved) takes no part: EKorvelError.
void DilecOrientaceApply(
    TDataset &dilce, int orientace, const QString &keyField, const QVariant &idKorpus);
