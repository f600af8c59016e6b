// SPDX-License-Identifier: GPL-3.0-or-later
// The record operations of the data module: catalogue records and order records
// run in their units; the module announces the lists they change.
#include "uDMDatabase.h"

#include "catalogue/uKorpusRecords.h"
#include "uZakazkaRecords.h"

// Runs the changes to catalogue and order records and hands back the keys of new rows. Catalogue
// deletes and copies go to m_korpusRecords first and then call the refresh methods for the lists
// they touch. The order operations go to m_zakazkaRecords and refresh nothing here, so a caller
// that shows order rows has to reload them itself. Nothing is caught: when a unit throws, the
// refreshes after it are skipped and the exception reaches the caller.
void TDMDatabase::KorpusDelete(int idKorpus)
{
    m_korpusRecords->KorpusDelete(idKorpus);
    KorpusRefresh();
}

void TDMDatabase::KorpusDilecDelete(int idKorpusDilce)
{
    m_korpusRecords->KorpusDilecDelete(idKorpusDilce);
    // The refreshes come after the delete, so whoever reloads on them no longer meets the removed
    // row.
    KorpusRefresh();
    DilceTypRefresh();
    KorpusDilecRefresh();
}

int TDMDatabase::DilecCopy(int idDilce)
{
    // The key is kept before the refresh, so the caller gets the new row's key whatever the
    // refresh sets off.
    const int key = m_korpusRecords->DilecCopy(idDilce);
    DilecRefresh();
    return key;
}

int TDMDatabase::KorpusDilecCopy(int idKorpusDilce)
{
    const int key = m_korpusRecords->KorpusDilecCopy(idKorpusDilce);
    KorpusDilecRefresh();
    return key;
}

int TDMDatabase::KorpusCopy(int idKorpus)
{
    const int key = m_korpusRecords->KorpusCopy(idKorpus);
    KorpusRefresh();
    KorpusDilecRefresh();
    return key;
}

// No refresh follows, unlike KorpusDilecCopy; a caller adding several parts can call
// KorpusDilecRefresh once at the end.
int TDMDatabase::KorpusDilecAdd(int idKorpus, int idDilce, const QString &typ)
{
    return m_korpusRecords->KorpusDilecAdd(idKorpus, idDilce, typ);
}

// The new code comes first and the old one second; both are strings, so a swapped call still
// compiles.
void TDMDatabase::DilceTypRename(const QString &newKod, const QString &oldKod)
{
    m_korpusRecords->DilceTypRename(newKod, oldKod);
}

// The demo data calls this inside a transaction of its own, so the delete has to keep working when
// one is already open on the orders connection.
void TDMDatabase::ZakazkaDelete(int idZakazka)
{
    m_zakazkaRecords->ZakazkaDelete(idZakazka);
}

void TDMDatabase::ZakazkaListDelete(int idZakazkaList)
{
    m_zakazkaRecords->ZakazkaListDelete(idZakazkaList);
}

void TDMDatabase::ZakazkaKorpusDelete(int idZakazkaKorpus)
{
    m_zakazkaRecords->ZakazkaKorpusDelete(idZakazkaKorpus);
}

void TDMDatabase::ZakazkaDilecDelete(int idZakazkaKorpusDilce)
{
    m_zakazkaRecords->ZakazkaDilecDelete(idZakazkaKorpusDilce);
}

int TDMDatabase::ZakazkaListCopy(int idZakazkaList)
{
    return m_zakazkaRecords->ZakazkaListCopy(idZakazkaList);
}

int TDMDatabase::ZakazkaKorpusCopy(int idZakazkaKorpus, int idZakazkaList)
{
    return m_zakazkaRecords->ZakazkaKorpusCopy(idZakazkaKorpus, idZakazkaList);
}

int TDMDatabase::ZakazkaDilecCopy(int idZakazkaKorpusDilce, int idZakazkaKorpus)
{
    return m_zakazkaRecords->ZakazkaDilecCopy(idZakazkaKorpusDilce, idZakazkaKorpus);
}

int TDMDatabase::ZakazkaKorpusAdd(int idZakazkaList, int idKorpus, const QString &dekor, int count,
    double sirka, double vyska, double hloubka, const QString &evCislo, const QString &alias)
{
    return m_zakazkaRecords->ZakazkaKorpusAdd(
        idZakazkaList, idKorpus, dekor, count, sirka, vyska, hloubka, evCislo, alias);
}

int TDMDatabase::ZakazkaUzelAdd(
    int idZakazkaList, const QString &evCislo, const QString &typ, const QString &popis, bool reuse)
{
    return m_zakazkaRecords->ZakazkaUzelAdd(idZakazkaList, evCislo, typ, popis, reuse);
}

int TDMDatabase::ZakazkaDilecAdd(int idZakazkaKorpus, int idDilce, double delka, double sirka,
    double tloustka, const QString &typ, int count, const QString &alias, const QString &dekor)
{
    return m_zakazkaRecords->ZakazkaDilecAdd(
        idZakazkaKorpus, idDilce, delka, sirka, tloustka, typ, count, alias, dekor);
}

// The count stands before the measures here but after typ in ZakazkaDilecAdd. Numbers convert
// silently between int and double, so a call with the wrong order can compile.
int TDMDatabase::ZakazkaDilecFreeAdd(int idZakazkaKorpus, int count, double delka, double sirka,
    double tloustka, const QString &typ, const QString &evCislo, const QString &material,
    const QString &popis, const QString &dekor)
{
    return m_zakazkaRecords->ZakazkaDilecFreeAdd(
        idZakazkaKorpus, count, delka, sirka, tloustka, typ, evCislo, material, popis, dekor);
}

// The new decor stands before the old one. The demo data passes the same decor twice to change the
// description and leave the decor as it is.
void TDMDatabase::ZakazkaKorpusUpdate(int idZakazkaKorpus, const QString &newDekor,
    const QString &oldDekor, const QString &evCislo, const QString &popis)
{
    m_zakazkaRecords->ZakazkaKorpusUpdate(idZakazkaKorpus, newDekor, oldDekor, evCislo, popis);
}

void TDMDatabase::ZakazkaDilecUpdate(
    int idZakazkaKorpusDilce, const QString &dekor, double delka, double sirka, double tloustka)
{
    m_zakazkaRecords->ZakazkaDilecUpdate(idZakazkaKorpusDilce, dekor, delka, sirka, tloustka);
}

void TDMDatabase::ZakazkaDilecDekorUpdate(int idZakazkaKorpusDilce, const QString &dekor)
{
    m_zakazkaRecords->ZakazkaDilecDekorUpdate(idZakazkaKorpusDilce, dekor);
}
