// SPDX-License-Identifier: GPL-3.0-or-later
// Measures of stored shapes and picking under a device pixel.
#include "shpdb.h"

#include "uShpdbApi.h"
#include "uShpdbPolygon.h"

#include <cmath>
#include <QtMath>

using namespace shpdb;

namespace {

// Measures stored outlines and finds what lies under a device pixel. Segment queries go through
// SegmentOf, which turns shape, hole and segment numbers into a TSegmentRef that the callers read
// from. Banding lengths are summed from the segments marked in the record. Picking converts the
// pixel to world coordinates through the instance's view and compares it with outlines mapped into
// the layout, flattened in steps of this many degrees.
constexpr double kPickStepDeg = 2.0;

// Segment numbers start at 1 and mask bits at 0, so segment 5 is tested with 1 << 4 = 16. The
// range test comes first because it protects both the shift and the array index. An idBep of 0
// matches any banding.
bool Banded(const TShapeRecord &r, int number, int idBep)
{
    const int i = number - 1;
    if (i < 0 || i >= kShapeSegmentCount || !(r.BandMask & (1u << i)))
        return false;
    return idBep == 0 || r.SegBepId[i] == idBep;
}

double BandedLength(const TShapeRecord &r, const TOutline &o, int idBep)
{
    double sum = 0;
    for (const TSegment &s : o.segments)
        if (Banded(r, s.number, idBep))
            sum += s.Length();
    return sum;
}

// Hole outlines are measured in their own frame, as placing them in the part does not change a
// length. The sum is kept in double and rounded to float once.
int BepLength(int nCID, int idShape, int idBep, float *length, int withHoles)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        if (!length)
            return MissingResult(inst);
        double sum = BandedLength(shape->record, shape->outline, idBep);
        if (withHoles)
            for (const THole &h : shape->holes)
                sum += BandedLength(h.data.record, h.outline, idBep);
        *length = float(sum);
        return shpdbOk;
    });
}

// An arc is measured as a chain of chords, so the distance is approximate there.
double DistanceToSegment(QPointF p, const TSegment &s)
{
    // The list starts with p1, so that the first pair in the loop covers the beginning of the
    // segment.
    std::vector<QPointF> pts{s.p1};
    s.Flatten(qDegreesToRadians(kPickStepDeg), pts);
    double best = 1e300;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        best = std::min(best, shpdb::DistanceToSegment(p, pts[i], pts[i + 1]));
    return best;
}

// The outline (or hole) segment in layout coordinates.
// One outline segment with what the segment queries answer from.
struct TSegmentRef
{
    TInstance *inst = nullptr;
    // Points into the stored outline, so it must not be kept across a call that changes that
    // outline or removes the hole.
    const TSegment *segment = nullptr;
    TRigid toLayout;
    const TShapeRecord *record = nullptr;
};

// Looks up shape, outline and segment in that order and returns the first failure.
int SegmentOf(int nCID, int idShape, int idHole, int segId, TSegmentRef &found)
{
    TInstance *&inst = found.inst;
    TShape *shape = nullptr;
    if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
        return rc;
    TOutlineRef ref;
    if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
        return rc;
    // A number outside 1 to 32 and a number the outline does not use give different codes: on a
    // plain rectangle, which has segments 1 to 4, 33 is out of range and 5 is not found.
    if (segId < 1 || segId > kShapeSegmentCount)
        return Fail(inst, shpdbSegmentOutOfRange,
            QStringLiteral("Číslo segmentu %1 je mimo rozsah 1 až 32.").arg(segId));
    found.segment = ref.outline->Segment(segId);
    if (!found.segment)
        return Fail(
            inst, shpdbSegmentNotFound, QStringLiteral("Segment %1 v obrysu není.").arg(segId));
    // The order matters: first from the outline's own frame to the part's, then from the part to
    // the layout.
    found.toLayout = ref.toRecord.Then(shape->Layout());
    found.record = ref.record;
    return shpdbOk;
}

} // namespace

int SHPDB_GetStoredShapeLayoutDim(int nCID, int idShape, float *width, float *height)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *shape) -> int {
        if (!width || !height)
            return MissingResult(inst);
        *width = float(shape->LayoutWidth());
        *height = float(shape->LayoutHeight());
        return shpdbOk;
    });
}

int SHPDB_GetStoredShapeArea(
    int nCID, int idShape, int idHole, int withHoles, float degStep, float *area)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        TOutlineRef ref;
        if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
            return rc;
        if (!area || !std::isfinite(degStep))
            return MissingResult(inst);
        double a = ref.outline->Area(degStep);
        // Holes are taken off only when the part itself was asked for: a 100 x 50 part with one 10
        // x 10 hole gives 5000 - 100 = 4900. Each hole is counted in full, as if it lay inside the
        // part and apart from the others.
        if (!ref.hole && withHoles)
            for (const THole &h : shape->holes)
                a -= h.outline.Area(degStep);
        *area = float(a);
        return int(shpdbOk);
    });
}

int SHPDB_GetStoredShapeSegLength(int nCID, int idShape, int idHole, int segId, float *length)
{
    TSegmentRef found;
    if (const int rc = SegmentOf(nCID, idShape, idHole, segId, found); rc != shpdbOk)
        return rc;
    if (!length)
        return MissingResult(found.inst);
    *length = float(found.segment->Length());
    return shpdbOk;
}

// In attr, bit 0 marks an arc and bit 1 a banded segment, so a banded arc gives 3.
int SHPDB_GetStoredShapeSegInfo(
    int nCID, int idShape, int idHole, int segId, unsigned char *attr, int *owner)
{
    // Cleared before the lookup, so after a failure owner holds 0, which is no element number.
    if (owner)
        *owner = 0;
    TSegmentRef found;
    if (const int rc = SegmentOf(nCID, idShape, idHole, segId, found); rc != shpdbOk)
        return rc;
    if (!attr || !owner)
        return MissingResult(found.inst);
    *owner = found.segment->owner;
    *attr = uint8_t((found.segment->isArc ? 1 : 0) | (Banded(*found.record, segId, 0) ? 2 : 0));
    return shpdbOk;
}

int SHPDB_GetStoredShapeSegOne(
    int nCID, int idShape, int idHole, int segId, int local, TShpdbSegment *segment)
{
    TSegmentRef found;
    if (const int rc = SegmentOf(nCID, idShape, idHole, segId, found); rc != shpdbOk)
        return rc;
    if (!segment)
        return MissingResult(found.inst);
    // With local set the points stay in the outline's own frame, which for a hole is the hole's
    // and not the part's.
    const TSegment s = local ? *found.segment : found.toLayout.Map(*found.segment);
    *segment = {float(s.p1.x()), float(s.p1.y()), float(s.p2.x()), float(s.p2.y()), s.isArc ? 1 : 0,
        s.isArc ? float(qRadiansToDegrees(s.arc.dt)) : 0.0f};
    return shpdbOk;
}

int SHPDB_GetStoredShapeBepLength(int nCID, int idShape, float *length, int withHoles)
{
    return BepLength(nCID, idShape, 0, length, withHoles);
}

int SHPDB_GetStoredShapeBepLengthEx(int nCID, int idShape, int idBep, float *length, int withHoles)
{
    // Id 0 has to be stopped here, because Banded would take it as "any banding"; ids above 255 do
    // not fit the byte in SegBepId.
    if (idBep < 1 || idBep > 255)
        return Fail(nCID, shpdbBandingNotRegistered,
            QStringLiteral("Olepení s id %1 nemůže být na segmentu.").arg(idBep));
    return BepLength(nCID, idShape, idBep, length, withHoles);
}

int SHPDB_PickStoredShape(int nCID, int x, int y, int visibleOnly, int *idShape)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!idShape)
            return MissingResult(inst);
        *idShape = -1;
        // Comes before ToWorld and zoom are read, as both results depend on the view.
        inst->ResolveFit();
        const QPointF w = inst->view.ToWorld(QPointF(x, y));
        // One pixel in world units: at zoom 0.5 the tolerance is 2.
        const double tolerance = 1.0 / inst->view.zoom;
        // Runs from the last entry to the first, so where shapes overlap the later one is picked.
        for (auto it = inst->shapes.rbegin(); it != inst->shapes.rend(); ++it) {
            const TShape &s = *it->second;
            if ((visibleOnly && !s.visible) || s.outline.IsEmpty())
                continue;
            const TRigid layout = s.Layout();
            if (!PointInPolygon(w, s.outline.Mapped(layout).Polygon(kPickStepDeg), tolerance, true))
                continue;
            bool inHole = false;
            for (const THole &h : s.holes)
                inHole = inHole
                    || PointInPolygon(w,
                        h.outline.Mapped(h.InPart().Then(layout)).Polygon(kPickStepDeg), tolerance,
                        false);
            // A point in a hole does not count as a hit, and the search goes on, so a shape lying
            // within that hole can still be picked.
            if (!inHole) {
                *idShape = s.id;
                break;
            }
        }
        return int(shpdbOk);
    });
}

// When nothing is near enough the call still succeeds with segId 0. An idHole of -1 also stands
// for the part's own outline, so callers must look at segId to tell the two apart.
int SHPDB_PickStoredShapeSeg(
    int nCID, int idShape, float dist, int x, int y, int *segId, int *idHole)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        if (!segId || !idHole || !std::isfinite(dist))
            return MissingResult(inst);
        *segId = 0;
        *idHole = -1;
        inst->ResolveFit();
        const QPointF w = inst->view.ToWorld(QPointF(x, y));
        // The reach is given in pixels: dist 5 at zoom 2 allows 2.5 world units. It then shrinks
        // to the best distance found so far.
        double best = dist / inst->view.zoom;
        auto consider = [&](const TOutline &o, const TRigid &t, int hole) {
            for (const TSegment &s : o.segments) {
                const double d = DistanceToSegment(w, t.Map(s));
                // Equality counts, so a segment exactly at the limit is accepted and a tie goes to
                // the one examined later; holes come after the outline and win over it.
                if (d <= best) {
                    best = d;
                    *segId = s.number;
                    *idHole = hole;
                }
            }
        };
        const TRigid layout = shape->Layout();
        consider(shape->outline, layout, -1);
        for (const THole &h : shape->holes)
            consider(h.outline, h.InPart().Then(layout), h.id);
        return int(shpdbOk);
    });
}
