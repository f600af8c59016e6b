// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanStore.h"

#include "base/uErrors.h"
#include "base/uNumbers.h"
#include "db/uSqlite.h"
#include "db/uTransaction.h"
#include "uDeskaRadek.h"
#include "uDilec.h"
#include "uNarezovyPlan.h"
#include "uStoredValues.h"

#include <QHash>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>

namespace {

// Every part of the board, in strip order.
std::vector<const TDilec *> PartsOf(const TDeska &deska)
{
    std::vector<const TDilec *> parts;
    for (int r = 0; r < deska.RadekCount(); ++r)
        for (int i = 0; i < deska.GetRadek(r)->DilecCount(); ++i)
            parts.push_back(deska.GetRadek(r)->GetDilec(i));
    return parts;
}

// A board that holds only parts with damaged shapes is not cut.
bool IsCut(const TDeska &deska)
{
    for (const TDilec *dilec : PartsOf(deska))
        if (!dilec->Info().ShapeDamaged)
            return true;
    return false;
}

// Bound values per statement, well within every engine's limit.
constexpr int kKeysPerCheck = 500;
constexpr int kRowsPerInsert = 100;

// "?, ?, ?" for `count` values.
QString Marks(int count)
{
    return QStringList(count, QStringLiteral("?")).join(QStringLiteral(", "));
}

QString PartName(const TDilec &dilec)
{
    return dilec.Info().EvCisloDilce.isEmpty()
        ? QStringLiteral("s klíčem %1").arg(dilec.Key())
        : QStringLiteral("„%1“ (klíč %2)").arg(dilec.Info().EvCisloDilce).arg(dilec.Key());
}

} // namespace

bool IsSavedAsCut(const TDilec &dilec)
{
    return !dilec.IsHandPart() && !dilec.Info().ShapeDamaged;
}

QString PlanSaveReason(const ESqlError &error)
{
    if (error.IsBusy())
        return QStringLiteral("databázi zakázek právě zapisuje jiný program nebo pracoviště; "
                              "zkuste to za chvíli znovu");
    if (error.IsReadOnly() || error.Code() == 14)
        return QStringLiteral("do databáze zakázek nelze zapisovat (soubor nebo složka je jen "
                              "pro čtení)");
    if (error.IsConstraint())
        return QStringLiteral("některý dílec plánu je už v uloženém nářezovém plánu");
    if (error.IsCommitUnknown())
        return QStringLiteral("spojení s databázovým serverem se přerušilo právě při "
                              "potvrzování plánu; nelze zjistit, zda se uložil");
    if (error.IsConnectionLost())
        return QStringLiteral("spojení s databázovým serverem se přerušilo; plán se neuložil "
                              "a data zůstala, jak byla");
    return QStringLiteral("chyba databáze: %1").arg(error.message());
}

QString PlanSaveAdvice(const EKorvelError &error)
{
    const auto *sql = dynamic_cast<const ESqlError *>(&error);
    if (!sql || !sql->IsConnectionLost())
        return {};
    // Saving again is safe either way: a plan already stored refuses its parts.
    if (sql->IsCommitUnknown())
        return QStringLiteral("Až bude databázový server opět dostupný, uložte plán znovu; "
                              "byl-li už uložen, program to ohlásí.");
    return QStringLiteral("Až bude databázový server opět dostupný, uložte plán znovu.");
}

TPlanStore::TPlanStore(QSqlDatabase orders)
    : m_orders(std::move(orders))
{
}

void TPlanStore::Save(const TNarezovyPlan &plan, TZbytekMode mode, double limit)
{
    if (!m_orders.isValid() || !m_orders.isOpen())
        throw EKorvelError(QStringLiteral("plán nemá otevřenou databázi zakázek"));
    try {
        SaveAll(plan, mode, limit);
    } catch (const ESqlError &e) {
        // The code stays, so that a caller tells a lost server connection apart.
        throw ESqlError(PlanSaveReason(e), e.Code());
    }
}

void TPlanStore::SaveAll(const TNarezovyPlan &plan, TZbytekMode mode, double limit)
{
    // Held from the start, so that no other seat saves between the check and the writes.
    TTransaction transaction(m_orders, TTransaction::Immediate);
    CheckNotPlanned(plan);
    const QDateTime now = QDateTime::currentDateTime();
    const QString datum = DateTimeToSql(now);
    const QString evCislo = PlanNumber(now);
    for (int g = 0; g < plan.DeskyCount(); ++g)
        SaveDesky(*plan.GetDesky(g), mode, limit, datum, evCislo);
    transaction.Commit();
}

void TPlanStore::CheckNotPlanned(const TNarezovyPlan &plan)
{
    std::vector<const TDilec *> parts;
    for (const TDeska *deska : plan.AllDesky())
        for (const TDilec *dilec : PartsOf(*deska))
            if (IsSavedAsCut(*dilec))
                parts.push_back(dilec);
    const QHash<int, QString> saved = SavedPlanNumbers(parts);
    // The first such part of the plan is named.
    for (const TDilec *dilec : parts)
        if (const auto found = saved.find(dilec->Key()); found != saved.end())
            throw EKorvelError(QStringLiteral("dílec %1 je už v uloženém nářezovém plánu %2")
                                   .arg(PartName(*dilec), *found));
}

QHash<int, QString> TPlanStore::SavedPlanNumbers(const std::vector<const TDilec *> &parts)
{
    QHash<int, QString> saved;
    for (size_t first = 0; first < parts.size(); first += kKeysPerCheck) {
        const size_t count = std::min(parts.size() - first, size_t(kKeysPerCheck));
        QVariantList keys;
        for (size_t i = first; i < first + count; ++i)
            keys.append(parts[i]->Key());
        QSqlQuery &query = m_statements.Run(m_orders,
            QStringLiteral("SELECT idZakazkaKorpusDilce, COALESCE(EvCislo, '') "
                           "FROM kd_NarezovyPlan WHERE idZakazkaKorpusDilce IN (%1)")
                .arg(Marks(int(count))),
            keys);
        while (query.next())
            saved.insert(query.value(0).toInt(), query.value(1).toString());
        query.finish();
    }
    return saved;
}

void TPlanStore::SaveDesky(const TDesky &desky, TZbytekMode mode, double limit,
    const QString &datum, const QString &evCislo)
{
    std::vector<const TDeska *> cut;
    for (int d = 0; d < desky.DeskaCount(); ++d)
        if (IsCut(*desky.GetDeska(d)))
            cut.push_back(desky.GetDeska(d));
    if (cut.empty())
        return;
    TakeBoards(desky, int(cut.size()));
    std::vector<QVariantList> rows;
    for (const TDeska *deska : cut) {
        const TZbytek zbytek = deska->Zbytek(mode, limit);
        if (zbytek.Delka > 0)
            SaveZbytek(desky, zbytek);
        for (const TDilec *dilec : PartsOf(*deska))
            if (IsSavedAsCut(*dilec))
                rows.push_back({dilec->Key(), desky.idSklad(), deska->CenaHruba(),
                    deska->CenaCista(), datum, evCislo});
    }
    InsertPlanRows(rows);
}

void TPlanStore::InsertPlanRows(const std::vector<QVariantList> &rows)
{
    for (size_t first = 0; first < rows.size(); first += kRowsPerInsert) {
        const size_t count = std::min(rows.size() - first, size_t(kRowsPerInsert));
        QVariantList binds;
        QStringList values;
        for (size_t i = first; i < first + count; ++i) {
            binds.append(rows[i]);
            values.append(QStringLiteral("(%1)").arg(Marks(int(rows[i].size()))));
        }
        m_statements
            .Run(m_orders,
                QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, idSklad, "
                               "CenaHruba, CenaCista, Datum, EvCislo) VALUES %1")
                    .arg(values.join(QStringLiteral(", "))),
                binds)
            .finish();
    }
}

void TPlanStore::TakeBoards(const TDesky &desky, int count)
{
    // The stock was read when the plan was computed; another seat may have taken
    // boards since, and a plan must never drive the stock below zero.
    const QSqlQuery taken = ExecSql(m_orders,
        QStringLiteral("UPDATE kd_Sklad SET Pocet = Pocet - ? WHERE idSklad = ? AND Pocet >= ?"),
        {count, desky.idSklad(), count});
    if (taken.numRowsAffected() != 1)
        throw EKorvelError(
            QStringLiteral("na skladě už není dost desek %1, %2 mm (položka "
                           "skladu %3, plán jich potřebuje %4)")
                .arg(desky.Dekor().isEmpty() ? QStringLiteral("bez dekoru") : desky.Dekor(),
                    FloatToText(desky.Tloustka()), QString::number(desky.idSklad()),
                    QString::number(count)));
}

void TPlanStore::SaveZbytek(const TDesky &desky, const TZbytek &zbytek)
{
    const double delka = RoundHalfEven(zbytek.Delka, 2);
    const double sirka = RoundHalfEven(zbytek.Sirka, 2);
    const QVariant found = SelectValue(m_orders,
        QStringLiteral("SELECT idSklad FROM kd_Sklad WHERE upper(Dekor) = upper(?) AND "
                       "Tloustka = ? AND Delka = ? AND Sirka = ? ORDER BY idSklad LIMIT 1"),
        {desky.Dekor(), desky.Tloustka(), delka, sirka});
    if (found.isValid() && !found.isNull()) {
        ExecSql(m_orders,
            QStringLiteral("UPDATE kd_Sklad SET Pocet = COALESCE(Pocet, 0) + 1 "
                           "WHERE idSklad = ?"),
            {found.toInt()});
        return;
    }
    ExecSql(m_orders,
        QStringLiteral("INSERT INTO kd_Sklad (Sirka, Delka, Tloustka, Cena, Dekor, Unicolor, "
                       "Pocet) VALUES (?, ?, ?, ?, ?, ?, 1)"),
        {sirka, delka, desky.Tloustka(), desky.Cena(), desky.Dekor(), desky.Unicolor()});
}

std::vector<TSkladRow> LoadStock(const QSqlDatabase &db)
{
    QSqlQuery query = ExecSql(db,
        QStringLiteral("SELECT idSklad, Sirka, Delka, Tloustka, Pocet, "
                       "Dekor, Cena, Unicolor FROM kd_Sklad "
                       "ORDER BY idSklad"));
    std::vector<TSkladRow> rows;
    while (query.next()) {
        rows.push_back({query.value(0).toInt(), query.value(1).toDouble(),
            query.value(2).toDouble(), query.value(3).toDouble(), query.value(4).toInt(),
            query.value(5).toString(), query.value(6).toDouble(), query.value(7).toBool()});
        CheckStoredStock(rows.back());
    }
    return rows;
}

QString PlanNumber(const QDateTime &time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    return QStringLiteral("%1%2%3%4%5%6")
        .arg(date.year())
        .arg(date.month())
        .arg(date.day())
        .arg(clock.hour())
        .arg(clock.minute())
        .arg(clock.second());
}
