// SPDX-License-Identifier: GPL-3.0-or-later
// Where a catalogue carcass is used in orders, and carrying its new
// dimensions over to the order carcasses the user ticks.
#include "uParametric.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uKatalogUsage.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kListTextLength = 255;

QString ListText(const QVariant &value)
{
    return value.toString().left(kListTextLength);
}

} // namespace

std::optional<TKorpusPouzitiList> TParametric::KorpusPouzitiFind(
    int idKorpus, const TKorpusPosun &old)
{
    try {
        QSqlQuery query = ExecSql(m_zakazka,
            QStringLiteral(
                "SELECT zk.idZakazkaKorpus, zk.EvCislo, zk.Popis, zk.Typ, z.Nazev, zl.Nazev "
                "FROM kd_Zakazka z "
                "INNER JOIN kd_ZakazkaList zl ON zl.idZakazka = z.idZakazka "
                "INNER JOIN kd_ZakazkaKorpus zk ON zk.idZakazkaList = zl.idZakazkaList "
                "WHERE zk.idKorpus = ? AND upper(zk.DbKorpus) = upper(?) "
                "AND COALESCE(zk.SirkaRelativ, 0) = ? AND COALESCE(zk.VyskaRelativ, 0) = ? "
                "AND COALESCE(zk.HloubkaRelativ, 0) = ? AND COALESCE(zk.SirkaAbsolut, 0) = ? "
                "AND COALESCE(zk.VyskaAbsolut, 0) = ? AND COALESCE(zk.HloubkaAbsolut, 0) = ? "
                "ORDER BY z.idZakazka, zl.idZakazkaList, zk.idZakazkaKorpus"),
            {idKorpus, KatalogName(m_korpus), old.SirkaRelativ, old.VyskaRelativ,
                old.HloubkaRelativ, old.SirkaAbsolut, old.VyskaAbsolut, old.HloubkaAbsolut});
        TKorpusPouzitiList list;
        while (query.next()) {
            TKorpusPouziti row;
            row.Id = query.value(0).toInt();
            row.EvCislo = ListText(query.value(1));
            row.Popis = ListText(query.value(2));
            row.Typ = ListText(query.value(3));
            row.ZakazkaNazev = ListText(query.value(4));
            row.ZakazkaListNazev = ListText(query.value(5));
            list.push_back(row);
        }
        if (list.empty())
            return std::nullopt;
        return list;
    } catch (const std::exception &) {
        // Without the list the edit goes on as if no order used the carcass.
        return std::nullopt;
    }
}

bool TParametric::KorpusPouzitiApply(const TKorpusPouzitiList &list, const TKorpusPosun &values)
{
    try {
        // All ticked carcasses or none: a failure cancels the catalogue edit too.
        // The statement outlives the transaction: a server refuses to drop it
        // inside a transaction a failed write aborted.
        QSqlQuery update(m_zakazka);
        TTransaction transaction(m_zakazka);
        if (!update.prepare(QStringLiteral(
                "UPDATE kd_ZakazkaKorpus SET HloubkaRelativ = ?, SirkaRelativ = ?, "
                "VyskaRelativ = ?, HloubkaAbsolut = ?, SirkaAbsolut = ?, VyskaAbsolut = ? "
                "WHERE idZakazkaKorpus = ?")))
            throw EKorvelError(SqlErrorText(update.lastError()));
        for (const TKorpusPouziti &row : list) {
            if (!row.Use)
                continue;
            const QVariantList binds = {values.HloubkaRelativ, values.SirkaRelativ,
                values.VyskaRelativ, values.HloubkaAbsolut, values.SirkaAbsolut,
                values.VyskaAbsolut, row.Id};
            for (int i = 0; i < binds.size(); ++i)
                update.bindValue(i, binds.at(i));
            if (!update.exec())
                throw EKorvelError(SqlErrorText(update.lastError()));
        }
        update.finish();
        transaction.Commit();
        return true;
    } catch (const std::exception &e) {
        UI().ShowError(ExceptionText(e));
        return false;
    }
}
