// SPDX-License-Identifier: GPL-3.0-or-later
// Life of the library and its instances, database binding, records, errors.
#include "shpdb.h"

#include "uShpdbApi.h"

#include <climits>
#include <cmath>

using namespace shpdb;

namespace shpdb {

// Returns the code it was given, so a caller can store the text and leave in one statement. A null
// instance only loses the text. Success does not reset the text here, so it describes the latest
// failure, not the latest call.
int Fail(TInstance *inst, int code, const QString &text)
{
    if (inst)
        inst->lastError = text;
    return code;
}

int MissingResult(TInstance *inst)
{
    return Fail(inst, shpdbBadArgument, QStringLiteral("Chybí ukazatel na výsledek."));
}

// For callers that hold only the id; when no instance has it, the code still comes back without a
// text.
int Fail(int nCID, int code, const QString &text)
{
    return Fail(TRegistry::Get().Find(nCID), code, text);
}

// First step of the calls that work on an instance. Its failures carry only a code, because there
// is no instance to keep a text. Callers may use inst only after shpdbOk.
int ResolveInstance(int nCID, TInstance *&inst)
{
    TRegistry &reg = TRegistry::Get();
    if (!reg.started)
        return shpdbNotInitialised;
    inst = reg.Find(nCID);
    return inst ? shpdbOk : shpdbBadArgument;
}

// Finds the instance first, so a bad shape id can leave its text there. Ids of zero or less are
// out of range; a positive id that is not stored, such as one already freed, is reported as not
// found.
int ResolveShape(int nCID, int idShape, TInstance *&inst, TShape *&shape)
{
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (idShape <= 0)
        return Fail(inst, shpdbShapeIdOutOfRange,
            QStringLiteral("Id shapu %1 je mimo rozsah.").arg(idShape));
    shape = inst->Shape(idShape);
    if (!shape)
        return Fail(
            inst, shpdbShapeNotFound, QStringLiteral("Shape s id %1 neexistuje.").arg(idShape));
    return shpdbOk;
}

int ResolveHole(TInstance *inst, TShape *shape, int idHole, THole *&hole)
{
    if (idHole <= 0)
        return Fail(inst, shpdbHoleIdOutOfRange,
            QStringLiteral("Id otvoru %1 je mimo rozsah.").arg(idHole));
    hole = shape->Hole(idHole);
    if (!hole)
        return Fail(
            inst, shpdbHoleNotFound, QStringLiteral("Otvor s id %1 neexistuje.").arg(idHole));
    return shpdbOk;
}

// Lets a caller treat the shape's own outline and a hole's outline alike. An idHole of -1 selects
// the shape and leaves ref.hole null; other values go to ResolveHole, which refuses 0 and -2 as
// out of range. The pointers in ref lead into the stored shape, so they must not be used once that
// shape or hole is removed.
int ResolveOutline(TInstance *inst, TShape *shape, int idHole, TOutlineRef &ref)
{
    if (idHole == -1) {
        ref = {&shape->record, &shape->outline, nullptr, TRigid()};
        return shpdbOk;
    }
    THole *hole = nullptr;
    if (const int rc = ResolveHole(inst, shape, idHole, hole); rc != shpdbOk)
        return rc;
    ref = {&hole->data.record, &hole->outline, hole, hole->InPart()};
    return shpdbOk;
}

// Reduces the angle to one turn and accepts only 0 and 90 degrees, within a thousandth. So 450 and
// -270 give 90, 359.9995 gives 0, and 180 is refused. On refusal out is not written.
bool NormaliseAngle(float angle, float &out)
{
    if (!std::isfinite(angle))
        return false;
    double a = std::fmod(double(angle), 360.0);
    if (a < 0)
        a += 360;
    // Both ends of the turn count as zero, since rounding can leave an angle just below 360.
    if (a < 1e-3 || a > 360 - 1e-3)
        out = 0;
    else if (std::abs(a - 90) < 1e-3)
        out = 90;
    else
        return false;
    return true;
}

} // namespace shpdb

namespace {

// A record for an outline or a hole; holes must have a size.
int BuildChecked(TInstance *inst, const TShapeRecord &record, bool isHole, TOutline &out)
{
    QString error;
    if (!BuildOutline(record, out, &error))
        return Fail(inst, shpdbRegion, error);
    // An empty outline is accepted for the shape itself and refused only for a hole.
    if (isHole && out.IsEmpty())
        return Fail(inst, shpdbRegion, QStringLiteral("Otvor musí mít kladné rozměry."));
    return shpdbOk;
}

int ParseId(TInstance *inst, const QString &text, qint64 &id)
{
    if (!ParseRecordId(text, id))
        return Fail(
            inst, shpdbBadArgument, QStringLiteral("Neplatné id záznamu \"%1\".").arg(text));
    return shpdbOk;
}

} // namespace

// Only raises the flag, so a repeated call keeps the existing instances.
int SHPDB_Init()
{
    TRegistry::Get().started = true;
    return shpdbOk;
}

// Destroys the instances with everything stored in them. The id counter is not reset, so an id
// from before does not name a new instance after the next SHPDB_Init.
int SHPDB_Done()
{
    TRegistry &reg = TRegistry::Get();
    reg.instances.clear();
    reg.started = false;
    return shpdbOk;
}

int SHPDB_InitInstance(int *nCID)
{
    // There is no instance yet, so the guard gets -1 as the id.
    return Guard(-1, [&] {
        // The casts give the lambda's returns one type, which its deduced return type requires.
        if (!nCID)
            return int(shpdbBadArgument);
        *nCID = -1;
        TRegistry &reg = TRegistry::Get();
        if (!reg.started)
            return int(shpdbNotInitialised);
        // Counts the living instances, so SHPDB_DoneInstance makes room for another.
        if (int(reg.instances.size()) >= kMaxInstances)
            return int(shpdbMemory);
        const int id = reg.nextId++;
        reg.instances.emplace(id, std::make_unique<TInstance>(id));
        *nCID = id;
        return int(shpdbOk);
    });
}

// Erasing the registry entry destroys the instance along with its stored shapes and database
// binding; its id then resolves to shpdbBadArgument.
int SHPDB_DoneInstance(int nCID)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    TRegistry::Get().instances.erase(nCID);
    return shpdbOk;
}

int SHPDB_SetDatabase(int nCID, const QString &path)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        QString error;
        const int rc = inst->database.Open(path, &error);
        return rc == shpdbOk ? rc : Fail(inst, rc, error);
    });
}

int SHPDB_SetSQLParams(
    int nCID, const QString &table, const QString &idColumn, const QString &shapeColumn)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        QString error;
        const int rc = inst->database.SetSqlParams(table, idColumn, shapeColumn, &error);
        return rc == shpdbOk ? rc : Fail(inst, rc, error);
    });
}

// Reads and decodes one record's value. The caller gets the outer record and the number of holes;
// the holes stay in the instance, to be fetched one by one with SHPDB_GetReadShapeHole before the
// next read replaces them.
int SHPDB_ReadShape(int nCID, const QString &recordId, TShapeRecord *record, int *holeCount)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!record || !holeCount)
            return MissingResult(inst);
        qint64 id = 0;
        if (const int rc = ParseId(inst, recordId, id); rc != shpdbOk)
            return rc;
        // A failed read leaves no holes of an earlier read behind.
        inst->hasLastRead = false;
        inst->lastRead = TShapeData();
        QByteArray value;
        QString error;
        if (const int rc = inst->database.Read(id, value, &error); rc != shpdbOk)
            return Fail(inst, rc, error);
        TShapeData data;
        switch (DecodeShape(value, data, &error)) {
        // Kept apart from damage: the record was read, but no shape has been saved in it so far.
        case TDecodeResult::Empty:
            return Fail(
                inst, shpdbNoBinaryData, QStringLiteral("Záznam %1 ještě nemá tvar.").arg(id));
        case TDecodeResult::Damaged:
            return Fail(inst, shpdbDamagedValue, error);
        case TDecodeResult::Ok:
            break;
        }
        *record = data.record;
        *holeCount = int(data.holes.size());
        // Moved only after the record and the hole count were taken from data; the flag follows
        // once lastRead is complete.
        inst->lastRead = std::move(data);
        inst->hasLastRead = true;
        return int(shpdbOk);
    });
}

// Index counts from zero: after a read that reported 2 holes, 0 and 1 are valid. The values are
// copied out, so a later read does not change what the caller holds.
int SHPDB_GetReadShapeHole(
    int nCID, int index, TShapeRecord *record, float *x, float *y, float *angle)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!record || !x || !y || !angle)
        return MissingResult(inst);
    if (!inst->hasLastRead || index < 0 || index >= int(inst->lastRead.holes.size()))
        return Fail(
            inst, shpdbHoleIdOutOfRange, QStringLiteral("Načtený tvar nemá otvor %1.").arg(index));
    const THoleData &h = inst->lastRead.holes[size_t(index)];
    *record = h.record;
    *x = h.x;
    *y = h.y;
    *angle = h.angle;
    return shpdbOk;
}

// Writes straight from the caller's record without storing a shape in the instance. Only the
// record is filled in, so the encoded value has no holes.
int SHPDB_WriteShape(int nCID, const QString &recordId, const TShapeRecord *record)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!record)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Chybí záznam tvaru."));
        qint64 id = 0;
        if (const int rc = ParseId(inst, recordId, id); rc != shpdbOk)
            return rc;
        TShapeData data;
        data.record = *record;
        QString error;
        const int rc = inst->database.Write(id, EncodeShape(data), &error);
        return rc == shpdbOk ? rc : Fail(inst, rc, error);
    });
}

// Keeps a shape in memory and hands back its id for the calls that update, scale, write or free
// it. The id is set to -1 before the remaining checks, so a refused position, angle or record does
// not leave an old id with the caller.
int SHPDB_StoreShape(
    int nCID, const TShapeRecord *record, float x, float y, float angle, int *idShape)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
            return rc;
        if (!record || !idShape)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Chybí záznam tvaru."));
        *idShape = -1;
        float a = 0;
        if (!std::isfinite(x) || !std::isfinite(y) || !NormaliseAngle(angle, a))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatná poloha nebo úhel tvaru."));
        // Full by the shapes it holds: a container that frees and reloads its
        // shapes (the data module's order parts) goes on being served.
        if (int(inst->shapes.size()) >= kMaxShapes || inst->nextShapeId == INT_MAX)
            return Fail(inst, shpdbInstanceFull, QStringLiteral("Instance je plná."));
        // Built completely before an id is taken, so a refused record uses up no id and leaves
        // nothing in the instance.
        auto shape = std::make_unique<TShape>();
        if (const int rc = BuildChecked(inst, *record, false, shape->outline); rc != shpdbOk)
            return rc;
        // Ids only count up, so the id of a freed shape is not given to another. The INT_MAX test
        // above keeps this increment from overflowing.
        shape->id = inst->nextShapeId++;
        shape->record = *record;
        shape->angle = a;
        shape->pos = QPointF(x, y);
        *idShape = shape->id;
        inst->shapes.emplace(shape->id, std::move(shape));
        return int(shpdbOk);
    });
}

// Encodes what the stored shape holds now, so updates and scaling made in memory reach the
// database with this call.
int SHPDB_WriteStoredShape(int nCID, int idShape, const QString &recordId)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        qint64 id = 0;
        if (const int rc = ParseId(inst, recordId, id); rc != shpdbOk)
            return rc;
        QString error;
        const int rc = inst->database.Write(id, EncodeShape(shape->Data()), &error);
        return rc == shpdbOk ? rc : Fail(inst, rc, error);
    });
}

// Replaces the record and outline of the shape, with idHole -1, or of one of its holes. The
// position and angle stay as they were.
int SHPDB_UpdateStoredShape(int nCID, int idShape, int idHole, const TShapeRecord *record)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        if (!record)
            return Fail(inst, shpdbBadArgument, QStringLiteral("Chybí záznam tvaru."));
        TOutlineRef ref;
        if (const int rc = ResolveOutline(inst, shape, idHole, ref); rc != shpdbOk)
            return rc;
        // Built aside first: if the new record is refused, the stored record and outline still
        // belong together.
        TOutline outline;
        if (const int rc = BuildChecked(inst, *record, ref.hole != nullptr, outline); rc != shpdbOk)
            return rc;
        *ref.record = *record;
        *ref.outline = std::move(outline);
        return int(shpdbOk);
    });
}

// The erase destroys the shape, so pointers obtained from ResolveShape or ResolveOutline are
// invalid afterwards.
int SHPDB_FreeStoredShape(int nCID, int idShape)
{
    return WithShape(nCID, idShape, [&](TInstance *inst, TShape *) -> int {
        inst->shapes.erase(idShape);
        return shpdbOk;
    });
}

// Frees the shapes but keeps the instance, its database binding and its id counter; numbering goes
// on from where it was.
int SHPDB_FreeStoredShapes(int nCID)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    inst->shapes.clear();
    return shpdbOk;
}

// Gives the outer shape a new width and height. Mode 0 leaves the holes where they are, mode 1
// moves them in proportion; neither changes a hole's own size. Widening 600 to 900 in mode 1 moves
// a hole from x 100 to 150.
int SHPDB_ScaleStoredShape(int nCID, int idShape, float width, float height, int mode)
{
    return Guard(nCID, [&] {
        TInstance *inst = nullptr;
        TShape *shape = nullptr;
        if (const int rc = ResolveShape(nCID, idShape, inst, shape); rc != shpdbOk)
            return rc;
        if (!std::isfinite(width) || !std::isfinite(height) || width < 0 || height < 0
            || (mode != 0 && mode != 1))
            return Fail(inst, shpdbBadArgument, QStringLiteral("Neplatný rozměr tvaru."));
        TShapeRecord record = shape->record;
        record.Width = width;
        record.Height = height;
        TOutline outline;
        if (const int rc = BuildChecked(inst, record, false, outline); rc != shpdbOk)
            return rc;
        if (mode == 1) {
            // Uses the old size, so it has to run before shape->record is replaced below. An old
            // size of zero gives factor 1, which avoids a division by zero and leaves that
            // coordinate alone.
            const double sx = shape->record.Width > 0 ? width / shape->record.Width : 1.0;
            const double sy = shape->record.Height > 0 ? height / shape->record.Height : 1.0;
            for (THole &h : shape->holes) {
                h.data.x = float(h.data.x * sx);
                h.data.y = float(h.data.y * sy);
            }
        }
        shape->record = record;
        shape->outline = std::move(outline);
        return int(shpdbOk);
    });
}

// Copies at most capacity characters of the last text; a capacity of 0 gives an empty one. Wrong
// arguments return the bare code without going through Fail, so the text being asked for is not
// overwritten.
int SHPDB_GetLastErrorString(int nCID, QString *text, int capacity)
{
    TInstance *inst = nullptr;
    if (const int rc = ResolveInstance(nCID, inst); rc != shpdbOk)
        return rc;
    if (!text || capacity < 0)
        return shpdbBadArgument;
    *text = inst->lastError.left(capacity);
    return shpdbOk;
}
