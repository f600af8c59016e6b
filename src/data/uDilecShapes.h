// SPDX-License-Identifier: GPL-3.0-or-later
// The shape set of the order parts, part measures from stored shapes and the
// part pictures of the reports. Shapes are brought up to the parts' sizes by the
// parametric rules (uShapeRozmerSync) before anything is measured or drawn.
#pragma once

#include "db/uStatements.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TDMLookups;
class TInstances;
class TParametric;
class TShape;
class TShapes;

class TDilecShapes
{
public:
    // Binds a set to kd_ZakazkaKorpusDilce.Shape of `zakazkaPath` (AutoSave off,
    // the bandings' colours from `lookups` registered) and one for the measures.
    TDilecShapes(TParametric &parametric, QSqlDatabase korpus, QSqlDatabase zakazka,
        QString korpusPath, QString zakazkaPath, TDMLookups &lookups);
    ~TDilecShapes();
    TDilecShapes(const TDilecShapes &) = delete;
    TDilecShapes &operator=(const TDilecShapes &) = delete;

    TInstances &Instances() const { return *m_instances; }
    int ShapeSetIndex() const { return m_shapeSetIndex; }
    TShapes &ZakazkaShapes() const;
    // The order part's shape read afresh with its holes and synced with the part's
    // size; null when it cannot be loaded. Valid until the next ZakazkaShape or
    // ZakazkaDilecPng call (the measures use a container of their own).
    TShape *ZakazkaShape(int idZakazkaKorpusDilce);
    bool ShapeRozmerSync(TShape *shape, const QSqlDatabase &connection, bool zakazka);

    // Part measures; 0 (or an empty list) on any error. Zakazka false: catalogue
    // parts (kd_KorpusDilce), true: order parts. Banding lengths in millimetres
    // rounded to 2 decimals, halves to even; the catalogue carcass total is rounded
    // once, the order total part by part.
    double KorpusOlepeniDelka(int idKorpus, bool zakazka);
    double DilecOlepeniDelka(int idDilce, bool zakazka);
    // Length banded with one banding id, not rounded.
    double DilecOlepeniDelkaId(int idDilce, int idOlepeni, bool zakazka);
    // Replaces the list with the part's banding ids (decimal texts, each once).
    void DilecOlepeniSeznam(int idDilce, bool zakazka, QStringList *list);
    // Area of the outline without holes, in square millimetres.
    double DilecPlocha(int idDilce, bool zakazka);

    // PNG picture (at most 200 x 200 pixels) of an order part's shape; errors
    // leave the file missing.
    void ZakazkaDilecPng(int idZakazkaKorpus, int idZakazkaKorpusDilce);
    // Its file: temporary folder + "Dilce<part>_<carcass>.png".
    static QString ZakazkaDilecPngFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce);

private:
    const QSqlDatabase &Connection(bool zakazka) const { return zakazka ? m_zakazka : m_korpus; }
    bool DilecExists(int id, bool zakazka) const;
    std::vector<int> KorpusDilecIds(int idKorpus, bool zakazka) const;
    // Loads the part's shape with holes into the set and syncs its size; null
    // when the part row does not exist. A part without a stored shape gets a
    // fresh one, written into its row only when `writeFresh` (a measure reads).
    TShape *LoadSyncedShape(TShapes &set, int id, bool zakazka, bool writeFresh);
    // The same after freeing every shape of the set.
    TShape *ReloadSyncedShape(TShapes &set, int id, bool zakazka, bool writeFresh);
    // Runs `use` on the part's synced shape; false when it could not be had.
    bool WithDilecShape(int id, bool zakazka, const std::function<void(const TShape &)> &use);

    TParametric &m_parametric;
    QSqlDatabase m_korpus;
    QSqlDatabase m_zakazka;
    QString m_korpusPath;
    mutable TStatements m_statements;
    // After the statements: the shape set goes first.
    std::unique_ptr<TInstances> m_instances;
    int m_shapeSetIndex = -1;
    int m_measureSetIndex = -1;
};
