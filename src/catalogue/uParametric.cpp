// SPDX-License-Identifier: GPL-3.0-or-later
#include "uParametric.h"

#include "base/uErrors.h"
#include "db/uSqlite.h"
#include "uParametricStatements.h"

// Answers questions about carcass and part dimensions by reading rows through prepared statements
// and handing them to the rule functions. The database calls go through Statements, which picks a
// kept set for an owned connection or the caller's scratch set for another one. The zakazka flag
// selects both the tables and the cache, so it must match the connection passed with it. Carcass
// dimensions and the record readers let exceptions out, while thicknesses, part sizes and
// orientation turn them into zeros or an empty result.
TParametric::TParametric(QSqlDatabase korpus, QSqlDatabase zakazka)
    : m_korpus(std::move(korpus))
    , m_zakazka(std::move(zakazka))
{
}

// Defined here because the header only declares TParametricStatements, and unique_ptr needs the
// complete type to delete it.
TParametric::~TParametric() = default;

QSqlDatabase TParametric::Connection(bool zakazka) const
{
    return zakazka ? m_zakazka : m_korpus;
}

void TParametric::ReleaseStatements()
{
    m_korpusStatements.reset();
    m_zakazkaStatements.reset();
}

// The reference returned points into a member or into `scratch`, so the caller must keep `scratch`
// alive for as long as it uses the statements.
TParametricStatements &TParametric::Statements(
    const QSqlDatabase &connection, bool zakazka, std::unique_ptr<TParametricStatements> &scratch)
{
    // Only the two owned connections keep prepared statements: a connection
    // opened for one operation must not be held by a cached query.
    const QSqlDatabase &own = zakazka ? m_zakazka : m_korpus;
    std::unique_ptr<TParametricStatements> &cached =
        zakazka ? m_zakazkaStatements : m_korpusStatements;
    // Compared by name because QSqlDatabase objects are handles to a named connection. An invalid
    // own connection never counts as owned.
    const bool owned = own.isValid() && connection.connectionName() == own.connectionName();
    std::unique_ptr<TParametricStatements> &slot = owned ? cached : scratch;
    // A server connection opened anew after it broke off has lost them.
    ReopenLostConnection(connection);
    int &opening = zakazka ? m_zakazkaOpening : m_korpusOpening;
    // Checked after the reopening above, which may change the number. With statements prepared on
    // opening 1 and the connection now at 2, the set is dropped, 2 is remembered and the next step
    // prepares anew. A scratch set needs no such check.
    if (owned && ConnectionOpening(connection) != opening) {
        slot.reset();
        opening = ConnectionOpening(connection);
    }
    if (!slot)
        slot = std::make_unique<TParametricStatements>(connection, zakazka);
    return *slot;
}

TKorpusParametry TParametric::ReadKorpus(int id, const QSqlDatabase &connection, bool zakazka)
{
    std::unique_ptr<TParametricStatements> scratch;
    const std::optional<TKorpusSDilci> found = Statements(connection, zakazka, scratch).Korpus(id);
    return found ? found->Korpus : TKorpusParametry{};
}

std::vector<TDilecParametry> TParametric::ReadKorpusDilce(
    int id, const QSqlDatabase &connection, bool zakazka)
{
    std::unique_ptr<TParametricStatements> scratch;
    return Statements(connection, zakazka, scratch).Dilce(id);
}

// Zeros can mean a failed read as well as a carcass without parts; callers cannot tell the two
// apart.
TKorpusTloustky TParametric::Tloustky(int id, const QSqlDatabase &connection, bool zakazka) noexcept
{
    try {
        return KorpusTloustky(ReadKorpusDilce(id, connection, zakazka));
    } catch (...) {
        return {};
    }
}

// This and the four thickness getters below each read and evaluate the parts again, so nothing is
// shared between two calls.
int TParametric::BokCount(int id, const QSqlDatabase &connection, bool zakazka)
{
    return Tloustky(id, connection, zakazka).BokCount;
}

int TParametric::BokMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka)
{
    return Tloustky(id, connection, zakazka).BokMaxTloustka;
}

int TParametric::PudaMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka)
{
    return Tloustky(id, connection, zakazka).PudaMaxTloustka;
}

int TParametric::DnoMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka)
{
    return Tloustky(id, connection, zakazka).DnoMaxTloustka;
}

int TParametric::ZadaMaxTloustka(int id, const QSqlDatabase &connection, bool zakazka)
{
    return Tloustky(id, connection, zakazka).ZadaMaxTloustka;
}

TKorpusRozmery TParametric::KorpusRozmeryCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    std::unique_ptr<TParametricStatements> scratch;
    TParametricStatements &statements = Statements(connection, zakazka, scratch);
    if (const std::optional<TKorpusSDilci> found = statements.Korpus(id))
        return KorpusRozmery(found->Korpus, found->Dilce);
    // Parts whose carcass row is gone are measured with the default kinds and joints.
    return KorpusRozmery(TKorpusParametry{}, statements.Dilce(id));
}

// Computes all three dimensions and keeps one; a caller that needs more than one saves reads with
// KorpusRozmeryCalc.
double TParametric::KorpusSirkaCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    return KorpusRozmeryCalc(id, connection, zakazka).Sirka;
}

double TParametric::KorpusVyskaCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    return KorpusRozmeryCalc(id, connection, zakazka).Vyska;
}

double TParametric::KorpusHloubkaCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    return KorpusRozmeryCalc(id, connection, zakazka).Hloubka;
}

TDilecRozmery TParametric::DilecRozmeryCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    try {
        std::unique_ptr<TParametricStatements> scratch;
        TParametricStatements &statements = Statements(connection, zakazka, scratch);
        // One look-up brings the part, its carcass and the carcass thicknesses, since the
        // effective size is worked out from all three.
        const std::optional<TDilecVKorpusu> row = statements.Dilec(id);
        if (!row)
            return {};
        return DilecRozmery(row->Dilec, row->Korpus, row->Tloustky);
    } catch (...) {
        // A damaged row shows 0, not its stored size.
        return {};
    }
}

double TParametric::DilecSirkaCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    return DilecRozmeryCalc(id, connection, zakazka).Sirka;
}

double TParametric::DilecDelkaCalc(int id, const QSqlDatabase &connection, bool zakazka)
{
    return DilecRozmeryCalc(id, connection, zakazka).Delka;
}

std::optional<int> TParametric::DilecOrientace(int id, const QSqlDatabase &connection, bool zakazka)
{
    try {
        std::unique_ptr<TParametricStatements> scratch;
        const std::optional<TDilecVKorpusu> row =
            Statements(connection, zakazka, scratch).Dilec(id);
        // A stored orientation of 0 is returned as 0; only a missing part or an error gives
        // nothing.
        if (row)
            return row->Dilec.Orientace;
    } catch (...) {
    }
    return std::nullopt;
}

TShapeRozmerPlan TParametric::ShapeRozmerSyncPlan(int id, const QSqlDatabase &connection,
    bool zakazka, float shapeWidth, float shapeLength, double shapeAngle)
{
    TDilecRozmery rozmery;
    std::optional<int> orientace;
    try {
        std::unique_ptr<TParametricStatements> scratch;
        if (const std::optional<TDilecVKorpusu> row =
                Statements(connection, zakazka, scratch).Dilec(id)) {
            // Assigned before the orientation, so if the calculation throws, both keep their
            // defaults and the plan never mixes a known orientation with failed sizes.
            rozmery = DilecRozmery(row->Dilec, row->Korpus, row->Tloustky);
            orientace = row->Dilec.Orientace;
        }
    } catch (...) {
        // Sizes 0 and no orientation, as the single look-ups give on error.
    }
    return ShapeRozmerPlan(shapeWidth, shapeLength, shapeAngle, rozmery, orientace);
}

void TParametric::KorpusRelativUpdate(int id, int dW, int dH, int dD, bool zakazka)
{
    std::unique_ptr<TParametricStatements> scratch;
    // The connection is derived from the flag, so tables and connection cannot disagree here.
    // Exceptions pass to the caller.
    Statements(Connection(zakazka), zakazka, scratch).RelativUpdate(id, dW, dH, dD);
}
