// SPDX-License-Identifier: GPL-3.0-or-later
#include "uOrderParts.h"

#include "base/uPaths.h"
#include "catalogue/uParametric.h"
#include "db/uSqlite.h"
#include "uStoredValues.h"

#include <QHash>
#include <QSqlQuery>

namespace {

QString OrderPartsSql(const TOrderPartsFilter &filter)
{
    QString sql = QStringLiteral(
        "SELECT z.idZakazka, l.idZakazkaList, k.idZakazkaKorpus, d.idZakazkaKorpusDilce, "
        "z.Nazev, l.Nazev, d.Tloustka, d.Dekor, k.EvCislo, d.EvCislo, d.Typ, d.DbKorpus, "
        "d.Shape "
        "FROM kd_Zakazka z "
        "JOIN kd_ZakazkaList l ON l.idZakazka = z.idZakazka "
        "JOIN kd_ZakazkaKorpus k ON k.idZakazkaList = l.idZakazkaList "
        "JOIN kd_ZakazkaKorpusDilce d ON d.idZakazkaKorpus = k.idZakazkaKorpus "
        "WHERE NOT EXISTS (SELECT 1 FROM kd_NarezovyPlan p "
        "WHERE p.idZakazkaKorpusDilce = d.idZakazkaKorpusDilce)");
    if (filter.idZakazka > 0)
        sql += QStringLiteral(" AND z.idZakazka = ?");
    if (filter.idZakazkaList > 0)
        sql += QStringLiteral(" AND l.idZakazkaList = ?");
    return sql
        + QStringLiteral(" ORDER BY z.idZakazka, l.idZakazkaList, k.idZakazkaKorpus, "
                         "d.idZakazkaKorpusDilce");
}

QVariantList OrderPartsBinds(const TOrderPartsFilter &filter)
{
    QVariantList binds;
    if (filter.idZakazka > 0)
        binds << filter.idZakazka;
    if (filter.idZakazkaList > 0)
        binds << filter.idZakazkaList;
    return binds;
}

// An unknown or empty alias leaves the path null.
QString CataloguePath(const QString &alias, QHash<QString, QString> &known)
{
    if (alias.isEmpty())
        return {};
    if (!known.contains(alias)) {
        const QString path = GetDatabasePath(alias);
        known.insert(alias, path.isEmpty() ? QString() : path);
    }
    return known.value(alias);
}

} // namespace

TPartTable LoadOrderParts(const QSqlDatabase &orders, const TOrderPartsFilter &filter,
    const TEffectiveSizeFn &effectiveSize)
{
    // Without a given function the order tables' own rules give the sizes.
    TParametric parametric(QSqlDatabase(), orders);
    const TEffectiveSizeFn size =
        effectiveSize ? effectiveSize : [&parametric](const QSqlDatabase &db, int id) {
            const TDilecRozmery calc = parametric.DilecRozmeryCalc(id, db, true);
            return TLayoutSize{calc.Sirka, calc.Delka};
        };
    QSqlQuery query = ExecSql(orders, OrderPartsSql(filter), OrderPartsBinds(filter));
    QHash<QString, QString> paths;
    TPartTable table;
    while (query.next()) {
        TPartRow row;
        row.idZakazka = query.value(0).toInt();
        row.idZakazkaList = query.value(1).toInt();
        row.idZakazkaKorpus = query.value(2).toInt();
        row.idZakazkaKorpusDilce = query.value(3).toInt();
        row.ZakazkaNazev = query.value(4).toString();
        row.ZakazkaListNazev = query.value(5).toString();
        row.Tloustka = query.value(6).toDouble();
        row.Dekor = query.value(7).toString();
        row.EvCisloKorpus = query.value(8).toString();
        row.EvCisloDilce = query.value(9).toString();
        row.TypDilce = query.value(10).toString();
        row.DbPath = CataloguePath(query.value(11).toString(), paths);
        row.Shape = query.value(12).toByteArray();
        row.Pocitat = 1;
        row.Uzivatelsky = false;
        table.push_back(std::move(row));
    }
    // The sizes are read with statements of their own once the list is complete.
    query.finish();
    for (TPartRow &row : table) {
        const TLayoutSize effective = size(orders, row.idZakazkaKorpusDilce);
        row.Delka = effective.Delka;
        row.Sirka = effective.Sirka;
        CheckStoredPart(row);
    }
    return table;
}
