// SPDX-License-Identifier: GPL-3.0-or-later
// The order both calculated-field benchmarks measure: 200 carcasses x 15
// furniture parts in one sheet, and the carcass row a window's dataset holds.
#pragma once

#include "catalogue/uParametric.h"
#include "db/uSqlite.h"

#include <QSqlRecord>
#include <QVariantMap>
#include <vector>

constexpr int kKorpusy = 200;
constexpr int kDilcu = 15;

class TBenchRow : public TParametricRow
{
public:
    explicit TBenchRow(QVariantMap values)
        : m_values(std::move(values))
    {
    }
    QVariant Value(const QString &field) const override { return m_values.value(field); }
    void SetValue(const QString &field, const QVariant &value) override
    {
        m_values.insert(field, value);
    }
    void SetCalcSuspended(bool) override { }
    bool IsBrowsing() const override { return true; }
    void Edit() override { }
    void Post() override { }
    void Cancel() override { }

private:
    QVariantMap m_values;
};

// The order and its sheet (key 1 each) in an empty orders database.
inline void InsertBenchSheet(const QSqlDatabase &db)
{
    ExecSql(db, QStringLiteral("INSERT INTO kd_Zakazka (Nazev) VALUES ('Bench')"));
    ExecSql(db, QStringLiteral("INSERT INTO kd_ZakazkaList (idZakazka, Nazev) VALUES (1, 'L')"));
}

// Carcass `index` of the sheet with its 15 parts; fixed width and depth, so every
// evaluation derives the shifts. Answers the carcass key; part keys go to `parts`.
inline int InsertBenchKorpus(
    const QSqlDatabase &db, int index, const QString &alias, std::vector<int> &parts)
{
    const int id = InsertedKey(
        ExecSql(db,
            QStringLiteral("INSERT INTO kd_ZakazkaKorpus (idZakazkaList, idKorpus, DbKorpus, "
                           "EvCislo, Posun, SirkaPocetTyp, VyskaPocetTyp, HloubkaPocetTyp, "
                           "SirkaPozice, VyskaPozice, HloubkaPozice, HloubkaV1, SirkaAbsolut, "
                           "HloubkaAbsolut) VALUES (1, ?, ?, ?, 1, 'D', 'B', 'B', 0, 4, 2, 8, "
                           "?, 560)"),
            {index + 1, alias, QStringLiteral("K%1").arg(index), 600 + index % 5 * 100}),
        db);
    const struct
    {
        const char *typ;
        int orientace;
        double delka, sirka, tloustka;
    } kParts[kDilcu] = {{"B", 33, 720, 560, 18}, {"B", 33, 720, 560, 18}, {"D", 10, 560, 764, 18},
        {"P", 12, 800, 560, 18}, {"Z", 17, 702, 780, 3}, {"K", 12, 764, 540, 18},
        {"K", 12, 764, 540, 18}, {"K", 12, 764, 540, 18}, {"V", 33, 684, 540, 18},
        {"O", 34, 560, 720, 18}, {"M", 33, 684, 540, 18}, {"C", 20, 796, 716, 18},
        {"C", 20, 796, 356, 18}, {"L", 10, 540, 200, 18}, {"L", 0, 300, 100, 18}};
    for (const auto &p : kParts)
        parts.push_back(InsertedKey(
            ExecSql(db,
                QStringLiteral("INSERT INTO kd_ZakazkaKorpusDilce (idZakazkaKorpus, DbKorpus, "
                               "Typ, Orientace, Delka, Sirka, Tloustka, DelkaPosun, SirkaPosun, "
                               "EvCislo, Uzivatelsky) VALUES (?, ?, ?, ?, ?, ?, ?, 1, 1, 'D', 0)"),
                {id, alias, QString::fromLatin1(p.typ), p.orientace, p.delka, p.sirka, p.tloustka}),
            db));
    return id;
}

// The carcass row as the orders window reads it.
inline QVariantMap BenchKorpusRow(const QSqlDatabase &db, int id)
{
    QSqlQuery row = ExecSql(
        db, QStringLiteral("SELECT * FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?"), {id});
    row.next();
    QVariantMap values;
    for (int i = 0; i < row.record().count(); ++i)
        values.insert(row.record().fieldName(i), row.value(i));
    return values;
}
