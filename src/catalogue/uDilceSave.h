// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a catalogue part whose size the user changed: the copies in carcasses
// and orders that still carry the old sizes are offered for the same change,
// and the part and the copies the user ticked are written all or nothing.
#pragma once

#include <QSqlDatabase>

#include <functional>
#include <optional>

class TDataset;

struct TDilecSizes
{
    double Delka = 0;
    double Sirka = 0;
    double Tloustka = 0;
    bool operator==(const TDilecSizes &) const = default;
};

// The sizes before the edit (null read as 0) when an edited row's length,
// width or thickness differs from them; nothing for a new row or a row whose
// sizes stayed.
std::optional<TDilecSizes> DilecOldSizes(const TDataset &dilce);
// The row's sizes now, null read as 0.
TDilecSizes DilecNewSizes(const TDataset &dilce);

// Offers and changes the copies of part `idDilce`: false abandons the save
// (Storno, a failed write).
using TDilecCopiesChange =
    std::function<bool(int idDilce, const TDilecSizes &old, const TDilecSizes &now)>;

// Posts the part row of kd_Dilce. When its sizes changed, `copies` runs first,
// inside one transaction on each connection that also holds the post, so a
// refused or failed change leaves the copies and the part as stored and the row
// in edit with the user's values. True when the row was posted; errors of the
// post raise EKorvelError (with nothing written).
bool DilceSave(TDataset &dilce, const QSqlDatabase &katalog, const QSqlDatabase &zakazky,
    const TDilecCopiesChange &copies);
