// SPDX-License-Identifier: GPL-3.0-or-later
// Which actions of the carcass and parts catalogue windows are offered, from
// the states of their lists and the view shown. Values only; each window sets
// its actions from one call.
#pragma once

#include "dataset/uDataset.h"

// The carcass catalogue: the carcass list and, in the part view, the parts of
// the current carcass.
struct TKorpusStav
{
    TDatasetState Korpus = TDatasetState::Inactive;
    bool KorpusEmpty = true;
    bool Posun = false; // the current carcass may be resized
    bool DilceView = false;
    TDatasetState Dilce = TDatasetState::Inactive;
    bool DilceEmpty = true;
};

struct TKorpusEnabled
{
    bool KorpusNew = false;
    bool KorpusDelete = false;
    bool KorpusCopy = false;
    bool KorpusSave = false;
    bool KorpusCancel = false;
    bool KorpusSVH = false;
    bool DilceBack = false;
    bool DilceNew = false;
    bool DilceDelete = false;
    bool DilceCopy = false;
    bool DilceSave = false;
    bool DilceCancel = false;
    bool DilceDST = false;
    bool operator==(const TKorpusEnabled &) const = default;
};

// The carcass actions belong to the list view and the part actions to the part
// view: their shortcuts would otherwise act on the list that is not shown.
TKorpusEnabled KorpusActionsEnabled(const TKorpusStav &stav);

// The parts catalogue.
struct TDilceStav
{
    TDatasetState State = TDatasetState::Inactive;
    bool Empty = true;
};

struct TDilceEnabled
{
    bool New = false;
    bool Delete = false;
    bool Copy = false;
    bool Save = false;
    bool Cancel = false;
    bool operator==(const TDilceEnabled &) const = default;
};

TDilceEnabled DilceActionsEnabled(const TDilceStav &stav);

// "Prohlížení", "Editace" or "Nový záznam".
QString KatalogModeText(TDatasetState state);
