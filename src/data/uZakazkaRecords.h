// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations on the orders database: deletes and copies of orders,
// sheets, carcasses and parts, catalogue carcasses and parts taken into a sheet
// (from the open catalogue or one registered under an alias), nodes, free parts
// and the updates of carcass and part rows. Each runs in one transaction (a
// savepoint inside a caller's), rolls back on any error and raises it again.
// Keys in, keys out; −1 where nothing was created (a count of 0).
//
// Several seats share the database: every write takes the write lock at its
// begin (an immediate transaction, as the deletes do) and checks under it that
// the order, sheet, carcass or part it writes into, copies or updates still
// exists, so a delete of another seat comes wholly before or wholly after it.
// A row that is gone raises "… již neexistuje, smazal jej zřejmě jiný
// uživatel." and nothing is written.
#pragma once

#include "db/uStatements.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

class TParametric;

// The catalogue that an empty alias names: its connection and the alias order
// rows record for it. Without a connection only registered aliases work.
struct TOpenCatalogue
{
    QSqlDatabase Connection;
    QString Alias;
};

class TZakazkaRecords
{
public:
    // `parametric` computes the carcass sizes of whichever catalogue a row comes from.
    TZakazkaRecords(QSqlDatabase zakazka, TParametric &parametric, TOpenCatalogue catalogue = {});
    TZakazkaRecords(const TZakazkaRecords &) = delete;
    TZakazkaRecords &operator=(const TZakazkaRecords &) = delete;

    const QSqlDatabase &Connection() const { return m_zakazka; }

    // Runs `insertRow` (a new sheet's write, the orders window's) under the
    // write lock once the order it goes into is known to be there.
    void ZakazkaListInsert(int idZakazka, const std::function<void()> &insertRow);
    void ZakazkaDelete(int idZakazka);
    void ZakazkaListDelete(int idZakazkaList);
    void ZakazkaKorpusDelete(int idZakazkaKorpus);
    void ZakazkaDilecDelete(int idZakazkaKorpusDilce);
    int ZakazkaListCopy(int idZakazkaList);
    int ZakazkaKorpusCopy(int idZakazkaKorpus, int idZakazkaList);
    int ZakazkaDilecCopy(int idZakazkaKorpusDilce, int idZakazkaKorpus);
    int ZakazkaKorpusAdd(int idZakazkaList, int idKorpus, const QString &dekor, int count,
        double sirka, double vyska, double hloubka, const QString &evCislo, const QString &alias);
    int ZakazkaUzelAdd(int idZakazkaList, const QString &evCislo, const QString &typ,
        const QString &popis, bool reuse);
    int ZakazkaDilecAdd(int idZakazkaKorpus, int idDilce, double delka, double sirka,
        double tloustka, const QString &typ, int count, const QString &alias, const QString &dekor);
    int ZakazkaDilecFreeAdd(int idZakazkaKorpus, int count, double delka, double sirka,
        double tloustka, const QString &typ, const QString &evCislo, const QString &material,
        const QString &popis, const QString &dekor);
    void ZakazkaKorpusUpdate(int idZakazkaKorpus, const QString &newDekor, const QString &oldDekor,
        const QString &evCislo, const QString &popis);
    void ZakazkaDilecUpdate(int idZakazkaKorpusDilce, const QString &dekor, double delka,
        double sirka, double tloustka);
    void ZakazkaDilecDekorUpdate(int idZakazkaKorpusDilce, const QString &dekor);
    // Drops the prepared statements before the connection closes.
    void ReleaseStatements() { m_statements.Clear(); }

private:
    int CopyOrderPartsInto(int idSource, int idTarget);
    int CopyOrderCarcassInto(int idZakazkaKorpus, int idZakazkaList);
    int InsertUserParts(int idZakazkaKorpus, const QVariantList &values, int count);

    QSqlDatabase m_zakazka;
    TParametric &m_parametric;
    TOpenCatalogue m_catalogue;
    TStatements m_statements;
};
