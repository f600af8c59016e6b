// SPDX-License-Identifier: GPL-3.0-or-later
// The parts list page of a plan: per board its values and its parts, then the
// edge bandings the placed parts use. The page frame is the report writer's;
// this unit gives the content, walked in the outputs' order.
#pragma once

#include "uOlepeniList.h"
#include "uPlanView.h"

#include <QString>
#include <QStringList>

class TDeska;
class TDilec;

// Dekor, Délka, Šířka, Tloušťka, Plocha desky, Plocha dílců, Cena za m2, Hrubá
// cena, Čistá cena, Id: numbers rounded to 2 decimals in the system's format.
QStringList PartsListBoardValues(const TDeska &deska);
// Zakázka, Zakázkový list, Korpus, Dílec, Délka, Šířka, Id.
QStringList PartsListPartValues(const TDilec &dilec);
// IdOlepeni, Popis, colour name, Tloušťka, Šířka.
QStringList PartsListBandingValues(const TOlepeni &olepeni);
// A number as the pages write it.
QString PartsListNumber(double value);

// Walks the plan into a writer with the report writer's operations.
template <class TWriter>
void WritePartsList(TNarezovyPlan &plan, TWriter &writer, const QString &datum)
{
    writer.AddNadpis(QStringLiteral("Nářezový plán"), datum, QString());
    for (const TDeska *deska : PlanBoards(plan)) {
        const QStringList b = PartsListBoardValues(*deska);
        writer.AddDeska(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]);
        for (const TPlacedPart &part : PlacedParts(plan)) {
            if (part.Deska != deska)
                continue;
            const QStringList p = PartsListPartValues(*part.Dilec);
            writer.AddDeskaDilec(p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
        }
        writer.EndTable();
    }
    writer.BeginOlepeniTypy();
    for (int i = 0; i < plan.Olepeni().Count(); ++i) {
        const QStringList o = PartsListBandingValues(*plan.Olepeni().Item(i));
        writer.AddOlepeniTyp(o[0], o[1], o[2], o[3], o[4]);
    }
    writer.EndTable();
}

// The parts list page of the plan; `datum` is the time shown in its title.
QString PartsListHtml(TNarezovyPlan &plan, const QString &datum);
// The legend page from the data module's banding rows
// ("name;IdOlepeni;Popis;Tloustka;Sirka").
QString LegendHtml(const QStringList &bandingRows, const QString &datum);
// The cells of one banding row: colour name, description, thickness, width.
QStringList LegendCells(const QString &bandingRow);
// The page file the print program is handed: "Korvel.html".
QString PlanPageFileName();
