// SPDX-License-Identifier: GPL-3.0-or-later
#include "uParametricStatements.h"

#include "app/uErrors.h"

#include <QSqlError>

namespace {

struct TTableSet
{
    const char *korpus;
    const char *korpusKey;
    const char *dilce;
    const char *dilecKey;
};

constexpr TTableSet kKatalog = {"kd_Korpus", "idKorpus", "kd_KorpusDilce", "idKorpusDilce"};
constexpr TTableSet kZakazka = {"kd_ZakazkaKorpus", "idZakazkaKorpus", "kd_ZakazkaKorpusDilce",
                                "idZakazkaKorpusDilce"};

// Carcass columns in the order KorpusFromRow reads them.
const char *const kKorpusColumns =
    "k.Posun, k.SirkaRelativ, k.VyskaRelativ, k.HloubkaRelativ, "
    "k.SirkaAbsolut, k.VyskaAbsolut, k.HloubkaAbsolut, "
    "k.SirkaPocetTyp, k.VyskaPocetTyp, k.HloubkaPocetTyp, "
    "k.SirkaPozice, k.SirkaV1, k.SirkaV2, k.VyskaPozice, k.VyskaV1, k.VyskaV2, "
    "k.HloubkaPozice, k.HloubkaV1, k.HloubkaV2";
const char *const kDilecColumns =
    "d.Typ, d.Orientace, d.Delka, d.Sirka, d.Tloustka, d.DelkaPosun, d.SirkaPosun";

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
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        Raise(query);
    return query;
}

void Exec(QSqlQuery &query, const QVariantList &binds)
{
    for (int i = 0; i < binds.size(); ++i)
        query.bindValue(i, binds.at(i));
    if (!query.exec()) {
        const QString message = DatabaseMessage(query);
        query.finish();
        throw EKorvelError(message);
    }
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
    k.SirkaPocetTyp = NormalizePocetTyp(q.value(first + 7).toString(), QStringLiteral("D"));
    k.VyskaPocetTyp = NormalizePocetTyp(q.value(first + 8).toString(), QStringLiteral("B"));
    k.HloubkaPocetTyp = NormalizePocetTyp(q.value(first + 9).toString(), QStringLiteral("B"));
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
    m_korpus = Prepare(db, QStringLiteral("SELECT %1 FROM %2 k WHERE k.%3 = ?")
                               .arg(QLatin1String(kKorpusColumns), korpus, korpusKey));
    m_dilce = Prepare(db, QStringLiteral("SELECT %1 FROM %2 d WHERE d.%3 = ?")
                              .arg(QLatin1String(kDilecColumns), dilce, korpusKey));
    m_dilec = Prepare(db, QStringLiteral("SELECT d.%1, %2, %3 FROM %4 d "
                                         "INNER JOIN %5 k ON k.%1 = d.%1 WHERE d.%6 = ?")
                              .arg(korpusKey, QLatin1String(kDilecColumns),
                                   QLatin1String(kKorpusColumns), dilce, korpus, dilecKey));
    m_relativ = Prepare(db, QStringLiteral("UPDATE %1 SET SirkaRelativ = ?, VyskaRelativ = ?, "
                                           "HloubkaRelativ = ? WHERE %2 = ?")
                                .arg(korpus, korpusKey));
}

std::optional<TKorpusParametry> TParametricStatements::Korpus(int idKorpus)
{
    Exec(m_korpus, {idKorpus});
    std::optional<TKorpusParametry> result;
    if (m_korpus.next())
        result = KorpusFromRow(m_korpus, 0);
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
    Exec(m_dilec, {idDilec});
    std::optional<TDilecVKorpusu> result;
    if (m_dilec.next())
        result = TDilecVKorpusu{m_dilec.value(0).toInt(), DilecFromRow(m_dilec, 1),
                                KorpusFromRow(m_dilec, 8)};
    m_dilec.finish();
    return result;
}

void TParametricStatements::RelativUpdate(int idKorpus, int dW, int dH, int dD)
{
    Exec(m_relativ, {dW, dH, dD, idKorpus});
    m_relativ.finish();
}
