// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only list in the program's grid for the pickers: the named fields
// with their titles, whole rows selected, titles that sort, a double click
// that chooses.
#pragma once

#include <QStringList>

#include <QString>

#include <functional>
#include <vector>

class QWidget;
class TDBGrid;
class TDataset;

struct TListColumn
{
    const char *field;
    QString title;
};

TDBGrid *MakeListGrid(const QString &objectName, TDataset *dataset,
    const std::vector<TListColumn> &columns, const std::function<void()> &chosen, QWidget *parent);
