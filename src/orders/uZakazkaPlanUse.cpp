// SPDX-License-Identifier: GPL-3.0-or-later
#include "uZakazkaPlanUse.h"

#include "db/uSqlite.h"

namespace {

// Counts the cutting-plan rows that point at the parts below a given level. PartsOf supplies a
// subselect of part keys, and ZakazkaPlanRows puts it into the IN clause. Each variant must hold
// exactly one placeholder, since a single id is bound.
QString PartsOf(TZakazkaLevel level)
{
    switch (level) {
    case TZakazkaLevel::Dilec:
        // The bound key is itself the one-row set, so no table is read.
        return QStringLiteral("SELECT ? AS id");
    case TZakazkaLevel::Korpus:
        return QStringLiteral("SELECT d.idZakazkaKorpusDilce AS id FROM kd_ZakazkaKorpusDilce d"
                              " WHERE d.idZakazkaKorpus = ?");
    case TZakazkaLevel::ZakazkaList:
        return QStringLiteral("SELECT d.idZakazkaKorpusDilce AS id FROM kd_ZakazkaKorpusDilce d"
                              " JOIN kd_ZakazkaKorpus k ON k.idZakazkaKorpus = d.idZakazkaKorpus"
                              " WHERE k.idZakazkaList = ?");
    case TZakazkaLevel::Zakazka:
        break;
    }
    return QStringLiteral("SELECT d.idZakazkaKorpusDilce AS id FROM kd_ZakazkaKorpusDilce d"
                          " JOIN kd_ZakazkaKorpus k ON k.idZakazkaKorpus = d.idZakazkaKorpus"
                          " JOIN kd_ZakazkaList l ON l.idZakazkaList = k.idZakazkaList"
                          " WHERE l.idZakazka = ?");
}

} // namespace

int ZakazkaPlanRows(const QSqlDatabase &orders, TZakazkaLevel level, int id)
{
    // Plan rows are counted, not parts: one part with three plan rows gives 3.
    return SelectValue(orders,
        QStringLiteral("SELECT COUNT(*) FROM kd_NarezovyPlan n WHERE n.idZakazkaKorpusDilce IN (")
            + PartsOf(level) + QLatin1Char(')'),
        {id})
        .toInt();
}
