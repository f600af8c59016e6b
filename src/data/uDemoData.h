// SPDX-License-Identifier: GPL-3.0-or-later
// A small, realistic demo: a catalogue with a base, a wall and a tall cabinet,
// catalogue parts, edge bandings, stock in two decors, the ArCon converter
// table, and one order with a sheet holding a base cabinet.
#pragma once

#include <QString>

// Fills a fresh catalogue (a copy of the template) with the demo carcasses.
void FillDemoCatalogue(const QString &cataloguePath);
// Adds bandings, stock and one order to the orders database; the order's
// carcass refers to the catalogue under `catalogueAlias`. Does nothing when the
// orders database already holds orders or stock.
bool FillDemoOrders(const QString &ordersPath, const QString &cataloguePath,
                    const QString &catalogueAlias);
