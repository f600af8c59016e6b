// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapes.h"

#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapeParams.h"

#include <algorithm>

namespace {

// Table and column names are SQL identifiers; file paths follow the platform.
bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool SamePath(const QString &a, const QString &b)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return SameName(a, b);
#else
    return a == b;
#endif
}

} // namespace

TShapes::TShapes(TInstances &holder)
    : m_holder(holder)
{
    int nCID = -1;
    IgnoreExceptions([&] { SHPDB_InitInstance(&nCID); });
    m_nCID = nCID;
    try {
        CreateParams();
    } catch (...) {
        m_nCID = -1;
    }
}

TShapes::~TShapes()
{
    m_destroying = true;
    Clear();
    m_rectangles.clear();
    m_arrows.clear();
    m_zoomParams.reset();
    m_shapeParams.reset();
    m_rectParams.reset();
    m_dimParams.reset();
    m_drawParams.reset();
    if (m_nCID >= 0)
        IgnoreExceptions([&] { SHPDB_DoneInstance(m_nCID); });
}

void TShapes::CreateParams()
{
    m_drawParams = std::make_unique<TDrawParams>(this);
    m_dimParams = std::make_unique<TDimParams>(this, *m_drawParams);
    m_rectParams = std::make_unique<TRectParams>(this);
    m_shapeParams = std::make_unique<TShapeParams>(this);
    m_zoomParams = std::make_unique<TZoomParams>(this);
    for (TParamsBase *params : {static_cast<TParamsBase *>(m_drawParams.get()),
             static_cast<TParamsBase *>(m_dimParams.get()),
             static_cast<TParamsBase *>(m_rectParams.get()),
             static_cast<TParamsBase *>(m_shapeParams.get()),
             static_cast<TParamsBase *>(m_zoomParams.get())})
        WireParams(*params);
}

void TShapes::WireParams(TParamsBase &params)
{
    params.OnChanging = [this](TParamsBase *, TParamsKind kind, bool &cancel,
                            const QString &property) {
        if (OnChanging)
            OnChanging(this, kind, cancel, property);
    };
    params.OnChange = [this](TParamsBase *, TParamsKind kind, const QString &property) {
        // The dimension settings wait for a device context.
        if (kind == pkDraw && property == QLatin1String("HDC") && m_drawParams->HasDevice())
            m_dimParams->Apply();
        RaiseChange(kind, property);
    };
}

// ---- Database binding ----------------------------------------------------------

void TShapes::SetDatabasePath(const QString &path)
{
    if (SamePath(path, m_databasePath))
        return;
    m_databasePath = path;
    CheckShpdb(SHPDB_SetDatabase(m_nCID, path), m_nCID);
    SendSqlParams();
}

void TShapes::SetTableName(const QString &name)
{
    if (SameName(name, m_tableName))
        return;
    m_tableName = name;
    SendSqlParams();
}

void TShapes::SetIdColumnName(const QString &name)
{
    if (SameName(name, m_idColumnName))
        return;
    m_idColumnName = name;
    SendSqlParams();
}

void TShapes::SetColumnName(const QString &name)
{
    if (SameName(name, m_columnName))
        return;
    m_columnName = name;
    SendSqlParams();
}

void TShapes::SendSqlParams()
{
    if (m_tableName.isEmpty() || m_idColumnName.isEmpty() || m_columnName.isEmpty())
        return;
    CheckShpdb(SHPDB_SetSQLParams(m_nCID, m_tableName, m_idColumnName, m_columnName), m_nCID);
}

// ---- Shapes ------------------------------------------------------------------

TShape *TShapes::LoadShape(int id, bool withHoles)
{
    return LoadShape(id, withHoles, true);
}

TShape *TShapes::ReadShape(int id, bool withHoles)
{
    return LoadShape(id, withHoles, false);
}

TShape *TShapes::LoadShape(int id, bool withHoles, bool writeFresh)
{
    // Id -1 is no record: each such shape stands alone.
    if (m_reuseLoaded && id >= 0)
        if (TShape *loaded = FindLoaded(id))
            return loaded;
    auto shape = std::make_unique<TShape>(*this, id, FreshShapeRecord());
    int holeCount = shape->ReadFromDatabase(writeFresh);
    shape->Store();
    if (withHoles)
        for (int i = 0; i < holeCount; ++i)
            shape->AddReadHole(i);
    return AddShape(std::move(shape));
}

TShape *TShapes::AddShape(std::unique_ptr<TShape> shape)
{
    return m_shapes.emplace_back(std::move(shape)).get();
}

TShape *TShapes::FindStored(int idShape) const
{
    for (const auto &shape : m_shapes)
        if (shape->IdShape() == idShape)
            return shape.get();
    return nullptr;
}

TShape *TShapes::FindLoaded(int id) const
{
    for (const auto &shape : m_shapes)
        if (shape->Id() == id)
            return shape.get();
    return nullptr;
}

TShape *TShapes::At(int index) const
{
    return index >= 0 && index < Count() ? m_shapes[index].get() : nullptr;
}

int TShapes::VisibleCount() const
{
    return int(std::count_if(
        m_shapes.begin(), m_shapes.end(), [](const auto &shape) { return shape->Visible(); }));
}

void TShapes::ShowOnly(int id)
{
    if (!m_singleShape)
        return;
    if (TShape *shape = FindLoaded(id)) {
        const int idShape = shape->IdShape();
        IgnoreExceptions([&] { SHPDB_SetStoredShapeOnlyVisible(m_nCID, idShape); });
    } else {
        HideAll();
    }
}

void TShapes::ShowOnlyStored(int idShape)
{
    if (m_singleShape && FindStored(idShape))
        CheckShpdb(SHPDB_SetStoredShapeOnlyVisible(m_nCID, idShape), m_nCID);
}

void TShapes::HideAll()
{
    for (const auto &shape : m_shapes)
        shape->SetVisible(false);
}

void TShapes::Clear()
{
    m_dimensions.clear();
    m_shapes.clear();
    Release();
}

TShape *TShapes::PickShape(int x, int y) const
{
    int idShape = -1;
    CheckShpdb(SHPDB_PickStoredShape(m_nCID, x, y, 1, &idShape), m_nCID);
    return idShape >= 0 ? FindStored(idShape) : nullptr;
}

float TShapes::SumBepLength(bool onlyVisible, bool withHoles) const
{
    float sum = 0;
    for (const auto &shape : m_shapes)
        if (!onlyVisible || shape->Visible())
            sum += shape->BepLength(withHoles);
    return sum;
}

float TShapes::SumArea(bool withHoles, bool onlyVisible, float degStep) const
{
    float sum = 0;
    for (const auto &shape : m_shapes)
        if (!onlyVisible || shape->Visible())
            sum += shape->ShapeArea(withHoles, degStep);
    return sum;
}

void TShapes::SetBepColour(int idOlepeni, unsigned colour, const QString &label)
{
    CheckShpdb(SHPDB_SetBepCustomProperties(m_nCID, idOlepeni, colour, label), m_nCID);
}

void TShapes::SetNotificationHandlers(
    const TShapeChangingEvent &changing, const TShapeChangeEvent &change)
{
    OnChanging = changing;
    OnChange = change;
    for (const auto &shape : m_shapes) {
        shape->OnChanging = changing;
        shape->OnChange = change;
    }
}

// ---- Layout items --------------------------------------------------------------

TRectangle &TShapes::AddRectangle(float x1, float y1, float x2, float y2)
{
    return *m_rectangles.emplace_back(std::make_unique<TRectangle>(this, x1, y1, x2, y2));
}

TArrow &TShapes::AddArrow(float x1, float y1, float x2, float y2)
{
    return *m_arrows.emplace_back(std::make_unique<TArrow>(this, x1, y1, x2, y2));
}

void TShapes::AddDimension(
    int idShape, const QString &text, float x1, float y1, float x2, float y2, int fontHeight)
{
    for (TShapeDimension &label : m_dimensions)
        if (label.IdShape == idShape && label.X1 == x1 && label.Y1 == y1 && label.X2 == x2
            && label.Y2 == y2) {
            label.Text = text;
            return;
        }
    m_dimensions.push_back({idShape, text, x1, y1, x2, y2, fontHeight});
}

void TShapes::ClearDimensions()
{
    m_dimensions.clear();
}

// ---- Virtual operations ----------------------------------------------------------

void TShapes::Release()
{
    if (m_nCID >= 0)
        IgnoreExceptions([&] { SHPDB_FreeStoredShapes(m_nCID); });
}

void TShapes::Save()
{
    for (const auto &shape : m_shapes)
        shape->Save();
}
