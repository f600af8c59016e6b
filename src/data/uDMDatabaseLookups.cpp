// SPDX-License-Identifier: GPL-3.0-or-later
// The look-ups, where-used, part shapes and measures of the data module, run in
// their units.
#include "uDMDatabase.h"

#include "catalogue/uKorpusRecords.h"
#include "uDilecShapes.h"

// Passes the data module's questions on to the objects it holds: m_lookups for finished states,
// bandings and decors, m_pouziti for the uses of a part, m_shapes for shapes and measures, and
// m_korpusRecords for the kind-code check. Arguments go through unchanged and in the same order,
// and nothing is caught or converted here, so a fallback value or an exception reaches the caller
// just as the unit gave it. The methods are const because they leave the module's own pointers
// alone; the units behind them may still run statements and change their state.
bool TDMDatabase::DilceTypKodUnique(const QString &kod, int idDilceTyp) const
{
    return m_korpusRecords->DilceTypKodUnique(kod, idDilceTyp);
}

// An order without carcasses counts as finished, because the unit looks for zero unfinished ones;
// a database error gives false.
bool TDMDatabase::ZakazkaHotova(int idZakazka) const
{
    return m_lookups->ZakazkaHotova(idZakazka);
}

bool TDMDatabase::ZakazkaListHotova(int idZakazkaList) const
{
    return m_lookups->ZakazkaListHotova(idZakazkaList);
}

// Unlike the order and sheet checks, a key that matches no carcass gives false here.
bool TDMDatabase::ZakazkaKorpusHotova(int idZakazkaKorpus) const
{
    return m_lookups->ZakazkaKorpusHotova(idZakazkaKorpus);
}

QSet<int> TDMDatabase::ZakazkaHotoveKeys() const
{
    return m_lookups->ZakazkaHotoveKeys();
}

QSet<int> TDMDatabase::ZakazkaListHotoveKeys(int idZakazka) const
{
    return m_lookups->ZakazkaListHotoveKeys(idZakazka);
}

QSet<int> TDMDatabase::ZakazkaKorpusHotoveKeys(int idZakazkaList) const
{
    return m_lookups->ZakazkaKorpusHotoveKeys(idZakazkaList);
}

// An unknown id and a database error look the same to the caller: empty Popis and zero measures.
TOlepeniInfo TDMDatabase::OlepeniInfo(int idOlepeni) const
{
    return m_lookups->OlepeniInfo(idOlepeni);
}

void TDMDatabase::OlepeniBarvyRegister(
    const std::function<void(int, const TOlepeniBarva &)> &registerColour) const
{
    m_lookups->OlepeniBarvyRegister(registerColour);
}

void TDMDatabase::OlepeniBarvyRegister(TShapes *shapeSet) const
{
    m_lookups->OlepeniBarvyRegister(shapeSet);
}

void TDMDatabase::OlepeniBarvyList(QStringList *list) const
{
    m_lookups->OlepeniBarvyList(list);
}

QStringList TDMDatabase::DekorList() const
{
    return m_lookups->DekorList();
}

TDilecPouzitiList TDMDatabase::DilecPouzitiFind(
    int idDilce, double delka, double sirka, double tloustka)
{
    return m_pouziti->Find(idDilce, delka, sirka, tloustka);
}

bool TDMDatabase::DilecPouzitiApply(
    const TDilecPouzitiList &list, double delka, double sirka, double tloustka)
{
    return m_pouziti->Apply(list, delka, sirka, tloustka);
}

TInstances &TDMDatabase::Instances() const
{
    return m_shapes->Instances();
}

int TDMDatabase::ShapeSetIndex() const
{
    return m_shapes->ShapeSetIndex();
}

TShapes &TDMDatabase::ZakazkaShapes() const
{
    return m_shapes->ZakazkaShapes();
}

// The pointer can be null, so test it before use, as the demo data does before it edits a shape.
TShape *TDMDatabase::ZakazkaShape(int idZakazkaKorpusDilce)
{
    return m_shapes->ZakazkaShape(idZakazkaKorpusDilce);
}

bool TDMDatabase::ShapeRozmerSync(TShape *shape, const QSqlDatabase &connection, bool zakazka)
{
    return m_shapes->ShapeRozmerSync(shape, connection, zakazka);
}

double TDMDatabase::KorpusOlepeniDelka(int idKorpus, bool zakazka)
{
    return m_shapes->KorpusOlepeniDelka(idKorpus, zakazka);
}

double TDMDatabase::DilecOlepeniDelka(int idDilce, bool zakazka)
{
    return m_shapes->DilecOlepeniDelka(idDilce, zakazka);
}

double TDMDatabase::DilecOlepeniDelkaId(int idDilce, int idOlepeni, bool zakazka)
{
    return m_shapes->DilecOlepeniDelkaId(idDilce, idOlepeni, zakazka);
}

void TDMDatabase::DilecOlepeniSeznam(int idDilce, bool zakazka, QStringList *list)
{
    m_shapes->DilecOlepeniSeznam(idDilce, zakazka, list);
}

double TDMDatabase::DilecPlocha(int idDilce, bool zakazka)
{
    return m_shapes->DilecPlocha(idDilce, zakazka);
}

void TDMDatabase::ZakazkaDilecPng(int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    m_shapes->ZakazkaDilecPng(idZakazkaKorpus, idZakazkaKorpusDilce);
}

// Called on the class and not on m_shapes, so the name does not depend on that object's state.
QString TDMDatabase::ZakazkaDilecPngFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce)
{
    return TDilecShapes::ZakazkaDilecPngFileName(idZakazkaKorpus, idZakazkaKorpusDilce);
}
