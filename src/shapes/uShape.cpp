// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShape.h"

#include "base/uErrors.h"
#include "base/uUserInterface.h"
#include "shpdb.h"
#include "uShapeCheck.h"
#include "uShapeHole.h"
#include "uShapeRecord.h"
#include "uShapes.h"
#include "uShapeVisualParams.h"

#include <algorithm>

namespace {

QString RecordIdText(int id)
{
    return QString::number(id);
}

} // namespace

TShape::TShape(TShapes &container, int id, const TShapeRecord &record)
    : m_record(record)
    , m_container(container)
    , m_id(id)
    , m_source{container.DatabasePath(), container.TableName(), container.IdColumnName(),
          container.ColumnName()}
{
    OnChanging = container.OnChanging;
    OnChange = container.OnChange;
}

TShape::~TShape()
{
    // Holes and parameters go before the stored shape they describe.
    m_holes.clear();
    if (!m_container.Destroying())
        Release();
}

int TShape::InstanceId() const
{
    return m_container.nCID();
}

// ---- Library and database ------------------------------------------------------

int TShape::ReadFromDatabase(bool writeFresh)
{
    const int nCID = InstanceId();
    int holeCount = 0;
    m_record = FreshShapeRecord();
    const int code = SHPDB_ReadShape(nCID, RecordIdText(m_id), &m_record, &holeCount);
    if (code == shpdbDamagedValue)
        // Writing a fresh record here would destroy what is stored.
        throw EKorvelError(QStringLiteral("Tvar dílce %1 je v databázi poškozený nebo v neznámém "
                                          "formátu; zůstává beze změny.")
                               .arg(m_id));
    if (code != 0) {
        holeCount = 0;
        m_record = FreshShapeRecord();
        // Only a row whose shape column is still empty gets the fresh record written;
        // after any other failure (no such row, no database) writing could only do harm.
        if (code == shpdbNoBinaryData && writeFresh)
            WriteToDatabase(false);
    }
    return holeCount;
}

void TShape::Store()
{
    const int nCID = InstanceId();
    try {
        int idShape = -1;
        const int code = SHPDB_StoreShape(nCID, &m_record, 0, 0, 0, &idShape);
        if (code != 0)
            throw EKorvelError(ShpdbErrorText(code, nCID));
        m_idShape = idShape;
        CreateParams();
    } catch (const std::exception &e) {
        Release(); // a shape stored before its parameters failed
        m_idShape = -1;
        UI().ShowError(RecordIdText(m_id));
        throw EKorvelError(ExceptionText(e) + QStringLiteral("\rNelze uložit shape do knihovny"));
    }
}

void TShape::CreateParams()
{
    m_visual = std::make_unique<TVisualParams>(this);
    m_highlight = std::make_unique<THighlightParams>(this);
    m_position = std::make_unique<TPositionParams>(this);
    m_texture = std::make_unique<TTextureParams>(this);
    for (TParamsBase *params :
        {static_cast<TParamsBase *>(m_visual.get()), static_cast<TParamsBase *>(m_highlight.get()),
            static_cast<TParamsBase *>(m_position.get()),
            static_cast<TParamsBase *>(m_texture.get())})
        WireParams(*params);
}

void TShape::WireParams(TParamsBase &params)
{
    params.OnChanging = [this](TParamsBase *, TParamsKind kind, bool &cancel,
                            const QString &property) {
        if (OnChanging)
            OnChanging(this, kind, cancel, property);
    };
    params.OnChange = [this](TParamsBase *, TParamsKind kind, const QString &property) {
        RaiseChange(kind, property);
    };
}

void TShape::WriteToDatabase(bool stored)
{
    const int nCID = InstanceId();
    if (stored) {
        if (m_idShape != -1 && m_id != -1)
            CheckShpdb(SHPDB_WriteStoredShape(nCID, m_idShape, RecordIdText(m_id)), nCID);
    } else if (m_id != -1) {
        CheckShpdb(SHPDB_WriteShape(nCID, RecordIdText(m_id), &m_record), nCID);
    }
}

bool TShape::UpdateStored()
{
    const int code = SHPDB_UpdateStoredShape(InstanceId(), m_idShape, -1, &m_record);
    CheckShpdb(code, InstanceId());
    // A refused record stays out of the database: the stored shape is still the old one.
    if (code != 0)
        return false;
    if (m_container.AutoSave())
        Save();
    return true;
}

bool TShape::SetRecord(const TShapeRecord &record)
{
    if (m_idShape == -1) {
        m_record = record;
        return true;
    }
    TShapeRecord offered = record;
    const int code = SHPDB_UpdateStoredShape(InstanceId(), m_idShape, -1, &offered);
    CheckShpdb(code, InstanceId());
    if (code != 0)
        return false;
    m_record = record;
    if (m_container.AutoSave())
        Save();
    return true;
}

bool TShape::EditRecord(const std::function<void(TShapeRecord &)> &change)
{
    TShapeRecord changed = m_record;
    change(changed);
    return SetRecord(changed);
}

bool TShape::WriteAndReload()
{
    WriteToDatabase(true);
    if (m_id < 0)
        return false;
    TShapeRecord stored = FreshShapeRecord();
    int holes = 0;
    const int code = SHPDB_ReadShape(InstanceId(), RecordIdText(m_id), &stored, &holes);
    CheckShpdb(code, InstanceId());
    if (code != 0)
        return false;
    m_record = stored;
    return true;
}

void TShape::ScaleTo(float width, float height)
{
    IgnoreExceptions([&] {
        const int code = SHPDB_ScaleStoredShape(InstanceId(), m_idShape, width, height, 0);
        CheckShpdb(code, InstanceId());
        // A shape without a row of its own keeps its record, with the new size.
        if (!WriteAndReload() && code == 0) {
            m_record.Width = width;
            m_record.Height = height;
        }
    });
}

bool TShape::SetCornerOpRot90(int elementId, uint8_t code, float x, float y, float a, float b)
{
    int result = -1;
    IgnoreExceptions([&] {
        result = SHPDB_SetStoredShapeRot90CornerOp(
            InstanceId(), m_idShape, -1, elementId, code, x, y, a, b);
        CheckShpdb(result, InstanceId());
        if (result == 0 && !WriteAndReload())
            ReadOperationsFromLibrary();
    });
    return result == 0;
}

bool TShape::SetEdgeOpRot90(
    int elementId, uint8_t code, float p, float sw, float w, float ew, float sh, float eh)
{
    int result = -1;
    IgnoreExceptions([&] {
        result = SHPDB_SetStoredShapeRot90EdgeOp(
            InstanceId(), m_idShape, -1, elementId, code, p, sw, w, ew, sh, eh);
        CheckShpdb(result, InstanceId());
        if (result == 0 && !WriteAndReload())
            ReadOperationsFromLibrary();
    });
    return result == 0;
}

void TShape::ReadOperationsFromLibrary()
{
    // A shape without a row cannot be read back, but at angle 0 the displayed
    // operations are the record's own.
    const float angle = Angle();
    if (angle != 0)
        SetAngle(0);
    for (int corner = ciTL; corner <= ciBL; ++corner) {
        const TCornerOpValue value = GetCornerOpRot90(eiCornerTL + corner);
        m_record.CornerOp[corner] = value.Code;
        CornerParamOf(m_record, corner) = value.Param;
    }
    for (int edge = eiT; edge <= eiL; ++edge) {
        const TEdgeOpValue value = GetEdgeOpRot90(eiEdgeT + edge);
        m_record.EdgeOp[edge] = value.Code;
        m_record.EdgeParam[edge] = value.Param;
    }
    if (angle != 0)
        SetAngle(angle);
}

TCornerOpValue TShape::GetCornerOpRot90(int elementId) const
{
    // Read into aligned locals: the record's parameter blocks are packed.
    unsigned char code = coNormal;
    float x = 0, y = 0, a = 0, b = 0;
    IgnoreExceptions([&] {
        CheckShpdb(SHPDB_GetStoredShapeRot90CornerOp(
                       InstanceId(), m_idShape, -1, elementId, &code, &x, &y, &a, &b),
            InstanceId());
    });
    return {code, {x, y, a, b}};
}

TEdgeOpValue TShape::GetEdgeOpRot90(int elementId) const
{
    unsigned char code = eoNormal;
    float p = 0, sw = 0, w = 0, ew = 0, sh = 0, eh = 0;
    IgnoreExceptions([&] {
        CheckShpdb(SHPDB_GetStoredShapeRot90EdgeOp(
                       InstanceId(), m_idShape, -1, elementId, &code, &p, &sw, &w, &ew, &sh, &eh),
            InstanceId());
    });
    return {code, {p, sw, w, ew, sh, eh}};
}

// ---- Stored-shape properties ------------------------------------------------------

bool TShape::Visible() const
{
    int visible = 0;
    CheckShpdb(SHPDB_GetStoredShapeVisible(InstanceId(), m_idShape, &visible), InstanceId());
    return visible != 0;
}

void TShape::SetVisible(bool value)
{
    CheckShpdb(SHPDB_SetStoredShapeVisible(InstanceId(), m_idShape, value ? 1 : 0), InstanceId());
}

void TShape::SetText(const QString &value)
{
    if (value == m_text)
        return;
    m_text = value;
    CheckShpdb(SHPDB_SetStoredShapeText(InstanceId(), m_idShape, -1, value), InstanceId());
}

float TShape::Angle() const
{
    float angle = 0;
    try {
        CheckShpdb(SHPDB_GetStoredShapeAngle(InstanceId(), m_idShape, &angle), InstanceId());
    } catch (...) {
        return 0;
    }
    return angle;
}

void TShape::SetAngle(float value)
{
    IgnoreExceptions([&] {
        CheckShpdb(SHPDB_SetStoredShapeAngle(InstanceId(), m_idShape, value), InstanceId());
    });
}

float TShape::LayoutWidth() const
{
    float width = 0, height = 0;
    CheckShpdb(
        SHPDB_GetStoredShapeLayoutDim(InstanceId(), m_idShape, &width, &height), InstanceId());
    return width;
}

float TShape::LayoutHeight() const
{
    float width = 0, height = 0;
    CheckShpdb(
        SHPDB_GetStoredShapeLayoutDim(InstanceId(), m_idShape, &width, &height), InstanceId());
    return height;
}

// ---- Measures -----------------------------------------------------------------------

float TShape::BepLength(bool withHoles) const
{
    float length = 0;
    try {
        CheckShpdb(SHPDB_GetStoredShapeBepLength(InstanceId(), m_idShape, &length, withHoles),
            InstanceId());
    } catch (...) {
        return 0;
    }
    return length;
}

float TShape::BepLengthOf(int idOlepeni, bool withHoles) const
{
    float length = 0;
    try {
        CheckShpdb(SHPDB_GetStoredShapeBepLengthEx(
                       InstanceId(), m_idShape, uint8_t(idOlepeni), &length, withHoles),
            InstanceId());
    } catch (...) {
        return 0;
    }
    return length;
}

float TShape::ShapeArea(bool withHoles, float degStep) const
{
    float area = 0;
    try {
        CheckShpdb(SHPDB_GetStoredShapeArea(InstanceId(), m_idShape, -1, withHoles, degStep, &area),
            InstanceId());
    } catch (...) {
        return 0;
    }
    return area;
}

float TShape::SegLength(int segId) const
{
    return StoredSegLength(InstanceId(), m_idShape, -1, segId);
}

TShpdbSegInfoArray TShape::SegmentsOf(int elementId) const
{
    return StoredSegmentsOf(InstanceId(), m_idShape, -1, elementId);
}

TSegmentPick TShape::PickSegment(int x, int y, float dist) const
{
    TSegmentPick pick;
    CheckShpdb(
        SHPDB_PickStoredShapeSeg(InstanceId(), m_idShape, dist, x, y, &pick.SegId, &pick.HoleId),
        InstanceId());
    return pick;
}

// ---- Virtual operations ----------------------------------------------------------------

void TShape::Release()
{
    if (m_idShape != -1)
        IgnoreExceptions([&] { SHPDB_FreeStoredShape(InstanceId(), m_idShape); });
}

void TShape::Save()
{
    WriteToDatabase(true);
}

void TShape::Show()
{
    if (m_idShape == -1)
        return;
    SetVisible(true);
    m_visual->Apply();
    m_highlight->Apply();
    m_position->Apply();
    m_container.Show();
}
