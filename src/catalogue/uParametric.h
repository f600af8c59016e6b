// SPDX-License-Identifier: GPL-3.0-or-later
// The parametric operations of the data module on the two table sets:
// Zakazka false = catalogue tables (kd_Korpus, kd_KorpusDilce) on the
// catalogue connection, true = order tables (kd_ZakazkaKorpus,
// kd_ZakazkaKorpusDilce) on the orders connection. Every call reads the
// database afresh; statements are prepared once for each of the two owned
// connections (the windows evaluate calculated fields for every row shown).
#pragma once

#include "uParametricRules.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One row of the carcass where-used list: an order carcass made from a
// catalogue carcass, offered for the same change.
struct TKorpusPouziti
{
    bool Use = false;
    QString EvCislo;
    QString Popis;
    QString Typ;
    QString ZakazkaNazev;
    QString ZakazkaListNazev;
    int Id = 0; // idZakazkaKorpus
};
using TKorpusPouzitiList = std::vector<TKorpusPouziti>;

// The current row of a window's carcass dataset, as the calculated fields and
// the width/height/depth action need it. The dataset side implements it.
class TParametricRow
{
public:
    virtual ~TParametricRow() = default;
    // A stored field of the current row; null stays null.
    virtual QVariant Value(const QString &field) const = 0;
    // Outside an edit: puts the value into the current row as read, without a
    // state change or a write. During an edit: sets the edited field.
    virtual void SetValue(const QString &field, const QVariant &value) = 0;
    // Switches the row's calculated-field handler off (true) and on again.
    virtual void SetCalcSuspended(bool suspended) = 0;
    virtual bool IsBrowsing() const = 0;
    virtual void Edit() = 0;
    virtual void Post() = 0;
    virtual void Cancel() = 0;
};

// Shows the carcass where-used dialog on the list (ticking Use); true for OK.
using TKorpusPouzitiAsk = std::function<bool(TKorpusPouzitiList &)>;

class TParametricStatements;

class TParametric
{
public:
    // The connections stay owned by the caller and must outlive this object.
    TParametric(QSqlDatabase korpus, QSqlDatabase zakazka);
    ~TParametric();
    TParametric(const TParametric &) = delete;
    TParametric &operator=(const TParametric &) = delete;

    // The connection that belongs to a table set.
    QSqlDatabase Connection(bool zakazka) const;
    // Drops the prepared statements, e.g. before the owner closes a connection.
    void ReleaseStatements();

    // Side parts (B in 33/34), at most 2; 0 on any database error.
    int BokCount(int id, const QSqlDatabase &connection, bool zakazka);
    // Largest thickness of the kind in its orientations, rounded to whole
    // millimetres (halves to even); 0 on error or without such parts.
    int BokMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka);
    int PudaMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka);
    int DnoMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka);
    int ZadaMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka);

    // Outer dimension computed from the stored part sizes, without the user's
    // shift. Database errors raise EKorvelError.
    double KorpusSirkaCalc(int id, const QSqlDatabase &connection, bool zakazka);
    double KorpusVyskaCalc(int id, const QSqlDatabase &connection, bool zakazka);
    double KorpusHloubkaCalc(int id, const QSqlDatabase &connection, bool zakazka);
    // All three at once (one read of the carcass and its parts).
    TKorpusRozmery KorpusRozmeryCalc(int id, const QSqlDatabase &connection, bool zakazka);

    // Effective Sirka / Delka of a part; 0 on any error or for a missing part.
    double DilecSirkaCalc(int id, const QSqlDatabase &connection, bool zakazka);
    double DilecDelkaCalc(int id, const QSqlDatabase &connection, bool zakazka);
    // Both at once; zeros on any error.
    TDilecRozmery DilecRozmeryCalc(int id, const QSqlDatabase &connection, bool zakazka);
    // The part's orientation, nothing when it cannot be read.
    std::optional<int> DilecOrientace(int id, const QSqlDatabase &connection, bool zakazka);

    // What putting the part's size into its shape takes, for a shape of the
    // given width (along Sirka), length (along Delka) and angle: the effective
    // sizes and the rotation the part's orientation asks for. The shape side
    // applies it (ScaleTo, angle) and reports whether anything changed.
    TShapeRozmerPlan ShapeRozmerSyncPlan(int id, const QSqlDatabase &connection, bool zakazka,
        float shapeWidth, float shapeLength, double shapeAngle);

    // Writes the three shifts of a carcass; raises EKorvelError.
    void KorpusRelativUpdate(int id, int dW, int dH, int dD, bool zakazka);

    // Order carcasses made from the catalogue carcass in the open catalogue
    // whose six stored values equal the old ones; nothing when none or on error.
    std::optional<TKorpusPouzitiList> KorpusPouzitiFind(int idKorpus, const TKorpusPosun &old);
    // Writes the new values into every ticked order carcass; an error is shown
    // and gives false (rows already written stay written).
    bool KorpusPouzitiApply(const TKorpusPouzitiList &list, const TKorpusPosun &values);

    // Calculated fields of a carcass row (Sirka, Vyska, Hloubka): computed from
    // the parts, plus the shifts derived from the fixed dimensions when the
    // carcass may be resized; changed shifts are put into the row and stored
    // with the row's calculation handler suspended. Errors raise EKorvelError.
    TKorpusRozmery KorpusCalcFields(TParametricRow &row, bool zakazka);
    // Calculated fields of a part row: SirkaCalc and DelkaCalc.
    TDilecRozmery DilecCalcFields(int id, bool zakazka);

    // The dialog record of the row's carcass: computed dimensions and shifts.
    TKorpusSVH KorpusSVHFill(TParametricRow &row, bool zakazka);
    // Applies the dialog's result to the row: shifts and fixed dimensions are
    // edited with the handler suspended; for the catalogue, order carcasses
    // with the old values are offered through `ask` (Storno or a failed write
    // cancels the edit). Posts or cancels the row; errors are shown. True when
    // the row was posted. The caller refreshes the carcass and part lists.
    bool KorpusSVHApply(
        TParametricRow &row, const TKorpusSVH &svh, bool zakazka, const TKorpusPouzitiAsk &ask);

    // Shorthands on the connection that belongs to the table set.
    int BokCount(int id, bool zakazka) { return BokCount(id, Connection(zakazka), zakazka); }
    double KorpusSirkaCalc(int id, bool zakazka)
    {
        return KorpusSirkaCalc(id, Connection(zakazka), zakazka);
    }
    double KorpusVyskaCalc(int id, bool zakazka)
    {
        return KorpusVyskaCalc(id, Connection(zakazka), zakazka);
    }
    double KorpusHloubkaCalc(int id, bool zakazka)
    {
        return KorpusHloubkaCalc(id, Connection(zakazka), zakazka);
    }
    double DilecSirkaCalc(int id, bool zakazka)
    {
        return DilecSirkaCalc(id, Connection(zakazka), zakazka);
    }
    double DilecDelkaCalc(int id, bool zakazka)
    {
        return DilecDelkaCalc(id, Connection(zakazka), zakazka);
    }

    // Readers of the rule records (EKorvelError on database errors; a missing
    // carcass gives the defaults). The parts are the standard ones (B, D, P, Z),
    // the only kinds the dimension rules read.
    TKorpusParametry ReadKorpus(int id, const QSqlDatabase &connection, bool zakazka);
    std::vector<TDilecParametry> ReadKorpusDilce(
        int id, const QSqlDatabase &connection, bool zakazka);

private:
    TParametricStatements &Statements(const QSqlDatabase &connection, bool zakazka,
        std::unique_ptr<TParametricStatements> &scratch);
    TKorpusTloustky Tloustky(int id, const QSqlDatabase &connection, bool zakazka) noexcept;

    QSqlDatabase m_korpus;
    QSqlDatabase m_zakazka;
    std::unique_ptr<TParametricStatements> m_korpusStatements;
    std::unique_ptr<TParametricStatements> m_zakazkaStatements;
    // The opening of each connection the cached statements were prepared on.
    int m_korpusOpening = 0;
    int m_zakazkaOpening = 0;
};
