// SPDX-License-Identifier: GPL-3.0-or-later
#include "uNarezovyPlan.h"

#include "app/uErrors.h"

#include "app/uNumbers.h"
#include "data/uSqlite.h"
#include "data/uTransaction.h"
#include "uStoredValues.h"

#include <cmath>
#include <exception>
#include <QDateTime>
#include <QSqlQuery>

TNarezovyPlan::TNarezovyPlan(std::vector<TSkladRow> stock,
    std::shared_ptr<const TPlanParameters> parameters, std::shared_ptr<TPlanOptions> options,
    bool otocitUnicolor, QSqlDatabase connection, TPlanDrawing *drawing)
    : m_stock(std::move(stock))
    , m_parameters(parameters ? std::move(parameters) : std::make_shared<TPlanParameters>())
    , m_options(options ? std::move(options) : std::make_shared<TPlanOptions>())
    , m_otocitUnicolor(otocitUnicolor)
    , m_connection(std::move(connection))
    , m_drawing(drawing)
    , m_olepeni(std::make_unique<TOlepeniList>(m_connection))
{
}

TNarezovyPlan::~TNarezovyPlan()
{
    // The boards' drawings go with the plan, so computing again does not pile them up.
    if (!m_drawing)
        return;
    for (const TDeska *deska : AllDesky())
        if (deska->Container() >= 0)
            m_drawing->RemoveBoard(deska->Container());
}

TDesky *TNarezovyPlan::GetDesky(int index) const
{
    return index >= 0 && index < DeskyCount() ? m_desky[size_t(index)].get() : nullptr;
}

TDilec *TNarezovyPlan::GetNezarazeny(int index) const
{
    return index >= 0 && index < NezarazeneCount() ? m_nezarazene[size_t(index)].get() : nullptr;
}

std::vector<TDeska *> TNarezovyPlan::AllDesky() const
{
    std::vector<TDeska *> result;
    for (const auto &desky : m_desky)
        for (int i = 0; i < desky->DeskaCount(); ++i)
            result.push_back(desky->GetDeska(i));
    return result;
}

bool TNarezovyPlan::AddDilec(std::unique_ptr<TDilec> dilec)
{
    if (!dilec)
        return false;
    // A negative or undefined size has no footprint to lay; such a part stays unplaced.
    const bool sizeValid = std::isfinite(dilec->Sirka()) && std::isfinite(dilec->Delka())
        && dilec->Sirka() >= 0 && dilec->Delka() >= 0;
    if (sizeValid && (PlaceInGroups(dilec) || PlaceInNewGroup(dilec)))
        return true;
    m_nezarazene.push_back(std::move(dilec));
    return false;
}

TDesky &TNarezovyPlan::AppendDesky(const TSkladRow &row, bool turn)
{
    m_desky.push_back(std::make_unique<TDesky>(*this, row, turn));
    return *m_desky.back();
}

void TNarezovyPlan::AppendNezarazeny(std::unique_ptr<TDilec> dilec)
{
    m_nezarazene.push_back(std::move(dilec));
}

bool TNarezovyPlan::PlaceInGroups(std::unique_ptr<TDilec> &dilec)
{
    for (const auto &desky : m_desky)
        if (desky->Tloustka() == dilec->Tloustka() && desky->Dekor() == dilec->Dekor()
            && desky->AddDilec(dilec))
            return true;
    return false;
}

bool TNarezovyPlan::PlaceInNewGroup(std::unique_ptr<TDilec> &dilec)
{
    for (const TSkladRow &row : m_stock) {
        if (row.Dekor != dilec->Dekor() || row.Tloustka != dilec->Tloustka()
            || HasGroupFor(row.idSklad))
            continue;
        auto desky = std::make_unique<TDesky>(*this, row, m_otocitUnicolor);
        if (desky->AddDilec(dilec)) {
            m_desky.push_back(std::move(desky));
            return true;
        }
    }
    return false;
}

bool TNarezovyPlan::HasGroupFor(int idSklad) const
{
    for (const auto &desky : m_desky)
        if (desky->idSklad() == idSklad)
            return true;
    return false;
}

double TNarezovyPlan::Vyteznost() const
{
    const std::vector<TDeska *> desky = AllDesky();
    if (desky.empty())
        return 0;
    double sum = 0;
    for (const TDeska *deska : desky)
        sum += deska->Vyteznost();
    return RoundHalfEven(sum / double(desky.size()), 2);
}

std::vector<TDesky *> TNarezovyPlan::DekorList() const
{
    std::vector<TDesky *> result;
    for (const auto &desky : m_desky) {
        const QString upper = desky->Dekor().toUpper();
        bool seen = false;
        for (const TDesky *first : result)
            seen = seen || first->Dekor().toUpper() == upper;
        if (!seen)
            result.push_back(desky.get());
    }
    return result;
}

std::vector<TDesky *> TNarezovyPlan::DeskyForDekor(const QString &dekor) const
{
    const QString upper = dekor.toUpper();
    std::vector<TDesky *> result;
    for (const auto &desky : m_desky) {
        if (desky->Dekor().toUpper() != upper)
            continue;
        bool seen = false;
        for (const TDesky *first : result)
            seen = seen || first->Tloustka() == desky->Tloustka();
        if (!seen)
            result.push_back(desky.get());
    }
    return result;
}

void TNarezovyPlan::RelabelAll(bool detailed)
{
    m_options->DetailniPopis = detailed;
    for (TDeska *deska : AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                deska->GetRadek(r)->GetDilec(i)->Relabel(detailed);
}

void TNarezovyPlan::RetextureAll(bool on)
{
    m_options->Texturovat = on;
    for (TDeska *deska : AllDesky())
        for (int r = 0; r < deska->RadekCount(); ++r)
            for (int i = 0; i < deska->GetRadek(r)->DilecCount(); ++i)
                deska->GetRadek(r)->GetDilec(i)->Retexture(on);
}

bool TNarezovyPlan::Save(TZbytekMode mode, double limit)
{
    if (!m_connection.isValid() || !m_connection.isOpen())
        return false;
    try {
        SaveAll(mode, limit);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TNarezovyPlan::SaveAll(TZbytekMode mode, double limit)
{
    TTransaction transaction(m_connection);
    const QDateTime now = QDateTime::currentDateTime();
    const QString datum = DateTimeToSql(now);
    const QString evCislo = PlanNumber(now);
    for (const auto &desky : m_desky)
        SaveDesky(*desky, mode, limit, datum, evCislo);
    transaction.Commit();
}

void TNarezovyPlan::SaveDesky(const TDesky &desky, TZbytekMode mode, double limit,
    const QString &datum, const QString &evCislo)
{
    // The stock was read when the plan was computed; another seat may have taken
    // boards since, and a plan must never drive the stock below zero.
    const QSqlQuery taken = ExecSql(m_connection,
        QStringLiteral("UPDATE kd_Sklad SET Pocet = Pocet - ? WHERE idSklad = ? AND Pocet >= ?"),
        {desky.DeskaCount(), desky.idSklad(), desky.DeskaCount()});
    if (taken.numRowsAffected() != 1)
        throw EKorvelError(QStringLiteral("Na skladě už není %1 desek položky %2.")
                               .arg(desky.DeskaCount())
                               .arg(desky.idSklad()));
    for (int d = 0; d < desky.DeskaCount(); ++d) {
        const TDeska &deska = *desky.GetDeska(d);
        const TZbytek zbytek = deska.Zbytek(mode, limit);
        if (zbytek.Delka > 0)
            SaveZbytek(desky, zbytek);
        for (int r = 0; r < deska.RadekCount(); ++r)
            for (int i = 0; i < deska.GetRadek(r)->DilecCount(); ++i) {
                const TDilec &dilec = *deska.GetRadek(r)->GetDilec(i);
                if (dilec.Key() <= 0)
                    continue;
                ExecSql(m_connection,
                    QStringLiteral("INSERT INTO kd_NarezovyPlan (idZakazkaKorpusDilce, "
                                   "idSklad, CenaHruba, CenaCista, Datum, EvCislo) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {dilec.Key(), desky.idSklad(), deska.CenaHruba(), deska.CenaCista(), datum,
                        evCislo});
            }
    }
}

void TNarezovyPlan::SaveZbytek(const TDesky &desky, const TZbytek &zbytek)
{
    const double delka = RoundHalfEven(zbytek.Delka, 2);
    const double sirka = RoundHalfEven(zbytek.Sirka, 2);
    const QVariant found = SelectValue(m_connection,
        QStringLiteral("SELECT idSklad FROM kd_Sklad WHERE upper(Dekor) = upper(?) AND "
                       "Tloustka = ? AND Delka = ? AND Sirka = ? ORDER BY idSklad LIMIT 1"),
        {desky.Dekor(), desky.Tloustka(), delka, sirka});
    if (found.isValid() && !found.isNull()) {
        ExecSql(m_connection,
            QStringLiteral("UPDATE kd_Sklad SET Pocet = COALESCE(Pocet, 0) + 1 "
                           "WHERE idSklad = ?"),
            {found.toInt()});
        return;
    }
    ExecSql(m_connection,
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
