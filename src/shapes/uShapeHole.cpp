// SPDX-License-Identifier: GPL-3.0-or-later
#include "uShapeHole.h"

#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapes.h"

THole::THole(TShape &shape, const TShapeRecord &record, float x, float y, float angle, float pos3,
    float pos4)
    : Record(record)
    , m_shape(shape)
{
    Add(x, y, angle, pos3, pos4);
}

THole::THole(TShape &shape, int readIndex)
    : Record(FreshShapeRecord())
    , m_shape(shape)
{
    float x = 0, y = 0, angle = 0;
    if (SHPDB_GetReadShapeHole(CID(), readIndex, &Record, &x, &y, &angle) != 0)
        Record = FreshShapeRecord();
    Add(x, y, angle, 0, 0);
}

void THole::Add(float x, float y, float angle, float pos3, float pos4)
{
    int idHole = -1;
    CheckShpdb(
        SHPDB_AddStoredShapeHole(CID(), ShapeId(), &Record, x, y, angle, pos3, pos4, &idHole),
        CID());
    m_idHole = idHole;
}

int THole::CID() const
{
    return m_shape.InstanceId();
}

int THole::ShapeId() const
{
    return m_shape.IdShape();
}

THole::TPos THole::ReadPos() const
{
    TPos pos;
    CheckShpdb(SHPDB_GetStoredShapeHolePos(
                   CID(), ShapeId(), m_idHole, &pos.x, &pos.y, &pos.pos3, &pos.pos4),
        CID());
    return pos;
}

void THole::WritePos(const TPos &pos)
{
    CheckShpdb(SHPDB_SetStoredShapeHolePos(CID(), ShapeId(), m_idHole, pos.x, pos.y,
                   HolePosFlag ? 1 : 0, pos.pos3, pos.pos4),
        CID());
}

float THole::X() const
{
    return ReadPos().x;
}

float THole::Y() const
{
    return ReadPos().y;
}

float THole::Pos3() const
{
    return ReadPos().pos3;
}

float THole::Pos4() const
{
    return ReadPos().pos4;
}

void THole::SetX(float value)
{
    TPos pos = ReadPos();
    pos.x = value;
    WritePos(pos);
}

void THole::SetY(float value)
{
    TPos pos = ReadPos();
    pos.y = value;
    WritePos(pos);
}

void THole::SetPos3(float value)
{
    TPos pos = ReadPos();
    pos.pos3 = value;
    WritePos(pos);
}

void THole::SetPos4(float value)
{
    TPos pos = ReadPos();
    pos.pos4 = value;
    WritePos(pos);
}

float THole::Angle() const
{
    float angle = 0;
    CheckShpdb(SHPDB_GetStoredShapeHoleAngle(CID(), ShapeId(), m_idHole, &angle), CID());
    return angle;
}

void THole::SetAngle(float value)
{
    CheckShpdb(SHPDB_SetStoredShapeHoleAngle(CID(), ShapeId(), m_idHole, value), CID());
}

bool THole::IsValid() const
{
    int result = 0;
    CheckShpdb(SHPDB_IsStoredShapeHoleValid(CID(), ShapeId(), m_idHole, Clearance[0], Clearance[2],
                   Clearance[1], Clearance[3], &result),
        CID());
    return result == 1;
}

bool THole::UpdateStored()
{
    const int code = SHPDB_UpdateStoredShape(CID(), ShapeId(), m_idHole, &Record);
    CheckShpdb(code, CID());
    if (code != 0)
        return false;
    if (m_shape.Container().AutoSave())
        m_shape.Save();
    return true;
}

float THole::SegLength(int segId) const
{
    return StoredSegLength(CID(), ShapeId(), m_idHole, segId);
}

TShpdbSegInfoArray THole::SegmentsOf(int elementId) const
{
    return StoredSegmentsOf(CID(), ShapeId(), m_idHole, elementId);
}

void THole::Save()
{
    m_shape.Save();
}
