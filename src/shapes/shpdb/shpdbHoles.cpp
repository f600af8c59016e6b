// SPDX-License-Identifier: GPL-3.0-or-later
// Holes of stored shapes: added, moved, turned, removed and checked.
#include "shpdb.h"

#include "uShpdbApi.h"
#include "uShpdbPolygon.h"

#include <cmath>

using namespace shpdb;

namespace {

// Keeps the list of holes in a stored shape and judges whether a hole fits. A caller adds a hole,
// gets its id back and uses that id to move, turn, query or remove it. Adding and moving check the
// numbers but not the fit, so a hole may lie outside the part until SHPDB_IsStoredShapeHoleValid
// is asked. That check flattens the outlines to polygons in the part's own frame.
constexpr double kValidityStepDeg = 3.0;
constexpr double kValidityEps = 1e-3;

// The pointers handed back refer to the stored objects, so writing through hole changes the shape
// directly.
int ResolveShapeHole(
    int nCID, int idShape, int idHole, TInstance *&inst, TShape *&shape, THole *&hole)
{
    if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
        return rc;
    return ResolveHole(inst, shape, idHole, hole);
}

bool AllFinite(std::initializer_list<float> values)
{
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Mapping by InPart comes before flattening, so the points are in the part's coordinates and can
// be compared with its outline and with other holes.
TPolygon HolePolygon(const THole &h)
{
    return h.outline.Mapped(h.InPart()).Polygon(kValidityStepDeg);
}

} // namespace

int SHPDB_AddStoredShapeHole(int nCID, int idShape, const TShapeRecord *record, float x, float y,
    float angle, float pos3, float pos4, int *idHole)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        // Until both pointers are known to be there nothing is written; from then on a refused
        // hole leaves -1 in idHole.
        if (!record || !idHole)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Chybí záznam otvoru."));
        *idHole = -1;
        if (!AllFinite({x, y, angle, pos3, pos4}))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná poloha otvoru."));
        if (int(shape->holes.size()) >= kMaxHoles)
            return Fail(
                inst, shpdbInstanceFull, QStringLiteral("Dílec má už %1 otvorů.").arg(kMaxHoles));
        THole hole;
        QString error;
        if (!BuildOutline(*record, hole.outline, &error))
            return Fail(inst, shpdbRegion, error);
        // A record with Width or Height 0 builds without error as an empty outline, so it has to
        // be refused separately.
        if (hole.outline.IsEmpty())
            return Fail(inst, shpdbRegion, QStringLiteral("Otvor musí mít kladné rozměry."));
        // The id is drawn only after the outline is accepted, so a refused record uses up no
        // number. Ids come from a counter, not from the list position, and stay the same when
        // another hole is removed.
        hole.id = shape->nextHoleId++;
        hole.data.record = *record;
        hole.data.x = x;
        hole.data.y = y;
        hole.data.angle = angle;
        hole.data.pos3 = pos3;
        hole.data.pos4 = pos4;
        *idHole = hole.id;
        shape->holes.push_back(std::move(hole));
        return int(shpdbOk);
    });
}

int SHPDB_RemoveStoredShapeHole(int nCID, int idShape, int idHole)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    THole *hole = nullptr;
    if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole); rc != shpdbOk)
        return rc;
    // The lookup above serves to report an unknown id. After the erase, hole no longer points to
    // the removed hole and must not be used.
    std::erase_if(shape->holes, [idHole](const THole &h) { return h.id == idHole; });
    return shpdbOk;
}

int SHPDB_GetStoredShapeHolePos(
    int nCID, int idShape, int idHole, float *x, float *y, float *pos3, float *pos4)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    THole *hole = nullptr;
    if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole); rc != shpdbOk)
        return rc;
    if (!x || !y || !pos3 || !pos4)
        return MissingResult(inst);
    *x = hole->data.x;
    *y = hole->data.y;
    *pos3 = hole->data.pos3;
    *pos4 = hole->data.pos4;
    return shpdbOk;
}

int SHPDB_SetStoredShapeHolePos(
    int nCID, int idShape, int idHole, float x, float y, int flag, float pos3, float pos4)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    THole *hole = nullptr;
    if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole); rc != shpdbOk)
        return rc;
    if (!AllFinite({x, y, pos3, pos4}))
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná poloha otvoru."));
    hole->data.x = x;
    hole->data.y = y;
    // The flag is kept as a plain yes or no: 5 is stored as true.
    hole->data.posFlag = flag != 0;
    hole->data.pos3 = pos3;
    hole->data.pos4 = pos4;
    return shpdbOk;
}

int SHPDB_GetStoredShapeHoleAngle(int nCID, int idShape, int idHole, float *angle)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    THole *hole = nullptr;
    if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole); rc != shpdbOk)
        return rc;
    if (!angle)
        return MissingResult(inst);
    *angle = hole->data.angle;
    return shpdbOk;
}

int SHPDB_SetStoredShapeHoleAngle(int nCID, int idShape, int idHole, float angle)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    THole *hole = nullptr;
    if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole); rc != shpdbOk)
        return rc;
    if (!std::isfinite(angle))
        return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatný úhel otvoru."));
    hole->data.angle = angle;
    return shpdbOk;
}

// The verdict goes to result, 1 for valid and 0 for not; a hole that does not fit still returns
// shpdbOk.
int SHPDB_IsStoredShapeHoleValid(int nCID, int idShape, int idHole, float clearanceLeft,
    float clearanceRight, float clearanceTop, float clearanceBottom, int *result)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        THole *hole = nullptr;
        if (const int rc = ResolveShapeHole(nCID, idShape, idHole, inst, shape, hole);
            rc != shpdbOk)
            return rc;
        if (!result)
            return MissingResult(inst);
        const float c[4] = {clearanceLeft, clearanceRight, clearanceTop, clearanceBottom};
        for (float v : c)
            if (!std::isfinite(v) || v < 0)
                return Fail(inst, shpdbBadArgument,
                    QStringLiteral("Neplatná vzdálenost otvoru od okraje."));
        *result = 0;
        // The part's polygon is taken without Layout, so left, right, top and bottom refer to the
        // unturned part, whatever angle it is shown at.
        const TPolygon part = shape->outline.Polygon(kValidityStepDeg);
        const TPolygon mine = HolePolygon(*hole);
        if (!PolygonInside(mine, part, kValidityEps)
            || !ClearanceKept(mine, part, c[0], c[1], c[2], c[3], kValidityEps))
            return int(shpdbOk);
        // The hole is skipped when it meets itself, as it would overlap. Clearances apply to the
        // part's outline; towards other holes it is enough not to overlap.
        for (const THole &other : shape->holes)
            if (other.id != idHole && PolygonsOverlap(mine, HolePolygon(other), kValidityEps))
                return int(shpdbOk);
        *result = 1;
        return int(shpdbOk);
    });
}
