// SPDX-License-Identifier: GPL-3.0-or-later
// Properties of stored shapes: angle, visibility, texts, textures, drawing
// flags, highlight, position, operations in the displayed frame, banding colours.
#include "shpdb.h"

#include "uShpdbApi.h"

#include <cmath>

using namespace shpdb;

namespace {

// Reads and changes the properties of stored shapes and their holes. Most setters resolve the
// shape, check the values and write straight into it. Corner and edge operations take a longer
// path: the caller names an element as displayed, ResolveElement turns it into the record's
// element, and a setter edits a copy of the record that CommitRecord stores if an outline can be
// built from it. The record itself stays in the unturned frame; the shape's angle decides whether
// numbers and axes are converted on the way.
bool Turned(const TShape &s)
{
    // The stored angle is a float, so it is compared with a small tolerance and not for equality.
    return std::abs(s.angle - 90) < 1e-6;
}

// The record element behind a displayed one, or 0 when elementId is not of the kind.
int RecordElement(const TShape &s, int elementId, bool corner)
{
    // Corners are 1 to 4 and edges 5 to 8; a corner number given to an edge function, or the
    // reverse, yields 0 and is refused by ResolveElement.
    const bool isCorner = elementId >= eiCornerTL && elementId <= eiCornerBL;
    const bool isEdge = elementId >= eiEdgeT && elementId <= eiEdgeL;
    if ((corner && !isCorner) || (!corner && !isEdge))
        return 0;
    // On a turned shape the displayed top-left corner 1 is record corner 2, and displayed left
    // edge 8 is 5 + (8 - 5 + 1) % 4 = 5, the record's top edge.
    return Turned(s) ? RecordElementOfDisplayed(elementId) : elementId;
}

// On success element holds the record's number, while the error message quotes the number the
// caller gave. The ref points into the stored shape, so the setters can commit through it.
int ResolveElement(int nCID, int idShape, int idHole, int elementId, bool corner, TInstance *&inst,
    TShape *&shape, TOutlineRef &ref, int &element)
{
    if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
        return rc;
    if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
        return rc;
    element = RecordElement(*shape, elementId, corner);
    if (!element)
        return Fail(
            inst, shpdbBadArgument, QStringLiteral("Neplatné číslo prvku %1.").arg(elementId));
    return shpdbOk;
}

// Builds the changed record and takes it only when the outline is sound.
int CommitRecord(TInstance *inst, TOutlineRef &ref, const TShapeRecord &record)
{
    // The outline is built aside, so a refused record leaves the stored record and outline as they
    // were. The two are replaced together because measuring and picking read both and expect them
    // to match.
    TOutline outline;
    QString error;
    if (!BuildOutline(record, outline, &error))
        return Fail(inst, shpdbRegion, error);
    // A part may be empty, which means it has no shape yet, but a hole may not.
    if (ref.hole && outline.IsEmpty())
        return Fail(inst, shpdbRegion, QStringLiteral("Otvor musí mít kladné rozměry."));
    *ref.record = record;
    *ref.outline = std::move(outline);
    return shpdbOk;
}

TTexture *TextureOf(TShape *shape, THole *hole)
{
    return hole ? &hole->texture : &shape->texture;
}

} // namespace

int SHPDB_GetStoredShapeAngle(int nCID, int idShape, float *angle)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        if (!angle)
            return MissingResult(inst);
        *angle = shape->angle;
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapeAngle(int nCID, int idShape, float angle)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        float a = 0;
        // Only 0 and 90 are accepted, which lets Turned describe the whole state with one yes or
        // no.
        if (!NormaliseAngle(angle, a))
            return Fail(
                inst, shpdbBadArgument, QStringLiteral("Úhel tvaru smí být jen 0 nebo 90."));
        // Turning a shape rewrites neither its record nor its outline.
        shape->angle = a;
        return shpdbOk;
    });
}

int SHPDB_GetStoredShapeVisible(int nCID, int idShape, int *visible)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        if (!visible)
            return MissingResult(inst);
        *visible = shape->visible ? 1 : 0;
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapeVisible(int nCID, int idShape, int visible)
{
    return WithShape(nCID, idShape, [&](TInstance *, TShape *shape) -> int {
        shape->visible = visible != 0;
        return shpdbOk;
    });
}

// WithShape looks the shape up first, so an unknown id returns an error and leaves the visibility
// of the others unchanged.
int SHPDB_SetStoredShapeOnlyVisible(int nCID, int idShape)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *) -> int {
        for (auto &[id, s] : inst->shapes)
            s->visible = id == idShape;
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapeText(int nCID, int idShape, int idHole, const QString &text)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        TOutlineRef ref;
        if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
            return rc;
        // Callers break lines with CR LF or a bare CR too; drawing and DXF split at "\n" only.
        QString lines = text;
        // CR LF has to be replaced before the bare CR: "a\r\nb" becomes "a\nb", while the reverse
        // order would give "a\n\nb" with an extra empty line.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        (ref.hole ? ref.hole->text : shape->text) = lines;
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapeTextureB(int nCID, int idShape, int idHole, const QImage *bitmap,
    float ppMm, int mode, float refX, float refY, float angle)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        TOutlineRef ref;
        if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
            return rc;
        // Everything is checked before the first field is written, so a refused call leaves the
        // old texture whole. The checks apply even when no bitmap is given.
        if (!std::isfinite(ppMm) || ppMm <= 0 || (mode != 0 && mode != 1) || !std::isfinite(refX)
            || !std::isfinite(refY) || !std::isfinite(angle))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatné parametry textury."));
        TTexture &t = *TextureOf(shape, ref.hole);
        // A null bitmap removes the picture, while the scale, mode, reference point and angle are
        // still stored.
        t.image = bitmap ? *bitmap : QImage();
        t.ppMm = ppMm;
        t.mode = mode;
        t.refX = refX;
        t.refY = refY;
        t.angle = angle;
        return int(shpdbOk);
    });
}

int SHPDB_SetStoredShapeVisual(int nCID, int idShape, int drawRect, int drawDims,
    int drawCornerDims, int drawBeplast, int drawFaceText, int drawHoleText, int drawTexture)
{
    return WithShape(nCID, idShape, [&](TInstance *, TShape *shape) -> int {
        // The list is positional, so its order must follow the order of the fields. A call
        // replaces the whole set of flags; there is no way to change just one.
        shape->visual = {drawRect != 0, drawDims != 0, drawCornerDims != 0, drawBeplast != 0,
            drawFaceText != 0, drawHoleText != 0, drawTexture != 0};
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapeHighlight(int nCID, int idShape, int hi, int hiHoleId, int hiSegId,
    int cornerEdgeHoleId, int cornerEdge, int cornerEdgeDelta, int controlPoint,
    int controlPointHid)
{
    return WithShape(nCID, idShape, [&](TInstance *, TShape *shape) -> int {
        // Stored as given: the shape must exist, but the hole, segment and element numbers are not
        // looked up here.
        shape->highlight = {hi, hiHoleId, hiSegId, cornerEdgeHoleId, cornerEdge, cornerEdgeDelta,
            controlPoint, controlPointHid};
        return shpdbOk;
    });
}

int SHPDB_SetStoredShapePos(int nCID, int idShape, float x, float y, int abs)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        if (!std::isfinite(x) || !std::isfinite(y))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná poloha tvaru."));
        // With abs 0 the values are an offset: a shape at (100, 50) moved by (10, -5) ends at
        // (110, 45). Otherwise they are the new position.
        shape->pos = abs ? QPointF(x, y) : shape->pos + QPointF(x, y);
        return shpdbOk;
    });
}

int SHPDB_GetStoredShapeRot90CornerOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char *code, float *x, float *y, float *a, float *b)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    TOutlineRef ref;
    int element = 0;
    if (const int rc =
            ResolveElement(nCID, idShape, idHole, elementId, true, inst, shape, ref, element);
        rc != shpdbOk)
        return rc;
    if (!code || !x || !y || !a || !b)
        return MissingResult(inst);
    // An index in clockwise order, as CornerOp uses. CornerParam is ordered differently, so its
    // block is reached through CornerParamOf: bottom-right has index 2 but block 3.
    const int corner = element - eiCornerTL;
    uint8_t c = ref.record->CornerOp[corner];
    TCornerParam p = CornerParamOf(*ref.record, corner);
    // Both c and p are copies, so the swap does not touch the record. With the shape turned, a
    // stored X 30, Y 10 is reported as X 10, Y 30, and coDoubleSlantH as coDoubleSlantV.
    if (Turned(*shape))
        SwapCornerAxes(c, p);
    *code = c;
    *x = p.X, *y = p.Y, *a = p.A, *b = p.B;
    return shpdbOk;
}

int SHPDB_SetStoredShapeRot90CornerOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char code, float x, float y, float a, float b)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        TOutlineRef ref;
        int element = 0;
        if (const int rc =
                ResolveElement(nCID, idShape, idHole, elementId, true, inst, shape, ref, element);
            rc != shpdbOk)
            return rc;
        uint8_t c = code;
        TCornerParam p{x, y, a, b};
        // The same swap as in the getter. It is its own inverse, so writing back the values just
        // read restores the record.
        if (Turned(*shape))
            SwapCornerAxes(c, p);
        // The whole record is copied because the new outline depends on the other corners and
        // edges too; an operation that overlaps one of them is refused in CommitRecord.
        TShapeRecord record = *ref.record;
        const int corner = element - eiCornerTL;
        record.CornerOp[corner] = c;
        CornerParamOf(record, corner) = p;
        return CommitRecord(inst, ref, record);
    });
}

int SHPDB_GetStoredShapeRot90EdgeOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char *code, float *p, float *sw, float *w, float *ew, float *sh, float *eh)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    TOutlineRef ref;
    int element = 0;
    if (const int rc =
            ResolveElement(nCID, idShape, idHole, elementId, false, inst, shape, ref, element);
        rc != shpdbOk)
        return rc;
    if (!code || !p || !sw || !w || !ew || !sh || !eh)
        return MissingResult(inst);
    // Only the edge number depends on the turn. The parameters run clockwise along the edge and
    // inwards from it, and a rotation keeps both directions, so nothing is swapped here.
    const int edge = element - eiEdgeT;
    const TEdgeParam &e = ref.record->EdgeParam[edge];
    *code = ref.record->EdgeOp[edge];
    *p = e.P, *sw = e.SW, *w = e.W, *ew = e.EW, *sh = e.SH, *eh = e.EH;
    return shpdbOk;
}

int SHPDB_SetStoredShapeRot90EdgeOp(int nCID, int idShape, int idHole, int elementId,
    unsigned char code, float p, float sw, float w, float ew, float sh, float eh)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        TOutlineRef ref;
        int element = 0;
        if (const int rc =
                ResolveElement(nCID, idShape, idHole, elementId, false, inst, shape, ref, element);
            rc != shpdbOk)
            return rc;
        TShapeRecord record = *ref.record;
        const int edge = element - eiEdgeT;
        record.EdgeOp[edge] = code;
        // Positional like the record's TEdgeParam: P, SW, W, EW, SH, EH. The depths come last, not
        // next to their flanks.
        record.EdgeParam[edge] = {p, sw, w, ew, sh, eh};
        return CommitRecord(inst, ref, record);
    });
}

int SHPDB_SetBepCustomProperties(int nCID, int idBep, unsigned colour, const QString &label)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    // Segments hold the banding id in one byte where 0 means none, which leaves 1 to 255.
    if (idBep < 1 || idBep > 255)
        return Fail(inst, shpdbBadArgument,
            QStringLiteral("Id olepení %1 se nevejde do segmentu (1 až 255).").arg(idBep));
    // Colour and label belong to the instance, not to a shape, and a second call for the same id
    // replaces both.
    inst->bandings[idBep] = {colour, label};
    return shpdbOk;
}
