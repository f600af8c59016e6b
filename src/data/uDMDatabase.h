// SPDX-License-Identifier: GPL-3.0-or-later
// The data module: owns the catalogue and orders connections, the cutting-plan
// check setting and the change signals through which lists of open windows are
// reopened. Everything else it hands on to units that get their connections
// passed in and are tested alone: catalogue records (catalogue/uKorpusRecords),
// order records (uZakazkaRecords), look-ups (uDMLookups), where-used
// (uDilecPouziti), part shapes, measures and pictures (uDilecShapes). Its
// functions stay the one interface callers use; record operations emit the
// change signals of the lists they change.
#pragma once

#include "base/uErrors.h"
#include "db/uDatabaseConnect.h"
#include "uDilecPouziti.h"
#include "uDMLookups.h"

#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDilecShapes;
class TDMChanges;
class TInstances;
class TKorpusRecords;
class TParametric;
class TShape;
class TShapes;
class TDatabaseConnection;
class TZakazkaRecords;

// Construction failures; the main window tells them apart.
class EIniFileException : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};
class EDatabaseOpenException : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};
class EDatabaseException : public EKorvelError
{
public:
    using EKorvelError::EKorvelError;
};

class TDMDatabase
{
public:
    // Start-up: the catalogue path from Korvel.ini, the user asked when there is none.
    static std::unique_ptr<TDMDatabase> CreateFromSettings();
    // Another catalogue; an empty path asks the user. Kontrola starts false.
    static std::unique_ptr<TDMDatabase> CreateForPath(const QString &path);
    ~TDMDatabase();
    TDMDatabase(const TDMDatabase &) = delete;
    TDMDatabase &operator=(const TDMDatabase &) = delete;

    QSqlDatabase ADOConnectionKorpus() const;
    QSqlDatabase ADOConnectionZakazka() const;
    const QString &KorpusPath() const { return m_korpusPath; }
    const QString &ZakazkaPath() const { return m_zakazkaPath; }
    // The parametric rules on the module's two connections.
    TParametric &Parametric() const { return *m_parametric; }
    // The alias order rows record for the open catalogue: its file name without extension.
    QString KorpusAlias() const;

    // The units the module delegates to, for callers that need one alone.
    TKorpusRecords &KorpusRecords() const { return *m_korpusRecords; }
    TZakazkaRecords &ZakazkaRecords() const { return *m_zakazkaRecords; }
    TDMLookups &Lookups() const { return *m_lookups; }
    TDilecPouzitiOps &Pouziti() const { return *m_pouziti; }
    TDilecShapes &DilecShapes() const { return *m_shapes; }

    bool Kontrola() const { return m_kontrola; }
    void SetKontrola(bool value);
    // The one subscriber (the orders window); an empty function clears it.
    void SetOnKontrolaChange(std::function<void(bool)> handler);

    // Look-ups. The checks, OlepeniInfo and DilceTypKodUnique never raise (false,
    // empty); the banding and decor lists raise EKorvelError on a database error.
    bool DilceTypKodUnique(const QString &kod, int idDilceTyp) const;
    bool ZakazkaHotova(int idZakazka) const;
    bool ZakazkaListHotova(int idZakazkaList) const;
    bool ZakazkaKorpusHotova(int idZakazkaKorpus) const;
    // The same checks for a whole list in one statement each: the keys of the
    // complete orders, of the complete sheets of an order and of the complete
    // carcasses of a sheet. Empty on any error.
    QSet<int> ZakazkaHotoveKeys() const;
    QSet<int> ZakazkaListHotoveKeys(int idZakazka) const;
    QSet<int> ZakazkaKorpusHotoveKeys(int idZakazkaList) const;
    TOlepeniInfo OlepeniInfo(int idOlepeni) const;
    // Calls `registerColour` with every banding id and its palette colour in id order.
    void OlepeniBarvyRegister(
        const std::function<void(int, const TOlepeniBarva &)> &registerColour) const;
    // Registers every banding's palette colour with the shape set; nothing without a set.
    void OlepeniBarvyRegister(TShapes *shapeSet) const;
    // Appends "name;IdOlepeni;Popis;Tloustka;Sirka" per banding; nothing without a list.
    void OlepeniBarvyList(QStringList *list) const;
    // Decor names of stock, order parts and texture pictures, sorted, duplicates removed.
    QStringList DekorList() const;

    // The change signals; each Refresh below emits the list's signal.
    TDMChanges &Changes() const { return *m_changes; }
    void DilecRefresh();
    void KorpusRefresh();
    void KorpusDilecRefresh();
    void DilceTypRefresh();
    void ZakazkaRefresh();
    void ZakazkaListRefresh();
    void ZakazkaKorpusRefresh();
    void ZakazkaDilecRefresh();
    void SkladRefresh();
    void OlepeniRefresh();

    // Record operations. Keys in, keys out; −1 where nothing was created.
    void KorpusDelete(int idKorpus);
    void KorpusDilecDelete(int idKorpusDilce);
    void ZakazkaDelete(int idZakazka);
    void ZakazkaListDelete(int idZakazkaList);
    void ZakazkaKorpusDelete(int idZakazkaKorpus);
    void ZakazkaDilecDelete(int idZakazkaKorpusDilce);
    int DilecCopy(int idDilce);
    int KorpusCopy(int idKorpus);
    int KorpusDilecCopy(int idKorpusDilce);
    int KorpusDilecAdd(int idKorpus, int idDilce, const QString &typ);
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
    void DilceTypRename(const QString &newKod, const QString &oldKod);

    // The shape set of the order parts, bound to kd_ZakazkaKorpusDilce.Shape of
    // the orders database, AutoSave off, banding colours registered.
    TInstances &Instances() const;
    int ShapeSetIndex() const;
    TShapes &ZakazkaShapes() const;
    // The order part's shape read afresh with its holes into the shape set and
    // brought up to date with the part's size (ShapeRozmerSync); null when it
    // cannot be loaded. Valid until the next ZakazkaShape or ZakazkaDilecPng
    // call (the measures below use a container of their own).
    TShape *ZakazkaShape(int idZakazkaKorpusDilce);
    // Effective size and rotation of the part into its shape (uShapeRozmerSync.h).
    bool ShapeRozmerSync(TShape *shape, const QSqlDatabase &connection, bool zakazka);

    // Part measures from the stored shapes; 0 (or an empty list) on any error.
    // Zakazka false: catalogue parts (kd_KorpusDilce), true: order parts.
    // Banding lengths in millimetres rounded to 2 decimals, halves to even;
    // the catalogue carcass total is rounded once, the order total part by part.
    double KorpusOlepeniDelka(int idKorpus, bool zakazka);
    double DilecOlepeniDelka(int idDilce, bool zakazka);
    // Length banded with one banding id, not rounded.
    double DilecOlepeniDelkaId(int idDilce, int idOlepeni, bool zakazka);
    // Replaces the list with the part's banding ids (decimal texts, each once).
    void DilecOlepeniSeznam(int idDilce, bool zakazka, QStringList *list);
    // Area of the outline without holes, in square millimetres.
    double DilecPlocha(int idDilce, bool zakazka);

    // PNG picture (at most 200 x 200 pixels) of an order part's shape in the
    // temporary folder; errors leave the file missing.
    void ZakazkaDilecPng(int idZakazkaKorpus, int idZakazkaKorpusDilce);
    // Its file: temporary folder + "Dilce<part>_<carcass>.png".
    static QString ZakazkaDilecPngFileName(int idZakazkaKorpus, int idZakazkaKorpusDilce);

    // Where-used of a catalogue part with the given old sizes (compared exactly).
    // Raises EKorvelError on a database error; an empty list means used nowhere.
    TDilecPouzitiList DilecPouzitiFind(int idDilce, double delka, double sirka, double tloustka);
    // Writes the new sizes into every ticked row; the first error is shown and ends
    // the walk with false (rows already written stay written).
    bool DilecPouzitiApply(
        const TDilecPouzitiList &list, double delka, double sirka, double tloustka);

private:
    TDMDatabase();
    void Open(QString path, bool fromSettings);
    QString ChooseKorpusPath();
    void OpenConnections(const QString &korpusPath);
    void CreateUnits();

    // First made, last gone: windows may still be connected while the rest goes.
    std::unique_ptr<TDMChanges> m_changes;
    std::unique_ptr<TDatabaseConnection> m_korpus;
    std::unique_ptr<TDatabaseConnection> m_zakazka;
    // Declared after the connections so they go first.
    std::unique_ptr<TParametric> m_parametric;
    std::unique_ptr<TKorpusRecords> m_korpusRecords;
    std::unique_ptr<TZakazkaRecords> m_zakazkaRecords;
    std::unique_ptr<TDMLookups> m_lookups;
    std::unique_ptr<TDilecPouzitiOps> m_pouziti;
    // After the rules and the look-ups: the shape set goes first.
    std::unique_ptr<TDilecShapes> m_shapes;
    QString m_korpusPath;
    QString m_zakazkaPath;
    bool m_kontrola = false;
    std::function<void(bool)> m_onKontrolaChange;
};

// The program's one data module; null before start-up has made it.
TDMDatabase *DMDatabase();
// Installs a new module and hands back the previous one for the caller to free.
std::unique_ptr<TDMDatabase> SetDMDatabase(std::unique_ptr<TDMDatabase> module);
