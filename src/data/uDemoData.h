// SPDX-License-Identifier: GPL-3.0-or-later
// A small kitchen to learn from: a catalogue with a base, a wall and a tall
// cabinet whose parts come out at the sizes a carpenter cuts, the ArCon
// converter table, and an order of two sheets with carcasses at several sizes,
// a node with shelves, shaped and banded parts, and the stock its plan takes.
#pragma once

#include <QString>

// Fills a fresh catalogue (a copy of the template) with the demo carcasses.
void FillDemoCatalogue(const QString &cataloguePath);
// Adds bandings, stock and the order to the orders database through the
// record operations; the carcasses come from the catalogue at `cataloguePath`,
// registered under `catalogueAlias`. `ordersPath` must be the data folder's
// orders database. Does nothing and answers false when it already holds
// orders or stock (checked inside the transaction that inserts the rows).
bool FillDemoOrders(
    const QString &ordersPath, const QString &cataloguePath, const QString &catalogueAlias);
