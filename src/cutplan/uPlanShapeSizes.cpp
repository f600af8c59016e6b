// SPDX-License-Identifier: GPL-3.0-or-later
#include "uPlanShapeSizes.h"

#include "catalogue/uParametric.h"
#include "data/uShapeRozmerSync.h"
#include "shapes/uShape.h"
#include "shapes/uShapeInstances.h"
#include "shapes/uShapes.h"
#include "uPartTable.h"

#include <exception>

namespace {

// Empties the container however the measuring ends.
class TClearAfter
{
public:
    explicit TClearAfter(TShapes &shapes)
        : m_shapes(shapes)
    {
    }
    ~TClearAfter()
    {
        // The destructor may run while another exception is on its way; a second one leaving it
        // would end the program.
        try {
            m_shapes.Clear();
        } catch (...) {
        }
    }
    TClearAfter(const TClearAfter &) = delete;
    TClearAfter &operator=(const TClearAfter &) = delete;

private:
    TShapes &m_shapes;
};

} // namespace

// Must come before LoadShape, whose key is then looked up in the id column named here. The
// measuring container and the board containers are both bound this way.
void BindToOrderParts(TShapes &container, const QString &ordersPath)
{
    container.SetDatabasePath(ordersPath);
    container.SetColumnName(QStringLiteral("Shape"));
    container.SetIdColumnName(QStringLiteral("idZakazkaKorpusDilce"));
    container.SetTableName(QStringLiteral("kd_ZakazkaKorpusDilce"));
}

bool PlanShapeRozmerSync(TParametric &parametric, TShape &shape, const QSqlDatabase &orders)
{
    return ShapeRozmerSync(parametric, &shape, orders, true);
}

TShapeSizeProvider::TShapeSizeProvider(
    QSqlDatabase orders, const QString &ordersPath, TParametric &parametric)
    : m_orders(std::move(orders))
    , m_parametric(parametric)
    , m_holder(std::make_unique<TInstances>())
{
    // The holder owns the container; m_shapes only points to it. With autosave off, Measure asks
    // for the write itself.
    m_shapes = m_holder->Instance(m_holder->NewInstance());
    m_shapes->SetAutoSave(false);
    BindToOrderParts(*m_shapes, ordersPath);
}

// Defined here because the header only declares TInstances, and the unique_ptr needs the full type
// to delete it.
TShapeSizeProvider::~TShapeSizeProvider() = default;

std::optional<TLayoutSize> TShapeSizeProvider::LayoutSize(const TPartRow &row)
{
    // The width comes first: Sirka 500 and Delka 700 give 500 x 700, with no database access.
    if (row.Uzivatelsky || row.idZakazkaKorpusDilce <= 0)
        return TLayoutSize{row.Sirka, row.Delka};
    try {
        return Measure(row.idZakazkaKorpusDilce);
    } catch (const std::exception &) {
        return std::nullopt; // an unreadable shape: the part is laid as 0 x 0
    }
}

TLayoutSize TShapeSizeProvider::Measure(int idZakazkaKorpusDilce)
{
    // Stands before the load, so a failed load is cleared up too. On success the sizes are read
    // for the return value before the container is emptied.
    TClearAfter clear(*m_shapes);
    // With its holes: a resize writes the whole shape back to the row.
    TShape *shape = m_shapes->LoadShape(idZakazkaKorpusDilce, true);
    // The row is written only if the synchronisation changed the shape.
    if (PlanShapeRozmerSync(m_parametric, *shape, m_orders))
        shape->UpdateStored();
    return {shape->LayoutWidth(), shape->LayoutHeight()};
}
