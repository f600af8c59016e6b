// SPDX-License-Identifier: GPL-3.0-or-later
#include "uParametricStatements.h"

#include "base/uErrors.h"

#include <QSqlError>

namespace {

// Prepares four SQL statements against either the catalogue tables or the order tables and turns
// their rows into the plain records the dimension rules take. The constructor picks a table set
// and builds the SQL texts from shared column lists. The row readers find values by position, so a
// column list, its reader and its count must change together. Each public method binds, executes,
// reads and then finishes its own query, which leaves it ready for the next call. A statement the
// database refuses ends in EKorvelError.
struct TTableSet
{
    const char *korpus;
    // The carcass key has the same column name in the carcass table and in the parts table, so
    // this one name serves both sides of every join.
    const char *korpusKey;
    const char *dilce;
    const char *dilecKey;
};

constexpr TTableSet kKatalog = {"kd_Korpus", "idKorpus", "kd_KorpusDilce", "idKorpusDilce"};
constexpr TTableSet kZakazka = {
    "kd_ZakazkaKorpus", "idZakazkaKorpus", "kd_ZakazkaKorpusDilce", "idZakazkaKorpusDilce"};

// Carcass columns in the order KorpusFromRow reads them.
const char *const kKorpusColumns =
    "k.Posun, k.SirkaRelativ, k.VyskaRelativ, k.HloubkaRelativ, "
    "k.SirkaAbsolut, k.VyskaAbsolut, k.HloubkaAbsolut, "
    "k.SirkaPocetTyp, k.VyskaPocetTyp, k.HloubkaPocetTyp, "
    "k.SirkaPozice, k.SirkaV1, k.SirkaV2, k.VyskaPozice, k.VyskaV1, k.VyskaV2, "
    "k.HloubkaPozice, k.HloubkaV1, k.HloubkaV2";
// Must equal the number of names in kKorpusColumns: Korpus() uses it as the index of the first
// part column and Dilec() adds it to reach the thicknesses.
constexpr int kKorpusColumnCount = 19;
// Typ first: a null Typ marks the missing part of an outer join.
const char *const kDilecColumns =
    "d.Typ, d.Orientace, d.Delka, d.Sirka, d.Tloustka, d.DelkaPosun, d.SirkaPosun";
constexpr int kDilecColumnCount = 7;
// The kinds the dimension rules read; other parts are not fetched.
const char *const kStandardKinds = "('B', 'D', 'P', 'Z')";

// Takes the database's own text and falls back to Qt's combined text when the driver gave none.
QString DatabaseMessage(const QSqlQuery &query)
{
    const QSqlError error = query.lastError();
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

[[noreturn]] void Raise(const QSqlQuery &query)
{
    throw EKorvelError(DatabaseMessage(query));
}

QSqlQuery Prepare(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    // Rows are read once, front to back, so the driver need not cache them; this has to be set
    // before the query runs.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Raise(query);
    return query;
}

void Exec(QSqlQuery &query, const QVariantList &binds)
{
    // Values bind by position, so the list must follow the order of the question marks in the SQL
    // text.
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    if (!query.exec()) {
        // The text is read before finish(), which resets the query's last error.
        const QString message = DatabaseMessage(query);
        query.finish();
        throw EKorvelError(message);
    }
}

// For kBoky this gives: s.Typ = 'B' AND s.Orientace IN (33, 34). The alias s must be the parts
// table in TloustkySelect.
QString InPlace(const TKindInPlace &place)
{
    return QStringLiteral("s.Typ = '%1' AND s.Orientace IN (%2, %3)")
        .arg(QChar::fromLatin1(place.Typ))
        .arg(place.Orientace1)
        .arg(place.Orientace2);
}

// One pass over the parts of a part's carcass: the side count and the largest
// thicknesses of sides, tops, bottoms and backs, so one statement serves a part row.
QString TloustkySelect(const QString &dilce, const QString &korpusKey, const QString &dilecKey)
{
    QStringList columns{QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END)").arg(InPlace(kBoky))};
    // The order sides, tops, bottoms, backs is the one in which Dilec() passes the values to
    // KorpusTloustky. A kind with no matching part gives null, which reads as 0.
    for (const TKindInPlace &place : {kBoky, kPudy, kDna, kZada})
        columns << QStringLiteral("MAX(CASE WHEN %1 THEN COALESCE(s.Tloustka, 0) END)")
                       .arg(InPlace(place));
    // The inner select finds the carcass that owns the part, so a part id is enough. Without GROUP
    // BY the aggregates give exactly one row, and joining it cannot multiply the part row.
    return QStringLiteral("SELECT %1 FROM %2 s WHERE s.%3 = (SELECT x.%3 FROM %2 x WHERE x.%4 = ?)")
        .arg(columns.join(QStringLiteral(", ")), dilce, korpusKey, dilecKey);
}

TSpoj SpojFromRow(const QSqlQuery &q, int first)
{
    return {q.value(first).toInt(), q.value(first + 1).toDouble(), q.value(first + 2).toDouble()};
}

TKorpusParametry KorpusFromRow(const QSqlQuery &q, int first)
{
    TKorpusParametry k;
    k.Posun = q.value(first).toBool();
    k.SirkaRelativ = q.value(first + 1).toInt();
    k.VyskaRelativ = q.value(first + 2).toInt();
    k.HloubkaRelativ = q.value(first + 3).toInt();
    k.SirkaAbsolut = q.value(first + 4).toInt();
    k.VyskaAbsolut = q.value(first + 5).toInt();
    k.HloubkaAbsolut = q.value(first + 6).toInt();
    // Empty kinds are replaced while reading, so the records built here already carry a usable
    // kind.
    k.SirkaPocetTyp = NormalizePocetTyp(q.value(first + 7).toString(), QStringLiteral("D"));
    k.VyskaPocetTyp = NormalizePocetTyp(q.value(first + 8).toString(), QStringLiteral("B"));
    k.HloubkaPocetTyp = NormalizePocetTyp(q.value(first + 9).toString(), QStringLiteral("B"));
    // Each joint takes three neighbouring columns, hence the steps 10, 13 and 16.
    k.Dno = SpojFromRow(q, first + 10);
    k.Puda = SpojFromRow(q, first + 13);
    k.Zada = SpojFromRow(q, first + 16);
    return k;
}

TDilecParametry DilecFromRow(const QSqlQuery &q, int first)
{
    TDilecParametry d;
    d.Typ = q.value(first).toString();
    d.Orientace = q.value(first + 1).toInt();
    d.Delka = q.value(first + 2).toDouble();
    d.Sirka = q.value(first + 3).toDouble();
    d.Tloustka = q.value(first + 4).toDouble();
    d.DelkaPosun = q.value(first + 5).toBool();
    d.SirkaPosun = q.value(first + 6).toBool();
    return d;
}

} // namespace

TParametricStatements::TParametricStatements(const QSqlDatabase &db, bool zakazka)
{
    const TTableSet &t = zakazka ? kZakazka : kKatalog;
    const QString korpus = QLatin1String(t.korpus);
    const QString korpusKey = QLatin1String(t.korpusKey);
    const QString dilce = QLatin1String(t.dilce);
    const QString dilecKey = QLatin1String(t.dilecKey);
    const QString korpusColumns = QLatin1String(kKorpusColumns);
    const QString dilecColumns = QLatin1String(kDilecColumns);
    // The test on Typ stands in the ON clause; in WHERE it would drop a carcass that has no
    // standard part.
    m_korpus = Prepare(db,
        QStringLiteral("SELECT %1, %2 FROM %3 k LEFT JOIN %4 d "
                       "ON d.%5 = k.%5 AND d.Typ IN %6 WHERE k.%5 = ?")
            .arg(korpusColumns, dilecColumns, korpus, dilce, korpusKey,
                QLatin1String(kStandardKinds)));
    m_dilce = Prepare(db,
        QStringLiteral("SELECT %1 FROM %2 d WHERE d.%3 = ? AND d.Typ IN %4")
            .arg(dilecColumns, dilce, korpusKey, QLatin1String(kStandardKinds)));
    // Result columns: 0 is the carcass key, 1-7 the part, 8-26 the carcass, and from 27 the side
    // count with the four thicknesses.
    m_dilec = Prepare(db,
        QStringLiteral("SELECT d.%1, %2, %3, t.* FROM (%4) t, %5 d "
                       "INNER JOIN %6 k ON k.%1 = d.%1 WHERE d.%7 = ?")
            .arg(korpusKey, dilecColumns, korpusColumns, TloustkySelect(dilce, korpusKey, dilecKey),
                dilce, korpus, dilecKey));
    m_relativ = Prepare(db,
        QStringLiteral("UPDATE %1 SET SirkaRelativ = ?, VyskaRelativ = ?, "
                       "HloubkaRelativ = ? WHERE %2 = ?")
            .arg(korpus, korpusKey));
}

std::optional<TKorpusSDilci> TParametricStatements::Korpus(int idKorpus)
{
    Exec(m_korpus, {idKorpus});
    std::optional<TKorpusSDilci> result;
    while (m_korpus.next()) {
        // The carcass columns repeat on every joined row, so they are read from the first row
        // only.
        if (!result)
            result = TKorpusSDilci{KorpusFromRow(m_korpus, 0), {}};
        // A carcass without standard parts gives one row without a part.
        if (!m_korpus.isNull(kKorpusColumnCount))
            result->Dilce.push_back(DilecFromRow(m_korpus, kKorpusColumnCount));
    }
    m_korpus.finish();
    return result;
}

std::vector<TDilecParametry> TParametricStatements::Dilce(int idKorpus)
{
    Exec(m_dilce, {idKorpus});
    std::vector<TDilecParametry> result;
    while (m_dilce.next())
        result.push_back(DilecFromRow(m_dilce, 0));
    m_dilce.finish();
    return result;
}

std::optional<TDilecVKorpusu> TParametricStatements::Dilec(int idDilec)
{
    // The id is bound twice: once for the inner select of TloustkySelect, once for the part row
    // itself.
    Exec(m_dilec, {idDilec, idDilec});
    std::optional<TDilecVKorpusu> result;
    if (m_dilec.next()) {
        // Index of the side count: 1 + 7 + 19 = 27.
        constexpr int t = 1 + kDilecColumnCount + kKorpusColumnCount;
        const TKorpusTloustky tloustky = KorpusTloustky(m_dilec.value(t).toInt(),
            m_dilec.value(t + 1).toDouble(), m_dilec.value(t + 2).toDouble(),
            m_dilec.value(t + 3).toDouble(), m_dilec.value(t + 4).toDouble());
        result = TDilecVKorpusu{m_dilec.value(0).toInt(), DilecFromRow(m_dilec, 1),
            KorpusFromRow(m_dilec, 1 + kDilecColumnCount), tloustky};
    }
    m_dilec.finish();
    return result;
}

// Writes the shifts in the order width, height, depth; the fixed dimensions stay as stored.
void TParametricStatements::RelativUpdate(int idKorpus, int dW, int dH, int dD)
{
    Exec(m_relativ, {dW, dH, dD, idKorpus});
    m_relativ.finish();
}
