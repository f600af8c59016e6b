// SPDX-License-Identifier: GPL-3.0-or-later
// The cutting plan in the orders database: the stock a plan is computed over,
// and a computed plan written back as cut.
#pragma once

#include "db/uStatements.h"
#include "uDeska.h"
#include "uDesky.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QVariantList>
#include <vector>

class EKorvelError;
class ESqlError;
class TDilec;
class TNarezovyPlan;

class TPlanStore
{
public:
    // `orders` is the open orders database.
    explicit TPlanStore(QSqlDatabase orders);

    // Writes the plan in one transaction that holds the write lock from the start:
    // boards taken out of stock, remnants returned, one plan row per order part.
    // Raises EKorvelError whose message is the reason in Czech (no boards left,
    // a part already in a saved plan, the database busy or read-only; an
    // ESqlError keeping the database's code, such as a lost server connection);
    // then nothing has changed. Parts with a damaged shape are not written as cut.
    void Save(const TNarezovyPlan &plan, TZbytekMode mode, double limit);

private:
    void SaveAll(const TNarezovyPlan &plan, TZbytekMode mode, double limit);
    void CheckNotPlanned(const TNarezovyPlan &plan);
    // The plan number of every part of `parts` already in a saved plan, by key.
    QHash<int, QString> SavedPlanNumbers(const std::vector<const TDilec *> &parts);
    void SaveDesky(const TDesky &desky, TZbytekMode mode, double limit, const QString &datum,
        const QString &evCislo);
    void TakeBoards(const TDesky &desky, int count);
    // One plan row per entry, many to a statement.
    void InsertPlanRows(const std::vector<QVariantList> &rows);
    void SaveZbytek(const TDesky &desky, const TZbytek &zbytek);

    QSqlDatabase m_orders;
    // Prepared once per save: a statement per part is then one round trip to a server.
    TStatements m_statements;
};

// The reason of a refused statement as a save tells it.
QString PlanSaveReason(const ESqlError &error);
// What a user does after a failed save: empty, or (the server connection was
// lost) to save again once the server is back.
QString PlanSaveAdvice(const EKorvelError &error);
// True when the part is written as cut: an order part whose shape could be read.
bool IsSavedAsCut(const TDilec &dilec);

// The stock as the plan reads it: every row of kd_Sklad in table order.
std::vector<TSkladRow> LoadStock(const QSqlDatabase &db);
// The plan number of a save: year, month, day, hour, minute and second without separators.
QString PlanNumber(const QDateTime &time);
