// SPDX-License-Identifier: GPL-3.0-or-later
// The enabling rules of the orders window as one pure function: the states of
// its four datasets and its list mode in, every action's enabled state (and
// the captions and visibility that depend on the mode) out. The window only
// applies the result to its QActions by objectName.
#pragma once

#include <QString>
#include <QStringList>

#include <map>

class TDataset;

// How a dataset's state counts for the rules; a closed dataset is Other.
enum class TEditState { Browse, Editing, Other };
TEditState EditStateOf(const TDataset *dataset);

// Which list the lower right pane shows.
enum class TListMode { None, Korpusy, Dilce };

struct TZakazkaState
{
    TEditState Zakazka = TEditState::Other;
    TEditState ZakazkaList = TEditState::Other;
    TListMode Mode = TListMode::None;
    bool KorpusCurrent = false; // the carcass list has a current row
    bool KorpusUzel = false; // ... and it is a node (empty DbKorpus)
    bool DilecUzivatelsky = false; // the current part was added by the user; false without a part
};

struct TActionState
{
    bool Enabled = false;
    bool Visible = true;
    QString Caption; // also the hint; empty keeps the caption the action has
};

struct TZakazkaEnabling
{
    std::map<QString, TActionState> Actions; // by action name
    bool ZakazkaReadOnly = false; // every field of qZakazka
    bool ZakazkaListReadOnly = false; // every field of qZakazkaList

    bool Enabled(const QString &action) const;
    bool Visible(const QString &action) const;
    QString Caption(const QString &action) const;
    // Names of the enabled actions, in the order of ZakazkaActionNames().
    QStringList EnabledNames() const;
};

// Every action of the orders window, in tool-bar order.
const QStringList &ZakazkaActionNames();

// Orders and sheets both browsing: nearly every action waits for it.
bool IsIdle(const TZakazkaState &state);
TZakazkaEnabling ZakazkaEnabling(const TZakazkaState &state);
