// SPDX-License-Identifier: GPL-3.0-or-later
// The holes of a shape.
#include "shpdb.h"
#include "uShape.h"
#include "uShapeCheck.h"
#include "uShapeHole.h"
#include "uShapeRecord.h"

#include <algorithm>

THole *TShape::KeepHole(std::unique_ptr<THole> hole)
{
    // A hole the library did not take has no id to address it by; keeping it
    // would send its record where -1 means the outline.
    if (hole->IdHole() <= 0)
        return nullptr;
    return m_holes.emplace_back(std::move(hole)).get();
}

THole *TShape::AddHole(
    const TShapeRecord &record, float x, float y, float angle, float pos3, float pos4)
{
    return KeepHole(std::make_unique<THole>(*this, record, x, y, angle, pos3, pos4));
}

void TShape::AddReadHole(int index)
{
    KeepHole(std::make_unique<THole>(*this, index));
}

void TShape::RemoveHole(int idHole)
{
    auto found = std::find_if(m_holes.begin(), m_holes.end(),
        [idHole](const auto &hole) { return hole->IdHole() == idHole; });
    if (found == m_holes.end())
        return;
    const int code = SHPDB_RemoveStoredShapeHole(InstanceId(), m_idShape, idHole);
    CheckShpdb(code, InstanceId());
    if (code != 0)
        return;
    UpdateStored();
    m_holes.erase(found);
}

void TShape::RemoveAllHoles()
{
    for (const auto &hole : m_holes)
        SHPDB_RemoveStoredShapeHole(InstanceId(), m_idShape, hole->IdHole());
    m_holes.clear();
    UpdateStored();
}

THole *TShape::HoleAt(int index) const
{
    return index >= 0 && index < HoleCount() ? m_holes[index].get() : nullptr;
}

THole *TShape::HoleById(int idHole) const
{
    for (const auto &hole : m_holes)
        if (hole->IdHole() == idHole)
            return hole.get();
    return nullptr;
}

void TShape::SyncHoles(TShape &target) const
{
    for (const auto &hole : m_holes) {
        THole *copy = target.HoleById(hole->IdHole());
        if (!copy) {
            copy = target.AddHole(
                hole->Record, hole->X(), hole->Y(), hole->Angle(), hole->Pos3(), hole->Pos4());
            if (copy)
                std::copy(std::begin(hole->Clearance), std::end(hole->Clearance), copy->Clearance);
            continue;
        }
        if (CopyShapeRecord(hole->Record, copy->Record))
            copy->UpdateStored();
        copy->SetX(hole->X());
        copy->SetY(hole->Y());
        copy->SetAngle(hole->Angle());
        copy->SetPos3(hole->Pos3());
        copy->SetPos4(hole->Pos4());
        std::copy(std::begin(hole->Clearance), std::end(hole->Clearance), copy->Clearance);
    }
}
