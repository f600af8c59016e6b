// SPDX-License-Identifier: GPL-3.0-or-later
// Record operations on the catalogue and the order deletes and updates: each runs
// in one transaction, rolls back on any error and raises it again.
#include "uDMDatabase.h"

#include "base/uUserInterface.h"
#include "uDMDatabaseSql.h"
#include "db/uTransaction.h"

#include <QSqlQuery>

namespace Sql = DMDatabaseSql;

namespace {

const QString kKopie = QStringLiteral(" - kopie");

QString DeleteFailedText(const QString &message)
{
    return QStringLiteral("Nepodařilo se odstranit data z databáze!") + QLatin1Char('\r') + message;
}

} // namespace

int TDMDatabase::InsertCopy(
    const QSqlDatabase &db, const QString &sql, const QVariantList &binds) const
{
    QSqlQuery &query = Run(db, sql, binds);
    const int key = query.numRowsAffected() > 0 ? query.lastInsertId().toInt() : -1;
    query.finish();
    return key;
}

void TDMDatabase::DeleteAll(const QSqlDatabase &db, const std::vector<QString> &statements, int id)
{
    TBusyScope busy;
    try {
        TTransaction transaction(db);
        for (const QString &sql : statements)
            Run(db, sql, QVariantList(sql.count(QLatin1Char('?')), id)).finish();
        transaction.Commit();
    } catch (const std::exception &e) {
        throw EKorvelError(DeleteFailedText(ExceptionText(e)));
    }
}

void TDMDatabase::KorpusDelete(int idKorpus)
{
    DeleteAll(ADOConnectionKorpus(),
        {QStringLiteral("DELETE FROM kd_KorpusDilce WHERE idKorpus = ?"),
            QStringLiteral("DELETE FROM kd_Korpus WHERE idKorpus = ?")},
        idKorpus);
    KorpusRefresh();
}

void TDMDatabase::KorpusDilecDelete(int idKorpusDilce)
{
    DeleteAll(ADOConnectionKorpus(),
        {QStringLiteral("DELETE FROM kd_KorpusDilce WHERE idKorpusDilce = ?")}, idKorpusDilce);
    KorpusRefresh();
    DilceTypRefresh();
    KorpusDilecRefresh();
}

void TDMDatabase::ZakazkaDelete(int idZakazka)
{
    DeleteAll(ADOConnectionZakazka(),
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus IN (%1)")
                .arg(Sql::CarcassesOfOrder()),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaList IN (%1)")
                .arg(Sql::SheetsOfOrder()),
            QStringLiteral("DELETE FROM kd_ZakazkaList WHERE idZakazka = ?"),
            QStringLiteral("DELETE FROM kd_Zakazka WHERE idZakazka = ?")},
        idZakazka);
}

void TDMDatabase::ZakazkaListDelete(int idZakazkaList)
{
    DeleteAll(ADOConnectionZakazka(),
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus IN (%1)")
                .arg(Sql::CarcassesOfSheet()),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaList = ?"),
            QStringLiteral("DELETE FROM kd_ZakazkaList WHERE idZakazkaList = ?")},
        idZakazkaList);
}

void TDMDatabase::ZakazkaKorpusDelete(int idZakazkaKorpus)
{
    DeleteAll(ADOConnectionZakazka(),
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpus = ?"),
            QStringLiteral("DELETE FROM kd_ZakazkaKorpus WHERE idZakazkaKorpus = ?")},
        idZakazkaKorpus);
}

void TDMDatabase::ZakazkaDilecDelete(int idZakazkaKorpusDilce)
{
    DeleteAll(ADOConnectionZakazka(),
        {QStringLiteral("DELETE FROM kd_ZakazkaKorpusDilce WHERE idZakazkaKorpusDilce = ?")},
        idZakazkaKorpusDilce);
}

int TDMDatabase::DilecCopy(int idDilce)
{
    TBusyScope busy;
    const QSqlDatabase db = ADOConnectionKorpus();
    TTransaction transaction(db);
    const int key = InsertCopy(db,
        Sql::CopyRows(
            QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"), {}, QStringLiteral("EvCislo")),
        {kKopie, idDilce});
    transaction.Commit();
    DilecRefresh();
    return key;
}

int TDMDatabase::KorpusDilecCopy(int idKorpusDilce)
{
    TBusyScope busy;
    const QSqlDatabase db = ADOConnectionKorpus();
    TTransaction transaction(db);
    const int key = InsertCopy(db,
        Sql::CopyRows(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"), {},
            QStringLiteral("EvCislo")),
        {kKopie, idKorpusDilce});
    transaction.Commit();
    KorpusDilecRefresh();
    return key;
}

int TDMDatabase::KorpusCopy(int idKorpus)
{
    TBusyScope busy;
    const QSqlDatabase db = ADOConnectionKorpus();
    TTransaction transaction(db);
    const int key = InsertCopy(db,
        Sql::CopyRows(
            QStringLiteral("kd_Korpus"), QStringLiteral("idKorpus"), {}, QStringLiteral("EvCislo")),
        {kKopie, idKorpus});
    if (key >= 0)
        Run(db,
            Sql::CopyRows(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus"),
                QStringLiteral("idKorpus"), {}),
            {key, idKorpus})
            .finish();
    transaction.Commit();
    KorpusRefresh();
    KorpusDilecRefresh();
    return key;
}

int TDMDatabase::KorpusDilecAdd(int idKorpus, int idDilce, const QString &typ)
{
    TBusyScope busy;
    const QSqlDatabase db = ADOConnectionKorpus();
    TTransaction transaction(db);
    const int key = InsertCopy(db,
        QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ, idDilce, Orientace, Delka,"
                       " DelkaPosun, Sirka, SirkaPosun, Tloustka, Material, Popis, EvCislo)"
                       " SELECT ?, ?, idDilce, Orientace, Delka, DelkaPosun, Sirka, SirkaPosun,"
                       " Tloustka, Material, Popis, EvCislo FROM kd_Dilce WHERE idDilce = ?"),
        {idKorpus, typ, idDilce});
    if (key < 0)
        throw EKorvelError(QStringLiteral("Dílec s id [%1] v databázi neexistuje!").arg(idDilce));
    transaction.Commit();
    return key;
}

void TDMDatabase::ZakazkaKorpusUpdate(int idZakazkaKorpus, const QString &newDekor,
    const QString &oldDekor, const QString &evCislo, const QString &popis)
{
    // One transaction, so a failed decor change does not leave a renamed carcass behind.
    // No old decor (null or empty) selects the parts without one.
    const QSqlDatabase db = ADOConnectionZakazka();
    TTransaction transaction(db);
    Run(db,
        QStringLiteral("UPDATE kd_ZakazkaKorpus SET EvCislo = ?, Popis = ?"
                       " WHERE idZakazkaKorpus = ?"),
        {evCislo, popis, idZakazkaKorpus})
        .finish();
    Run(db,
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ? WHERE idZakazkaKorpus = ?"
                       " AND upper(COALESCE(Dekor, '')) = upper(COALESCE(?, ''))"),
        {newDekor, idZakazkaKorpus, oldDekor})
        .finish();
    transaction.Commit();
}

void TDMDatabase::ZakazkaDilecUpdate(
    int idZakazkaKorpusDilce, const QString &dekor, double delka, double sirka, double tloustka)
{
    Run(ADOConnectionZakazka(),
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ?, Delka = ?, Sirka = ?,"
                       " Tloustka = ? WHERE idZakazkaKorpusDilce = ?"),
        {dekor, delka, sirka, tloustka, idZakazkaKorpusDilce})
        .finish();
}

void TDMDatabase::ZakazkaDilecDekorUpdate(int idZakazkaKorpusDilce, const QString &dekor)
{
    Run(ADOConnectionZakazka(),
        QStringLiteral("UPDATE kd_ZakazkaKorpusDilce SET Dekor = ? WHERE idZakazkaKorpusDilce = ?"),
        {dekor, idZakazkaKorpusDilce})
        .finish();
}

void TDMDatabase::DilceTypRename(const QString &newKod, const QString &oldKod)
{
    Run(ADOConnectionKorpus(),
        QStringLiteral("UPDATE kd_KorpusDilce SET Typ = ? WHERE upper(Typ) = upper(?)"),
        {newKod, oldKod})
        .finish();
}
