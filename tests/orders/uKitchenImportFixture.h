// SPDX-License-Identifier: GPL-3.0-or-later
// The demo data with the kitchen-import fixture files and a full picture of
// the orders tables, to tell exactly what an import wrote.
#pragma once

#include "orders/uKitchenPlan.h"
#include "uZakazkaDataFixture.h"

#include <QByteArray>
#include <QStringList>

class KitchenImportTest : public ZakazkaDataTest
{
protected:
    static QByteArray Fixture(const QString &name);
    static QString FixturePath(const QString &name);
    // Every row of the order carcasses and parts, all columns, in key order.
    QStringList Snapshot() const;
    void Catalogue(const QString &sql, const QVariantList &binds = {}) const;
    // The converter row `arcon` → `korpus` in the demo catalogue.
    void AddConverter(const QString &arcon, const QString &korpus) const;
    // Refuses inserting order carcasses with this evidence number, with `message`.
    void RefuseKorpus(const QString &evCislo, const QString &message) const;
    void AllowKorpusy() const;
    // The accessories the demo cabinet file names.
    void SetDoplnky() const;
    TKitchenImportPlan Plan(TKitchenFormat format, const QByteArray &content, int sheet = 1) const;
    QString Lines(const QStringList &lines) const { return lines.join(QLatin1Char('\n')); }
};
