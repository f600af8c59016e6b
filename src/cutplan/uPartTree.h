// SPDX-License-Identifier: GPL-3.0-or-later
// The parts tree of the cutting-plan window as plain data: group levels by
// order, sheet and carcass or by decor and thickness, one leaf per part row.
// Ticks live in the part table; rows are found by their part key.
#pragma once

#include "uPartTable.h"

#include <QString>
#include <vector>

enum class TPartTreeView { Zakazky = 0, DekorTloustka = 1 };

struct TPartTreeNode
{
    QString Caption;
    bool Leaf = false;
    int Key = 0; // idZakazkaKorpusDilce of a leaf
    bool Checked = false;
    std::vector<TPartTreeNode> Children;
};

// "%s (%sx%sx%s) - %s" of a part row.
QString PartLeafText(const TPartRow &row);
// Sorts the table for the view and builds the tree's root nodes.
std::vector<TPartTreeNode> BuildPartTree(TPartTable &table, TPartTreeView view);
// The row with that part key, or null.
TPartRow *FindPartRow(TPartTable &table, int key);
// Every leaf key at or below the node.
std::vector<int> LeafKeys(const TPartTreeNode &node);
// Gives Pocitat to the rows of those keys.
void SetPocitat(TPartTable &table, const std::vector<int> &keys, bool on);
// Removes the hand part with that key; false when there is none.
bool RemoveHandPart(TPartTable &table, int key);

// Hand parts take -1, -2, ... and a key is never given twice.
class THandPartKeys
{
public:
    int Next() { return m_next--; }
    int Peek() const { return m_next; }

private:
    int m_next = -1;
};

// A hand part's sizes and decor as the part dialog checks them; empty when
// valid, else the Czech reason.
QString HandPartError(double delka, double sirka, double tloustka, const QString &dekor);
