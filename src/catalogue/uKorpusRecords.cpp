// SPDX-License-Identifier: GPL-3.0-or-later
#include "uKorpusRecords.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "db/uRecordSql.h"
#include "db/uTransaction.h"

namespace {

// Deletes, copies, renames and adds catalogue records over one connection, with the prepared
// statements shared through m_statements. The copying and adding methods open a transaction, do
// their inserts and commit as the last step, so an exception on the way leaves without a commit.
// PrevodnikAdd relies on PrevodnikMissing to choose its rows. ReleaseStatements has to run before
// the connection closes, since the statements are kept between calls.
const QString kKopie = QStringLiteral(" - kopie");
const QString kEvCislo = QStringLiteral("EvCislo");

} // namespace

TKorpusRecords::TKorpusRecords(QSqlDatabase korpus)
    : m_korpus(std::move(korpus))
{
}

void TKorpusRecords::KorpusDelete(int idKorpus)
{
    // The parts go first, so no part is left pointing at a deleted carcass between the two
    // statements; both take the same key.
    m_statements.DeleteAll(m_korpus,
        {QStringLiteral("DELETE FROM kd_KorpusDilce WHERE idKorpus = ?"),
            QStringLiteral("DELETE FROM kd_Korpus WHERE idKorpus = ?")},
        idKorpus);
}

void TKorpusRecords::KorpusDilecDelete(int idKorpusDilce)
{
    m_statements.DeleteAll(m_korpus,
        {QStringLiteral("DELETE FROM kd_KorpusDilce WHERE idKorpusDilce = ?")}, idKorpusDilce);
}

// Shared by the part copies, which differ only in table and key column. The suffix is bound before
// the key, so the statement from CopyRows must have its placeholders in that order. A negative
// key, when no row was copied, is passed on to the caller.
int TKorpusRecords::CopyWithSuffix(const QString &table, const QString &keyColumn, int id)
{
    TBusyScope busy;
    TTransaction transaction(m_korpus);
    const int key = m_statements.InsertCopy(
        m_korpus, RecordSql::CopyRows(table, keyColumn, {}, kEvCislo), {kKopie, id});
    transaction.Commit();
    return key;
}

int TKorpusRecords::DilecCopy(int idDilce)
{
    return CopyWithSuffix(QStringLiteral("kd_Dilce"), QStringLiteral("idDilce"), idDilce);
}

int TKorpusRecords::KorpusDilecCopy(int idKorpusDilce)
{
    return CopyWithSuffix(
        QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpusDilce"), idKorpusDilce);
}

int TKorpusRecords::KorpusCopy(int idKorpus)
{
    TBusyScope busy;
    TTransaction transaction(m_korpus);
    const int key = m_statements.InsertCopy(m_korpus,
        RecordSql::CopyRows(QStringLiteral("kd_Korpus"), QStringLiteral("idKorpus"), {}, kEvCislo),
        {kKopie, idKorpus});
    // Without a new carcass there is no key to hang the parts on. The new key is bound first and
    // the old one selects the rows: copying carcass 7 as 12 reads the parts of 7 and inserts them
    // under 12. The parts get no suffix.
    if (key >= 0)
        m_statements
            .Run(m_korpus,
                RecordSql::CopyRows(QStringLiteral("kd_KorpusDilce"), QStringLiteral("idKorpus"),
                    QStringLiteral("idKorpus"), {}),
                {key, idKorpus})
            .finish();
    transaction.Commit();
    return key;
}

int TKorpusRecords::KorpusDilecAdd(int idKorpus, int idDilce, const QString &typ)
{
    TBusyScope busy;
    TTransaction transaction(m_korpus);
    // The sizes are copied into the carcass part, so a later change of the catalogue part does not
    // reach it. The kind comes from the caller, not from kd_Dilce.
    const int key = m_statements.InsertCopy(m_korpus,
        QStringLiteral("INSERT INTO kd_KorpusDilce (idKorpus, Typ, idDilce, Orientace, Delka,"
                       " DelkaPosun, Sirka, SirkaPosun, Tloustka, Material, Popis, EvCislo)"
                       " SELECT ?, ?, idDilce, Orientace, Delka, DelkaPosun, Sirka, SirkaPosun,"
                       " Tloustka, Material, Popis, EvCislo FROM kd_Dilce WHERE idDilce = ?"),
        {idKorpus, typ, idDilce});
    // No inserted row means the SELECT found no part; throwing here skips the commit.
    if (key < 0)
        throw EKorvelError(QStringLiteral("Dílec s id [%1] v databázi neexistuje!").arg(idDilce));
    transaction.Commit();
    return key;
}

void TKorpusRecords::DilceTypRename(const QString &newKod, const QString &oldKod)
{
    m_statements
        .Run(m_korpus,
            QStringLiteral("UPDATE kd_KorpusDilce SET Typ = ? WHERE upper(Typ) = upper(?)"),
            {newKod, oldKod})
        .finish();
}

bool TKorpusRecords::DilceTypKodUnique(const QString &kod, int idDilceTyp)
{
    try {
        // The row being edited must not count against itself: kind 4 saved with its code unchanged
        // still passes. A new kind has no key yet, so -1 stands in and no positive key is left
        // out.
        QSqlQuery &query = m_statements.Run(m_korpus,
            QStringLiteral("SELECT COUNT(*) FROM kd_DilceTyp"
                           " WHERE upper(Kod) = upper(?) AND idDilceTyp <> ?"),
            {kod, idDilceTyp > 0 ? idDilceTyp : -1});
        const bool unique = query.next() && query.value(0).toInt() == 0;
        query.finish();
        return unique;
    } catch (const EKorvelError &) {
        return false;
    }
}

QStringList TKorpusRecords::PrevodnikMissing(const QStringList &arconEvCisla)
{
    QStringList missing;
    for (const QString &number : arconEvCisla) {
        const QString evCislo = number.trimmed();
        // The first spelling wins: " A1 ", "a1" and "" give just "A1".
        if (evCislo.isEmpty() || missing.contains(evCislo, Qt::CaseInsensitive))
            continue;
        QSqlQuery &held = m_statements.Run(m_korpus,
            QStringLiteral("SELECT COUNT(*) FROM kd_Prevodnik"
                           " WHERE upper(trim(ArconEvCislo)) = upper(?)"),
            {evCislo});
        const bool known = held.next() && held.value(0).toInt() > 0;
        // Frees the result while the statement stays prepared for the next number.
        held.finish();
        if (!known)
            missing << evCislo;
    }
    return missing;
}

QStringList TKorpusRecords::PrevodnikAdd(const QStringList &arconEvCisla, const QString &poznamka)
{
    TBusyScope busy;
    TTransaction transaction(m_korpus);
    // Looked up inside the transaction that inserts, and already free of repeats, so one call does
    // not add the same number twice.
    const QStringList added = PrevodnikMissing(arconEvCisla);
    for (const QString &evCislo : added)
        m_statements
            .Run(m_korpus,
                QStringLiteral("INSERT INTO kd_Prevodnik (ArconEvCislo, KorpusEvCislo, Poznamka)"
                               " VALUES (?, ?, ?)"),
                {evCislo, QVariant(), poznamka})
            .finish();
    transaction.Commit();
    return added;
}
