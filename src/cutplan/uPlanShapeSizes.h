// SPDX-License-Identifier: GPL-3.0-or-later
// Order parts laid at the size of their stored shapes: each shape is read from
// the orders database, brought to the part's effective size and rotation, and
// measured as laid out (after rotation).
#pragma once

#include "uPlanDrawing.h"

#include <memory>
#include <QSqlDatabase>

class TInstances;
class TParametric;
class TShape;
class TShapes;

// Binds a container to the shapes of the order parts in the orders database
// (its file or its server URL).
void BindToOrderParts(TShapes &container, const QString &ordersPath);

// Puts the part's effective size and rotation into its shape; true when that
// changed the shape.
bool PlanShapeRozmerSync(TParametric &parametric, TShape &shape, const QSqlDatabase &orders);

class TShapeSizeProvider : public TPartSizeProvider
{
public:
    // `orders` is the open orders database at `ordersPath` (the shape library
    // opens the location itself); `parametric` gives the effective sizes on it.
    // Both must outlive the provider.
    TShapeSizeProvider(QSqlDatabase orders, const QString &ordersPath, TParametric &parametric);
    ~TShapeSizeProvider() override;
    TShapeSizeProvider(const TShapeSizeProvider &) = delete;
    TShapeSizeProvider &operator=(const TShapeSizeProvider &) = delete;

    // Parts without a key (entered by hand) keep the size of the table.
    std::optional<TLayoutSize> LayoutSize(const TPartRow &row) override;

private:
    TLayoutSize Measure(int idZakazkaKorpusDilce);

    QSqlDatabase m_orders;
    TParametric &m_parametric;
    // One container for the whole computation, emptied after every part.
    std::unique_ptr<TInstances> m_holder;
    TShapes *m_shapes = nullptr;
};
