// SPDX-License-Identifier: GPL-3.0-or-later
#include "uDilecPouziti.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "catalogue/uKatalogUsage.h"

#include <QSqlQuery>

namespace {

// Counted in UTF-16 code units, as QString::left does, so it caps characters rather than bytes.
constexpr int kListTextLength = 255;

// Cuts a database value to the list's text limit. Shorter text passes unchanged, and a NULL column
// gives an empty string.
QString ListText(const QVariant &value)
{
    return value.toString().left(kListTextLength);
}

} // namespace

QString DilecPouzitiKatalogText()
{
    return QStringLiteral("Číselník korpusů");
}

// Both connections are kept because catalogue rows and order rows live in different databases. The
// path is kept only to work out the alias that order rows carry.
TDilecPouzitiOps::TDilecPouzitiOps(QSqlDatabase korpus, QSqlDatabase zakazka, QString korpusPath)
    : m_korpus(std::move(korpus))
    , m_zakazka(std::move(zakazka))
    , m_korpusPath(std::move(korpusPath))
{
}

// Collects catalogue rows first, then order rows, each group by ascending row id. Every row starts
// unticked, so Apply changes nothing until the caller sets Use.
TDilecPouzitiList TDilecPouzitiOps::Find(int idDilce, double delka, double sirka, double tloustka)
{
    TDilecPouzitiList list;
    {
        // The values follow the order of the placeholders, width before length, not the order of
        // the method's parameters. COALESCE makes a NULL size count as 0, so a part with no
        // thickness is found when the old thickness is 0.
        QSqlQuery &query = m_statements.Run(m_korpus,
            QStringLiteral("SELECT d.idKorpusDilce, d.Typ, k.EvCislo, k.Popis"
                           " FROM kd_KorpusDilce d INNER JOIN kd_Korpus k"
                           " ON k.idKorpus = d.idKorpus WHERE d.idDilce = ?"
                           " AND COALESCE(d.Sirka, 0) = ? AND COALESCE(d.Delka, 0) = ?"
                           " AND COALESCE(d.Tloustka, 0) = ?"
                           " ORDER BY d.idKorpusDilce"),
            {idDilce, sirka, delka, tloustka});
        while (query.next())
            list.push_back({false, DilecPouzitiKatalogText(), ListText(query.value(2)),
                ListText(query.value(3)), ListText(query.value(1)), query.value(0).toInt(), true});
        query.finish();
    }
    // An idDilce means something only within one catalogue, so DbKorpus must match this
    // catalogue's alias too. The inner joins leave out a part whose carcass, sheet or order row is
    // missing.
    QSqlQuery &query = m_statements.Run(m_zakazka,
        QStringLiteral("SELECT d.idZakazkaKorpusDilce, d.Typ, k.EvCislo, k.Popis, z.Nazev, l.Nazev"
                       " FROM kd_ZakazkaKorpusDilce d"
                       " INNER JOIN kd_ZakazkaKorpus k ON k.idZakazkaKorpus = d.idZakazkaKorpus"
                       " INNER JOIN kd_ZakazkaList l ON l.idZakazkaList = k.idZakazkaList"
                       " INNER JOIN kd_Zakazka z ON z.idZakazka = l.idZakazka"
                       " WHERE d.DbKorpus = ? AND d.idDilce = ?"
                       " AND COALESCE(d.Sirka, 0) = ? AND COALESCE(d.Delka, 0) = ?"
                       " AND COALESCE(d.Tloustka, 0) = ?"
                       " ORDER BY d.idZakazkaKorpusDilce"),
        {KatalogName(m_korpusPath), idDilce, sirka, delka, tloustka});
    while (query.next())
        list.push_back({false,
            ListText(query.value(4).toString() + QStringLiteral(" / ") + query.value(5).toString()),
            ListText(query.value(2)), ListText(query.value(3)), ListText(query.value(1)),
            query.value(0).toInt(), false});
    query.finish();
    return list;
}

bool TDilecPouzitiOps::Apply(
    const TDilecPouzitiList &list, double delka, double sirka, double tloustka)
{
    try {
        // Katalog chooses both the connection and the table, since Id is a key of one table only
        // and the same number can exist in the other. Each update addresses a single row by that
        // key and does not compare the old sizes again.
        for (const TDilecPouziti &row : list) {
            if (!row.Use)
                continue;
            if (row.Katalog)
                m_statements
                    .Run(m_korpus,
                        QStringLiteral(
                            "UPDATE kd_KorpusDilce SET Sirka = ?, Delka = ?, Tloustka = ?"
                            " WHERE idKorpusDilce = ?"),
                        {sirka, delka, tloustka, row.Id})
                    .finish();
            else
                m_statements
                    .Run(m_zakazka,
                        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Sirka = ?, Delka = ?,"
                                       " Tloustka = ? WHERE idZakazkaKorpusDilce = ?"),
                        {sirka, delka, tloustka, row.Id})
                    .finish();
        }
    } catch (const EKorvelError &e) {
        // Only EKorvelError is turned into a message and false; another exception type would pass
        // on to the caller.
        UI().ShowError(e.message());
        return false;
    }
    return true;
}
