// SPDX-License-Identifier: GPL-3.0-or-later
// The boards of cutting plans drawn in shape containers: one container per
// board with the board's outline and an arrow beside it, one shape per placed
// part (an order part's stored shape, a hand part's plain rectangle).
#pragma once

#include "uPlanDrawing.h"

#include <QString>

class TDMDatabase;
class TInstances;
class TNarezovyPlan;
class TShape;
class TShapes;

class TPlanShapes : public TPlanDrawing
{
public:
    // Containers are made in `holder` (which must outlive the plans) and bound
    // to the order parts of the orders database file `ordersPath`. With a data
    // module every new container of the holder learns the banding colours.
    TPlanShapes(TInstances &holder, QString ordersPath, const TDMDatabase *dataModule = nullptr);

    int AddBoard(const TDeska &board) override;
    void RemoveBoard(int container) override;
    int AddPart(const TDeska &board, const TDilec &part) override;
    void MovePart(const TDilec &part) override;
    void SetPartText(const TDilec &part, const QString &text) override;
    void SetPartTexture(const TDilec &part, const QString &texture) override;

    TInstances &Holder() const { return m_holder; }
    // The board's container, or null.
    TShapes *Container(const TDeska &board) const;
    // The part's shape, or null while it has none.
    TShape *Shape(const TDilec &part) const;

private:
    TShape *LoadOrderPart(TShapes &container, const TDilec &part);
    TShape *NewHandPart(TShapes &container, const TDilec &part);
    void RegisterBandings(TNarezovyPlan &plan, const TShape &shape);

    TInstances &m_holder;
    QString m_ordersPath;
};

// Lays the shape out at the part's size: a shape whose laid-out extents are
// the part's turned by 90 degrees is turned; any other size is set.
void FitShapeToPart(TShape &shape, double sirka, double delka);
