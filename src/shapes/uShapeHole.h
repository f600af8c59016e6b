// SPDX-License-Identifier: GPL-3.0-or-later
// One hole of a stored shape. Its position is the top-left of the hole in the
// part's record frame; Pos3 and Pos4 are carried for the library only.
#pragma once

#include "shpdbRecord.h"
#include "uShapeBase.h"
#include "uShapeSegments.h"

class TShape;

class THole : public TShapeBase
{
public:
    // A new hole added to the shape's stored shape.
    THole(TShape &shape, const TShapeRecord &record, float x, float y, float angle, float pos3,
        float pos4);
    // Hole `index` (from 0) of the shape the container read last.
    THole(TShape &shape, int readIndex);

    TShape &Shape() const { return m_shape; }
    // The library's id; 0 or less when the library did not take the hole.
    int IdHole() const { return m_idHole; }

    TShapeRecord Record;
    bool HolePosFlag = true;
    // Material to keep left of, above, right of and below the hole.
    float Clearance[4] = {5.0f, 5.0f, 5.0f, 5.0f};

    float X() const;
    float Y() const;
    float Pos3() const;
    float Pos4() const;
    void SetX(float value);
    void SetY(float value);
    void SetPos3(float value);
    void SetPos4(float value);
    float Angle() const;
    void SetAngle(float value);

    bool IsValid() const;
    // Sends Record to the library (and saves the shape with AutoSave); false
    // when the library refused it and keeps the previous hole.
    bool UpdateStored();
    float SegLength(int segId) const;
    TShpdbSegInfoArray SegmentsOf(int elementId) const;

    void Save() override;

private:
    struct TPos
    {
        float x = 0, y = 0, pos3 = 0, pos4 = 0;
    };
    TPos ReadPos() const;
    void WritePos(const TPos &pos);
    void Add(float x, float y, float angle, float pos3, float pos4);
    int CID() const;
    int ShapeId() const;

    TShape &m_shape;
    int m_idHole = -1;
};
