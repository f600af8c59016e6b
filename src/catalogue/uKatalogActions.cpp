// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKatalogActions.h"

namespace {

bool Editing(TDatasetState state)
{
    return state == TDatasetState::Edit || state == TDatasetState::Insert;
}

} // namespace

TKorpusEnabled KorpusActionsEnabled(const TKorpusStav &stav)
{
    // Every flag starts as false, so a list in a state other than browse, edit or insert gets
    // neither its browse nor its save actions.
    TKorpusEnabled e;
    const bool listView = !stav.DilceView;
    const bool korpusBrowse = stav.Korpus == TDatasetState::Browse;
    // A new record needs only browsing, while deleting and copying also need a current row: an
    // empty list in browse offers New alone.
    const bool korpusRows = korpusBrowse && !stav.KorpusEmpty;
    e.KorpusNew = listView && korpusBrowse;
    e.KorpusDelete = listView && korpusRows;
    e.KorpusCopy = listView && korpusRows;
    e.KorpusSave = listView && Editing(stav.Korpus);
    e.KorpusCancel = e.KorpusSave;
    e.KorpusSVH = listView && korpusRows && stav.Posun;

    const bool partView = stav.DilceView;
    const bool dilceBrowse = stav.Dilce == TDatasetState::Browse;
    const bool dilceRows = dilceBrowse && !stav.DilceEmpty;
    // Going back depends on the view only, so it is offered even while a part is being edited.
    e.DilceBack = partView;
    e.DilceNew = partView && dilceBrowse;
    e.DilceDelete = partView && dilceRows;
    e.DilceCopy = partView && dilceRows;
    e.DilceSave = partView && Editing(stav.Dilce);
    e.DilceCancel = e.DilceSave;
    e.DilceDST = partView && dilceRows;
    return e;
}

TDilceEnabled DilceActionsEnabled(const TDilceStav &stav)
{
    TDilceEnabled e;
    const bool browse = stav.State == TDatasetState::Browse;
    e.New = browse;
    e.Delete = browse && !stav.Empty;
    e.Copy = e.Delete;
    // Save and Cancel exclude the other three: in Insert these two are true and New, Delete and
    // Copy are false.
    e.Save = Editing(stav.State);
    e.Cancel = e.Save;
    return e;
}

QString KatalogModeText(TDatasetState state)
{
    switch (state) {
    case TDatasetState::Edit:
        return QStringLiteral("Editace");
    case TDatasetState::Insert:
        return QStringLiteral("Nový záznam");
    // An inactive list also lands here and is shown as browsing.
    default:
        return QStringLiteral("Prohlížení");
    }
}
