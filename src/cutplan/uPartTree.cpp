// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPartTree.h"

#include "base/uNumbers.h"

#include <algorithm>
#include <QVariant>

namespace {

struct TLevel
{
    QString (*key)(const TPartRow &);
    QString (*caption)(const TPartRow &);
};

QString Num(double v)
{
    return FloatToText(v);
}

QString KeyZakazka(const TPartRow &r)
{
    return QString::number(r.idZakazka);
}
QString KeyList(const TPartRow &r)
{
    return QString::number(r.idZakazkaList);
}
QString KeyKorpus(const TPartRow &r)
{
    // Hand parts of a sheet are a carcass group of their own.
    return r.Uzivatelsky ? QStringLiteral("hand") : QString::number(r.idZakazkaKorpus);
}
QString CapZakazka(const TPartRow &r)
{
    return r.ZakazkaNazev;
}
QString CapList(const TPartRow &r)
{
    return r.ZakazkaListNazev;
}
QString CapKorpus(const TPartRow &r)
{
    return r.EvCisloKorpus;
}
QString KeyDekor(const TPartRow &r)
{
    return r.Dekor;
}
QString KeyTloustka(const TPartRow &r)
{
    return Num(r.Tloustka);
}

std::vector<TLevel> LevelsOf(TPartTreeView view)
{
    if (view == TPartTreeView::Zakazky)
        return {{KeyZakazka, CapZakazka}, {KeyList, CapList}, {KeyKorpus, CapKorpus}};
    return {{KeyDekor, KeyDekor}, {KeyTloustka, KeyTloustka}};
}

int CompareText(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive);
}

template <class T> int Compare(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool Less(const TPartRow &a, const TPartRow &b, TPartTreeView view)
{
    int c = 0;
    if (view == TPartTreeView::Zakazky) {
        if ((c = Compare(a.idZakazka, b.idZakazka))
            || (c = Compare(a.idZakazkaList, b.idZakazkaList)))
            return c < 0;
    } else {
        if ((c = CompareText(a.Dekor, b.Dekor)) || (c = Compare(a.Tloustka, b.Tloustka)))
            return c < 0;
    }
    if ((c = Compare(a.idZakazkaKorpus, b.idZakazkaKorpus))
        || (c = CompareText(a.EvCisloDilce, b.EvCisloDilce)) || (c = Compare(a.Delka, b.Delka))
        || (c = Compare(a.Sirka, b.Sirka)))
        return c < 0;
    return false;
}

bool TickFromLeaves(TPartTreeNode &node)
{
    if (node.Leaf)
        return node.Checked;
    bool any = false;
    for (TPartTreeNode &child : node.Children)
        any = TickFromLeaves(child) || any;
    node.Checked = any;
    return any;
}

} // namespace

QString PartLeafText(const TPartRow &row)
{
    return QStringLiteral("%1 (%2x%3x%4) - %5")
        .arg(row.EvCisloDilce, Num(row.Delka), Num(row.Sirka), Num(row.Tloustka), row.Dekor);
}

std::vector<TPartTreeNode> BuildPartTree(TPartTable &table, TPartTreeView view)
{
    std::stable_sort(table.begin(), table.end(),
        [view](const TPartRow &a, const TPartRow &b) { return Less(a, b, view); });
    const std::vector<TLevel> levels = LevelsOf(view);
    std::vector<TPartTreeNode> roots;
    std::vector<QString> last(levels.size());
    std::vector<bool> open(levels.size(), false);
    // Indices of the current node of each level, so pointers never dangle.
    std::vector<std::size_t> path(levels.size(), 0);
    for (const TPartRow &row : table) {
        std::vector<TPartTreeNode> *siblings = &roots;
        bool reopened = false;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const QString key = levels[level].key(row).toUpper();
            if (reopened || !open[level] || key != last[level]) {
                // A new node on any level reopens every level below it.
                TPartTreeNode group;
                group.Caption = levels[level].caption(row);
                siblings->push_back(std::move(group));
                path[level] = siblings->size() - 1;
                last[level] = key;
                open[level] = true;
                reopened = true;
            }
            siblings = &(*siblings)[path[level]].Children;
        }
        TPartTreeNode leaf;
        leaf.Caption = PartLeafText(row);
        leaf.Leaf = true;
        leaf.Key = row.idZakazkaKorpusDilce;
        leaf.Checked = row.Pocitat == 1;
        siblings->push_back(std::move(leaf));
    }
    for (TPartTreeNode &root : roots)
        TickFromLeaves(root);
    return roots;
}

TPartRow *FindPartRow(TPartTable &table, int key)
{
    const auto it = std::find_if(table.begin(), table.end(),
        [key](const TPartRow &row) { return row.idZakazkaKorpusDilce == key; });
    return it == table.end() ? nullptr : &*it;
}

std::vector<int> LeafKeys(const TPartTreeNode &node)
{
    if (node.Leaf)
        return {node.Key};
    std::vector<int> keys;
    for (const TPartTreeNode &child : node.Children) {
        const std::vector<int> below = LeafKeys(child);
        keys.insert(keys.end(), below.begin(), below.end());
    }
    return keys;
}

void SetPocitat(TPartTable &table, const std::vector<int> &keys, bool on)
{
    for (int key : keys)
        if (TPartRow *row = FindPartRow(table, key))
            row->Pocitat = on ? 1 : 0;
}

bool RemoveHandPart(TPartTable &table, int key)
{
    const auto it = std::find_if(table.begin(), table.end(),
        [key](const TPartRow &row) { return row.Uzivatelsky && row.idZakazkaKorpusDilce == key; });
    if (it == table.end())
        return false;
    table.erase(it);
    return true;
}

QString HandPartError(double delka, double sirka, double tloustka, const QString &dekor)
{
    if (!(delka >= 1) || !(sirka >= 1) || !(tloustka >= 1))
        return QStringLiteral("Délka, šířka i tloušťka dílce musí být alespoň 1 mm.");
    if (dekor.trimmed().isEmpty())
        return QStringLiteral("Vyberte dekor dílce.");
    return {};
}
