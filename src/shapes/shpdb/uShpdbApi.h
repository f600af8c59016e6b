// SPDX-License-Identifier: GPL-3.0-or-later
// Shared checks of the SHPDB_* functions: instance, shape and hole look-up,
// the last-error text and the guard that turns exceptions into codes.
#pragma once

#include "uShpdbInstance.h"

#include <new>
#include <stdexcept>

namespace shpdb {

// Records the reason with the instance (when there is one) and returns the code.
int Fail(TInstance *inst, int code, const QString &text);
int Fail(int nCID, int code, const QString &text);

int ResolveInstance(int nCID, TInstance *&inst);
int ResolveShape(int nCID, int idShape, TInstance *&inst, TShape *&shape);
// A hole that must exist (17 out of range, 20 unknown).
int ResolveHole(TInstance *inst, TShape *shape, int idHole, THole *&hole);

// The outline (idHole -1) or a hole of a shape, with its transform to the record frame.
struct TOutlineRef
{
    TShapeRecord *record = nullptr;
    TOutline *outline = nullptr;
    THole *hole = nullptr;
    TRigid toRecord;
};
int ResolveOutline(TInstance *inst, TShape *shape, int idHole, TOutlineRef &ref);

// Angle 0 or 90 (plus any multiple of 360); false for anything else.
bool NormaliseAngle(float angle, float &out);

// A null out-pointer for a result.
int MissingResult(TInstance *inst);

// Runs `body(inst, shape)` for a known stored shape; an unknown id answers its code.
template <typename F> int WithShape(int nCID, int idShape, F &&body)
{
    TInstance *inst = nullptr;
    TShape *shape = nullptr;
    if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
        return rc;
    return body(inst, shape);
}

template <typename F> int Guard(int nCID, F &&body)
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return Fail(nCID, 9, QStringLiteral("Nedostatek paměti."));
    } catch (const std::exception &e) {
        return Fail(nCID, 500, QString::fromUtf8(e.what()));
    } catch (...) {
        return Fail(nCID, 500, QStringLiteral("Neznámá výjimka."));
    }
}

} // namespace shpdb
