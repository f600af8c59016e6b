// SPDX-License-Identifier: GPL-3.0-or-later
// Client-side ordering of dataset rows: the sort text ("Datum DESC",
// "Typ, EvCislo", "Tloustka;Dekor") and a stable order over prepared keys.
// Texts compare in the user's locale ignoring case (Czech "ch" after "h");
// nulls come first in ascending order.
#pragma once

#include "uDatasetField.h"

#include <QCollatorSortKey>
#include <QString>
#include <QVariant>

#include <vector>

struct TSortItem
{
    QString field;
    bool descending = false;
};

// Raises EKorvelError on a text that is not a list of "field [ASC|DESC]".
std::vector<TSortItem> ParseSortText(const QString &text);

class TSortKeys
{
public:
    explicit TSortKeys(int rowCount)
        : m_rowCount(rowCount)
    {
    }
    // One column of values, one per row, compared as the field type says.
    void AddColumn(const std::vector<QVariant> &values, TFieldType type, bool descending);
    // Row indexes in sorted order; equal rows keep their order.
    std::vector<int> Order() const;

private:
    struct TColumn
    {
        bool descending = false;
        bool text = false;
        std::vector<char> nulls;
        std::vector<double> numbers;
        std::vector<QCollatorSortKey> keys;
    };
    int Compare(const TColumn &column, int a, int b) const;

    int m_rowCount;
    std::vector<TColumn> m_columns;
};
