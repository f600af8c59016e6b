// SPDX-License-Identifier: GPL-3.0-or-later
// The standard two-dimensional bin packing instances (classes 1-10) and their
// best-known board counts.
#pragma once

#include <QHash>
#include <QString>
#include <vector>

struct TBinItem
{
    double h = 0; // along the grain: Delka
    double w = 0; // Sirka
};

struct TBinInstance
{
    int cls = 0;
    int n = 0;
    int rel = 0;
    double hBin = 0;
    double wBin = 0;
    std::vector<TBinItem> items;
    QString Key() const { return QStringLiteral("%1_%2_%3").arg(cls).arg(n).arg(rel); }
};

// Every instance of the Class_NN.2bp files of a folder; raises on a damaged file.
std::vector<TBinInstance> ReadBinInstances(const QString &folder);
// "berkey1987/Class_01.2bp_20_1,8" rows keyed like TBinInstance::Key(); footer rows are skipped.
QHash<QString, int> ReadBestKnown(const QString &fileName);
